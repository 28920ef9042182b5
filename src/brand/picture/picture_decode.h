// Reading a brand's picture files (PNG, JPEG, BMP, GIF, ICO) from memory, with their size
// checked against the limits from the file's header before anything is decoded.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "brand/picture/picture.h"

// The largest picture the brand tool decodes: a side, and all the pixels.
enum { PICTURE_MAX_SIDE = 8192, PICTURE_MAX_PIXELS = 16777216 };

enum PictureProblem {
    PICTURE_FINE = 0,
    PICTURE_UNKNOWN_KIND,  // not a PNG, JPEG, BMP, GIF or ICO file
    PICTURE_DAMAGED,       // of a known kind, but damaged or cut short
    PICTURE_TOO_LARGE,     // larger than the limits (the size found is given)
    PICTURE_OVER_BUDGET    // within the limits, but more pixels than the budget left (the size
                           // found is given); not decoded
};

enum PictureKind { KIND_NONE = 0, KIND_PNG, KIND_JPEG, KIND_BMP, KIND_GIF, KIND_ICO };

struct DecodedPicture {
    PictureProblem problem = PICTURE_FINE;
    PictureKind kind = KIND_NONE;
    int foundWidth = 0;  // the size the header gives (also when too large)
    int foundHeight = 0;
    bool cmyk = false;        // a CMYK or YCCK JPEG, whose colours were converted to RGB
    int orientation = 1;      // the EXIF orientation applied (1: none)
    Picture picture;          // straight RGBA, upright
};

// True when a picture of this size is within the limits.
bool PictureSizeAllowed(int width, int height);

// Decodes a picture file as the reference tool reads one (Pillow's Image.open, then
// ImageOps.exif_transpose, then convert("RGBA")): GIF gives its first frame, ICO its largest
// image (the deepest among the largest), JPEG and PNG are turned upright by their EXIF
// orientation. A picture of more than `budget` pixels is not decoded (PICTURE_OVER_BUDGET): a
// brand's pictures together are held to a budget, counted before each is decoded.
DecodedPicture DecodePicture(const uint8_t* data, size_t size, int64_t budget = PICTURE_MAX_PIXELS);

// PICTURE_TOO_LARGE or PICTURE_OVER_BUDGET for a picture of this size found in a header, with
// the size kept in `out`; PICTURE_FINE when it may be decoded.
PictureProblem PictureSizeProblem(int width, int height, int64_t budget, DecodedPicture* out);
