// The version block (VS_VERSIONINFO) of a resource: read, and rebuilt with the program's own
// file version in a brand's block.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum { VERSION_BLOCK_WIDTH = 8192, VERSION_TEXT_WIDTH = 64, VERSION_VALUE_WIDTH = 1024,
       VERSION_MAX_STRINGS = 32 };

// The file version of a block: the fixed part's four numbers and the FileVersion string (its
// first one, as ASCII; empty when absent). False when the block is malformed.
bool ReadFileVersion(const uint8_t* block, size_t size, uint16_t numbers[4], char* text,
                     size_t textWidth);

// Writes to `out` the brand's block with the fixed part's file version and every FileVersion
// string taken from `own`, the block of the launcher being branded; everything else is the
// brand's. Returns the size written, or 0 when a block is malformed or `out` is too small.
size_t MergeVersionBlock(const uint8_t* brand, size_t brandSize, const uint8_t* own, size_t ownSize,
                         uint8_t* out, size_t outWidth);

// One text of a block's string table, as Explorer reads it: its key ("CompanyName") and value in
// UTF-16 units, without their NULs; `table` is the table's key ("041104b0": language and code
// page).
struct VersionString {
    uint16_t table[VERSION_TEXT_WIDTH];
    int tableLength;
    uint16_t key[VERSION_TEXT_WIDTH];
    int keyLength;
    uint16_t value[VERSION_VALUE_WIDTH];
    int valueLength;
};

// The texts of the first string table under StringFileInfo, in the block's order, at most
// `width` of them. Returns how many, or -1 when the block is malformed.
int ReadVersionStrings(const uint8_t* block, size_t size, VersionString* out, int width);
