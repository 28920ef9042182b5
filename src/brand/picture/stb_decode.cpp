// stb_image under limits. Its own allocations go through a counter with a budget: stb_image
// inflates a PNG's data into a buffer it doubles as long as the data goes on, and a 1 x 1
// picture can carry gigabytes of it; with the budget the doubling fails and stb_image gives
// up. Work that takes no memory is bounded before stb_image starts: a PNG's data is walked
// (stb_image builds Huffman tables for every deflate block, and an empty block is 10 bits), a
// JPEG's scans and tables are counted (a scan is a pass over every block of the picture), and
// a GIF's LZW codes are followed (stb_image writes each out through its whole chain of up to
// 4096 prefixes, even once the frame is full). Every block stb_image gets is zeroed: it reads
// memory it has not written (the Huffman tables of a JPEG scan that no segment defined), and
// whatever the heap held before must not reach a picture; nor what its stack held (an indexed
// BMP's or PNG's pixels past its palette, refused).
#include "brand/picture/stb_decode.h"

#include <stdlib.h>
#include <string.h>

#include <vector>

#include <stb/stb_image.h>

namespace {

// The decoding in progress on this thread: its budget (0: none), what it holds, its peak.
thread_local size_t budget = 0, held = 0, peak = 0;

// A block's size sits in front of it; 16 bytes keep malloc's alignment.
const size_t HEADER = 16;

bool Take(size_t bytes)
{
    if (budget != 0 && (bytes > budget || held > budget - bytes)) {
        return false;
    }
    held += bytes;
    peak = held > peak ? held : peak;
    return true;
}

uint32_t Be32(const uint8_t* p)
{
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
}

// The compressed data of a PNG (its IDAT chunks, up to IEND, as stb_image gathers them) is in
// proportion to its pixels: no larger than their bytes, filtered, can need, and inflating to
// no more, in a number of blocks that bounds the tables stb_image builds.
bool PngWithinBounds(const uint8_t* data, size_t size)
{
    size_t at = 8;
    bool apple = false;  // Apple's variant: a CgBI chunk first, deflate without zlib's header
    if (size >= at + 8 && memcmp(data + at + 4, "CgBI", 4) == 0) {
        apple = true;
        uint64_t next = (uint64_t)at + 12 + Be32(data + at);
        at = next < size ? (size_t)next : size;
    }
    if (at > size || size - at < 8 + 13 || memcmp(data + at + 4, "IHDR", 4) != 0) {
        return true;  // stb_image refuses it
    }
    const uint8_t* header = data + at + 8;
    uint64_t width = Be32(header), height = Be32(header + 4);
    uint64_t depth = header[8], colour = header[9];
    uint64_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    uint64_t raw = (width * depth + 7) / 8 * height * channels + height;
    uint64_t allowed = raw + raw / 4 + PNG_DATA_SLACK;
    std::vector<uint8_t> compressed;
    for (uint64_t chunk = at; chunk + 12 <= size;) {
        uint64_t length = Be32(data + chunk);
        const uint8_t* type = data + chunk + 4;
        if (memcmp(type, "IEND", 4) == 0) {
            break;
        }
        if (memcmp(type, "IDAT", 4) == 0) {
            uint64_t present = size - chunk - 8 < length ? size - chunk - 8 : length;
            // stb_image copies an empty first chunk into the buffer it has not made yet.
            if (compressed.size() + length > allowed || (compressed.empty() && length == 0)) {
                return false;
            }
            compressed.insert(compressed.end(), data + chunk + 8, data + chunk + 8 + present);
        }
        chunk += 12 + length;
    }
    return StbZlibWithin(compressed.data(), compressed.size(), !apple, allowed,
                         PNG_BLOCKS_FIXED + 4 * height + raw / 1024);
}

// The bytes of a file, read as stb_image reads them: a zero past the end.
struct ByteReader {
    const uint8_t* data;
    size_t size, at;
    uint32_t Get8() { return at < size ? data[at++] : 0; }
    uint32_t Be16()
    {
        uint32_t high = Get8();
        return (high << 8) | Get8();
    }
    uint32_t Le16()
    {
        uint32_t low = Get8();
        return low | (Get8() << 8);
    }
    uint32_t Le32()
    {
        uint32_t low = Le16();
        return low | (Le16() << 16);
    }
    void Skip(size_t n) { at = n > size - at ? size : at + n; }
};

// An indexed BMP's pixels each name an entry of the palette the file gives: stb_image keeps
// the palette in an array it does not clear, of as many entries as fit between the header and
// the pixels (its reckoning, repeated here), and would read whatever lies past them.
bool BmpIndicesInPalette(const uint8_t* data, size_t size)
{
    ByteReader r{data, size, 10};
    int64_t offset = r.Le32(), header = r.Le32(), width, height;
    if (header == 12) {
        width = r.Le16();
        height = (int16_t)r.Le16();
    } else {
        width = (int32_t)r.Le32();
        height = (int32_t)r.Le32();
    }
    r.Skip(2);
    uint32_t bits = r.Le16();
    if (bits != 1 && bits != 4 && bits != 8) {
        return true;
    }
    int64_t entries = header == 12 ? (offset - 14 - 24) / 3 : (offset - 14 - header) >> 2;
    if (entries >= (1 << bits) || entries == 0 || entries > 256) {
        return true;  // every index has its entry, or stb_image refuses the file
    }
    if (entries < 0) {
        return false;
    }
    width = width < 0 ? -width : width;
    height = height < 0 ? -height : height;
    int64_t rowBytes = bits == 1 ? (width + 7) >> 3 : bits == 4 ? (width + 1) >> 1 : width;
    r.at = offset < (int64_t)size ? (size_t)offset : size;
    for (int64_t y = 0; y < height && r.at < size; ++y) {
        for (int64_t x = 0; x < width; x += 8 / bits) {
            uint32_t byte = r.Get8();
            for (uint32_t k = 0; k < 8 / bits && x + k < width; ++k) {
                uint32_t index = (byte >> (8 - bits * (k + 1))) & ((1u << bits) - 1);
                if (index >= entries) {
                    return false;
                }
            }
        }
        r.Skip((size_t)(-rowBytes & 3));
    }
    return true;
}

// The segments of a JPEG file, walked as stb_image's decoder walks them (stbi__get_marker,
// stbi__process_marker and the frame and scan headers, each segment consumed as it consumes
// it; after a scan's header, its compressed data up to the next marker that is not a restart).
// False when the file has more than JPEG_MAX_SCANS scans, more than JPEG_MAX_HUFFMAN_TABLES
// Huffman tables, or a table of more than 256 codes: stb_image 2.27 keeps 256 (and 257 code
// lengths) and writes the rest past them, over the rest of its decoder.
bool JpegWithinBounds(const uint8_t* data, size_t size)
{
    ByteReader r{data, size, 0};
    // The next marker; junk before it is passed over in the header, not after the frame's.
    auto Marker = [&](bool junk) -> int {
        while (r.at < size) {
            if (r.Get8() != 0xFF) {
                if (!junk) {
                    return -1;
                }
                continue;
            }
            uint32_t m = r.Get8();
            while (m == 0xFF && r.at < size) {
                m = r.Get8();
            }
            return (int)m;
        }
        return -1;
    };
    if (Marker(false) != 0xD8) {
        return true;
    }
    int scans = 0, tables = 0, pending = -1;
    bool frame = false;
    for (;;) {
        int m = pending >= 0 ? pending : Marker(!frame);
        pending = -1;
        size_t start = r.at;
        if (m == 0xC4) {
            int64_t left = (int64_t)r.Be16() - 2;
            while (left > 0) {
                uint32_t kind = r.Get8();
                if ((kind >> 4) > 1 || (kind & 15) > 3) {
                    return true;  // stb_image refuses it
                }
                uint32_t codes = 0;
                for (int i = 0; i < 16; ++i) {
                    codes += r.Get8();
                }
                if (codes > 256 || ++tables > JPEG_MAX_HUFFMAN_TABLES) {
                    return false;
                }
                r.Skip(codes);
                left -= 17 + (int64_t)codes;
            }
        } else if (m == 0xDB) {
            int64_t left = (int64_t)r.Be16() - 2;
            while (left > 0) {
                uint32_t kind = r.Get8();
                if ((kind >> 4) > 1 || (kind & 15) > 3) {
                    return true;
                }
                r.Skip(kind >> 4 ? 128 : 64);
                left -= kind >> 4 ? 129 : 65;
            }
        } else if (m == 0xDD || m == 0xDC) {
            r.Skip(4);
        } else if ((m >= 0xE0 && m <= 0xEF) || m == 0xFE) {
            uint32_t length = r.Be16();
            if (length < 2) {
                return true;
            }
            r.Skip(length - 2);
        } else if (!frame && m >= 0xC0 && m <= 0xC2) {
            frame = true;
            uint32_t length = r.Be16();
            r.Skip(length >= 2 ? length - 2 : 0);
        } else if (frame && m == 0xDA) {
            if (++scans > JPEG_MAX_SCANS) {
                return false;
            }
            uint32_t length = r.Be16();
            r.at = start;
            r.Skip(length);
            // The compressed data: a 0xFF in it is followed by 0x00, a restart, or a marker.
            while (r.at < size && pending < 0) {
                if (r.Get8() != 0xFF) {
                    continue;
                }
                uint32_t next = r.Get8();
                while (next == 0xFF && r.at < size) {
                    next = r.Get8();
                }
                if (next != 0 && !(next >= 0xD0 && next <= 0xD7)) {
                    pending = (int)next;
                }
            }
            if (pending < 0) {
                return true;
            }
        } else {
            return true;  // the end of the image, or a marker stb_image stops at
        }
    }
}

// The LZW codes of a GIF's first frame, followed as stbi__process_gif_raster follows them,
// with the length of each code's chain kept: false when writing them all out would take more
// than twice the frame's pixels and GIF_CODE_SLACK.
bool GifWithinBounds(const uint8_t* data, size_t size)
{
    ByteReader r{data, size, 10};
    uint32_t flags = r.Get8();
    r.Skip(2);
    if (flags & 0x80) {
        r.Skip(3 * (2u << (flags & 7)));
    }
    for (;;) {
        uint32_t tag = r.Get8();
        if (tag == 0x2C) {
            break;
        }
        if (tag != 0x21) {
            return true;  // the end, or a code stb_image refuses
        }
        if (r.Get8() == 0xF9) {
            uint32_t length = r.Get8();
            if (length != 4) {
                r.Skip(length);
                continue;
            }
            r.Skip(4);
        }
        for (uint32_t length; (length = r.Get8()) != 0;) {
            r.Skip(length);
        }
    }
    r.Skip(4);  // the frame's place
    uint64_t width = r.Le16(), height = r.Le16();
    uint32_t frameFlags = r.Get8();
    if (frameFlags & 0x80) {
        r.Skip(3 * (2u << (frameFlags & 7)));
    }
    uint64_t limit = 2 * width * height + GIF_CODE_SLACK, written = 0;
    int32_t minimum = (int32_t)r.Get8();
    if (minimum > 12) {
        return true;
    }
    std::vector<uint32_t> chain(8193, 1);
    int32_t clear = 1 << minimum, codeSize = minimum + 1, mask = (1 << codeSize) - 1;
    int32_t avail = clear + 2, old = -1, bits = 0, valid = 0, left = 0;
    bool first = true;
    for (;;) {
        if (valid < codeSize) {
            if (left == 0) {
                left = (int32_t)r.Get8();
                if (left == 0) {
                    return true;
                }
            }
            --left;
            bits |= (int32_t)r.Get8() << valid;
            valid += 8;
            continue;
        }
        int32_t code = bits & mask;
        bits >>= codeSize;
        valid -= codeSize;
        if (code == clear) {
            codeSize = minimum + 1;
            mask = (1 << codeSize) - 1;
            avail = clear + 2;
            old = -1;
            first = false;
        } else if (code == clear + 1 || code > avail || first) {
            return true;  // the end, or an error that stops stb_image
        } else {
            if (old >= 0) {
                if (++avail > 8192) {
                    return true;
                }
                chain[avail - 1] = chain[old] + 1;
            } else if (code == avail) {
                return true;
            }
            written += chain[code];
            if (written > limit) {
                return false;
            }
            if ((avail & mask) == 0 && avail <= 0x0FFF) {
                ++codeSize;
                mask = (1 << codeSize) - 1;
            }
            old = code;
        }
    }
}

}  // namespace

void* StbAllocate(size_t bytes)
{
    if (bytes > (size_t)-1 - HEADER || !Take(bytes)) {
        return nullptr;
    }
    uint8_t* block = (uint8_t*)calloc(1, HEADER + bytes);
    if (block == nullptr) {
        held -= bytes;
        return nullptr;
    }
    memcpy(block, &bytes, sizeof bytes);
    return block + HEADER;
}

void StbRelease(void* p)
{
    if (p == nullptr) {
        return;
    }
    uint8_t* block = (uint8_t*)p - HEADER;
    size_t bytes;
    memcpy(&bytes, block, sizeof bytes);
    held -= bytes < held ? bytes : held;
    free(block);
}

void* StbReallocate(void* p, size_t bytes)
{
    if (p == nullptr) {
        return StbAllocate(bytes);
    }
    uint8_t* block = (uint8_t*)p - HEADER;
    size_t old;
    memcpy(&old, block, sizeof old);
    if (bytes > (size_t)-1 - HEADER || (bytes > old && !Take(bytes - old))) {
        return nullptr;
    }
    uint8_t* moved = (uint8_t*)realloc(block, HEADER + bytes);
    if (moved == nullptr) {
        if (bytes > old) {
            held -= bytes - old;
        }
        return nullptr;
    }
    if (bytes < old) {
        held -= old - bytes < held ? old - bytes : held;
    } else {
        memset(moved + HEADER + old, 0, bytes - old);
    }
    memcpy(moved, &bytes, sizeof bytes);
    return moved + HEADER;
}

bool StbPictureSize(const uint8_t* data, size_t size, int* width, int* height)
{
    int channels = 0;
    // stb_image takes a file for a JPEG when it starts with a marker of its own: 0xFF, maybe
    // more fill bytes, then D8.
    if (size > 0x7FFFFFFF || (size >= 1 && data[0] == 0xFF && !JpegWithinBounds(data, size))) {
        return false;
    }
    return stbi_info_from_memory(data, (int)size, width, height, &channels) != 0;
}

// An indexed PNG whose palette has fewer entries than its bit depth can name: stb_image keeps
// the palette in an array on its stack it does not clear, so a pixel that names an entry past
// the palette would take whatever lay there. Such a file is decoded twice, its palette padded
// to every entry the depth can name, once in black and once in white (stb_image reads no
// chunk's checksum): a pixel past the palette comes out differently, and the file is refused.
// Empty when the file needs none of this (or is no indexed PNG stb_image would take).
struct PngPaddings {
    std::vector<uint8_t> black, white;
};

bool PadPngPalette(const uint8_t* data, size_t size, PngPaddings* padded)
{
    if (size < 33 || data[25] != 3) return false;  // IHDR first, colour type 3: indexed
    int depth = data[24];
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8) return false;
    size_t named = (size_t)1 << depth, entries = 0, plte = 0, at = 8;
    while (at + 12 <= size) {
        size_t length = Be32(data + at);
        if (length > size - at - 12) return false;
        const uint8_t* type = data + at + 4;
        if (memcmp(type, "PLTE", 4) == 0) {
            plte = at;
            entries = length / 3;
        } else if (memcmp(type, "tRNS", 4) == 0) {
            // More alpha values than palette entries is an error stb_image reports; padding
            // the palette must not hide it.
            if (plte == 0 || length > entries) return false;
        } else if (memcmp(type, "IDAT", 4) == 0 || memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + length;
    }
    if (plte == 0 || entries == 0 || entries >= named) return false;
    size_t end = plte + 8 + entries * 3;  // the palette's last entry, where the padding goes
    size_t extra = (named - entries) * 3;
    for (int shade = 0; shade < 2; ++shade) {
        std::vector<uint8_t>& out = shade == 0 ? padded->black : padded->white;
        out.reserve(size + extra);
        out.assign(data, data + end);
        out.insert(out.end(), extra, shade == 0 ? 0x00 : 0xFF);
        out.insert(out.end(), data + plte + 8 + Be32(data + plte), data + size);
        uint32_t length = (uint32_t)(named * 3);
        uint8_t be[4] = {(uint8_t)(length >> 24), (uint8_t)(length >> 16), (uint8_t)(length >> 8),
                         (uint8_t)length};
        memcpy(&out[plte], be, 4);
    }
    return true;
}

uint8_t* StbDecodeRgba(const uint8_t* data, size_t size, int width, int height)
{
    if (size > 0x7FFFFFFF || width < 1 || height < 1) {
        return nullptr;
    }
    if (size >= 8 && memcmp(data, "\x89PNG", 4) == 0 && !PngWithinBounds(data, size)) {
        return nullptr;
    }
    if (size >= 1 && data[0] == 0xFF && !JpegWithinBounds(data, size)) {
        return nullptr;
    }
    if (size >= 6 && memcmp(data, "GIF8", 4) == 0 && !GifWithinBounds(data, size)) {
        return nullptr;
    }
    if (size >= 2 && memcmp(data, "BM", 2) == 0 && !BmpIndicesInPalette(data, size)) {
        return nullptr;
    }
    bool wide = size >= 25 && memcmp(data, "\x89PNG", 4) == 0 && data[24] == 16;
    held = 0;
    peak = 0;
    budget = (size_t)DECODE_BUDGET_TIMES * (wide ? 8 : 4) * (size_t)width * (size_t)height +
             DECODE_BUDGET_FIXED;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = nullptr;
    PngPaddings padded;
    if (size >= 8 && memcmp(data, "\x89PNG", 4) == 0 && PadPngPalette(data, size, &padded)) {
        int w2 = 0, h2 = 0;
        pixels = stbi_load_from_memory(padded.black.data(), (int)padded.black.size(), &w, &h, &channels, 4);
        stbi_uc* other = pixels == nullptr ? nullptr
                                           : stbi_load_from_memory(padded.white.data(), (int)padded.white.size(),
                                                                   &w2, &h2, &channels, 4);
        if (other == nullptr || w2 != w || h2 != h || memcmp(pixels, other, (size_t)w * h * 4) != 0) {
            stbi_image_free(pixels);
            pixels = nullptr;
        }
        stbi_image_free(other);
    } else {
        pixels = stbi_load_from_memory(data, (int)size, &w, &h, &channels, 4);
    }
    budget = 0;
    if (pixels != nullptr && (w != width || h != height)) {
        stbi_image_free(pixels);
        return nullptr;
    }
    return pixels;
}

void StbFreePixels(uint8_t* pixels)
{
    stbi_image_free(pixels);
}

size_t StbDecodePeak()
{
    return peak;
}
