// Picture files that cost more than their size says: deflate data that inflates past what the
// pixels need or comes in thousands of empty blocks, GIF codes that stand for far more pixels
// than the frame has, JPEG files with more scans or bigger Huffman tables than stb_image can
// take; each refused before stb_image works on it, while files of the same kinds made well
// (a 16-bit interlaced PNG, the hungriest for memory, among them) decode within the budget.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include <stb/stb_image_write.h>

#include "brand/picture/picture_decode.h"
#include "brand/picture/stb_decode.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes* out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out->push_back((uint8_t)(v >> shift));
    }
}

// A deflate stream, bit by bit (Huffman codes go in from their first bit).
struct Bits {
    Bytes out;
    uint32_t acc = 0, n = 0;
    void Put(uint32_t v, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i) {
            acc |= ((v >> i) & 1) << n;
            if (++n == 8) {
                out.push_back((uint8_t)acc);
                acc = n = 0;
            }
        }
    }
    void Code(uint32_t v, uint32_t count)
    {
        for (uint32_t i = count; i-- > 0;) {
            Put((v >> i) & 1, 1);
        }
    }
    void Align()
    {
        if (n) {
            Put(0, 8 - n);
        }
    }
};

// zlib data: `emptyBlocks` empty fixed-Huffman blocks, then `raw` in stored blocks.
Bytes Zlib(const Bytes& raw, int emptyBlocks = 0)
{
    Bits b;
    b.out = {0x78, 0x01};  // zlib's header: deflate, no dictionary
    for (int i = 0; i < emptyBlocks; ++i) {
        b.Put(0, 1);
        b.Put(1, 2);
        b.Code(0, 7);  // end of block
    }
    size_t at = 0;
    do {
        size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        b.Put(at + n == raw.size() ? 1 : 0, 1);
        b.Put(0, 2);
        b.Align();
        b.Put((uint32_t)n, 16);
        b.Put((uint32_t)n ^ 0xFFFF, 16);
        b.out.insert(b.out.end(), raw.begin() + (long)at, raw.begin() + (long)(at + n));
        at += n;
    } while (at < raw.size());
    Put32(&b.out, 0);  // stb_image does not check the Adler sum
    return b.out;
}

// zlib data of one zero byte and then `matches` copies of the 258 bytes before: 13 bits each.
Bytes ZerosBomb(int matches)
{
    Bits b;
    b.out = {0x78, 0x01};  // zlib's header: deflate, no dictionary
    b.Put(1, 1);
    b.Put(1, 2);
    b.Code(0x30, 8);  // the literal 0
    for (int i = 0; i < matches; ++i) {
        b.Code(0xC5, 8);  // length 258
        b.Code(0, 5);     // distance 1
    }
    b.Code(0, 7);
    b.Align();
    Put32(&b.out, 0);
    return b.out;
}

void Chunk(Bytes* png, const char* type, const Bytes& data)
{
    Put32(png, (uint32_t)data.size());
    png->insert(png->end(), type, type + 4);
    png->insert(png->end(), data.begin(), data.end());
    Put32(png, 0);  // nor the chunks' sums
}

Bytes Png(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour, uint8_t interlace, const Bytes& idat)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32(&header, w);
    Put32(&header, h);
    header.insert(header.end(), {depth, colour, 0, 0, interlace});
    Chunk(&png, "IHDR", header);
    Chunk(&png, "IDAT", idat);
    Chunk(&png, "IEND", {});
    return png;
}

// Unfiltered rows of a picture's Adam7 passes (or of the whole picture), `bpp` bytes a pixel.
Bytes Rows(uint32_t w, uint32_t h, uint32_t bpp, bool interlaced)
{
    const uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    Bytes raw;
    for (int p = 0; p < (interlaced ? 7 : 1); ++p) {
        uint32_t x0 = interlaced ? passes[p][0] : 0, y0 = interlaced ? passes[p][1] : 0;
        uint32_t dx = interlaced ? passes[p][2] : 1, dy = interlaced ? passes[p][3] : 1;
        uint32_t pw = w > x0 ? (w - x0 + dx - 1) / dx : 0, ph = h > y0 ? (h - y0 + dy - 1) / dy : 0;
        for (uint32_t y = 0; pw && y < ph; ++y) {
            raw.push_back(0);
            for (uint32_t i = 0; i < pw * bpp; ++i) {
                raw.push_back((uint8_t)(i * 7 + y));
            }
        }
    }
    return raw;
}

// A GIF of w x h pixels whose LZW codes each stand for as long a run as the code table allows:
// the newest code again and again, then the longest over and over, `tables` times.
Bytes LzwChains(uint16_t w, uint16_t h, int tables)
{
    const uint32_t minimum = 2, clear = 1 << minimum;
    Bits b;
    uint32_t size = minimum + 1, avail = clear + 2;
    int old = -1;
    auto Emit = [&](uint32_t code) {
        b.Put(code, size);
        if (code == clear) {
            size = minimum + 1;
            avail = clear + 2;
            old = -1;
            return;
        }
        avail += old >= 0 ? 1 : 0;
        if ((avail & ((1u << size) - 1)) == 0 && avail <= 0xFFF) {
            ++size;
        }
        old = (int)code;
    };
    for (int t = 0; t < tables; ++t) {
        Emit(clear);
        Emit(0);
        while (avail < 4095) {
            Emit(avail);
        }
        while (avail < 8190) {
            Emit(4094);
        }
    }
    Emit(clear + 1);
    b.Align();
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a', (uint8_t)w, (uint8_t)(w >> 8), (uint8_t)h,
                 (uint8_t)(h >> 8), 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                 0x2C, 0, 0, 0, 0, (uint8_t)w, (uint8_t)(w >> 8), (uint8_t)h, (uint8_t)(h >> 8), 0,
                 (uint8_t)minimum};
    for (size_t at = 0; at < b.out.size(); at += 255) {
        size_t n = b.out.size() - at < 255 ? b.out.size() - at : 255;
        gif.push_back((uint8_t)n);
        gif.insert(gif.end(), b.out.begin() + (long)at, b.out.begin() + (long)(at + n));
    }
    gif.insert(gif.end(), {0, 0x3B});
    return gif;
}

// A 4-bit indexed PNG of one row whose palette gives three colours, with these indices.
Bytes IndexedPng(const Bytes& indices)
{
    Bytes row = {0};  // no filter
    for (size_t i = 0; i < indices.size(); i += 2)
        row.push_back((uint8_t)(indices[i] << 4 | (i + 1 < indices.size() ? indices[i + 1] : 0)));
    Bytes png = Png((uint32_t)indices.size(), 1, 4, 3, 0, Zlib(row));
    Bytes palette;
    Chunk(&palette, "PLTE", {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF});
    png.insert(png.begin() + 33, palette.begin(), palette.end());  // after IHDR
    return png;
}

// An 8-bit BMP of one row whose palette gives two colours, with these indices.
Bytes IndexedBmp(const Bytes& indices)
{
    uint32_t w = (uint32_t)indices.size(), stride = (w + 3) & ~3u, offset = 14 + 40 + 2 * 4;
    Bytes bmp = {'B', 'M'};
    auto Le = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) {
            bmp.push_back((uint8_t)(v >> (8 * i)));
        }
    };
    Le(offset + stride, 4), Le(0, 4), Le(offset, 4);
    Le(40, 4), Le(w, 4), Le(1, 4), Le(1, 2), Le(8, 2), Le(0, 4), Le(stride, 4);
    Le(0, 4), Le(0, 4), Le(0, 4), Le(0, 4);  // resolutions, colours used and important
    Le(0x00FF0000, 4), Le(0x0000FF00, 4);  // red, green
    bmp.insert(bmp.end(), indices.begin(), indices.end());
    bmp.resize(offset + stride);
    return bmp;
}

void Append(void* context, void* data, int size)
{
    Bytes* out = (Bytes*)context;
    out->insert(out->end(), (uint8_t*)data, (uint8_t*)data + size);
}

Bytes Jpeg()
{
    Bytes pixels(16 * 16 * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = (uint8_t)(i * 13);
    }
    Bytes out;
    stbi_write_jpg_to_func(Append, &out, 16, 16, 3, pixels.data(), 90);
    return out;
}

// The JPEG with its scan (the start-of-scan segment and the data after it) there `copies` times.
Bytes WithScans(const Bytes& jpeg, int copies)
{
    size_t sos = 2;
    while (!(jpeg[sos] == 0xFF && jpeg[sos + 1] == 0xDA)) {
        sos += 2 + (size_t)((jpeg[sos + 2] << 8) | jpeg[sos + 3]);
    }
    Bytes scan(jpeg.begin() + (long)sos, jpeg.end() - 2);  // up to the end-of-image marker
    Bytes out(jpeg.begin(), jpeg.begin() + (long)sos);
    for (int i = 0; i < copies; ++i) {
        out.insert(out.end(), scan.begin(), scan.end());
    }
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

// The JPEG with a Huffman table of `codes` codes defined first.
Bytes WithHuffmanTable(const Bytes& jpeg, int codes)
{
    Bytes dht = {0xFF, 0xC4, (uint8_t)((2 + 17 + codes) >> 8), (uint8_t)(2 + 17 + codes), 0x10};
    Bytes counts(16, 0);
    counts[14] = (uint8_t)(codes - 255);
    counts[15] = 255;
    dht.insert(dht.end(), counts.begin(), counts.end());
    for (int i = 0; i < codes; ++i) {
        dht.push_back((uint8_t)i);
    }
    dht.insert(dht.begin(), jpeg.begin(), jpeg.begin() + 2);  // after the start marker
    dht.insert(dht.end(), jpeg.begin() + 2, jpeg.end());
    return dht;
}

TEST(PictureLimits, WorkTheHeaderCannotBoundIsCheckedFirst)
{
    const Bytes pixels = Rows(16, 16, 4, false);  // RGBA: 16 rows, 1 KiB of pixel data
    const Bytes jpeg = Jpeg();
    Bytes emptyFirstIdat = Png(16, 16, 8, 6, 0, Zlib(pixels));
    const uint8_t empty[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0, 0, 0, 0};
    emptyFirstIdat.insert(emptyFirstIdat.begin() + 33, empty, empty + 12);  // after IHDR
    const struct {
        const char* what;
        Bytes file;
        PictureProblem problem;
    } cases[] = {
        {"PNG, the pixels in stored blocks", Png(16, 16, 8, 6, 0, Zlib(pixels)), PICTURE_FINE},
        {"PNG, 120 empty blocks before them", Png(16, 16, 8, 6, 0, Zlib(pixels, 120)), PICTURE_FINE},
        // 64, 4 a row and 1 a KiB of pixels allowed: stb_image builds tables for each.
        {"PNG, 140 empty blocks before them", Png(16, 16, 8, 6, 0, Zlib(pixels, 140)), PICTURE_DAMAGED},
        {"PNG of 1 x 1 whose 57 KB inflate to 9 MB", Png(1, 1, 8, 6, 0, ZerosBomb(35000)), PICTURE_DAMAGED},
        {"PNG of 1 x 1 with 100 KB of data", Png(1, 1, 8, 6, 0, Zlib(Bytes(100000))), PICTURE_DAMAGED},
        // stb_image copies an empty first chunk into a buffer it has not made.
        {"PNG whose first data chunk is empty", emptyFirstIdat, PICTURE_DAMAGED},
        // stb_image keeps the palette in an array it does not clear.
        {"BMP whose pixels name its two colours", IndexedBmp({1, 0, 1}), PICTURE_FINE},
        {"BMP whose pixels name a colour past its palette", IndexedBmp({1, 0, 7}), PICTURE_DAMAGED},
        {"PNG whose pixels name its three colours", IndexedPng({2, 0, 1}), PICTURE_FINE},
        {"PNG whose pixels name a colour past its palette", IndexedPng({2, 0, 8}), PICTURE_DAMAGED},
        // stb_image writes each code out through its whole chain, even past the frame's end.
        {"GIF whose codes stand for 80 times its pixels", LzwChains(640, 480, 2), PICTURE_DAMAGED},
        {"JPEG", jpeg, PICTURE_FINE},
        {"JPEG of 32 scans", WithScans(jpeg, 32), PICTURE_FINE},
        {"JPEG of 33 scans", WithScans(jpeg, 33), PICTURE_DAMAGED},
        {"JPEG with a Huffman table of 256 codes", WithHuffmanTable(jpeg, 256), PICTURE_FINE},
        // stb_image 2.27 keeps 256 codes and writes the 257th over the rest of its decoder.
        {"JPEG with a Huffman table of 257 codes", WithHuffmanTable(jpeg, 257), PICTURE_DAMAGED},
    };
    for (const auto& c : cases) {
        DecodedPicture d = DecodePicture(c.file.data(), c.file.size());
        EXPECT_EQ(d.problem, c.problem) << c.what;
    }
    // stb_image passes over fill bytes before the start marker, and reads the tables before the
    // frame's header already when asked for the size.
    Bytes filled = WithHuffmanTable(jpeg, 257);
    filled.insert(filled.begin(), 0xFF);
    int w = 0, h = 0;
    EXPECT_FALSE(StbPictureSize(filled.data(), filled.size(), &w, &h));
    EXPECT_TRUE(StbPictureSize(jpeg.data(), jpeg.size(), &w, &h));
}

TEST(PictureLimits, WhatStbImageNeverWroteReadsAsZero)
{
    // A JPEG without its Huffman tables: stb_image decodes the scan with tables no segment
    // defined, from memory it allocated; what that memory held must not show.
    Bytes jpeg = Jpeg(), bare(jpeg.begin(), jpeg.begin() + 2);
    for (size_t at = 2; at < jpeg.size();) {
        size_t end = jpeg[at + 1] == 0xDA ? jpeg.size() : at + 2 + ((jpeg[at + 2] << 8) | jpeg[at + 3]);
        if (jpeg[at + 1] != 0xC4) {
            bare.insert(bare.end(), jpeg.begin() + (long)at, jpeg.begin() + (long)end);
        }
        at = end;
    }
    DecodedPicture first = DecodePicture(bare.data(), bare.size());
    for (int i = 0; i < 3; ++i) {
        DecodePicture(jpeg.data(), jpeg.size());  // leaves its own tables behind
        DecodedPicture again = DecodePicture(bare.data(), bare.size());
        ASSERT_EQ(again.problem, first.problem);
        EXPECT_EQ(again.picture.rgba, first.picture.rgba);
    }
}

TEST(PictureLimits, TheHungriestPicturesDecodeWithinTheBudget)
{
    // A 16-bit interlaced PNG: stb_image holds its inflated rows (grown past what it guessed),
    // the picture at 16 bits and one pass at a time, 3.5 times its samples' bytes.
    const uint32_t side = 512;
    Bytes png = Png(side, side, 16, 6, 1, Zlib(Rows(side, side, 8, true)));
    DecodedPicture d = DecodePicture(png.data(), png.size());
    ASSERT_EQ(d.problem, PICTURE_FINE);
    size_t pixelBytes = (size_t)side * side * 4;
    EXPECT_GT(StbDecodePeak(), 4 * pixelBytes);
    EXPECT_LE(StbDecodePeak(), DECODE_BUDGET_TIMES * 2 * pixelBytes + DECODE_BUDGET_FIXED);
    // An icon's directory of 65535 entries, all naming the same small PNG: only one is read.
    Bytes small = Png(2, 2, 8, 6, 0, Zlib(Rows(2, 2, 4, false)));
    Bytes ico = {0, 0, 1, 0, 0xFF, 0xFF};
    uint32_t offset = 6 + 16 * 65535;
    for (int i = 0; i < 65535; ++i) {
        ico.insert(ico.end(), {2, 2, 0, 0, 1, 0, 32, 0, (uint8_t)small.size(), 0, 0, 0,
                               (uint8_t)offset, (uint8_t)(offset >> 8), (uint8_t)(offset >> 16), 0});
    }
    ico.insert(ico.end(), small.begin(), small.end());
    d = DecodePicture(ico.data(), ico.size());
    EXPECT_EQ(d.problem, PICTURE_FINE);
    EXPECT_EQ(d.picture.width, 2);
}

}  // namespace
