// The version block (VS_VERSIONINFO) of a resource: read, and rebuilt with the program's own
// file version in a brand's block.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "pe/res_writer.h"

enum { VERSION_BLOCK_WIDTH = 8192, VERSION_TEXT_WIDTH = 64 };

// The file version of a block: the fixed part's four numbers and the FileVersion string (its
// first one, as ASCII; empty when absent). False when the block is malformed.
bool ReadFileVersion(const uint8_t* block, size_t size, uint16_t numbers[4], char* text,
                     size_t textWidth);

// The fields of a block as BuildVersionBlock writes them: the fixed part's file and product
// version, and the seven strings of its StringFileInfo (each without its terminating NUL).
// False when the block is malformed or lacks one of them. BuildVersionBlock of what is read
// gives the block again exactly when the block is one it wrote.
bool ReadVersionBlock(const uint8_t* block, size_t size, VersionBlockFields* fields);

// The text of string `key` (CompanyName, ProductName, ...) of the block's string table as
// Explorer shows it: UTF-16 units up to the first NUL. False when the block is malformed or has
// no such string.
bool ReadVersionText(const uint8_t* block, size_t size, const char* key, std::u16string* value);

// Writes to `out` the brand's block with the fixed part's file version and every FileVersion
// string taken from `own`, the block of the launcher being branded; everything else is the
// brand's. Returns the size written, or 0 when a block is malformed or `out` is too small.
size_t MergeVersionBlock(const uint8_t* brand, size_t brandSize, const uint8_t* own, size_t ownSize,
                         uint8_t* out, size_t outWidth);
