// Making pictures of one colour, and asking whether a picture has any transparency.
#include "brand/picture/picture.h"

Picture NewPicture(int width, int height, Colour colour, uint8_t alpha)
{
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba.resize((size_t)width * height * 4);
    uint8_t* out = p.rgba.data();
    // Each pixel's four bytes are written R, G, B, then the shared alpha; a width or height of
    // zero leaves the buffer empty.
    for (size_t i = 0, n = (size_t)width * height; i < n; ++i, out += 4) {
        out[0] = colour.r;
        out[1] = colour.g;
        out[2] = colour.b;
        out[3] = alpha;
    }
    return p;
}

GreyPicture NewGreyPicture(int width, int height, uint8_t value)
{
    GreyPicture p;
    p.width = width;
    p.height = height;
    p.values.assign((size_t)width * height, value);
    return p;
}

bool IsOpaque(const Picture& picture)
{
    const uint8_t* p = picture.rgba.data();
    // Starts at byte 3, the first pixel's alpha, and steps one pixel at a time; a picture with no
    // pixels has no alpha bytes and counts as opaque.
    for (size_t i = 3, n = picture.rgba.size(); i < n; i += 4) {
        if (p[i] != 255) {
            return false;
        }
    }
    return true;
}
