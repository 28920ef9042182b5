// The launcher's icon: eight classic images (4-, 24- and 8-bit at 48, 32 and 16 pixels) each
// with its AND mask, made from a square picture; the check that a finished icon file has that
// layout; and its images decoded as the launcher shows them, for the preview.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "brand/picture/draw.h"
#include "brand/picture/picture.h"

struct IconImageSpec {
    int size;
    int bits;
};

enum { ICON_IMAGE_COUNT = 8 };
// Size and bits per pixel of the icon's images, in the order of the group.
const IconImageSpec ICON_IMAGES[ICON_IMAGE_COUNT] = {{48, 4},  {32, 4},  {16, 4}, {48, 24},
                                                     {32, 24}, {16, 24}, {32, 8}, {48, 8}};

// One classic icon image (40-byte header, colour table, colour bits, AND mask) of a square
// picture; pixels under half opacity are transparent. 4- and 8-bit images take a median-cut
// palette of the picture's own 15 or 255 colours (our own, see icon.cpp) with the transparent
// pixels' black last, and error diffusion over it.
std::vector<uint8_t> IconImage(const Picture& square, int bits);
// The icon file of the eight images from pictures of 48, 32 and 16 pixels.
std::vector<uint8_t> IcoBytes(const Picture& of48, const Picture& of32, const Picture& of16);
// A picture made square as the reference tool makes an icon's picture square: stretched to
// the longer side (FIT_SCALE) or centred on transparency (FIT_LETTERBOX).
Picture SquareIconPicture(const Picture& picture, FitHow how);
// The icon file of a square picture: each size scaled from it with Lanczos.
std::vector<uint8_t> IconFromPicture(const Picture& square);
// The same with the 16-pixel images from a picture drawn for that size (16 x 16).
std::vector<uint8_t> IconFromPictures(const Picture& square, const Picture& of16);

// What keeps an icon file from being the launcher's icon, in the order they are checked.
enum IconLayoutProblem {
    ICON_LAYOUT_FINE = 0,
    ICON_NOT_ICON,    // not an icon file
    ICON_COUNT,       // not eight images (count, want)
    ICON_TRUNCATED,   // cut short in its directory
    ICON_FORMAT,      // image `number` has another size or depth (width, height, bits, size,
                      // wantBits)
    ICON_PLACE,       // image `number` is not where the one before ends, or runs past the end
    ICON_BITMAP,      // image `number` is not a classic bitmap of the expected length
    ICON_TRAILING     // bytes after the last image
};

struct IconLayout {
    IconLayoutProblem problem = ICON_LAYOUT_FINE;
    int number = 0;  // 1-based image number
    int count = 0, want = 0;
    int width = 0, height = 0, bits = 0, size = 0, wantBits = 0;
};

// Checks that `ico` is an icon of exactly the launcher's eight images, in order, each a
// classic bitmap image with its AND mask; the first difference when it is not.
IconLayout CheckIconLayout(const uint8_t* ico, size_t size);

struct IconTile {
    int size = 0, bits = 0;
    Picture picture;  // the image enlarged four times, masked pixels over a checker
};

// The images of an icon that passed CheckIconLayout (or was made by IcoBytes), decoded as the
// launcher carries them.
std::vector<IconTile> IconTiles(const uint8_t* ico, size_t size);
