// The version block (VS_VERSIONINFO) of a resource: read, and rebuilt with the program's own
// file version in a brand's block.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

enum { VERSION_BLOCK_WIDTH = 8192, VERSION_TEXT_WIDTH = 64 };

// The file version of a block: the fixed part's four numbers and the FileVersion string (its
// first one, as ASCII; empty when absent). False when the block is malformed.
bool ReadFileVersion(const uint8_t* block, size_t size, uint16_t numbers[4], char* text,
                     size_t textWidth);

// The text of string `key` (CompanyName, ProductName, ...) of the block's first string table, as
// UTF-16 units without the terminating NUL. False when the block is malformed or has no such
// string.
bool ReadVersionText(const uint8_t* block, size_t size, const char* key, std::u16string* value);

// Writes to `out` the brand's block with the fixed part's file version and every FileVersion
// string taken from `own`, the block of the launcher being branded; everything else is the
// brand's. Returns the size written, or 0 when a block is malformed or `out` is too small.
size_t MergeVersionBlock(const uint8_t* brand, size_t brandSize, const uint8_t* own, size_t ownSize,
                         uint8_t* out, size_t outWidth);
