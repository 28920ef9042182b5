// A block of the string table: strings 16 * (n - 1) to 16 * n - 1, each a count of UTF-16 units
// followed by the units.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum { STRINGS_PER_BLOCK = 16 };

// The block resource that holds string `id`.
int StringBlockOf(int id);

// Writes to `out` the block `own` with the strings whose ids are in `ids` taken from `brand`,
// another form of the same block. Returns the size written, or 0 when a block is malformed,
// an id is not in the block, or `out` is too small.
size_t MergeStringBlock(int block, const uint8_t* own, size_t ownSize, const uint8_t* brand,
                        size_t brandSize, const int* ids, int idCount, uint8_t* out, size_t outWidth);

// True when string `id` of the block holds exactly the ASCII text `text`.
bool StringIs(int block, const uint8_t* data, size_t size, int id, const char* text);
