// Picture files from memory: the kind from the first bytes, the size from the header (checked
// against the limits before decoding), pixels through stb_image (ICO through ico_read), then
// what Pillow does besides: a JPEG's or PNG's EXIF orientation applied, and a 32-bit BMP
// without an alpha mask read as opaque.
#include "brand/picture/picture_decode.h"

#include <limits.h>
#include <string.h>

#include "brand/picture/ico_read.h"
#include "brand/picture/stb_decode.h"

namespace {

uint32_t Get16(const uint8_t* p, bool little)
{
    return little ? (uint32_t)(p[0] | (p[1] << 8)) : (uint32_t)((p[0] << 8) | p[1]);
}

uint32_t Get32(const uint8_t* p, bool little)
{
    return little ? Get16(p, true) | (Get16(p + 2, true) << 16)
                  : (Get16(p, false) << 16) | Get16(p + 2, false);
}

bool StartsWith(const uint8_t* data, size_t size, const char* magic, size_t n)
{
    return size >= n && memcmp(data, magic, n) == 0;
}

PictureKind KindOf(const uint8_t* data, size_t size)
{
    if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) {
        return KIND_PNG;
    }
    if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) {
        return KIND_JPEG;
    }
    if (StartsWith(data, size, "BM", 2)) {
        return KIND_BMP;
    }
    if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6)) {
        return KIND_GIF;
    }
    if (StartsWith(data, size, "\0\0\1\0", 4)) {
        return KIND_ICO;
    }
    return KIND_NONE;
}

// The orientation tag (0x0112) of the first directory of TIFF-structured EXIF data; 1 when
// there is none or it cannot be read.
int TiffOrientation(const uint8_t* tiff, size_t size)
{
    if (size < 8) {
        return 1;
    }
    bool little;
    if (memcmp(tiff, "II*\0", 4) == 0) {
        little = true;
    } else if (memcmp(tiff, "MM\0*", 4) == 0) {
        little = false;
    } else {
        return 1;
    }
    uint32_t ifd = Get32(tiff + 4, little);
    if (ifd > size || size - ifd < 2) {
        return 1;
    }
    uint32_t count = Get16(tiff + ifd, little);
    for (uint32_t i = 0; i < count; ++i) {
        size_t at = (size_t)ifd + 2 + (size_t)i * 12;
        if (at + 12 > size) {
            return 1;
        }
        const uint8_t* e = tiff + at;
        if (Get16(e, little) != 0x0112) {
            continue;
        }
        uint32_t type = Get16(e + 2, little);
        if (Get32(e + 4, little) != 1) {
            return 1;  // a list of values is no orientation
        }
        uint32_t value;
        if (type == 1) {
            value = e[8];
        } else if (type == 3 || type == 8) {
            value = Get16(e + 8, little);
        } else if (type == 4 || type == 9) {
            value = Get32(e + 8, little);
        } else {
            return 1;
        }
        return value >= 1 && value <= 8 ? (int)value : 1;
    }
    return 1;
}

struct JpegFacts {
    bool ended = false;  // an end-of-image marker follows the first scan
    int components = 0;
    int orientation = 1;
};

JpegFacts ReadJpegMarkers(const uint8_t* data, size_t size)
{
    JpegFacts f;
    bool exifSeen = false;
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) {
            return f;
        }
        uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        size_t length = Get16(data + at + 2, false);
        if (length < 2 || at + 2 + length > size) {
            return f;
        }
        const uint8_t* body = data + at + 4;
        size_t bodySize = length - 2;
        if (marker == 0xE1 && !exifSeen && bodySize >= 6 && memcmp(body, "Exif\0", 5) == 0) {
            exifSeen = true;  // the first Exif block counts, as for Pillow
            f.orientation = TiffOrientation(body + 6, bodySize - 6);
        } else if (((marker >= 0xC0 && marker <= 0xC3) || (marker >= 0xC5 && marker <= 0xC7) ||
                    (marker >= 0xC9 && marker <= 0xCB) || (marker >= 0xCD && marker <= 0xCF)) &&
                   bodySize >= 6) {
            f.components = body[5];
        } else if (marker == 0xDA) {
            // The entropy-coded data: a cut file has no end-of-image marker after it.
            for (size_t i = at + 2 + length; i + 1 < size; ++i) {
                if (data[i] == 0xFF && data[i + 1] == 0xD9) {
                    f.ended = true;
                    break;
                }
            }
            return f;
        }
        at += 2 + length;
    }
    return f;
}

int PngOrientation(const uint8_t* data, size_t size)
{
    size_t at = 8;
    while (at + 12 <= size) {
        uint32_t length = Get32(data + at, false);
        if (length > size - at - 12) {
            return 1;
        }
        if (memcmp(data + at + 4, "eXIf", 4) == 0) {
            return TiffOrientation(data + at + 8, length);
        }
        if (memcmp(data + at + 4, "IEND", 4) == 0) {
            return 1;
        }
        at += 12 + (size_t)length;
    }
    return 1;
}

// Pillow reads a 32-bit BMP as opaque unless it is BI_BITFIELDS with an alpha mask; stb_image
// would take the fourth byte as alpha.
bool BmpKeepsAlpha(const uint8_t* data, size_t size)
{
    if (size < 14 + 16) {
        return false;
    }
    uint32_t header = Get32(data + 14, true);
    if (header < 40 || size < 14 + 40) {
        return false;
    }
    uint32_t bpp = Get16(data + 14 + 14, true);
    uint32_t compression = Get32(data + 14 + 16, true);
    if (bpp != 32 || compression != 3) {
        return bpp != 32;  // fewer bits: whatever stb_image gives (opaque)
    }
    if (header >= 56 && size >= 14 + 56) {
        return Get32(data + 14 + 52, true) != 0;
    }
    return false;
}

// stb_image reads zeros past the end of a BMP file; Pillow refuses a cut one. An uncompressed
// BMP must hold all its rows.
bool BmpComplete(const uint8_t* data, size_t size, int width, int height)
{
    if (size < 14 + 16) {
        return false;
    }
    uint32_t offset = Get32(data + 10, true);
    uint32_t header = Get32(data + 14, true);
    uint32_t bpp = header == 12 ? Get16(data + 14 + 10, true) : Get16(data + 14 + 14, true);
    uint32_t compression = header >= 40 && size >= 14 + 20 ? Get32(data + 14 + 16, true) : 0;
    if (compression != 0 && compression != 3) {
        return true;  // stb_image refuses the compressed kinds itself
    }
    uint64_t stride = (((uint64_t)width * bpp + 31) / 32) * 4;
    return offset <= size && stride * (uint64_t)height <= size - offset;
}

void SetOpaque(Picture* p)
{
    for (size_t i = 3; i < p->rgba.size(); i += 4) {
        p->rgba[i] = 255;
    }
}

// The picture turned as Pillow's ImageOps.exif_transpose turns it for each orientation.
Picture Orient(const Picture& in, int orientation)
{
    int W = in.width, H = in.height;
    bool swap = orientation >= 5;
    Picture out;
    out.width = swap ? H : W;
    out.height = swap ? W : H;
    out.rgba.resize(in.rgba.size());
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int sx, sy;
            switch (orientation) {
            case 2: sx = W - 1 - x; sy = y; break;              // mirrored
            case 3: sx = W - 1 - x; sy = H - 1 - y; break;      // half a turn
            case 4: sx = x; sy = H - 1 - y; break;              // upside down
            case 5: sx = y; sy = x; break;                      // transposed
            case 6: sx = y; sy = H - 1 - x; break;              // a quarter turn clockwise
            case 7: sx = W - 1 - y; sy = H - 1 - x; break;      // transversed
            case 8: sx = W - 1 - y; sy = x; break;              // a quarter turn back
            default: sx = x; sy = y; break;
            }
            memcpy(&out.rgba[((size_t)y * out.width + x) * 4], &in.rgba[((size_t)sy * W + sx) * 4],
                   4);
        }
    }
    return out;
}

}  // namespace

bool PictureSizeAllowed(int width, int height)
{
    return width >= 1 && height >= 1 && width <= PICTURE_MAX_SIDE &&
           height <= PICTURE_MAX_SIDE && (int64_t)width * height <= PICTURE_MAX_PIXELS;
}

PictureProblem PictureSizeProblem(int width, int height, int64_t budget, DecodedPicture* out)
{
    out->foundWidth = width;
    out->foundHeight = height;
    if (!PictureSizeAllowed(width, height)) return width < 1 || height < 1 ? PICTURE_DAMAGED : PICTURE_TOO_LARGE;
    return (int64_t)width * height > budget ? PICTURE_OVER_BUDGET : PICTURE_FINE;
}

DecodedPicture DecodePicture(const uint8_t* data, size_t size, int64_t budget)
{
    DecodedPicture out;
    out.kind = KindOf(data, size);
    if (out.kind == KIND_NONE) {
        out.problem = PICTURE_UNKNOWN_KIND;
        return out;
    }
    if (out.kind == KIND_ICO) {
        DecodeIco(data, size, budget, &out);
        return out;
    }
    if (size > 0x7FFFFFFF) {
        out.problem = PICTURE_TOO_LARGE;
        return out;
    }
    int w = 0, h = 0;
    if (!StbPictureSize(data, size, &w, &h)) {
        out.problem = PICTURE_DAMAGED;
        return out;
    }
    if (h < 0) {
        // A top-down BMP; the most negative height has no positive of its own.
        if (h == INT_MIN) {
            out.problem = PICTURE_DAMAGED;
            return out;
        }
        h = -h;
    }
    out.problem = PictureSizeProblem(w, h, budget, &out);
    if (out.problem != PICTURE_FINE) {
        return out;
    }
    int orientation = 1;
    if (out.kind == KIND_JPEG) {
        JpegFacts f = ReadJpegMarkers(data, size);
        if (!f.ended) {
            out.problem = PICTURE_DAMAGED;
            return out;
        }
        out.cmyk = f.components == 4;
        orientation = f.orientation;
    } else if (out.kind == KIND_PNG) {
        orientation = PngOrientation(data, size);
    } else if (out.kind == KIND_BMP && !BmpComplete(data, size, w, h)) {
        out.problem = PICTURE_DAMAGED;
        return out;
    }
    uint8_t* pixels = StbDecodeRgba(data, size, w, h);
    if (pixels == nullptr) {
        out.problem = PICTURE_DAMAGED;
        return out;
    }
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(pixels, pixels + (size_t)w * h * 4);
    StbFreePixels(pixels);
    if (out.kind == KIND_BMP && !BmpKeepsAlpha(data, size)) {
        SetOpaque(&p);
    }
    out.orientation = orientation;
    out.picture = orientation == 1 ? p : Orient(p, orientation);
    return out;
}

