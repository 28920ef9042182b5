// Outlines walked as stb_truetype 1.26 walks them, before it does. The CFF readers below
// repeat stb_truetype's own (stbtt__buf and its INDEX and dictionary readers) step for step,
// so that a value read here is the value stb_truetype will read; where stb_truetype would read
// beyond what it was given, compute an offset that overflows, convert a coordinate that does
// not fit, or run without end, the check fails instead.
#include "brand/picture/glyph_check.h"

#include <math.h>
#include <string.h>

#include <vector>

#include "brand/picture/font.h"

namespace {

// Reads a big-endian 16-bit value, the byte order of every font table; both bytes must lie inside
// the data, since nothing is checked here.
uint32_t Be16(const uint8_t* p)
{
    return (uint32_t)((p[0] << 8) | p[1]);
}

uint32_t Be32(const uint8_t* p)
{
    // Two big-endian halves joined, high half first: bytes 00 01 00 02 give 0x00010002.
    return (Be16(p) << 16) | Be16(p + 2);
}

// The largest coordinate a drawn glyph may reach, in font units: GLYPH_MAX_EMS ems, but never more
// than 32767, because stb_truetype keeps each vertex coordinate in 16 bits. The product is taken
// in 64 bits so that a large unitsPerEm cannot overflow it.
int32_t Limit(const Font& font)
{
    int64_t limit = (int64_t)GLYPH_MAX_EMS * font.unitsPerEm;
    return limit > 32767 ? 32767 : (int32_t)limit;
}

// ---------------------------------------------------------------------------------------------
// stb_truetype's CFF buffer: reads past the end give 0, a seek outside goes to the end.

uint8_t Get8(stbtt__buf* b)
{
    // A read at or past the end gives 0 and leaves the cursor where it is, so a truncated
    // structure reads as zeros instead of reading outside the buffer.
    return b->cursor >= b->size ? 0 : b->data[b->cursor++];
}

uint8_t Peek8(stbtt__buf* b)
{
    return b->cursor >= b->size ? 0 : b->data[b->cursor];
}

void Seek(stbtt__buf* b, int64_t o)
{
    // Moving to exactly the end is allowed; anything outside 0..size parks the cursor at the end,
    // so every later read gives 0.
    b->cursor = (o > b->size || o < 0) ? b->size : (int)o;
}

uint32_t GetN(stbtt__buf* b, int n)
{
    // Reads n bytes big-endian; missing bytes count as 0, so with only 0x12 left, n = 2 gives
    // 0x1200.
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
        v = (v << 8) | Get8(b);
    }
    return v;
}

stbtt__buf Range(const stbtt__buf* b, int64_t o, int64_t s)
{
    // The sub-buffer of s bytes at o, or an empty one with no data when any part falls outside.
    // The test is s > size - o rather than o + s > size so that the sum cannot overflow.
    stbtt__buf r = {nullptr, 0, 0};
    if (o < 0 || s < 0 || o > b->size || s > b->size - o) {
        return r;
    }
    r.data = b->data + o;
    r.size = (int)s;
    return r;
}

uint32_t CffInt(stbtt__buf* b)
{
    // A CFF integer operand. One byte 32..246 gives b0 - 139 (139 gives 0); 247..250 with the next
    // byte give 108..1131 (247, 0 gives 108); 251..254 give the negatives (251, 0 gives -108); 28
    // and 29 take the next 2 or 4 bytes unsigned, so callers cast to a signed type to get
    // negatives. Any other byte gives 0 and consumes nothing more.
    int b0 = Get8(b);
    if (b0 >= 32 && b0 <= 246) {
        return (uint32_t)(b0 - 139);
    }
    if (b0 >= 247 && b0 <= 250) {
        return (uint32_t)((b0 - 247) * 256 + Get8(b) + 108);
    }
    if (b0 >= 251 && b0 <= 254) {
        return (uint32_t)(-(b0 - 251) * 256 - Get8(b) - 108);
    }
    if (b0 == 28) {
        return GetN(b, 2);
    }
    if (b0 == 29) {
        return GetN(b, 4);
    }
    return 0;
}

void SkipOperand(stbtt__buf* b)
{
    // Byte 30 starts a real number packed in nibbles; it is skipped until a byte holding the 0xF
    // end nibble in either half, or the end of the buffer.
    if (Peek8(b) == 30) {
        Seek(b, (int64_t)b->cursor + 1);
        while (b->cursor < b->size) {
            int v = Get8(b);
            if ((v & 0xF) == 0xF || (v >> 4) == 0xF) {
                break;
            }
        }
    } else {
        CffInt(b);
    }
}

// Finds the operands of operator `key` in a dictionary: bytes from 28 up are operands, the rest
// operators, and 12 escapes to a two-byte operator stored as 0x100 plus its second byte (12 6
// becomes 0x106). The first match wins; when there is none the result is empty.
stbtt__buf DictGet(stbtt__buf* b, int key)
{
    Seek(b, 0);
    while (b->cursor < b->size) {
        int start = b->cursor;
        // Peek8 gives 0 at the end, so this loop always stops there.
        while (Peek8(b) >= 28) {
            SkipOperand(b);
        }
        int end = b->cursor;
        int op = Get8(b);
        if (op == 12) {
            op = Get8(b) | 0x100;
        }
        if (op == key) {
            return Range(b, start, end - start);
        }
    }
    return Range(b, 0, 0);
}

void DictGetInts(stbtt__buf* b, int key, int count, uint32_t* out)
{
    // Operands beyond those present are left untouched, so what the caller stored beforehand acts
    // as the default (type starts at 2 in CffSetUpSafe).
    stbtt__buf operands = DictGet(b, key);
    for (int i = 0; i < count && operands.cursor < operands.size; ++i) {
        out[i] = CffInt(&operands);
    }
}

// stbtt__cff_index_get, for an element that exists; false where stb_truetype would index past
// the INDEX's offsets or overflow computing where the element starts.
bool IndexGet(stbtt__buf b, int i, stbtt__buf* out)
{
    // An INDEX is a 2-byte count, a 1-byte offset size, count + 1 offsets counted from 1, then the
    // data.
    Seek(&b, 0);
    int count = (int)GetN(&b, 2);
    int offsize = Get8(&b);
    if (i < 0 || i >= count || offsize < 1 || offsize > 4) {
        return false;
    }
    Seek(&b, (int64_t)b.cursor + (int64_t)i * offsize);
    // Offsets are cast to int32 because stb_truetype holds them in int; a 4-byte offset over
    // 0x7FFFFFFF turns negative here as it does there.
    int64_t start = (int32_t)GetN(&b, offsize);
    int64_t end = (int32_t)GetN(&b, offsize);
    // The data begins 3 + (count + 1) * offsize bytes in and offsets count from 1, hence 2 + ... +
    // start. With count 2, offsize 1 and offsets 1, 4, 6, element 1 starts at 2 + 3 + 4 = 9 and is
    // 2 bytes long.
    int64_t at = 2 + (int64_t)(count + 1) * offsize + start;
    if (at > 0x7FFFFFFF || at < -0x7FFFFFFF || end - start > 0x7FFFFFFF ||
        end - start < -0x7FFFFFFF) {
        return false;
    }
    *out = Range(&b, at, end - start);
    return true;
}

// stbtt__cff_get_index at the buffer's cursor, where the skip to the INDEX's end must not
// overflow; `strict` also requires every byte of the INDEX to lie inside the buffer, as
// stb_truetype's set-up reads the CFF table as if it had no end.
bool GetIndex(stbtt__buf* b, bool strict, stbtt__buf* out)
{
    // On success the cursor ends just past the INDEX, so consecutive calls read consecutive
    // INDEXes, and `out` covers the whole INDEX, header included, for IndexGet to use.
    int start = b->cursor;
    if (strict && (int64_t)start + 2 > b->size) {
        return false;
    }
    uint32_t count = GetN(b, 2);
    // A count of 0 means the INDEX is just its two count bytes.
    if (count) {
        if (strict && (int64_t)b->cursor + 1 > b->size) {
            return false;
        }
        int offsize = Get8(b);
        if (offsize < 1 || offsize > 4) {
            return false;
        }
        int64_t offsets = b->cursor;
        if (strict && offsets + (int64_t)(count + 1) * offsize > b->size) {
            return false;
        }
        // Jumps to the last offset, which marks the end of the data.
        Seek(b, offsets + (int64_t)offsize * count);
        uint32_t last = GetN(b, offsize);
        // After reading the last offset the cursor is at the start of the data, and the data is
        // last - 1 bytes long: with count 2, offsize 1 and offsets 1, 4, 6 read at cursor c, the
        // cursor is at c + 6 and the INDEX ends at c + 11.
        int64_t end = (int64_t)b->cursor + (int64_t)last - 1;
        if (last < 1 || end > 0x7FFFFFFF || (strict && end > b->size)) {
            return false;
        }
        if (strict) {
            // Every element inside the INDEX's data, so that fetching one cannot overflow.
            for (uint32_t k = 0; k < count; ++k) {
                uint32_t o = 0;
                for (int j = 0; j < offsize; ++j) {
                    o = (o << 8) | b->data[offsets + (int64_t)k * offsize + j];
                }
                if (o < 1 || o > last) {
                    return false;
                }
            }
        }
        // Seek clamps, so in the non-strict case an INDEX running past the buffer leaves the
        // cursor at its end.
        Seek(b, end);
    }
    *out = Range(b, start, (int64_t)b->cursor - start);
    return true;
}

// stbtt__get_subrs: the subroutines of a private dictionary, or none.
bool GetSubrs(stbtt__buf cff, stbtt__buf fontdict, bool strict, stbtt__buf* out)
{
    *out = stbtt__buf{nullptr, 0, 0};
    // Operator 18 (Private) takes two operands, the dictionary's size and then its offset in the
    // CFF table; a zero in either means there are no subroutines.
    uint32_t subrsoff = 0, privateLoc[2] = {0, 0};
    DictGetInts(&fontdict, 18, 2, privateLoc);
    if (!privateLoc[1] || !privateLoc[0]) {
        return true;
    }
    // Cast to int32 as stb_truetype reads them into int, so an offset with the top bit set becomes
    // negative and fails the strict test.
    int64_t at = (int32_t)privateLoc[1], length = (int32_t)privateLoc[0];
    if (strict && (at < 0 || length < 0 || at > cff.size || length > cff.size - at)) {
        return false;
    }
    // Outside the table this gives an empty dictionary, in which operator 19 is not found and the
    // font has no local subroutines.
    stbtt__buf pdict = Range(&cff, at, length);
    DictGetInts(&pdict, 19, 1, &subrsoff);
    if (!subrsoff) {
        return true;
    }
    // Operator 19 (Subrs) is counted from the start of the private dictionary, not from the start
    // of the CFF table.
    int64_t where = (int32_t)(privateLoc[1] + subrsoff);
    if (strict && (where < 0 || where > cff.size)) {
        return false;
    }
    Seek(&cff, where);
    return GetIndex(&cff, strict, out);
}

// The font dictionary stbtt__cid_get_glyph_subrs picks for a glyph, or -1.
int FdSelector(stbtt__buf fdselect, int glyph)
{
    // Reads past the end give 0, so a short FDSelect picks dictionary 0 rather than failing; -1
    // comes back only from an unknown format or a glyph no range covers, and IndexGet then refuses
    // it.
    Seek(&fdselect, 0);
    int format = Get8(&fdselect);
    if (format == 0) {
        // Format 0 holds one dictionary byte per glyph, right after the format byte.
        Seek(&fdselect, (int64_t)fdselect.cursor + glyph);
        return Get8(&fdselect);
    }
    if (format == 3) {
        // Format 3 is a range count, then for each range its first glyph and dictionary, then a
        // sentinel glyph ending the last range; each range's end is the next range's first glyph.
        int ranges = (int)GetN(&fdselect, 2);
        int start = (int)GetN(&fdselect, 2);
        for (int i = 0; i < ranges; ++i) {
            int v = Get8(&fdselect);
            int end = (int)GetN(&fdselect, 2);
            if (glyph >= start && glyph < end) {
                return v;
            }
            start = end;
        }
    }
    return -1;
}

// FDSelect gives every glyph a font dictionary that exists. Read whole once, rather than
// glyph by glyph, since a collection's FDSelect may have thousands of ranges.
bool FdSelectSafe(stbtt__buf fdselect, uint32_t glyphs, uint32_t dictionaries)
{
    const uint8_t* p = fdselect.data;
    int64_t n = fdselect.size;
    // Reads the table's bytes directly, so each length is checked before the bytes it covers.
    if (n < 1) {
        return false;
    }
    if (p[0] == 0) {
        if (n < 1 + (int64_t)glyphs) {
            return false;
        }
        for (uint32_t g = 0; g < glyphs; ++g) {
            if (p[1 + g] >= dictionaries) {
                return false;
            }
        }
        return true;
    }
    if (p[0] != 3 || n < 5) {
        return false;
    }
    // Format 3 needs 5 + 3 * ranges bytes: format, count, first glyph, then a dictionary byte and
    // the next start per range. With two ranges, 11 bytes: the ends at bytes 6 and 9.
    uint32_t ranges = Be16(p + 1);
    // The first range must start at glyph 0, so no glyph falls before every range.
    if (Be16(p + 3) != 0 || n < 5 + 3 * (int64_t)ranges) {
        return false;
    }
    uint32_t start = 0;
    for (uint32_t i = 0; i < ranges; ++i) {
        uint32_t fd = p[5 + 3 * i], end = Be16(p + 5 + 3 * i + 1);
        // Ends must strictly rise, so ranges neither overlap nor are empty.
        if (fd >= dictionaries || end <= start) {
            return false;
        }
        start = end;
    }
    // The sentinel must reach past the last glyph: with an end of 300, up to 300 glyphs are
    // covered.
    return start >= glyphs;
}

// ---------------------------------------------------------------------------------------------
// Charstrings.

// The outline stb_truetype's charstring reader (stbtt__run_charstring) builds, followed as it
// builds it.
struct CharstringRun {
    // The face's parsed CFF buffers (charstrings, subroutines, font dictionaries), as stb_truetype
    // set them up when the face was opened.
    const stbtt_fontinfo* info;
    // Coordinates must stay within plus or minus limit, with one unit of room for rounding.
    float limit;
    // Operators run so far, counted across subroutine calls, against CHARSTRING_MAX_STEPS.
    int steps = 0;
    int vertices = 0;
    bool unsafe = false;
    // The start of the current contour and the pen, both in font units.
    float firstX = 0, firstY = 0, x = 0, y = 0;
};

// stbtt__csctx_v: every coordinate is converted to int and kept in 16 bits.
void Vertex(CharstringRun* c, float x, float y, float cx = 0, float cy = 0, float cx1 = 0,
            float cy1 = 0)
{
    // The test is written negated so that a NaN coordinate also marks the run unsafe.
    const float v[] = {x, y, cx, cy, cx1, cy1};
    for (float f : v) {
        if (!(f > -c->limit - 1 && f < c->limit + 1)) {
            c->unsafe = true;
        }
    }
    // Every vertex counts, closing lines included, against GLYPH_MAX_POINTS.
    if (++c->vertices > GLYPH_MAX_POINTS) {
        c->unsafe = true;
    }
}

void CloseShape(CharstringRun* c)
{
    // A contour not already back at its start gets a closing line, as stb_truetype adds one when a
    // contour ends.
    if (c->firstX != c->x || c->firstY != c->y) {
        Vertex(c, c->firstX, c->firstY);
    }
}

void MoveTo(CharstringRun* c, float dx, float dy)
{
    // The previous contour is closed before the pen moves, so its closing line is counted.
    CloseShape(c);
    c->firstX = c->x = c->x + dx;
    c->firstY = c->y = c->y + dy;
    Vertex(c, c->x, c->y);
}

void LineTo(CharstringRun* c, float dx, float dy)
{
    c->x += dx;
    c->y += dy;
    Vertex(c, c->x, c->y);
}

void CurveTo(CharstringRun* c, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3)
{
    // Each delta builds on the last point: from (0, 0), deltas 10, 0, 10, 10, 0, 10 give control
    // points (10, 0) and (20, 10) and end at (20, 20).
    float cx1 = c->x + dx1;
    float cy1 = c->y + dy1;
    float cx2 = cx1 + dx2;
    float cy2 = cy1 + dy2;
    c->x = cx2 + dx3;
    c->y = cy2 + dy3;
    Vertex(c, c->x, c->y, cx1, cy1, cx2, cy2);
}

// stbtt__get_subr: an empty buffer when the subroutine does not exist.
bool GetSubr(stbtt__buf index, int n, stbtt__buf* out)
{
    // Subroutine numbers are biased by the INDEX's size: under 1240 subroutines 107, under 33900
    // 1131, otherwise 32768, so with 100 subroutines operand -107 is subroutine 0.
    Seek(&index, 0);
    int count = (int)GetN(&index, 2);
    int bias = count >= 33900 ? 32768 : count >= 1240 ? 1131 : 107;
    n += bias;
    // A number outside the INDEX yields an empty buffer and true, which the caller treats as a
    // failed glyph rather than as damage.
    if (n < 0 || n >= count) {
        *out = stbtt__buf{nullptr, 0, 0};
        return true;
    }
    return IndexGet(index, n, out);
}

enum RunResult { RUN_ENDED, RUN_FAILED, RUN_UNSAFE };

// stbtt__run_charstring, step for step: RUN_ENDED at endchar, RUN_FAILED where stb_truetype
// gives up on the glyph, RUN_UNSAFE where it would misbehave or run too long.
RunResult RunCharstring(CharstringRun* c, int glyph)
{
    // s is the 48-entry argument stack and stack holds the buffers to return to, at most 10 deep.
    // subrs begins as the top dictionary's subroutines and, for a font with an FDSelect, is
    // replaced on the first callsubr by the subroutines of the glyph's own font dictionary.
    const stbtt_fontinfo* info = c->info;
    int inHeader = 1, maskbits = 0, depth = 0, sp = 0;
    bool hasSubrs = false;
    float s[48];
    stbtt__buf stack[10], subrs = info->subrs, b;
    if (!IndexGet(info->charstrings, glyph, &b)) {
        return RUN_UNSAFE;
    }
    while (b.cursor < b.size) {
        // Checked before each operator, so a subroutine loop or an outline already over its limits
        // stops here.
        if (++c->steps > CHARSTRING_MAX_STEPS || c->unsafe) {
            return RUN_UNSAFE;
        }
        int i = 0;
        // Operators clear the argument stack afterwards; numbers, subroutine calls and returns
        // leave it, so arguments may be pushed across a call.
        bool clear = true;
        int b0 = Get8(&b);
        switch (b0) {
        case 0x13:  // hintmask
        case 0x14:  // cntrmask
            if (inHeader) {
                // Stems given before the first mask are implied by the arguments left on the
                // stack, two per stem.
                maskbits += sp / 2;
            }
            inHeader = 0;
            // The mask follows the operator, one bit per stem rounded up to whole bytes: 9 stems
            // take 2 bytes.
            Seek(&b, (int64_t)b.cursor + (maskbits + 7) / 8);
            break;
        case 0x01:  // hstem
        case 0x03:  // vstem
        case 0x12:  // hstemhm
        case 0x17:  // vstemhm
            maskbits += sp / 2;
            break;
        case 0x15:  // rmoveto
            inHeader = 0;
            if (sp < 2) {
                return RUN_FAILED;
            }
            // Only the last two arguments count; any extra ones before them are ignored.
            MoveTo(c, s[sp - 2], s[sp - 1]);
            break;
        case 0x04:  // vmoveto
            inHeader = 0;
            if (sp < 1) {
                return RUN_FAILED;
            }
            MoveTo(c, 0, s[sp - 1]);
            break;
        case 0x16:  // hmoveto
            inHeader = 0;
            if (sp < 1) {
                return RUN_FAILED;
            }
            MoveTo(c, s[sp - 1], 0);
            break;
        case 0x05:  // rlineto
            if (sp < 2) {
                return RUN_FAILED;
            }
            // Pairs of deltas, one line each; an odd last argument is ignored.
            for (; i + 1 < sp; i += 2) {
                LineTo(c, s[i], s[i + 1]);
            }
            break;
        case 0x07:  // vlineto
        case 0x06:  // hlineto
            if (sp < 1) {
                return RUN_FAILED;
            }
            // Lines alternate between horizontal and vertical, starting with the one the operator
            // names.
            for (bool horizontal = b0 == 0x06; i < sp; ++i, horizontal = !horizontal) {
                if (horizontal) {
                    LineTo(c, s[i], 0);
                } else {
                    LineTo(c, 0, s[i]);
                }
            }
            break;
        case 0x1F:  // hvcurveto
        case 0x1E:  // vhcurveto
            if (sp < 4) {
                return RUN_FAILED;
            }
            for (bool vertical = b0 == 0x1E; i + 3 < sp; i += 4, vertical = !vertical) {
                // Exactly five arguments left means the last curve takes a fifth one as its final
                // perpendicular delta.
                float last = (sp - i == 5) ? s[i + 4] : 0.0f;
                if (vertical) {
                    CurveTo(c, 0, s[i], s[i + 1], s[i + 2], s[i + 3], last);
                } else {
                    CurveTo(c, s[i], 0, s[i + 1], s[i + 2], last, s[i + 3]);
                }
            }
            break;
        case 0x08:  // rrcurveto
            if (sp < 6) {
                return RUN_FAILED;
            }
            for (; i + 5 < sp; i += 6) {
                CurveTo(c, s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
            }
            break;
        case 0x18:  // rcurveline
            if (sp < 8) {
                return RUN_FAILED;
            }
            // Curves while more than the final line's two arguments remain, then one line from the
            // next pair.
            for (; i + 5 < sp - 2; i += 6) {
                CurveTo(c, s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
            }
            if (i + 1 >= sp) {
                return RUN_FAILED;
            }
            LineTo(c, s[i], s[i + 1]);
            break;
        case 0x19:  // rlinecurve
            if (sp < 8) {
                return RUN_FAILED;
            }
            // Lines until six arguments remain, then one curve from them.
            for (; i + 1 < sp - 6; i += 2) {
                LineTo(c, s[i], s[i + 1]);
            }
            if (i + 5 >= sp) {
                return RUN_FAILED;
            }
            CurveTo(c, s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
            break;
        case 0x1A:  // vvcurveto
        case 0x1B:  // hhcurveto
        {
            if (sp < 4) {
                return RUN_FAILED;
            }
            float f = 0.0f;
            // An odd count puts an extra delta first, which only the first curve uses, across the
            // direction the operator names.
            if (sp & 1) {
                f = s[i];
                i++;
            }
            for (; i + 3 < sp; i += 4) {
                if (b0 == 0x1B) {
                    CurveTo(c, s[i], f, s[i + 1], s[i + 2], s[i + 3], 0.0f);
                } else {
                    CurveTo(c, f, s[i], s[i + 1], s[i + 2], 0.0f, s[i + 3]);
                }
                f = 0.0f;
            }
            break;
        }
        case 0x0A:  // callsubr
        case 0x1D:  // callgsubr
        {
            if (b0 == 0x0A && !hasSubrs) {
                // Fonts without an FDSelect keep the top dictionary's subroutines; the others are
                // read non-strictly here, since CffSetUpSafe already checked every font
                // dictionary's private dictionary.
                if (info->fdselect.size) {
                    int fd = FdSelector(info->fdselect, glyph);
                    stbtt__buf dict;
                    if (!IndexGet(info->fontdicts, fd, &dict) ||
                        !GetSubrs(info->cff, dict, false, &subrs)) {
                        return RUN_UNSAFE;
                    }
                }
                hasSubrs = true;
            }
            if (sp < 1) {
                return RUN_FAILED;
            }
            // The subroutine number is the popped argument truncated to int; the call keeps the
            // remaining arguments.
            int v = (int)s[--sp];
            if (depth >= 10) {
                return RUN_FAILED;
            }
            // The current position is saved so that return resumes just after the call.
            stack[depth++] = b;
            if (!GetSubr(b0 == 0x0A ? subrs : info->gsubrs, v, &b)) {
                return RUN_UNSAFE;
            }
            if (b.size == 0) {
                return RUN_FAILED;
            }
            b.cursor = 0;
            clear = false;
            break;
        }
        case 0x0B:  // return
            if (depth <= 0) {
                return RUN_FAILED;
            }
            b = stack[--depth];
            clear = false;
            break;
        case 0x0E:  // endchar
            CloseShape(c);
            // The final close may itself push a vertex out of bounds, so unsafe is checked once
            // more.
            return c->unsafe ? RUN_UNSAFE : RUN_ENDED;
        case 0x0C: {  // two-byte escape: the flex operators
            int b1 = Get8(&b);
            if (b1 == 0x22) {  // hflex
                if (sp < 7) {
                    return RUN_FAILED;
                }
                CurveTo(c, s[0], 0, s[1], s[2], s[3], 0);
                CurveTo(c, s[4], 0, s[5], -s[2], s[6], 0);
            } else if (b1 == 0x23) {  // flex
                if (sp < 13) {
                    return RUN_FAILED;
                }
                CurveTo(c, s[0], s[1], s[2], s[3], s[4], s[5]);
                CurveTo(c, s[6], s[7], s[8], s[9], s[10], s[11]);
            } else if (b1 == 0x24) {  // hflex1
                if (sp < 9) {
                    return RUN_FAILED;
                }
                CurveTo(c, s[0], s[1], s[2], s[3], s[4], 0);
                CurveTo(c, s[5], 0, s[6], s[7], s[8], -(s[1] + s[3] + s[7]));
            } else if (b1 == 0x25) {  // flex1
                if (sp < 11) {
                    return RUN_FAILED;
                }
                float dx = s[0] + s[2] + s[4] + s[6] + s[8];
                float dy = s[1] + s[3] + s[5] + s[7] + s[9];
                // stb_truetype starts both last deltas at s[10] and then overrides one of them
                // from the larger total movement, so the curve ends level with where it began on
                // that axis.
                float dx6 = s[10], dy6 = s[10];
                if (fabs(dx) > fabs(dy)) {
                    dy6 = -dy;
                } else {
                    dx6 = -dx;
                }
                CurveTo(c, s[0], s[1], s[2], s[3], s[4], s[5]);
                CurveTo(c, s[6], s[7], s[8], s[9], dx6, dy6);
            } else {
                return RUN_FAILED;
            }
            break;
        }
        default: {
            // Anything below 32 that is not an operator handled above or 28 is an operator
            // stb_truetype does not know.
            if (b0 != 255 && b0 != 28 && b0 < 32) {
                return RUN_FAILED;
            }
            float f;
            if (b0 == 255) {
                // 255 is a 16.16 fixed-point number: 0x00018000 gives 1.5.
                f = (float)(int32_t)GetN(&b, 4) / 0x10000;
            } else {
                // One byte back, so CffInt decodes the whole number; its result is cast to int16,
                // so 28 followed by 0xFFFF gives -1.
                Seek(&b, (int64_t)b.cursor - 1);
                f = (float)(int16_t)CffInt(&b);
            }
            if (sp >= 48) {
                return RUN_FAILED;
            }
            s[sp++] = f;
            clear = false;
            break;
        }
        }
        if (clear) {
            sp = 0;
        }
    }
    // The current buffer ran out without endchar, whether a glyph's or a subroutine's without a
    // return.
    return RUN_FAILED;
}

// ---------------------------------------------------------------------------------------------
// TrueType outlines.

// A box of coordinates, both ends included.
struct Box {
    // Starts at zero, so every box built from one includes the origin.
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

void Include(Box* b, int32_t x, int32_t y)
{
    // Only grows the box, never shrinks it.
    b->x0 = x < b->x0 ? x : b->x0;
    b->x1 = x > b->x1 ? x : b->x1;
    b->y0 = y < b->y0 ? y : b->y0;
    b->y1 = y > b->y1 ? y : b->y1;
}

struct GlyfWalk {
    // points and components are totals over the whole glyph tree, checked against GLYPH_MAX_POINTS
    // and GLYPH_MAX_COMPONENTS; chain[d] is the glyph walked at depth d.
    const Font* font;
    int32_t limit;
    int points = 0;
    int components = 0;
    uint32_t chain[GLYPH_MAX_DEPTH + 1];  // the glyphs being walked, outermost first
};

// The glyph's bytes in the glyf table, found as stbtt__GetGlyfOffset finds them; an empty
// glyph has none. False when its end lies before its start: stb_truetype would read on.
bool GlyphBytes(const Font& f, uint32_t glyph, const uint8_t** bytes, uint32_t* length)
{
    const uint8_t* loca = f.data + f.locaOffset;
    // The short loca format stores offsets halved, hence the doubling; the glyph runs to the next
    // glyph's offset.
    uint32_t g1 = f.longLoca ? Be32(loca + glyph * 4) : Be16(loca + glyph * 2) * 2;
    uint32_t g2 = f.longLoca ? Be32(loca + glyph * 4 + 4) : Be16(loca + glyph * 2 + 2) * 2;
    *bytes = f.data + f.glyfOffset + g1;
    *length = g2 - g1;
    // When g2 is below g1 the length has wrapped, but then false comes back and it is not used.
    return g2 >= g1;
}

// A simple glyph, read as stbtt__GetGlyphShapeTT reads it: the box of every coordinate its
// vertices will hold (the origin included, where lines keep their unused control point).
bool SimpleGlyphSafe(GlyfWalk* w, const uint8_t* p, uint32_t n, int contours, Box* box)
{
    // A simple glyph's 10-byte header (contour count, then box) is followed by each contour's last
    // point index, the instruction length, the instructions, flags and coordinates.
    uint32_t ends = 10;
    if ((uint64_t)ends + 2 * (uint64_t)contours + 2 > n) {
        return false;
    }
    uint32_t instructions = Be16(p + ends + 2 * contours);
    uint64_t at = (uint64_t)ends + 2 * contours + 2 + instructions;
    // The point count is the last contour's last index plus one; bytes 8 and 9 of the header are
    // the box's yMax, so that read stays inside.
    uint32_t count = 1 + Be16(p + ends + 2 * contours - 2);
    w->points += (int)count + 2 * contours;  // the vertices stb_truetype allocates
    if (at > n || w->points > GLYPH_MAX_POINTS) {
        return false;
    }
    std::vector<uint8_t> flags(count);
    uint8_t flag = 0, repeat = 0;
    // Bit 8 in a flag means the next byte repeats it that many more times.
    for (uint32_t i = 0; i < count; ++i) {
        if (repeat == 0) {
            if (at >= n) {
                return false;
            }
            flag = p[at++];
            if (flag & 8) {
                if (at >= n) {
                    return false;
                }
                repeat = p[at++];
            }
        } else {
            --repeat;
        }
        flags[i] = flag;
    }
    // The coordinates, x then y: a byte with its sign in the flags, a 16-bit delta, or none.
    for (int axis = 0; axis < 2; ++axis) {
        uint8_t shortBit = axis ? 4 : 2, sameBit = axis ? 32 : 16;
        int32_t v = 0;
        for (uint32_t i = 0; i < count; ++i) {
            if (flags[i] & shortBit) {
                if (at >= n) {
                    return false;
                }
                int32_t d = p[at++];
                // A one-byte delta is added when the same bit is set and subtracted otherwise: 5
                // with flag 0x12 gives +5, with 0x02 alone -5. With neither bit, a signed 16-bit
                // delta follows; with only the same bit the coordinate is unchanged.
                v += (flags[i] & sameBit) ? d : -d;
            } else if (!(flags[i] & sameBit)) {
                if (at + 2 > n) {
                    return false;
                }
                v += (int16_t)Be16(p + at);
                at += 2;
            }
            // Kept to 16 bits before it enters the box: a running total of 40000 becomes -25536.
            int16_t kept = (int16_t)(uint16_t)(uint32_t)v;  // stb_truetype keeps 16 bits
            int32_t& low = axis ? box->y0 : box->x0;
            int32_t& high = axis ? box->y1 : box->x1;
            low = kept < low ? kept : low;
            high = kept > high ? kept : high;
        }
    }
    // A contour that starts on an off-curve point takes the next point as well: there must be
    // one (stb_truetype reads it even past the last point).
    uint32_t nextStart = 0, contour = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // Only contour starts are examined; nextStart is the index after the previous contour's
        // last point.
        if (nextStart != i) {
            continue;
        }
        if (!(flags[i] & 1)) {
            if (i + 1 >= count) {
                return false;
            }
            if (flags[i + 1] & 1) {
                // An on-curve next point becomes the contour's start and is skipped here, as
                // stb_truetype skips it.
                ++i;
            }
        }
        // The first check made sure all contours' end indices lie inside the glyph, so this read
        // cannot pass its end.
        nextStart = 1 + Be16(p + ends + 2 * contour);
        ++contour;
    }
    return true;
}

bool GlyfGlyphSafe(GlyfWalk* w, uint32_t glyph, int depth, Box* box);

// A composite glyph, read as stbtt__GetGlyphShapeTT reads it, each component's box carried
// through stb_truetype's transformation (which scales twice) with room for its rounding.
bool CompositeGlyphSafe(GlyfWalk* w, const uint8_t* p, uint32_t n, int depth, Box* box)
{
    // Each component record is flags, a glyph index, its offset (words with flag 1, bytes
    // otherwise) and optionally a scale: one with flag 8, x and y with 64, a 2 by 2 matrix with
    // 128.
    uint32_t at = 10;
    bool more = true;
    while (more) {
        if ((uint64_t)at + 4 > n) {
            return false;
        }
        uint32_t flags = Be16(p + at), component = Be16(p + at + 2);
        at += 4;
        if (!(flags & 2)) {
            return false;  // placed by matching points, which stb_truetype cannot do
        }
        float m[6] = {1, 0, 0, 1, 0, 0};
        uint32_t need = (flags & 1) ? 4 : 2;
        // Bytes still needed before any of them is read, so the reads below stay inside.
        need += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
        if ((uint64_t)at + need > n) {
            return false;
        }
        if (flags & 1) {
            m[4] = (float)(int16_t)Be16(p + at);
            m[5] = (float)(int16_t)Be16(p + at + 2);
            at += 4;
        } else {
            m[4] = (float)(int8_t)p[at];
            m[5] = (float)(int8_t)p[at + 1];
            at += 2;
        }
        if (flags & 8) {
            // Scales are F2Dot14: 0x4000 is 1.0, 0x2000 is 0.5.
            m[0] = m[3] = (int16_t)Be16(p + at) / 16384.0f;
            at += 2;
        } else if (flags & 64) {
            m[0] = (int16_t)Be16(p + at) / 16384.0f;
            m[3] = (int16_t)Be16(p + at + 2) / 16384.0f;
            at += 4;
        } else if (flags & 128) {
            for (int k = 0; k < 4; ++k) {
                m[k] = (int16_t)Be16(p + at + 2 * k) / 16384.0f;
            }
            at += 8;
        }
        // Checked before recursing, so GLYPH_MAX_DEPTH bounds the recursion and the chain array.
        if (component >= (uint32_t)w->font->info.numGlyphs || depth >= GLYPH_MAX_DEPTH ||
            ++w->components > GLYPH_MAX_COMPONENTS) {
            return false;
        }
        for (int k = 0; k <= depth; ++k) {
            if (w->chain[k] == component) {
                return false;  // a glyph within itself
            }
        }
        // Read before the recursion so that the continue below still ends on the last component.
        more = (flags & 32) != 0;
        Box part;
        int before = w->points;
        if (!GlyfGlyphSafe(w, component, depth + 1, &part)) {
            return false;
        }
        if (w->points == before) {
            continue;  // nothing drawn, nothing placed
        }
        // stb_truetype multiplies the transformed point by each axis's scale once more; with a
        // scale of 0.5, offset 10 and corner x of 100 this gives 0.5 * (50 + 10) = 30.
        double sx = sqrt((double)m[0] * m[0] + (double)m[1] * m[1]);
        double sy = sqrt((double)m[2] * m[2] + (double)m[3] * m[3]);
        double xs[2] = {(double)part.x0, (double)part.x1}, ys[2] = {(double)part.y0, (double)part.y1};
        double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
        for (double x : xs) {
            for (double y : ys) {
                double tx = sx * (m[0] * x + m[2] * y + m[4]);
                double ty = sy * (m[1] * x + m[3] * y + m[5]);
                lo[0] = tx < lo[0] ? tx : lo[0];
                hi[0] = tx > hi[0] ? tx : hi[0];
                lo[1] = ty < lo[1] ? ty : lo[1];
                hi[1] = ty > hi[1] ? ty : hi[1];
            }
        }
        for (int k = 0; k < 2; ++k) {
            // One unit on each side leaves room for stb_truetype's rounding of the transformed
            // coordinates.
            if (lo[k] - 1 < -w->limit || hi[k] + 1 > w->limit) {
                return false;
            }
        }
        Include(box, (int32_t)floor(lo[0] - 1), (int32_t)floor(lo[1] - 1));
        Include(box, (int32_t)ceil(hi[0] + 1), (int32_t)ceil(hi[1] + 1));
    }
    return true;
}

bool GlyfGlyphSafe(GlyfWalk* w, uint32_t glyph, int depth, Box* box)
{
    *box = Box();
    // Recorded before the components are walked, so a component naming any glyph on this chain is
    // refused.
    w->chain[depth] = glyph;
    const uint8_t* p;
    uint32_t n;
    if (!GlyphBytes(*w->font, glyph, &p, &n)) {
        return false;
    }
    // A glyph with no bytes, such as a space, draws nothing and is accepted.
    if (n == 0) {
        return true;
    }
    // Shorter than the header that every non-empty glyph must hold.
    if (n < 10) {
        return false;
    }
    // The box in the glyph's header is what stb_truetype measures the glyph by.
    for (int k = 0; k < 4; ++k) {
        int32_t v = (int16_t)Be16(p + 2 + 2 * k);
        if (v < -w->limit || v > w->limit) {
            return false;
        }
    }
    // Positive is a simple glyph and negative a composite; zero contours with a header draw
    // nothing and keep the empty box.
    int contours = (int16_t)Be16(p);
    if (contours > 0) {
        if (!SimpleGlyphSafe(w, p, n, contours, box)) {
            return false;
        }
    } else if (contours < 0) {
        if (!CompositeGlyphSafe(w, p, n, depth, box)) {
            return false;
        }
    }
    return box->x0 >= -w->limit && box->x1 <= w->limit && box->y0 >= -w->limit &&
           box->y1 <= w->limit;
}

}  // namespace

bool CffSetUpSafe(const uint8_t* cff, uint32_t length, uint32_t glyphs)
{
    // The upper bound keeps every offset within int, which stb_truetype's buffer uses.
    if (length < 4 || length > 0x3FFFFFFF) {
        return false;
    }
    stbtt__buf b = {const_cast<uint8_t*>(cff), 0, (int)length};
    // Byte 2 of the CFF header is the header's size, where the first INDEX begins.
    if (cff[2] > length) {
        return false;
    }
    Seek(&b, cff[2]);  // the header's size
    stbtt__buf names, tops, strings, gsubrs, top, subrs, charstrings;
    // The Name, Top DICT, String and Global Subrs INDEXes follow the header in this order; the
    // first Top DICT describes the face.
    if (!GetIndex(&b, true, &names) || !GetIndex(&b, true, &tops) ||
        !GetIndex(&b, true, &strings) || !GetIndex(&b, true, &gsubrs) ||
        !IndexGet(tops, 0, &top)) {
        return false;
    }
    uint32_t charstringsAt = 0, type = 2, fdarrayAt = 0, fdselectAt = 0;
    // Operator 17 is CharStrings, 12 6 the charstring type (2 unless given), 12 36 FDArray and 12
    // 37 FDSelect; only type 2 charstrings are accepted.
    DictGetInts(&top, 17, 1, &charstringsAt);
    DictGetInts(&top, 0x100 | 6, 1, &type);
    DictGetInts(&top, 0x100 | 36, 1, &fdarrayAt);
    DictGetInts(&top, 0x100 | 37, 1, &fdselectAt);
    // GetSubrs seeks the buffer itself, so where the INDEX reads above left the cursor does not
    // matter.
    if (!GetSubrs(b, top, true, &subrs) || type != 2 || charstringsAt == 0 ||
        charstringsAt > length) {
        return false;
    }
    Seek(&b, charstringsAt);
    if (!GetIndex(&b, true, &charstrings)) {
        return false;
    }
    Seek(&charstrings, 0);
    // At least one charstring per glyph the font declares, so IndexGet finds every glyph's.
    if (GetN(&charstrings, 2) < glyphs) {
        return false;
    }
    // A font with an FDArray picks its subroutines per glyph through FDSelect, so each font
    // dictionary's private subroutines and the whole FDSelect are checked here, once, instead of
    // when a glyph calls them.
    if (fdarrayAt) {
        if (fdselectAt == 0 || fdarrayAt > length || fdselectAt >= length) {
            return false;
        }
        stbtt__buf dicts;
        Seek(&b, fdarrayAt);
        if (!GetIndex(&b, true, &dicts)) {
            return false;
        }
        Seek(&dicts, 0);
        uint32_t count = GetN(&dicts, 2);
        for (uint32_t i = 0; i < count; ++i) {
            stbtt__buf dict, fdSubrs;
            if (!IndexGet(dicts, (int)i, &dict) || !GetSubrs(b, dict, true, &fdSubrs)) {
                return false;
            }
        }
        // The FDSelect runs from its offset to the end of the table; FdSelectSafe checks the
        // length each format needs.
        if (!FdSelectSafe(Range(&b, fdselectAt, (int64_t)length - fdselectAt), glyphs, count)) {
            return false;
        }
    }
    return true;
}

bool GlyphSafe(const Font& font, uint32_t glyph)
{
    // A face that was never loaded or a glyph past numGlyphs is refused before any table is read.
    if (font.data == nullptr || glyph >= (uint32_t)font.info.numGlyphs) {
        return false;
    }
    // A non-zero CFF size means the face has CFF outlines, run through the charstring interpreter;
    // anything else is read from glyf.
    if (font.info.cff.size) {
        CharstringRun run;
        run.info = &font.info;
        run.limit = (float)Limit(font);
        // Only a run that reaches endchar within the limits passes; a glyph stb_truetype gives up
        // on also fails.
        return RunCharstring(&run, (int)glyph) == RUN_ENDED;
    }
    GlyfWalk walk;
    walk.font = &font;
    walk.limit = Limit(font);
    Box box;
    // The box filled in is not used here; only whether the whole tree stayed within the limits
    // matters.
    return GlyfGlyphSafe(&walk, glyph, 0, &box);
}
