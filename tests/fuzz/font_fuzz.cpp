// The brand tool's fonts (our checks of the tables and outlines, then stb_truetype) on
// arbitrary file bytes: a font loaded, then Japanese and Latin text measured and drawn, and
// the font's first glyphs measured and rasterised one by one as the text drawing does.
//
// Input: the bytes of a font file (a collection's first two faces are both read).
// Checks:
// - a text's ink box is never inside out, and drawing it changes no pixel when it lies off the
//   picture;
// - a text whose glyphs pass CheckFontText measures the same twice;
// - everything else is the sanitizers' (stb_truetype reads only what our checks let through).
#include <algorithm>
#include <string>
#include <vector>

#include "brand/picture/font.h"
#include "brand/picture/glyph_check.h"
#include "fuzz_support.h"

namespace {

const char* const TEXTS[] = {"カスタム・インストール", "中止", "Wave AV Te fi", "15秒後に開始 OK!"};

void Rasterise(const Font& font, uint32_t glyph, float scale)
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font.info, (int)glyph, scale, scale, &x0, &y0, &x1, &y1);
    stbtt_vertex* vertices = nullptr;
    int count = stbtt_GetGlyphShape(&font.info, (int)glyph, &vertices);
    for (int i = 0; i < count; ++i) {
        x0 = std::min(x0, (int)(vertices[i].x * scale) - 1);
        x1 = std::max(x1, (int)(vertices[i].x * scale) + 1);
        y0 = std::min(y0, (int)(-vertices[i].y * scale) - 1);
        y1 = std::max(y1, (int)(-vertices[i].y * scale) + 1);
    }
    int w = x1 - x0, h = y1 - y0;
    FUZZ_CHECK(w <= 4 * 17 * GLYPH_MAX_EMS + 8 && h <= 4 * 17 * GLYPH_MAX_EMS + 8);
    if (count > 0 && w > 0 && h > 0) {
        std::vector<uint8_t> bitmap((size_t)w * h);
        stbtt__bitmap target = {w, h, w, bitmap.data()};
        stbtt_Rasterize(&target, 0.35f, vertices, count, scale, scale, 0, 0, x0, y0, 1, nullptr);
    }
    stbtt_FreeShape(&font.info, vertices);
}

void UseFace(const Font& font)
{
    for (const char* text : TEXTS) {
        bool safe = CheckFontText(font, text) == FONT_FINE;
        for (int size : {17, 9}) {
            int advance = TextAdvance64(font, size, text);
            TextBox box = TextInkBox(font, size, text, ANCHOR_MS, 60, 30);
            FUZZ_CHECK(box.left <= box.right && box.top <= box.bottom);
            if (safe) {
                FUZZ_CHECK(TextAdvance64(font, size, text) == advance);
            }
            Picture picture = NewPicture(120, 40, Colour{10, 20, 30}, 255);
            DrawText(&picture, font, size, text, 60.5, 30, ANCHOR_MS, Colour{250, 250, 250});
            Picture away = NewPicture(16, 16, Colour{1, 2, 3}, 255);
            std::vector<uint8_t> before = away.rgba;
            DrawText(&away, font, size, text, -100000.0, 30, ANCHOR_LA, Colour{250, 250, 250});
            FUZZ_CHECK(away.rgba == before);
        }
    }
    float scale = stbtt_ScaleForMappingEmToPixels(&font.info, 17.0f);
    int glyphs = std::min(font.info.numGlyphs, 48);
    for (int g = 0; g < glyphs; ++g) {
        if (GlyphSafe(font, (uint32_t)g)) {
            Rasterise(font, (uint32_t)g, scale);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int face = 0; face < 2; ++face) {
        Font font;
        if (LoadFont(data, size, face, &font) == FONT_FINE) {
            UseFace(font);
        }
    }
    return 0;
}
