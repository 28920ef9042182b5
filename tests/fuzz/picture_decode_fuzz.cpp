// The brand tool's reading of picture files (PNG, JPEG, BMP and GIF through stb_image behind
// our checks, ICO through our own reader) on arbitrary file bytes.
//
// Input: the bytes of a picture file. Pictures of more than a million pixels are left out: one
// at the limits takes a second to decode whatever its file holds (a GIF's screen is filled
// with its background, a JPEG's blocks are decoded when its data has ended), ten under the
// sanitizers, and every run would end in a timeout.
// Checks:
// - a decoded picture is within the limits, has the size its header gave (its sides swapped
//   by an EXIF orientation that turns it) and four bytes a pixel; a refused one has none;
// - the kind is the one the first bytes name;
// - a small picture decodes to the same pixels twice (nothing read from outside the file).
#include <string.h>

#include "brand/picture/picture_decode.h"
#include "brand/picture/stb_decode.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int width = 0, height = 0;
    if (StbPictureSize(data, size, &width, &height) && (int64_t)width * height > (1 << 20)) {
        return 0;
    }
    DecodedPicture d = DecodePicture(data, size);
    if (d.kind == KIND_NONE) {
        FUZZ_CHECK(d.problem == PICTURE_UNKNOWN_KIND);
    }
    if (d.kind == KIND_PNG) {
        FUZZ_CHECK(size >= 8 && memcmp(data, "\x89PNG", 4) == 0);
    }
    if (d.problem != PICTURE_FINE) {
        FUZZ_CHECK(d.picture.rgba.empty());
        return 0;
    }
    const Picture& p = d.picture;
    FUZZ_CHECK(PictureSizeAllowed(p.width, p.height));
    FUZZ_CHECK(d.orientation >= 1 && d.orientation <= 8);
    bool turned = d.orientation >= 5;
    FUZZ_CHECK(p.width == (turned ? d.foundHeight : d.foundWidth));
    FUZZ_CHECK(p.height == (turned ? d.foundWidth : d.foundHeight));
    FUZZ_CHECK(p.rgba.size() == (size_t)p.width * p.height * 4);
    if (p.rgba.size() <= 65536) {
        DecodedPicture again = DecodePicture(data, size);
        FUZZ_CHECK(again.problem == PICTURE_FINE && again.picture.rgba == p.rgba);
    }
    return 0;
}
