// Icon files read as Pillow 9.4's IcoImagePlugin reads them. Its choice of image: sorted by
// colour depth, then (stably) by area, then reversed, the first wins: the largest area, then the
// most colours, then the last in the file. A BMP image's colours are read as its DIB reader
// does (1, 4, 8, 16, 24 or 32 bits, uncompressed) and its transparency taken from the AND mask
// found at the end of the image's bytes, or from the fourth byte of each pixel when 32-bit.
#include "brand/picture/ico_read.h"

#include <string.h>

#include "brand/picture/stb_decode.h"

namespace {

uint32_t Le16(const uint8_t* p)
{
    return (uint32_t)(p[0] | (p[1] << 8));
}

uint32_t Le32(const uint8_t* p)
{
    return Le16(p) | (Le16(p + 2) << 16);
}

struct Entry {
    int width, height;   // 0 in the directory means 256
    int colourDepth;     // as Pillow reckons it
    uint32_t bytes, offset;
};

int BitLength(uint32_t v)
{
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

void DecodePng(const uint8_t* data, size_t size, int64_t budget, DecodedPicture* out)
{
    int w = 0, h = 0;
    if (!StbPictureSize(data, size, &w, &h)) {
        out->problem = PICTURE_DAMAGED;
        return;
    }
    out->problem = PictureSizeProblem(w, h, budget, out);
    if (out->problem != PICTURE_FINE) {
        return;
    }
    uint8_t* pixels = StbDecodeRgba(data, size, w, h);
    if (pixels == nullptr) {
        out->problem = PICTURE_DAMAGED;
        return;
    }
    out->picture.width = w;
    out->picture.height = h;
    out->picture.rgba.assign(pixels, pixels + (size_t)w * h * 4);
    StbFreePixels(pixels);
    out->problem = PICTURE_FINE;
}

void DecodeDib(const uint8_t* file, size_t fileSize, const Entry& e, int64_t budget, DecodedPicture* out)
{
    out->problem = PICTURE_DAMAGED;
    const uint8_t* d = file + e.offset;
    size_t avail = fileSize - e.offset;
    if (avail < 40) {
        return;
    }
    uint32_t header = Le32(d);
    if (header < 40 || header > avail) {
        return;  // the 12-byte OS/2 header is not found in icons
    }
    int32_t width = (int32_t)Le32(d + 4);
    int32_t doubled = (int32_t)Le32(d + 8);
    uint32_t bits = Le16(d + 14);
    uint32_t compression = Le32(d + 16);
    uint32_t colours = Le32(d + 32);
    if (width < 1 || doubled < 2) {
        return;
    }
    int height = doubled / 2;
    out->problem = PictureSizeProblem(width, height, budget, out);
    if (out->problem != PICTURE_FINE) {
        return;
    }
    out->problem = PICTURE_DAMAGED;
    if (compression != 0 ||
        !(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
        return;
    }
    size_t at = header;
    uint8_t palette[256][3];
    if (bits <= 8) {
        if (colours == 0) {
            colours = 1u << bits;
        }
        if (colours > 65536 || (size_t)colours * 4 > avail - at) {
            return;
        }
        // Entries the table leaves out keep the grey ramp Pillow's palettes start with.
        for (int i = 0; i < 256; ++i) {
            palette[i][0] = palette[i][1] = palette[i][2] = (uint8_t)i;
        }
        for (uint32_t i = 0; i < colours && i < 256; ++i) {
            palette[i][0] = d[at + i * 4 + 2];
            palette[i][1] = d[at + i * 4 + 1];
            palette[i][2] = d[at + i * 4];
        }
        at += (size_t)colours * 4;
    }
    size_t stride = (((size_t)width * bits + 31) >> 3) & ~(size_t)3;
    if (stride * height > avail - at) {
        return;
    }
    const uint8_t* pixels = d + at;
    Picture& p = out->picture;
    p.width = width;
    p.height = height;
    p.rgba.assign((size_t)width * height * 4, 255);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + stride * (height - 1 - y);  // bottom-up
        uint8_t* o = &p.rgba[(size_t)y * width * 4];
        for (int x = 0; x < width; ++x, o += 4) {
            if (bits <= 8) {
                unsigned index;
                if (bits == 8) {
                    index = row[x];
                } else if (bits == 4) {
                    index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
                } else {
                    index = (row[x / 8] >> (7 - x % 8)) & 1;
                }
                o[0] = palette[index][0];
                o[1] = palette[index][1];
                o[2] = palette[index][2];
            } else if (bits == 16) {
                unsigned v = Le16(row + x * 2);
                o[0] = (uint8_t)(((v >> 10) & 31) * 255 / 31);
                o[1] = (uint8_t)(((v >> 5) & 31) * 255 / 31);
                o[2] = (uint8_t)((v & 31) * 255 / 31);
            } else {
                const uint8_t* q = row + (size_t)x * (bits / 8);
                o[0] = q[2];
                o[1] = q[1];
                o[2] = q[0];
            }
        }
    }
    if (bits == 32) {
        // The alpha of every fourth byte, read as if the rows had no padding (they have none).
        if ((size_t)width * height * 4 > avail - at) {
            return;
        }
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = pixels + (size_t)width * 4 * (height - 1 - y);
            for (int x = 0; x < width; ++x) {
                p.rgba[((size_t)y * width + x) * 4 + 3] = row[x * 4 + 3];
            }
        }
    } else {
        // The AND mask: its rows padded to 32 bits, found by counting back from the end of
        // the image's bytes as the directory gives them.
        size_t padded = (size_t)width;
        if (padded % 32) {
            padded += 32 - padded % 32;
        }
        size_t total = padded * height / 8;
        size_t end = (size_t)e.offset + e.bytes;
        if (end > fileSize || total > end) {
            return;
        }
        const uint8_t* mask = file + (end - total);
        size_t mstride = padded / 8;
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = mask + mstride * (height - 1 - y);
            for (int x = 0; x < width; ++x) {
                bool transparent = (row[x / 8] >> (7 - x % 8)) & 1;
                p.rgba[((size_t)y * width + x) * 4 + 3] = transparent ? 0 : 255;
            }
        }
    }
    out->problem = PICTURE_FINE;
}

}  // namespace

void DecodeIco(const uint8_t* data, size_t size, int64_t budget, DecodedPicture* out)
{
    out->kind = KIND_ICO;
    out->problem = PICTURE_DAMAGED;
    if (size < 6) {
        return;
    }
    uint32_t count = Le16(data + 4);
    if (count == 0 || 6 + (size_t)count * 16 > size) {
        return;
    }
    Entry best = {};
    bool have = false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* s = data + 6 + i * 16;
        Entry e;
        e.width = s[0] ? s[0] : 256;
        e.height = s[1] ? s[1] : 256;
        uint32_t bpp = Le16(s + 6);
        int fromColours = s[2] ? BitLength((uint32_t)s[2] - 1) : 0;
        e.colourDepth = bpp ? (int)bpp : fromColours ? fromColours : 256;
        e.bytes = Le32(s + 8);
        e.offset = Le32(s + 12);
        // Later entries win ties, as the reversed stable sort has it.
        int64_t area = (int64_t)e.width * e.height, bestArea = (int64_t)best.width * best.height;
        if (!have || area > bestArea || (area == bestArea && e.colourDepth >= best.colourDepth)) {
            best = e;
            have = true;
        }
    }
    if (best.offset >= size) {
        return;
    }
    const uint8_t* image = data + best.offset;
    size_t avail = size - best.offset;
    if (avail >= 8 && memcmp(image, "\x89PNG\r\n\x1a\n", 8) == 0) {
        DecodePng(image, avail, budget, out);
    } else {
        DecodeDib(data, size, best, budget, out);
    }
    if (out->problem != PICTURE_FINE) {
        out->picture = Picture();
    }
}
