// The studio's layout at any DPI and size: the preview is the launcher's window at whole
// multiples of its pixels, and every control has its own place inside the window.
#include <gtest/gtest.h>

#include "artwork/layout.h"
#include "brand/studio/studio_layout.h"

namespace {

// Boxes are half-open, so boxes that only touch do not overlap. With a at left 0, width 10, and b
// at left 10, the test 10 < 10 fails.
bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

}  // namespace

TEST(StudioLayout, PreviewAtWholeMultiplesAndEveryBoxInItsOwnPlace)
{
    for (int dpi : {96, 120, 144, 168, 192, 240, 288}) {
        int minWidth, minHeight;
        StudioMinimumSize(dpi, &minWidth, &minHeight);
        // Each DPI is tried at its minimum size, one pixel over, and 377 wider with 188 taller
        // (377 / 2).
        for (int extra : {0, 1, 377}) {
            int width = minWidth + extra, height = minHeight + extra / 2;
            StudioLayout layout;
            LayOutStudio(width, height, dpi, &layout);
            const Box& preview = layout.boxes[BOX_PREVIEW];
            // The scale stays 1 below 192 DPI and is dpi / 96 rounded down above it: 240 gives 2,
            // 288 gives 3.
            EXPECT_EQ(layout.previewScale, dpi < 192 ? 1 : dpi / 96) << dpi;
            EXPECT_EQ(preview.width, SCREEN_WIDTH * layout.previewScale) << dpi;
            EXPECT_EQ(preview.height, SCREEN_HEIGHT * layout.previewScale) << dpi;
            for (int a = 0; a < BOX_COUNT; ++a) {
                Box box = layout.boxes[a];
                // A drop-down list's box holds its list, which opens over what lies below.
                if (a == BOX_RECENT) box.height = layout.boxes[BOX_FOLDER].height;
                EXPECT_GT(box.width, 0) << dpi << " box " << a;
                EXPECT_GT(box.height, 0) << dpi << " box " << a;
                EXPECT_GE(box.left, 0) << dpi << " box " << a;
                EXPECT_GE(box.top, 0) << dpi << " box " << a;
                EXPECT_LE(box.left + box.width, width) << dpi << " box " << a;
                EXPECT_LE(box.top + box.height, height) << dpi << " box " << a;
                for (int b = a + 1; b < BOX_COUNT; ++b) {
                    Box other = layout.boxes[b];
                    if (b == BOX_RECENT) other.height = layout.boxes[BOX_FOLDER].height;
                    EXPECT_FALSE(Overlap(box, other)) << dpi << " boxes " << a << " and " << b;
                }
            }
        }
    }
}

// A 10x10 window is smaller than the minimum, so it must be laid out as the minimum; the test
// compares lefts and heights.
TEST(StudioLayout, ASmallerWindowIsLaidOutAsTheSmallest)
{
    int minWidth, minHeight;
    StudioMinimumSize(96, &minWidth, &minHeight);
    StudioLayout small, smallest;
    LayOutStudio(10, 10, 96, &small);
    LayOutStudio(minWidth, minHeight, 96, &smallest);
    for (int b = 0; b < BOX_COUNT; ++b) {
        EXPECT_EQ(small.boxes[b].left, smallest.boxes[b].left);
        EXPECT_EQ(small.boxes[b].height, smallest.boxes[b].height);
    }
}
