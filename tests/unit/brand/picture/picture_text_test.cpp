// Text for drawn pictures: fonts read from untrusted files, characters mapped and pairs
// kerned by our own checked readers, advances and anchors as Pillow gives them.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "brand/picture/font.h"
#include "support/file_bytes.h"

namespace {

const char* FONT_PATH = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

class ToolFont : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bytes = new std::vector<uint8_t>(ReadFileBytes(FONT_PATH));
        ASSERT_FALSE(bytes->empty()) << FONT_PATH << " (fonts-noto-cjk) is missing";
        font = new Font;
        ASSERT_EQ(LoadFont(bytes->data(), bytes->size(), 0, font), FONT_FINE);
    }
    static std::vector<uint8_t>* bytes;
    static Font* font;
};

std::vector<uint8_t>* ToolFont::bytes = nullptr;
Font* ToolFont::font = nullptr;

TEST_F(ToolFont, AdvancesAndKerningAreFreeTypesAndHarfBuzzs)
{
    // Pillow's getlength() * 64 for these, at 17 and 14 pixels to the em.
    const struct {
        const char* text;
        int size;
        int advance64;
    } cases[] = {{"中止", 17, 34 * 64},       {"a", 17, 613},   {"WAVE", 17, 2868},
                 {"Te", 17, 1174},             {"AV", 17, 1272}, {"カスタム・インストール", 17, 11946},
                 {"カスタム・インストール", 14, 9838}, {"", 17, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(TextAdvance64(*font, c.size, c.text), c.advance64) << c.text << " " << c.size;
    }
}

TEST_F(ToolFont, AnchorsPlaceTheBoxAsPillowDoes)
{
    // Pillow: getbbox("中止", anchor) at 17 pixels: la (0, 5, 34, 22), ms (-17, -15, 17, 2),
    // mm (-17, -7, 17, 10); the middle anchor is ascender 20 and descender -5 halved.
    TextBox la = TextInkBox(*font, 17, "中止", ANCHOR_LA, 0, 0);
    TextBox ms = TextInkBox(*font, 17, "中止", ANCHOR_MS, 250, 137);
    TextBox mm = TextInkBox(*font, 17, "中止", ANCHOR_MM, 0, 0);
    EXPECT_EQ(la.left, 0);
    EXPECT_EQ(la.right, 34);
    EXPECT_EQ(ms.left, 233);
    EXPECT_EQ(ms.right, 267);
    EXPECT_EQ(mm.top - ms.top + 137, 8);  // the middle lies 8 pixels above the baseline
    EXPECT_EQ(la.top - mm.top, 20 - 8);
    EXPECT_NEAR(ms.top, 137 - 15, 1);     // hinting may move the top by a pixel
}

TEST_F(ToolFont, KnowsWhichCharactersItHas)
{
    for (uint32_t c : {0x3042u, 0x4E2Du, 0x41u, 0xFF01u}) {  // あ 中 A ！
        EXPECT_TRUE(FontHasGlyph(*font, c)) << c;
    }
    for (uint32_t c : {0x10FFFDu, 0xE000u, 0x1F600u}) {  // private use, an emoji
        EXPECT_FALSE(FontHasGlyph(*font, c)) << c;
    }
}

TEST_F(ToolFont, DamagedFontFilesAreRefusedBeforeUse)
{
    Font f;
    EXPECT_EQ(LoadFont(bytes->data(), 11, 0, &f), FONT_NOT_A_FONT);
    EXPECT_EQ(LoadFont(bytes->data(), bytes->size(), 99, &f), FONT_NO_FACE);
    // The collection cut inside its first face's tables.
    EXPECT_EQ(LoadFont(bytes->data(), 4096, 0, &f), FONT_DAMAGED);
    const uint8_t text[] = "plain text, not a font at all";
    EXPECT_EQ(LoadFont(text, sizeof text, 0, &f), FONT_NOT_A_FONT);
    // A single font whose table directory points past the end of the file.
    std::vector<uint8_t> one = {0, 1, 0, 0, 0, 1, 0, 16, 0, 0, 0, 0,
                                'c', 'm', 'a', 'p', 0, 0, 0, 0, 0, 0, 0, 28, 0, 0, 1, 0};
    EXPECT_EQ(LoadFont(one.data(), one.size(), 0, &f), FONT_DAMAGED);
}

TEST(Utf8, IllFormedBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(Utf8CodePoints("a\xE4\xB8\xAD"), (std::vector<uint32_t>{'a', 0x4E2D}));
    EXPECT_EQ(Utf8CodePoints("\xE4\xB8"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(Utf8CodePoints("\xFF" "b"), (std::vector<uint32_t>{0xFFFD, 'b'}));
    EXPECT_EQ(Utf8CodePoints("\xF0\x9F\x98\x80"), (std::vector<uint32_t>{0x1F600}));
}

}  // namespace
