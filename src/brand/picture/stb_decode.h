// Picture files decoded by stb_image under limits that hold whatever the file's data says:
// a budget for the memory stb_image holds while it decodes one picture, set from the size in
// the picture's header, and checks before decoding of the work the header cannot bound (a
// PNG's compressed data and its blocks, a JPEG's scans and tables, a GIF's LZW codes).
#pragma once
#include <stddef.h>
#include <stdint.h>

enum {
    // A PNG's compressed data, and what it inflates to, may exceed what its pixels need by a
    // quarter and this much (deflate at its worst adds an eighth), and it may have
    // PNG_BLOCKS_FIXED Huffman blocks, 4 a row of pixels and one a KiB of pixel data (an encoder
    // that flushes every row starts a block a row; zlib starts one every 16384 symbols).
    PNG_DATA_SLACK = 65536,
    PNG_BLOCKS_FIXED = 64,
    // The scans a JPEG file may have (progressive encoders write about ten; each is a pass over
    // every block of the picture), and the Huffman tables it may define (each costs a build).
    JPEG_MAX_SCANS = 32,
    JPEG_MAX_HUFFMAN_TABLES = 256,  // and each of at most 256 codes, as the format has it
    // What the LZW codes of a GIF's frame may stand for: twice its pixels and this much
    // (stb_image writes each code out through its whole chain, even past the frame's end).
    GIF_CODE_SLACK = 65536,
    // The memory stb_image may hold for a picture of width x height pixels: this many times
    // its decoded samples' bytes (RGBA, 16-bit PNGs twice as many), and the fixed part below.
    // stb_image needs at most twice the samples' bytes for a picture of 8-bit samples (3.25
    // times for a progressive JPEG), 3.5 times for a 16-bit interlaced PNG.
    DECODE_BUDGET_TIMES = 4,
    DECODE_BUDGET_FIXED = 2 * 1024 * 1024
};

// The size in the header of a PNG, JPEG, BMP or GIF file, as stb_image reads it; false when it
// cannot. A JPEG's segments are checked first: stb_image reads its Huffman tables here already.
bool StbPictureSize(const uint8_t* data, size_t size, int* width, int* height);
// The pixels (RGBA, rows top-down) of a PNG, JPEG, BMP or GIF file (GIF: its first frame)
// whose header gave width x height, already checked against the picture limits; null when
// stb_image fails, the budget runs out, or the checks above fail. Free with StbFreePixels.
uint8_t* StbDecodeRgba(const uint8_t* data, size_t size, int width, int height);
void StbFreePixels(uint8_t* pixels);
// The most bytes stb_image held at once while decoding the last picture.
size_t StbDecodePeak();

// stb_image's inflating, walked without writing (stb_image_impl.cpp):
// false when the zlib stream (raw deflate data without `zlibHeader`) is damaged, inflates to
// more than `maxOutput` bytes or has more than `maxBlocks` Huffman blocks.
bool StbZlibWithin(const uint8_t* data, size_t size, bool zlibHeader, uint64_t maxOutput,
                   uint64_t maxBlocks);

// stb_image allocates through these (stb_image_impl.cpp): every block
// zeroed, and while a decoding runs, an allocation that would take what is held past the
// budget fails.
void* StbAllocate(size_t bytes);
void* StbReallocate(void* block, size_t bytes);
void StbRelease(void* block);
