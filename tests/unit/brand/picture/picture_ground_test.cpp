// What a picture is laid over and how text stands out from it: the contrast ratio and its share
// over a text's box, a button or strip composed over the screen beneath, a button drawn with
// clear corners, and the colours a button takes from one accent.
#include <gtest/gtest.h>

#include "brand/picture/contrast.h"
#include "brand/picture/draw.h"
#include "brand/picture/picture_ops.h"
#include "support/file_bytes.h"

namespace {

const uint8_t* At(const Picture& p, int x, int y)
{
    return &p.rgba[((size_t)y * p.width + x) * 4];
}

TEST(PictureGround, ContrastRatiosOfKnownPairs)
{
    EXPECT_NEAR(ContrastRatio(Colour{0, 0, 0}, Colour{255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Colour{255, 255, 255}, Colour{0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Colour{120, 30, 200}, Colour{120, 30, 200}), 1.0, 1e-12);
    // The sample's orange on white reads poorly (about 2.4:1); mid grey on white is 3.95:1.
    EXPECT_NEAR(ContrastRatio(Colour{0xF3, 0x8C, 0x1C}, Colour{255, 255, 255}), 2.45, 0.01);
    EXPECT_NEAR(ContrastRatio(Colour{128, 128, 128}, Colour{255, 255, 255}), 3.95, 0.01);
}

TEST(PictureGround, ShareOfTheBoxBelowTheRatioClippedToThePicture)
{
    // Left half white, right half black; white ink stands out only from the black.
    Picture ground = NewPicture(10, 4, Colour{255, 255, 255}, 255);
    for (int y = 0; y < 4; ++y) {
        for (int x = 5; x < 10; ++x) {
            uint8_t* p = &ground.rgba[((size_t)y * 10 + x) * 4];
            p[0] = p[1] = p[2] = 0;
        }
    }
    ContrastShare share = LowContrastShare(ground, TextBox{2, 1, 8, 3}, Colour{255, 255, 255}, 3.0);
    EXPECT_EQ(share.pixels, 12);
    EXPECT_EQ(share.low, 6);
    EXPECT_NEAR(share.worst, 1.0, 1e-12);
    // A box reaching past the picture counts only the pixels the picture has.
    share = LowContrastShare(ground, TextBox{-3, -2, 20, 9}, Colour{0, 0, 0}, 3.0);
    EXPECT_EQ(share.pixels, 40);
    EXPECT_EQ(share.low, 20);
}

TEST(PictureGround, ComposedOverTheGroundWhereItIsCopied)
{
    Picture ground = NewPicture(6, 6, Colour{10, 20, 30}, 255);
    uint8_t* mark = &ground.rgba[((size_t)3 * 6 + 4) * 4];
    mark[0] = 200;
    Picture piece = NewPicture(2, 2, Colour{250, 0, 0}, 0);  // clear but for one pixel
    piece.rgba[3] = 255;
    Picture out = ComposeOver(ground, piece, 3, 2);
    ASSERT_EQ(out.width, 2);
    ASSERT_EQ(out.height, 2);
    EXPECT_EQ(At(out, 0, 0)[0], 250);  // the opaque pixel
    EXPECT_EQ(At(out, 1, 1)[0], 200);  // the ground's pixel at (4, 3) shows through
    EXPECT_EQ(At(out, 0, 1)[0], 10);
    for (int i = 3; i < 16; i += 4) EXPECT_EQ(out.rgba[(size_t)i], 255);
}

TEST(PictureGround, ClearCornersFadeTheEdgeWithoutAColourOfTheirOwn)
{
    std::vector<uint8_t> bytes = ReadFileBytes("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    ASSERT_FALSE(bytes.empty()) << "fonts-noto-cjk is missing";
    Font font;
    ASSERT_EQ(LoadFont(bytes.data(), bytes.size(), 0, &font), FONT_FINE);
    ButtonColours colours = AccentButtonColours(Colour{40, 90, 200});
    colours.clearCorners = true;
    DrawnButton button = DrawButton(60, 24, "OK", font, colours);
    const uint8_t* corner = At(button.picture, 0, 0);
    EXPECT_EQ(corner[3], 0);
    const uint8_t* middle = At(button.picture, 30, 20);
    EXPECT_EQ(middle[3], 255);
    // Where the rounding's rim is partly covered, the colour is the edge's, only fainter.
    bool rim = false;
    for (int x = 0; x < 8; ++x) {
        const uint8_t* p = At(button.picture, x, 1);
        if (p[3] > 0 && p[3] < 255) {
            rim = true;
            EXPECT_EQ(p[0], colours.edge.r);
            EXPECT_EQ(p[1], colours.edge.g);
            EXPECT_EQ(p[2], colours.edge.b);
        }
    }
    EXPECT_TRUE(rim);
}

TEST(PictureGround, AccentColoursKeepTheHueAndAReadableLabel)
{
    for (Colour accent : {Colour{250, 220, 90}, Colour{10, 20, 90}, Colour{0, 0, 0}}) {
        ButtonColours c = AccentButtonColours(accent);
        // Black reads on the whole gradient, even the darkest accent's.
        EXPECT_EQ(c.label.r + c.label.g + c.label.b, 0);
        EXPECT_GE(ContrastRatio(c.label, c.bottom), 4.5);
        EXPECT_GE(c.top.r, c.bottom.r);  // from pale at the top
        EXPECT_LE(c.edge.r, accent.r);   // an edge darker than the accent
    }
    ButtonColours navy = AccentButtonColours(Colour{10, 20, 90});
    EXPECT_GT(navy.bottom.b, navy.bottom.r + 20);  // the hue kept
}

}  // namespace
