// The brand tool's icon: a finished icon file checked for the launcher's eight images, and an
// icon made from any picture.
//
// Input: the bytes of an icon file or of a picture file (an icon that is not the launcher's is
// taken as a picture, as a brand's icon is). Pictures of more than 16,384 pixels are left out:
// scaling one to three sizes and quantising them takes long, and an icon's picture is small. A
// picture that is not square is made square stretched or letterboxed, by the input's length.
// Checks:
// - a file that passes the layout check gives the eight images in the launcher's order, each of
//   its size, enlarged four times for the preview;
// - an icon made from a picture (squared first, as the brand's fit says) always passes the
//   layout check and gives its eight images.
#include <vector>

#include "brand/icon/icon.h"
#include "brand/picture/picture_decode.h"
#include "brand/picture/stb_decode.h"
#include "fuzz_support.h"

namespace {

void TilesOfTheLayout(const uint8_t* ico, size_t size)
{
    std::vector<IconTile> tiles = IconTiles(ico, size);
    FUZZ_CHECK(tiles.size() == ICON_IMAGE_COUNT);
    for (int i = 0; i < ICON_IMAGE_COUNT; ++i) {
        FUZZ_CHECK(tiles[i].size == ICON_IMAGES[i].size && tiles[i].bits == ICON_IMAGES[i].bits);
        FUZZ_CHECK(tiles[i].picture.width == 4 * ICON_IMAGES[i].size);
        FUZZ_CHECK(tiles[i].picture.rgba.size() == (size_t)tiles[i].picture.width * tiles[i].picture.height * 4);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IconLayout layout = CheckIconLayout(data, size);
    if (layout.problem == ICON_LAYOUT_FINE) {
        TilesOfTheLayout(data, size);
        return 0;
    }
    FUZZ_CHECK(IconTiles(data, size).empty());
    int width = 0, height = 0;
    if (StbPictureSize(data, size, &width, &height) && (int64_t)width * height > 16384) return 0;
    DecodedPicture d = DecodePicture(data, size, 16384);
    if (d.problem != PICTURE_FINE) return 0;
    FitHow how = size % 2 ? FIT_LETTERBOX : FIT_SCALE;
    Picture square = d.picture.width == d.picture.height ? d.picture : SquareIconPicture(d.picture, how);
    FUZZ_CHECK(square.width == square.height && square.width > 0);
    std::vector<uint8_t> icon = IconFromPicture(square);
    FUZZ_CHECK(CheckIconLayout(icon.data(), icon.size()).problem == ICON_LAYOUT_FINE);
    TilesOfTheLayout(icon.data(), icon.size());
    return 0;
}
