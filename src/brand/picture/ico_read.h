// Reading the picture of an icon file as Pillow 9.4 reads one: the largest image, the one with
// the most colours among those, the last of equals; BMP images with their AND mask (or their
// alpha when 32-bit), PNG images as they are.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "brand/picture/picture_decode.h"

// The image Pillow would pick, decoded into `out` (kind, size and problem filled in); not when it
// holds more than `budget` pixels (PICTURE_OVER_BUDGET).
void DecodeIco(const uint8_t* data, size_t size, int64_t budget, DecodedPicture* out);
