// Checks of an untrusted font's outlines before stb_truetype reads them. stb_truetype trusts
// what it reads: it follows a TrueType glyph's contours, flags and components and a CFF
// charstring's subroutine calls without bounds, limits or a budget. Here each is walked first
// the way stb_truetype walks it, with every read held to the bytes it belongs to, composites
// to a depth and without cycles, charstrings to a number of steps, and every point of the
// outline stb_truetype will build to a box around the em.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct Font;

enum {
    GLYPH_MAX_POINTS = 4096,       // points of one outline, its components' included (real
                                   // glyphs have a few hundred; each costs rasterising time)
    GLYPH_MAX_COMPONENTS = 256,    // components of one composite glyph, nested ones included
    GLYPH_MAX_DEPTH = 8,           // composites within composites
    GLYPH_MAX_EMS = 8,             // every point within this many ems of the origin
    CHARSTRING_MAX_STEPS = 65536,  // operators and operands run for one CFF glyph
};

// True when the CFF table's set-up, as stbtt_InitFont reads it with no end to the table (the
// header, the name, top dictionary, string and global subroutine INDEXes, the private
// dictionaries and their subroutines, the charstrings, the font dictionaries and FDSelect),
// lies inside its `length` bytes, and every one of `glyphs` glyphs has a charstring and, in
// a CID-keyed font, a font dictionary.
bool CffSetUpSafe(const uint8_t* cff, uint32_t length, uint32_t glyphs);

// True when stb_truetype may measure the glyph and build and draw its outline: its bytes lie
// inside its table, a composite's components are glyphs of the font placed by offsets (stb
// cannot match points), nested at most GLYPH_MAX_DEPTH deep, with no glyph inside itself; a
// charstring ends within CHARSTRING_MAX_STEPS; and the outline has at most GLYPH_MAX_POINTS
// points, all within GLYPH_MAX_EMS ems of the origin. An empty glyph (a space) is safe.
bool GlyphSafe(const Font& font, uint32_t glyph);
