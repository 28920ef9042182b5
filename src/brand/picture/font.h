// Text for the pictures drawn from parts: a TrueType or OpenType (CFF) font read from memory
// with stb_truetype, laid out as the reference tool's Pillow lays it out (advances and pair
// kerning in 26.6 fixed point, glyphs at whole pixels, its anchors), so that text lands where
// it did there; the glyphs' own shapes are stb_truetype's.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include <stb/stb_truetype.h>

#include "brand/picture/picture.h"

enum FontProblem {
    FONT_FINE = 0,
    FONT_NOT_A_FONT,  // not a TrueType or OpenType font or collection
    FONT_NO_FACE,     // a collection without a face of that index
    FONT_DAMAGED      // its tables run past the end of the file or contradict each other, it
                      // has no character map, or a glyph needed cannot be drawn safely
};

enum {
    FONT_MAX_SIZE = 128,           // the largest text size, in pixels to the em (a screen's
                                   // text band is 42 pixels high)
    FONT_MAX_KERN_SUBTABLES = 512  // pair tables of the 'kern' feature a font may have
};

// A face of a font file. The file's bytes must outlive it (it points into them).
struct Font {
    const uint8_t* data = nullptr;
    size_t size = 0;
    stbtt_fontinfo info = {};  // info.cff.size is not 0 for CFF outlines
    int unitsPerEm = 0;
    int ascender = 0;   // hhea, font units
    int descender = 0;
    uint32_t cmapOffset = 0, cmapLength = 0;  // the character map table
    uint32_t cmapAt = 0, cmapFormat = 0;      // the subtable used, inside it
    uint32_t gposOffset = 0, gposLength = 0;
    std::vector<uint32_t> kernSubtables;  // offsets in GPOS of the 'kern' feature's pair tables
    uint32_t glyfOffset = 0, glyfLength = 0;  // TrueType outlines: the glyf table
    uint32_t locaOffset = 0;                  // and where each glyph lies in it
    bool longLoca = false;
};

// Reads face `index` (0 for a single font) of a font file. Everything stb_truetype reads when
// it opens the face, and every table our own readers use, is checked here; glyphs are checked
// one by one when used (CheckFontText, GlyphSafe), since a font may hold 65535 of them.
FontProblem LoadFont(const uint8_t* data, size_t size, int index, Font* font);
// FONT_DAMAGED when a glyph the text needs cannot be drawn safely (see GlyphSafe in
// glyph_check.h), FONT_FINE otherwise. The text functions below draw such a glyph as nothing
// (its advance kept), so a brand check refuses the font for the texts it will draw with it.
FontProblem CheckFontText(const Font& font, const std::string& utf8);
// The font's glyph for a character (0, its empty box, when it has none).
uint32_t GlyphOf(const Font& font, uint32_t codepoint);
// True when the font has a glyph of its own for the character (not the empty box).
bool FontHasGlyph(const Font& font, uint32_t codepoint);

// Where the text sits relative to the point it is drawn at, as Pillow's anchors: horizontally
// the left end of the pen line or its middle, vertically the ascender, the baseline or the
// middle of ascender and descender.
enum TextAnchor { ANCHOR_LA, ANCHOR_MS, ANCHOR_MM };

struct TextBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
};

// The text functions take sizes from 1 to FONT_MAX_SIZE (others give no text at all).
// Pillow's font.getlength(text): the advance of the text at `size` pixels to the em, in
// 1/64 pixel.
int TextAdvance64(const Font& font, int size, const std::string& utf8);
// Pillow's draw.textbbox((x, y), text, anchor=...): the ink box around the text drawn at the
// whole-pixel point (x, y) (the pen line from the origin included, as in Pillow).
TextBox TextInkBox(const Font& font, int size, const std::string& utf8, TextAnchor anchor, int x,
                   int y);
// Pillow's draw.text((x, y), text, fill=colour, font=..., anchor=...) on a picture.
void DrawText(Picture* picture, const Font& font, int size, const std::string& utf8, double x,
              double y, TextAnchor anchor, Colour colour);
// The code points of UTF-8 text (an ill-formed byte gives U+FFFD).
std::vector<uint32_t> Utf8CodePoints(const std::string& utf8);
