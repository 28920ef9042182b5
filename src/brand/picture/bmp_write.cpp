// 24-bit BMP files laid out byte for byte as the reference tool writes them.
#include "brand/picture/bmp_write.h"

namespace {

// Little-endian, as BMP headers are: low byte first.
void Put16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back((uint8_t)v);
    out->push_back((uint8_t)(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> BmpBytes(const Picture& picture)
{
    uint32_t w = (uint32_t)picture.width, h = (uint32_t)picture.height;
    // Each row is 3 bytes a pixel, rounded up to a multiple of 4. A width of 5 gives 15 bytes,
    // padded to 16.
    uint32_t stride = (w * 3 + 3) & ~3u;
    uint32_t pixels = stride * h;
    std::vector<uint8_t> out;
    out.reserve(54 + pixels);
    out.push_back('B');
    out.push_back('M');
    // The file's size, then two reserved zero words, then the pixel data's offset just after the
    // two headers.
    Put32(&out, 14 + 40 + pixels);
    Put32(&out, 0);
    Put32(&out, 14 + 40);
    Put32(&out, 40);
    Put32(&out, w);
    Put32(&out, h);
    Put16(&out, 1);
    Put16(&out, 24);
    Put32(&out, 0);
    Put32(&out, pixels);
    Put32(&out, 2835);
    Put32(&out, 2835);
    Put32(&out, 0);
    Put32(&out, 0);
    size_t at = out.size();
    out.resize(at + pixels, 0);
    // BMP rows run bottom-up, so output row 0 takes the picture's last row. The padding bytes keep
    // the zeros from the resize above.
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* src = &picture.rgba[(size_t)(h - 1 - y) * w * 4];
        uint8_t* dst = &out[at + (size_t)y * stride];
        for (uint32_t x = 0; x < w; ++x, src += 4, dst += 3) {
            // Stored as blue, green, red, with the alpha byte dropped.
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    return out;
}
