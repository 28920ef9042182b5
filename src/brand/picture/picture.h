// Pictures as the brand tool computes with them: straight (not premultiplied) 8-bit RGBA with
// rows top-down, and one-channel grey pictures used as masks.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, R G B A, rows top-down
};

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;  // width * height bytes, rows top-down
};

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
};

// A picture of one colour and opacity.
Picture NewPicture(int width, int height, Colour colour, uint8_t alpha);
GreyPicture NewGreyPicture(int width, int height, uint8_t value);
// True when every pixel is fully opaque.
bool IsOpaque(const Picture& picture);
