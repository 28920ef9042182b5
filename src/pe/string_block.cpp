// String table blocks, read and rebuilt entry by entry.
#include "pe/string_block.h"

#include <string.h>

namespace {

struct Entry {
    // Points into the block being split; nothing is copied.
    const uint8_t* units;
    size_t count;
};

uint16_t Read16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }

bool Split(const uint8_t* data, size_t size, Entry entries[STRINGS_PER_BLOCK])
{
    size_t at = 0;
    for (int i = 0; i < STRINGS_PER_BLOCK; ++i) {
        if (at + 2 > size) return false;
        size_t count = Read16(data + at);
        at += 2;
        // Compared against what remains so a count cannot overflow; a block with fewer than 16
        // entries fails.
        if (count * 2 > size - at) return false;
        entries[i].units = data + at;
        entries[i].count = count;
        at += count * 2;
    }
    // A compiler may pad the block; anything after the sixteenth entry must be zero.
    for (; at < size; ++at)
        if (data[at] != 0) return false;
    return true;
}

}  // namespace

// Ids 0 to 15 are block 1, id 16 is block 2.
int StringBlockOf(int id) { return id / STRINGS_PER_BLOCK + 1; }

size_t MergeStringBlock(int block, const uint8_t* own, size_t ownSize, const uint8_t* brand,
                        size_t brandSize, const int* ids, int idCount, uint8_t* out, size_t outWidth)
{
    Entry mine[STRINGS_PER_BLOCK], theirs[STRINGS_PER_BLOCK];
    if (!Split(own, ownSize, mine) || !Split(brand, brandSize, theirs)) return 0;
    int first = (block - 1) * STRINGS_PER_BLOCK;
    for (int k = 0; k < idCount; ++k) {
        if (ids[k] < first || ids[k] >= first + STRINGS_PER_BLOCK) return 0;
        // The taken entry keeps pointing into `brand`, whose units are copied below.
        mine[ids[k] - first] = theirs[ids[k] - first];
    }
    size_t at = 0;
    for (int i = 0; i < STRINGS_PER_BLOCK; ++i) {
        size_t bytes = mine[i].count * 2;
        // at never passes outWidth, so the subtraction cannot wrap; the result carries no padding
        // even when `own` had some.
        if (2 + bytes > outWidth - at) return 0;
        out[at] = (uint8_t)mine[i].count;
        out[at + 1] = (uint8_t)(mine[i].count >> 8);
        if (bytes > 0) memcpy(out + at + 2, mine[i].units, bytes);
        at += 2 + bytes;
    }
    return at;
}

bool StringIs(int block, const uint8_t* data, size_t size, int id, const char* text)
{
    Entry entries[STRINGS_PER_BLOCK];
    int first = (block - 1) * STRINGS_PER_BLOCK;
    // An id outside the block or a malformed block is simply not a match.
    if (id < first || id >= first + STRINGS_PER_BLOCK || !Split(data, size, entries)) return false;
    const Entry& e = entries[id - first];
    size_t n = strlen(text);
    if (e.count != n) return false;
    // Each unit is compared with one unsigned byte of `text`, so only units below 256 can ever
    // match.
    for (size_t i = 0; i < n; ++i)
        if (Read16(e.units + 2 * i) != (uint8_t)text[i]) return false;
    return true;
}
