// Fonts from a brand folder are untrusted: real fonts (DejaVu Sans for TrueType outlines, Noto
// Sans CJK for CFF) with one glyph, charstring or table changed, each refused where
// stb_truetype would read past the glyph, recurse without end, run for seconds or convert a
// coordinate that does not fit; a refused glyph is drawn as nothing with its advance kept.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "brand/picture/font.h"
#include "brand/picture/glyph_check.h"
#include "support/file_bytes.h"

namespace {

const char* TRUETYPE_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* CFF_PATH = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

uint32_t Be16(const uint8_t* p)
{
    return (uint32_t)((p[0] << 8) | p[1]);
}

void Put16(uint8_t* p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 8);
    p[1] = (uint8_t)v;
}

// The directory entry of a table in a single font (face at offset 0).
uint8_t* Entry(std::vector<uint8_t>& font, const char* tag)
{
    for (uint32_t i = 0; i < Be16(&font[4]); ++i) {
        if (memcmp(&font[12 + 16 * i], tag, 4) == 0) {
            return &font[12 + 16 * i];
        }
    }
    return nullptr;
}

uint32_t Be32(const uint8_t* p)
{
    return (Be16(p) << 16) | Be16(p + 2);
}

bool Loads(const std::vector<uint8_t>& bytes, Font* font, int face = 0)
{
    return LoadFont(bytes.data(), bytes.size(), face, font) == FONT_FINE;
}

// ---------------------------------------------------------------------------------------------
// TrueType: glyphs written over DejaVu Sans's own.

struct Point {
    int x, y;
    bool on;
};

std::vector<uint8_t> Simple(const std::vector<std::vector<Point>>& contours,
                            std::vector<int> box = {0, 0, 1000, 1000})
{
    std::vector<uint8_t> g(10);
    Put16(&g[0], (uint32_t)contours.size());
    for (int k = 0; k < 4; ++k) {
        Put16(&g[2 + 2 * k], (uint32_t)box[k]);
    }
    std::vector<uint8_t> flags, xs, ys;
    int count = 0, px = 0, py = 0;
    for (const auto& c : contours) {
        count += (int)c.size();
        g.push_back((uint8_t)((count - 1) >> 8));
        g.push_back((uint8_t)(count - 1));
        for (const Point& p : c) {
            flags.push_back(p.on ? 1 : 0);
            xs.push_back((uint8_t)((p.x - px) >> 8));
            xs.push_back((uint8_t)(p.x - px));
            ys.push_back((uint8_t)((p.y - py) >> 8));
            ys.push_back((uint8_t)(p.y - py));
            px = p.x;
            py = p.y;
        }
    }
    g.push_back(0);  // no instructions
    g.push_back(0);
    g.insert(g.end(), flags.begin(), flags.end());
    g.insert(g.end(), xs.begin(), xs.end());
    g.insert(g.end(), ys.begin(), ys.end());
    return g;
}

struct Part {
    uint32_t glyph;
    int dx, dy;
    uint32_t flags;                 // beyond "offsets in words" and "more components"
    std::vector<int16_t> transform;  // F2Dot14 values: none, a scale, two, or a 2 x 2 matrix
};

const uint32_t OFFSETS = 0x0002;

std::vector<uint8_t> Composite(const std::vector<Part>& parts, std::vector<int> box = {0, 0, 1000, 1000})
{
    std::vector<uint8_t> g(10);
    Put16(&g[0], 0xFFFF);
    for (int k = 0; k < 4; ++k) {
        Put16(&g[2 + 2 * k], (uint32_t)box[k]);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& p = parts[i];
        uint32_t flags = p.flags | 0x0001 | (i + 1 < parts.size() ? 0x0020 : 0);
        flags |= p.transform.size() == 1 ? 0x0008 : p.transform.size() == 2 ? 0x0040
                 : p.transform.size() == 4 ? 0x0080 : 0;
        uint8_t head[8];
        Put16(head, flags);
        Put16(head + 2, p.glyph);
        Put16(head + 4, (uint32_t)p.dx);
        Put16(head + 6, (uint32_t)p.dy);
        g.insert(g.end(), head, head + 8);
        for (int16_t v : p.transform) {
            g.push_back((uint8_t)((uint16_t)v >> 8));
            g.push_back((uint8_t)v);
        }
    }
    return g;
}

class CraftedTrueType : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        original = new std::vector<uint8_t>(ReadFileBytes(TRUETYPE_PATH));
        ASSERT_FALSE(original->empty()) << TRUETYPE_PATH << " (fonts-dejavu-core) is missing";
        font = new Font;
        ASSERT_TRUE(Loads(*original, font));
    }

    static uint32_t Glyph(uint32_t c) { return GlyphOf(*font, c); }

    // Where glyph g starts in glyf, by loca (either form), and setting it.
    static uint32_t Loca(const std::vector<uint8_t>& bytes, uint32_t g)
    {
        const uint8_t* loca = &bytes[font->locaOffset];
        return font->longLoca ? Be32(loca + 4 * g) : Be16(loca + 2 * g) * 2;
    }
    static void SetLoca(std::vector<uint8_t>* bytes, uint32_t g, uint32_t at)
    {
        uint8_t* loca = &(*bytes)[font->locaOffset];
        if (font->longLoca) {
            Put16(loca + 4 * g, at >> 16);
            Put16(loca + 4 * g + 2, at & 0xFFFF);
        } else {
            Put16(loca + 2 * g, at / 2);
        }
    }

    // DejaVu Sans with the glyphs of these characters replaced: each written over the old
    // one's bytes and the glyph's end in loca moved to its own (which moves the start of the
    // glyph after it).
    static std::vector<uint8_t> With(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& glyphs)
    {
        std::vector<uint8_t> bytes = *original;
        for (const auto& [c, glyph] : glyphs) {
            uint32_t g = Glyph(c);
            uint32_t start = Loca(bytes, g), end = Loca(bytes, g + 1);
            EXPECT_LE(glyph.size(), end - start) << "room for glyph " << g;
            memcpy(&bytes[font->glyfOffset + start], glyph.data(), glyph.size());
            SetLoca(&bytes, g + 1, start + ((uint32_t)glyph.size() + 1) / 2 * 2);
        }
        return bytes;
    }

    static std::vector<uint8_t>* original;
    static Font* font;
};

std::vector<uint8_t>* CraftedTrueType::original = nullptr;
Font* CraftedTrueType::font = nullptr;

TEST_F(CraftedTrueType, GlyphsStbTruetypeCannotReadSafelyAreRefused)
{
    // The glyph written over, 384 bytes long; the next ('A') loses its start, so it is not used.
    const uint32_t at = '@';
    const std::vector<Point> square = {{100, 100, true}, {100, 900, true}, {900, 900, true},
                                       {900, 100, true}};
    std::vector<uint8_t> tooManyPoints = Simple({square});
    Put16(&tooManyPoints[10], 200);  // the last contour ends at point 200: coordinates run out
    std::vector<uint8_t> longInstructions = Simple({square});
    Put16(&longInstructions[12], 1000);
    std::vector<uint8_t> cutArguments = Composite({{Glyph('H'), 0, 0, OFFSETS, {}}});
    cutArguments.resize(cutArguments.size() - 2);
    const uint32_t glyphs = (uint32_t)font->info.numGlyphs;
    const struct {
        const char* what;
        std::vector<uint8_t> glyph;
        bool safe;
    } cases[] = {
        {"a square", Simple({square}), true},
        {"a contour starting off the curve", Simple({{{100, 100, false}, {500, 900, true}, {900, 100, true}}}), true},
        {"points past the glyph's bytes", tooManyPoints, false},
        {"instructions past the glyph's bytes", longInstructions, false},
        // stb_truetype reads the point after a contour's off-curve start, past the last one.
        {"a last contour of one off-curve point", Simple({square, {{500, 500, false}}}), false},
        {"a point beyond 8 ems", Simple({{{100, 100, true}, {20000, 900, true}, {900, 100, true}}}), false},
        {"a header box beyond 8 ems", Simple({square}, {-17000, 0, 1000, 1000}), false},
        {"two components, one scaled", Composite({{Glyph('H'), 0, 0, OFFSETS, {}}, {Glyph('o'), 300, 50, OFFSETS, {8192}}}), true},
        {"a component that is no glyph", Composite({{glyphs, 0, 0, OFFSETS, {}}}), false},
        {"a glyph inside itself", Composite({{Glyph('H'), 0, 0, OFFSETS, {}}, {Glyph(at), 0, 0, OFFSETS, {}}}), false},
        {"a component placed by matching points", Composite({{Glyph('H'), 0, 0, 0, {}}}), false},
        {"a component's arguments cut", cutArguments, false},
        {"a component moved and scaled past 8 ems", Composite({{Glyph('H'), 30000, 0, OFFSETS, {32000, 0, 0, 32000}}}), false},
    };
    std::vector<uint8_t> before = NewPicture(40, 30, Colour{}, 255).rgba;
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = With({{at, c.glyph}});
        Font f;
        ASSERT_TRUE(Loads(bytes, &f)) << c.what;
        EXPECT_EQ(GlyphSafe(f, GlyphOf(f, at)), c.safe) << c.what;
        EXPECT_EQ(CheckFontText(f, "a@b") == FONT_FINE, c.safe) << c.what;
        // Measured and drawn either way; refused, it is nothing but its advance.
        EXPECT_EQ(TextAdvance64(f, 17, "@"), TextAdvance64(*font, 17, "@")) << c.what;
        Picture p = NewPicture(40, 30, Colour{}, 255);
        DrawText(&p, f, 17, "@", 20, 20, ANCHOR_MS, Colour{255, 255, 255});
        EXPECT_EQ(p.rgba != before, c.safe) << c.what;
    }
}

TEST_F(CraftedTrueType, CompositesNestAtMostEightDeep)
{
    // B holds C, C holds D, ... each composite holding the next letter; the last is simple.
    auto Chain = [](uint32_t last) {
        std::vector<std::pair<uint32_t, std::vector<uint8_t>>> glyphs;
        for (uint32_t c = 'B'; c < last; ++c) {
            glyphs.push_back({c, Composite({{Glyph(c + 1), 10, 0, OFFSETS, {}}})});
        }
        glyphs.push_back({last, Simple({{{0, 0, true}, {0, 500, true}, {500, 0, true}}})});
        return With(glyphs);
    };
    Font eight, nine;
    std::vector<uint8_t> eightDeep = Chain('B' + 8), nineDeep = Chain('B' + 9);
    ASSERT_TRUE(Loads(eightDeep, &eight));
    ASSERT_TRUE(Loads(nineDeep, &nine));
    EXPECT_TRUE(GlyphSafe(eight, GlyphOf(eight, 'B')));
    EXPECT_FALSE(GlyphSafe(nine, GlyphOf(nine, 'B')));
    EXPECT_TRUE(GlyphSafe(nine, GlyphOf(nine, 'C')));
}

TEST_F(CraftedTrueType, TablesStbTruetypeReadsAreCheckedWhenTheFontIsOpened)
{
    std::vector<uint8_t> records = *original;
    Put16(&records[Be32(Entry(records, "cmap") + 8) + 2], 0xFFFF);  // encoding records
    std::vector<uint8_t> locaFormat = *original;
    Put16(&locaFormat[Be32(Entry(locaFormat, "head") + 8) + 50], 2);
    // A CFF table beside the glyf table: stb_truetype draws from glyf, so glyf is checked.
    std::vector<uint8_t> both = *original;
    memcpy(Entry(both, "name"), "CFF ", 4);
    std::vector<uint8_t> bothBadLoca = both;
    SetLoca(&bothBadLoca, Glyph('A') + 1, Be32(Entry(both, "glyf") + 12) + 2);
    const struct {
        const char* what;
        const std::vector<uint8_t>& bytes;
        FontProblem problem;
    } cases[] = {{"encoding records past the character map", records, FONT_DAMAGED},
                 {"a glyph location format stb_truetype does not know", locaFormat, FONT_DAMAGED},
                 {"a CFF table beside glyf", both, FONT_FINE},
                 {"... and a glyph running past glyf", bothBadLoca, FONT_DAMAGED}};
    for (const auto& c : cases) {
        Font f;
        EXPECT_EQ(LoadFont(c.bytes.data(), c.bytes.size(), 0, &f), c.problem) << c.what;
    }
}

TEST_F(CraftedTrueType, TextFarOffThePictureDrawsNothingAndTakesNoMemory)
{
    // A line of 4000 of the widest glyphs at the largest size, laid out millions of pixels
    // wide: only the part on the picture is drawn, and here none is.
    std::string wide;
    for (int i = 0; i < 4000; ++i) {
        wide += "W";
    }
    Picture p = NewPicture(30, 20, Colour{1, 2, 3}, 255);
    std::vector<uint8_t> before = p.rgba;
    DrawText(&p, *font, FONT_MAX_SIZE, wide, 100000.0, 10, ANCHOR_LA, Colour{255, 255, 255});
    EXPECT_EQ(p.rgba, before);
    DrawText(&p, *font, FONT_MAX_SIZE + 1, "W", 15, 15, ANCHOR_MS, Colour{255, 255, 255});
    EXPECT_EQ(p.rgba, before);
    EXPECT_EQ(TextAdvance64(*font, 0, "W"), 0);
}

// ---------------------------------------------------------------------------------------------
// CFF: charstrings and subroutines written over Noto Sans CJK's own.

class CraftedCff : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        original = new std::vector<uint8_t>(ReadFileBytes(CFF_PATH));
        ASSERT_FALSE(original->empty()) << CFF_PATH << " (fonts-noto-cjk) is missing";
        font = new Font;
        ASSERT_TRUE(Loads(*original, font));
    }

    // Where element i of an INDEX (read by stb_truetype from the file) starts in the file; the
    // element's end is moved so that it holds exactly `bytes`.
    static void Replace(std::vector<uint8_t>* file, const stbtt__buf& index, uint32_t i,
                        const std::vector<uint8_t>& bytes)
    {
        size_t at = (size_t)(index.data - original->data());
        uint8_t* p = file->data() + at;
        uint32_t count = Be16(p), size = p[2];
        auto Offset = [&](uint32_t k) {
            uint32_t v = 0;
            for (uint32_t j = 0; j < size; ++j) {
                v = (v << 8) | p[3 + k * size + j];
            }
            return v;
        };
        ASSERT_LT(i + 1, count);
        uint32_t start = Offset(i), next = start + (uint32_t)bytes.size();
        for (uint32_t j = 0; j < size; ++j) {
            p[3 + (i + 1) * size + j] = (uint8_t)(next >> (8 * (size - 1 - j)));
        }
        uint8_t* data = p + 3 + (count + 1) * size - 1;
        memcpy(data + start, bytes.data(), bytes.size());
    }

    static std::vector<uint8_t>* original;
    static Font* font;
};

std::vector<uint8_t>* CraftedCff::original = nullptr;
Font* CraftedCff::font = nullptr;

TEST_F(CraftedCff, CharstringsThatRunAwayAreRefused)
{
    const uint32_t c = 0x4E2D;  // 中
    const uint8_t RMOVETO = 0x15, RLINETO = 0x05, ENDCHAR = 0x0E, CALLGSUBR = 0x1D, RETURN = 0x0B;
    const uint8_t G0[] = {0xFE, 0xFF};  // -1131: the first global subroutine, with its bias
    std::vector<uint8_t> calls;                // eight calls of itself: 8^10 runs
    for (int i = 0; i < 8; ++i) {
        calls.insert(calls.end(), {G0[0], G0[1], CALLGSUBR});
    }
    calls.push_back(RETURN);
    const struct {
        const char* what;
        std::vector<uint8_t> charstring, subroutine;
        bool safe;
    } cases[] = {
        {"a square", {239, 239, RMOVETO, 0xFA, 0x7C, 139, RLINETO, 139, 0xFA, 0x7C, RLINETO, ENDCHAR}, {}, true},
        {"no endchar", {239, 239, RMOVETO}, {}, false},
        {"a point beyond 8 ems", {28, 0x75, 0x30, 139, RMOVETO, 28, 0x75, 0x30, 139, RLINETO, ENDCHAR}, {}, false},
        {"a subroutine calling itself eight times", {G0[0], G0[1], CALLGSUBR, ENDCHAR}, calls, false},
    };
    for (const auto& k : cases) {
        std::vector<uint8_t> bytes = *original;
        Replace(&bytes, font->info.charstrings, GlyphOf(*font, c), k.charstring);
        if (!k.subroutine.empty()) {
            Replace(&bytes, font->info.gsubrs, 0, k.subroutine);
        }
        Font f;
        ASSERT_TRUE(Loads(bytes, &f)) << k.what;
        EXPECT_EQ(GlyphSafe(f, GlyphOf(f, c)), k.safe) << k.what;
        EXPECT_EQ(CheckFontText(f, "中止") == FONT_FINE, k.safe) << k.what;
    }
}

TEST_F(CraftedCff, ASetUpReachingPastTheTableIsRefused)
{
    // The table cut short: stb_truetype would read its INDEXes on into the rest of the file.
    std::vector<uint8_t> cut = *original;
    uint32_t face = Be32(&cut[12]);
    for (uint32_t i = 0; i < Be16(&cut[face + 4]); ++i) {
        uint8_t* entry = &cut[face + 12 + 16 * i];
        if (memcmp(entry, "CFF ", 4) == 0) {
            Put16(entry + 12, 0);
            Put16(entry + 14, 1000);
        }
    }
    // A range of FDSelect naming a font dictionary there is none of.
    std::vector<uint8_t> selector = *original;
    selector[(size_t)(font->info.fdselect.data - original->data()) + 5] = 200;
    Font f;
    EXPECT_EQ(LoadFont(cut.data(), cut.size(), 0, &f), FONT_DAMAGED);
    EXPECT_EQ(LoadFont(selector.data(), selector.size(), 0, &f), FONT_DAMAGED);
}

}  // namespace
