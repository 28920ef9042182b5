// Resizing as Pillow 9.4 resizes (its two-pass fixed-point convolution), so that pictures
// scaled here match the reference tool's bit for bit.
#pragma once
#include <stdint.h>

#include <vector>

#include "brand/picture/picture.h"

enum ResampleFilter { RESAMPLE_BOX, RESAMPLE_LANCZOS };

// Resizes interleaved 8-bit pixels of `channels` (1 or 4) bands; every band is filtered alike,
// so 4-band data must already be premultiplied when it has transparency. Sizes are at least 1.
void ResampleChannels(const uint8_t* in, int width, int height, int channels, int outWidth,
                      int outHeight, ResampleFilter filter, std::vector<uint8_t>* out);
// A picture resized through premultiplied alpha, as Pillow's
// picture.convert("RGBa").resize(size, filter).convert("RGBA"): the round trip through
// premultiplied values happens even when the size is unchanged.
Picture ResizePicture(const Picture& picture, int width, int height, ResampleFilter filter);
// A grey picture resized.
GreyPicture ResizeGrey(const GreyPicture& grey, int width, int height, ResampleFilter filter);
