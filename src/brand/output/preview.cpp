// The preview's pictures, laid out as the reference tool lays them out.
#include "brand/output/preview.h"

#include "artwork/layout.h"
#include "brand/icon/icon.h"
#include "brand/picture/picture_ops.h"

namespace {

// The outline is this many pixels thick: rings 1 and 2 are drawn around each marked place, one
// pixel further out each time.
const int MARK_WIDTH = 2;

}  // namespace

Picture ComposeStage(const Picture& screen, const Picture* cancel, const Picture* startNow,
                     const Picture* custom, const Picture* strip)
{
    Picture img = screen;
    if (cancel != nullptr) {
        PasteAt(&img, *cancel, CANCEL_LEFT, CANCEL_TOP);
    }
    if (startNow != nullptr) {
        PasteAt(&img, *startNow, START_NOW_LEFT, START_NOW_TOP);
    }
    if (custom != nullptr) {
        PasteAt(&img, *custom, CUSTOM_LEFT, CUSTOM_TOP);
    }
    if (strip != nullptr) {
        PasteAt(&img, Crop(*strip, 0, 0, DOTS_WIDTH, DOTS_HEIGHT), DOTS_LEFT, DOTS_TOP);
    }
    return img;
}

void DrawMarks(Picture* frame, const std::vector<PreviewMark>& marks, int screen)
{
    const Colour red = {230, 0, 0};
    for (const PreviewMark& mark : marks) {
        if (mark.screen != screen) {
            continue;
        }
        // The mark's right and bottom are exclusive, so ring 1 of a mark with left 10 and right 20
        // runs from column 9 to column 20, just clear of the marked columns 10 to 19; ring 2 runs
        // from 8 to 21.
        for (int ring = 1; ring <= MARK_WIDTH; ++ring) {
            int l = mark.left - ring, t = mark.top - ring, r = mark.right - 1 + ring,
                b = mark.bottom - 1 + ring;
            for (int x = l; x <= r; ++x) {
                // The top and bottom rows of the ring. The corners are written again by the column
                // pass below, to the same red. Pixels off the frame are skipped, and alpha is
                // never touched.
                for (int y : {t, b}) {
                    if (x >= 0 && y >= 0 && x < frame->width && y < frame->height) {
                        uint8_t* p = &frame->rgba[((size_t)y * frame->width + x) * 4];
                        p[0] = red.r;
                        p[1] = red.g;
                        p[2] = red.b;
                    }
                }
            }
            for (int y = t; y <= b; ++y) {
                for (int x : {l, r}) {
                    if (x >= 0 && y >= 0 && x < frame->width && y < frame->height) {
                        uint8_t* p = &frame->rgba[((size_t)y * frame->width + x) * 4];
                        p[0] = red.r;
                        p[1] = red.g;
                        p[2] = red.b;
                    }
                }
            }
        }
    }
}

Picture ContactSheet(const std::vector<Picture>& frames, const Font& font)
{
    const int pad = 12, caption = 22;
    const int w = SCREEN_WIDTH, h = SCREEN_HEIGHT;
    // Three columns and two rows. There is a pad at each side and between the cells, and each row
    // is a frame with its 22-pixel caption band under it. With fewer frames than stages, the cells
    // left over stay grey. Frames past PREVIEW_STAGE_COUNT are ignored.
    Picture sheet = NewPicture(3 * w + 4 * pad, 2 * (h + caption) + 3 * pad, Colour{96, 96, 96},
                               255);
    for (size_t i = 0; i < frames.size() && i < PREVIEW_STAGE_COUNT; ++i) {
        // Cell i sits in column i % 3 and row i / 3. Stage 4, for example, is column 1 of row 1,
        // with x = pad + w + pad.
        int x = pad + (int)(i % 3) * (w + pad);
        int y = pad + (int)(i / 3) * (h + caption + pad);
        PasteAt(&sheet, frames[i], x, y);
        const PreviewStage& s = PREVIEW_STAGES[i];
        std::string name = s.name;
        // "16-notice" becomes "16: notice". A name without '-' gives npos, and npos + 1 wraps to
        // 0, so the whole name is kept.
        std::string label = std::to_string(s.counter) + ": " + name.substr(name.find('-') + 1);
        // The caption sits 3 pixels below the frame, inside its caption band.
        DrawText(&sheet, font, 14, label, x, y + h + 3, ANCHOR_LA, Colour{255, 255, 255});
    }
    return sheet;
}

Picture IconSheet(const uint8_t* ico, size_t size)
{
    std::vector<IconTile> tiles = IconTiles(ico, size);
    const int pad = 8;
    // The sheet's width is every tile's width, with a pad before each tile and one after the last.
    // With no tiles it is one pad wide.
    int width = pad;
    for (const IconTile& t : tiles) {
        width += t.picture.width + pad;
    }
    // The height has room for tiles up to 192 pixels tall (48 enlarged four times). Each tile is
    // pasted at the top, one pad down.
    Picture sheet = NewPicture(width, 48 * 4 + 2 * pad, Colour{255, 255, 255}, 255);
    int x = pad;
    for (const IconTile& t : tiles) {
        PasteAt(&sheet, t.picture, x, pad);
        x += t.picture.width + pad;
    }
    return sheet;
}
