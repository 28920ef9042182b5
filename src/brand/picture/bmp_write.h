// The launcher's bitmap resources: 24-bit bottom-up BMP files.
#pragma once
#include <stdint.h>

#include <vector>

#include "brand/picture/picture.h"

// A 24-bit BI_RGB bottom-up BMP file of the picture's colours (alpha ignored): 14-byte file
// header, 40-byte info header, no colour table, 2835 pixels a metre, rows padded to 4 bytes.
std::vector<uint8_t> BmpBytes(const Picture& picture);
