// The preview's PNG files, written to memory.
#pragma once
#include <stdint.h>

#include <vector>

#include "brand/picture/picture.h"

// Compression level of the preview's PNG files: fixed, so that the same picture always gives
// the same bytes.
enum { PNG_COMPRESSION_LEVEL = 6 };

// A PNG file of the picture: 8-bit RGB when it is opaque, RGBA otherwise.
std::vector<uint8_t> PngBytes(const Picture& picture);
