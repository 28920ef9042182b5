// Fonts from memory. The font file comes from a brand folder, so its tables are checked
// against the file's size before stb_truetype is given it; characters are mapped to glyphs
// and pairs kerned by our own bounds-checked readers of the cmap and GPOS tables. The layout
// follows what Pillow 9.4 with libraqm gives: advances as FreeType scales them unhinted into
// 26.6 fixed point, kerning of the 'kern' feature scaled as HarfBuzz scales it, glyphs placed
// at the pen position rounded to whole pixels, anchors from FreeType's rounded ascender and
// descender.
#include "brand/picture/font.h"

#include <math.h>
#include <string.h>

#include <map>

#include "brand/picture/glyph_check.h"
#include "brand/picture/picture_math.h"
#include "brand/picture/picture_ops.h"


namespace {

uint32_t Be16(const uint8_t* p)
{
    return (uint32_t)((p[0] << 8) | p[1]);
}

uint32_t Be32(const uint8_t* p)
{
    return (Be16(p) << 16) | Be16(p + 2);
}

// A table of the face: offset and length, both inside the file.
struct Table {
    uint32_t offset = 0, length = 0;
    bool present = false;
};

Table FindTable(const uint8_t* data, size_t size, uint32_t face, const char* tag)
{
    Table t;
    uint32_t count = Be16(data + face + 4);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* r = data + face + 12 + i * 16;
        if (memcmp(r, tag, 4) == 0) {
            t.offset = Be32(r + 8);
            t.length = Be32(r + 12);
            t.present = t.offset <= size && t.length <= size - t.offset;
            return t;
        }
    }
    return t;
}

// A bounds-checked view of one table.
struct View {
    const uint8_t* p;
    uint32_t n;
    bool Has(uint32_t at, uint32_t bytes) const { return at <= n && bytes <= n - at; }
    uint32_t U16(uint32_t at) const { return Has(at, 2) ? Be16(p + at) : 0; }
    uint32_t U32(uint32_t at) const { return Has(at, 4) ? Be32(p + at) : 0; }
};

View ViewOf(const Font& font, Table t)
{
    return View{font.data + t.offset, t.present ? t.length : 0};
}

// The character map subtable used: format 12 (all of Unicode) when there is one, else 4.
struct CharMap {
    View table{nullptr, 0};
    uint32_t at = 0;
    uint32_t format = 0;
};

CharMap ChooseCharMap(View cmap)
{
    CharMap best;
    uint32_t count = cmap.U16(2);
    for (uint32_t i = 0; i < count && cmap.Has(4 + i * 8, 8); ++i) {
        uint32_t platform = cmap.U16(4 + i * 8);
        uint32_t encoding = cmap.U16(4 + i * 8 + 2);
        uint32_t at = cmap.U32(4 + i * 8 + 4);
        bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        uint32_t format = cmap.U16(at);
        if (!unicode || !cmap.Has(at, 4)) {
            continue;
        }
        if (format == 12 || (format == 4 && best.format != 12)) {
            best.table = cmap;
            best.at = at;
            best.format = format;
        }
    }
    return best;
}

int Pixel(int x)  // 26.6 to whole pixels, rounded, as Pillow's PIXEL()
{
    return ((x + 32) & -64) >> 6;
}

int32_t MulFix(int32_t a, int32_t b)  // FreeType's FT_MulFix: a * b / 65536, rounded
{
    int64_t p = (int64_t)a * b;
    bool negative = p < 0;
    if (negative) {
        p = -p;
    }
    int64_t r = (p + 0x8000) >> 16;
    return (int32_t)(negative ? -r : r);
}

struct Metrics {
    int32_t xScale;     // FreeType's 16.16 scale from font units to 26.6
    int64_t kernMult;   // HarfBuzz's 16.16 multiplier for GPOS values
    int ascender26, descender26;
    float stbScale;
};

Metrics MetricsOf(const Font& font, int size)
{
    Metrics m;
    int64_t upem = font.unitsPerEm;
    m.xScale = (int32_t)(((int64_t)size * 64 * 65536 + upem / 2) / upem);
    int64_t hbScale = ((int64_t)m.xScale * upem + 32768) >> 16;
    m.kernMult = (hbScale << 16) / upem;
    int32_t asc = MulFix(font.ascender, m.xScale);
    int32_t desc = MulFix(font.descender, m.xScale);
    m.ascender26 = (asc + 63) & -64;
    m.descender26 = desc & -64;
    m.stbScale = stbtt_ScaleForMappingEmToPixels(&font.info, (float)size);
    return m;
}

// The XAdvance of the pair (first, second) from one PairPos subtable; false when the
// subtable does not cover the pair.
bool PairAdjustment(View g, uint32_t st, uint32_t first, uint32_t second, int* value)
{
    uint32_t format = g.U16(st);
    uint32_t coverage = st + g.U16(st + 2);
    uint32_t vf1 = g.U16(st + 4), vf2 = g.U16(st + 6);
    auto ValueSize = [](uint32_t vf) {
        uint32_t n = 0;
        for (int b = 0; b < 8; ++b) {
            n += (vf >> b) & 1;
        }
        return n * 2;
    };
    // Where XAdvance sits in a value record: after XPlacement and YPlacement when present.
    uint32_t xAdvanceAt = ((vf1 & 1) + ((vf1 >> 1) & 1)) * 2;
    bool hasXAdvance = vf1 & 4;
    // Coverage index of the first glyph.
    int index = -1;
    uint32_t cf = g.U16(coverage);
    if (cf == 1) {
        uint32_t n = g.U16(coverage + 2);
        uint32_t lo = 0, hi = n;
        while (lo < hi) {
            uint32_t mid = (lo + hi) / 2;
            uint32_t v = g.U16(coverage + 4 + mid * 2);
            if (v == first) {
                index = (int)mid;
                break;
            }
            if (v < first) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
    } else if (cf == 2) {
        uint32_t n = g.U16(coverage + 2);
        uint32_t lo = 0, hi = n;
        while (lo < hi) {
            uint32_t mid = (lo + hi) / 2;
            uint32_t at = coverage + 4 + mid * 6;
            if (!g.Has(at, 6)) {
                return false;
            }
            if (first < g.U16(at)) {
                hi = mid;
            } else if (first > g.U16(at + 2)) {
                lo = mid + 1;
            } else {
                index = (int)(g.U16(at + 4) + first - g.U16(at));
                break;
            }
        }
    }
    if (index < 0) {
        return false;
    }
    uint32_t recordSize = 2 + ValueSize(vf1) + ValueSize(vf2);
    if (format == 1) {
        if ((uint32_t)index >= g.U16(st + 8)) {
            return false;
        }
        uint32_t set = st + g.U16(st + 10 + (uint32_t)index * 2);
        uint32_t n = g.U16(set);
        uint32_t lo = 0, hi = n;
        while (lo < hi) {
            uint32_t mid = (lo + hi) / 2;
            uint32_t at = set + 2 + mid * recordSize;
            if (!g.Has(at, recordSize)) {
                return false;
            }
            uint32_t v = g.U16(at);
            if (v == second) {
                *value = hasXAdvance ? (int16_t)g.U16(at + 2 + xAdvanceAt) : 0;
                return true;
            }
            if (v < second) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        return false;
    }
    if (format == 2) {
        auto ClassOf = [&](uint32_t def, uint32_t glyph) -> uint32_t {
            uint32_t f = g.U16(def);
            if (f == 1) {
                uint32_t start = g.U16(def + 2), n = g.U16(def + 4);
                return glyph >= start && glyph - start < n ? g.U16(def + 6 + (glyph - start) * 2)
                                                           : 0;
            }
            if (f == 2) {
                uint32_t n = g.U16(def + 2);
                uint32_t lo = 0, hi = n;
                while (lo < hi) {
                    uint32_t mid = (lo + hi) / 2;
                    uint32_t at = def + 4 + mid * 6;
                    if (glyph < g.U16(at)) {
                        hi = mid;
                    } else if (glyph > g.U16(at + 2)) {
                        lo = mid + 1;
                    } else {
                        return g.U16(at + 4);
                    }
                }
            }
            return 0;
        };
        uint32_t c1 = ClassOf(st + g.U16(st + 8), first);
        uint32_t c2 = ClassOf(st + g.U16(st + 10), second);
        uint32_t count1 = g.U16(st + 12), count2 = g.U16(st + 14);
        if (c1 >= count1 || c2 >= count2) {
            return false;
        }
        uint32_t at = st + 16 + (c1 * count2 + c2) * (recordSize - 2);
        if (!g.Has(at, recordSize - 2)) {
            return false;
        }
        *value = hasXAdvance ? (int16_t)g.U16(at + xAdvanceAt) : 0;
        return true;
    }
    return false;
}

// The subtables of the lookups of the 'kern' feature of the default script (or of 'latn'),
// each lookup's ended by a 0. False when there are more than FONT_MAX_KERN_SUBTABLES, or the
// table would take too long to read (its lists can name the same records over and over).
bool KernSubtables(View g, std::vector<uint32_t>* out)
{
    out->clear();
    uint32_t major = g.U16(0);
    if (major != 1) {
        return true;
    }
    uint32_t scripts = g.U16(4), features = g.U16(6), lookups = g.U16(8);
    uint32_t langSys = 0;
    uint32_t count = g.U16(scripts);
    for (const char* want : {"DFLT", "latn"}) {
        for (uint32_t i = 0; i < count && !langSys; ++i) {
            uint32_t r = scripts + 2 + i * 6;
            if (g.Has(r, 6) && memcmp(g.p + r, want, 4) == 0) {
                uint32_t script = scripts + g.U16(r + 4);
                uint32_t def = g.U16(script);
                if (def) {
                    langSys = script + def;
                }
            }
        }
    }
    if (!langSys) {
        return true;
    }
    const uint32_t MAX_STEPS = 1 << 20;
    uint32_t steps = 0, subtables = 0;
    uint32_t featureCount = g.U16(features);
    std::vector<bool> seen(featureCount, false);
    // Lookups apply in the order of the lookup list, each once.
    std::vector<bool> wanted(g.U16(lookups), false);
    uint32_t n = g.U16(langSys + 4);
    for (uint32_t i = 0; i < n && g.Has(langSys + 6 + i * 2, 2); ++i) {
        uint32_t fi = g.U16(langSys + 6 + i * 2);
        uint32_t r = features + 2 + fi * 6;
        if (fi >= featureCount || seen[fi] || !g.Has(r, 6) || memcmp(g.p + r, "kern", 4) != 0) {
            continue;
        }
        seen[fi] = true;
        uint32_t feature = features + g.U16(r + 4);
        uint32_t lc = g.U16(feature + 2);
        for (uint32_t k = 0; k < lc && g.Has(feature + 4 + k * 2, 2); ++k) {
            if (++steps > MAX_STEPS) {
                return false;
            }
            uint32_t li = g.U16(feature + 4 + k * 2);
            if (li < wanted.size()) {
                wanted[li] = true;
            }
        }
    }
    for (uint32_t li = 0; li < wanted.size(); ++li) {
        if (!wanted[li]) {
            continue;
        }
        uint32_t lookup = lookups + g.U16(lookups + 2 + li * 2);
        uint32_t type = g.U16(lookup);
        uint32_t sc = g.U16(lookup + 4);
        size_t before = out->size();
        for (uint32_t s = 0; s < sc && g.Has(lookup + 6 + s * 2, 2); ++s) {
            if (++steps > MAX_STEPS) {
                return false;
            }
            uint32_t st = lookup + g.U16(lookup + 6 + s * 2);
            if (type == 9 && g.U16(st) == 1 && g.U16(st + 2) == 2) {
                st += g.U32(st + 4);  // an extension subtable
            } else if (type != 2) {
                continue;
            }
            if (g.Has(st, 16)) {
                if (++subtables > FONT_MAX_KERN_SUBTABLES) {
                    return false;
                }
                out->push_back(st);
            }
        }
        if (out->size() > before) {
            out->push_back(0);  // the end of one lookup's subtables
        }
    }
    return true;
}

int Kerning(const Font& font, uint32_t first, uint32_t second)
{
    if (font.kernSubtables.empty()) {
        return 0;
    }
    View g{font.data + font.gposOffset, font.gposLength};
    int total = 0;
    bool done = false;  // a subtable of this lookup applied
    for (uint32_t st : font.kernSubtables) {
        if (st == 0) {
            done = false;
            continue;
        }
        int v = 0;
        if (!done && PairAdjustment(g, st, first, second, &v)) {
            total += v;
            done = true;
        }
    }
    return total;
}

// How far the pen may go either way, in 26.6: whatever a font's advances and kerning add up
// to, positions and boxes stay far inside an int.
const int64_t PEN_LIMIT = (int64_t)1 << 28;

struct Layout {
    std::vector<uint32_t> glyphs;
    std::vector<bool> safe;  // stb_truetype may measure and draw the glyph (GlyphSafe)
    std::vector<int> pen;    // 26.6 pen position of each glyph
    int advance = 0;         // 26.6
};

Layout LayOut(const Font& font, const Metrics& m, const std::string& utf8)
{
    Layout l;
    for (uint32_t c : Utf8CodePoints(utf8)) {
        l.glyphs.push_back(GlyphOf(font, c));
        l.safe.push_back(GlyphSafe(font, l.glyphs.back()));
    }
    int64_t position = 0;
    for (size_t i = 0; i < l.glyphs.size(); ++i) {
        l.pen.push_back((int)position);
        int units = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font.info, (int)l.glyphs[i], &units, &bearing);
        int64_t v = ((int64_t)units * m.xScale + 32) / 64;  // FT_MulDiv, units >= 0
        position += (v + 512) >> 10;
        if (i + 1 < l.glyphs.size()) {
            int k = Kerning(font, l.glyphs[i], l.glyphs[i + 1]);
            position += ((int64_t)k * m.kernMult + 32768) >> 16;
        }
        position = position > PEN_LIMIT ? PEN_LIMIT : position < -PEN_LIMIT ? -PEN_LIMIT : position;
    }
    l.advance = (int)position;
    return l;
}

// A glyph's bitmap box: left and top edges, in pixels, y up (top is the bitmap's top row).
struct GlyphBox {
    int left, top, right, bottom;  // right excluded; bottom is the lowest edge (y up)
};

// The box stb_truetype measures the glyph by; none for a glyph it may not read.
GlyphBox BoxOf(const Font& font, const Metrics& m, uint32_t glyph, bool safe)
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (safe) {
        stbtt_GetGlyphBitmapBox(&font.info, (int)glyph, m.stbScale, m.stbScale, &x0, &y0, &x1,
                                &y1);
    }
    return GlyphBox{x0, -y0, x1, -y1};
}

// The box a glyph is drawn in: the measured box, widened to every point of the outline where
// a TrueType glyph's header box leaves some out (stb_truetype would crop those, and take its
// slowest path for every edge outside). For a well-made glyph it is the measured box.
GlyphBox InkBoxOf(const GlyphBox& measured, const stbtt_vertex* v, int count, float scale)
{
    if (count <= 0) {
        return measured;
    }
    int minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    auto Take = [&](int x, int y) {
        minX = x < minX ? x : minX;
        maxX = x > maxX ? x : maxX;
        minY = y < minY ? y : minY;
        maxY = y > maxY ? y : maxY;
    };
    for (int i = 0; i < count; ++i) {
        Take(v[i].x, v[i].y);
        if (v[i].type == STBTT_vcurve || v[i].type == STBTT_vcubic) {
            Take(v[i].cx, v[i].cy);
        }
        if (v[i].type == STBTT_vcubic) {
            Take(v[i].cx1, v[i].cy1);
        }
    }
    // As stbtt_GetGlyphBitmapBox rounds the header's box.
    int left = (int)floor(minX * scale), top = -(int)floor(-maxY * scale);
    int right = (int)ceil(maxX * scale), bottom = -(int)ceil(-minY * scale);
    GlyphBox b = measured;
    b.left = left < b.left ? left : b.left;
    b.top = top > b.top ? top : b.top;
    b.right = right > b.right ? right : b.right;
    b.bottom = bottom < b.bottom ? bottom : b.bottom;
    return b;
}

struct Extent {
    int width, height, offsetX, offsetY;
};

// Pillow's font.getsize(): the size of the text's box and where it lies from the anchor.
Extent ExtentOf(const Font& font, const Metrics& m, const Layout& l, TextAnchor anchor)
{
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (size_t i = 0; i < l.glyphs.size(); ++i) {
        int px = Pixel(l.pen[i]);
        int advanced = Pixel(i + 1 < l.glyphs.size() ? l.pen[i + 1] : l.advance);
        if (advanced > xMax) {
            xMax = advanced;
        }
        GlyphBox b = BoxOf(font, m, l.glyphs[i], l.safe[i]);
        if (b.right + px > xMax) {
            xMax = b.right + px;
        }
        if (b.left + px < xMin) {
            xMin = b.left + px;
        }
        if (b.top > yMax) {
            yMax = b.top;
        }
        if (b.bottom < yMin) {
            yMin = b.bottom;
        }
    }
    int xAnchor = 0, yAnchor = 0;
    if (!l.glyphs.empty()) {
        if (anchor == ANCHOR_MS || anchor == ANCHOR_MM) {
            xAnchor = Pixel(l.advance / 2);
        }
        if (anchor == ANCHOR_LA) {
            yAnchor = Pixel(m.ascender26);
        } else if (anchor == ANCHOR_MM) {
            yAnchor = Pixel((m.ascender26 + m.descender26) / 2);
        }
    }
    return Extent{xMax - xMin, yMax - yMin, xMin - xAnchor, yAnchor - yMax};
}

}  // namespace

uint32_t GlyphOf(const Font& font, uint32_t c)
{
    CharMap map;
    map.table = View{font.data + font.cmapOffset, font.cmapLength};
    map.at = font.cmapAt;
    map.format = font.cmapFormat;
    const View& v = map.table;
    uint32_t glyph = 0;
    if (map.format == 12) {
        uint32_t n = v.U32(map.at + 12);
        uint32_t lo = 0, hi = n;
        while (lo < hi) {
            uint32_t mid = lo + (hi - lo) / 2;
            uint32_t at = map.at + 16 + mid * 12;
            if (!v.Has(at, 12)) {
                return 0;
            }
            if (c < v.U32(at)) {
                hi = mid;
            } else if (c > v.U32(at + 4)) {
                lo = mid + 1;
            } else {
                glyph = v.U32(at + 8) + (c - v.U32(at));
                break;
            }
        }
    } else if (map.format == 4 && c <= 0xFFFF) {
        uint32_t segments = v.U16(map.at + 6) / 2;
        uint32_t ends = map.at + 14, starts = ends + segments * 2 + 2;
        uint32_t deltas = starts + segments * 2, ranges = deltas + segments * 2;
        for (uint32_t i = 0; i < segments; ++i) {
            if (c > v.U16(ends + i * 2)) {
                continue;
            }
            uint32_t start = v.U16(starts + i * 2);
            if (c < start) {
                break;
            }
            uint32_t delta = v.U16(deltas + i * 2);
            uint32_t range = v.U16(ranges + i * 2);
            if (range == 0) {
                glyph = (c + delta) & 0xFFFF;
            } else {
                uint32_t g = v.U16(ranges + i * 2 + range + (c - start) * 2);
                glyph = g ? (g + delta) & 0xFFFF : 0;
            }
            break;
        }
    }
    return glyph < (uint32_t)font.info.numGlyphs ? glyph : 0;
}

std::vector<uint32_t> Utf8CodePoints(const std::string& utf8)
{
    std::vector<uint32_t> out;
    const uint8_t* s = (const uint8_t*)utf8.data();
    size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        uint32_t c = s[i];
        size_t extra = c < 0x80          ? 0
                       : (c >> 5) == 6   ? 1
                       : (c >> 4) == 14  ? 2
                       : (c >> 3) == 30  ? 3
                                         : 9;
        if (extra == 9 || extra >= n - i) {
            out.push_back(extra == 0 ? c : 0xFFFD);
            ++i;
            continue;
        }
        c &= 0x7F >> extra;
        size_t k = 1;
        for (; k <= extra && (s[i + k] & 0xC0) == 0x80; ++k) {
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        if (k <= extra) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += 1 + extra;
    }
    return out;
}

FontProblem LoadFont(const uint8_t* data, size_t size, int index, Font* font)
{
    *font = Font();
    if (size < 12 || size > 0x7FFFFFFF) {
        return FONT_NOT_A_FONT;
    }
    uint32_t face;
    if (memcmp(data, "ttcf", 4) == 0) {
        uint32_t count = Be32(data + 8);
        // The face offsets must all be in the file: counted in 64 bits, where a 32-bit size_t
        // would wrap around for a count of a billion.
        if (index < 0 || (uint32_t)index >= count || 12 + (uint64_t)count * 4 > (uint64_t)size) {
            return FONT_NO_FACE;
        }
        face = Be32(data + 12 + index * 4);
    } else {
        if (index != 0) {
            return FONT_NO_FACE;
        }
        face = 0;
    }
    if (face > size || size - face < 12) {
        return FONT_DAMAGED;
    }
    uint32_t version = Be32(data + face);
    if (version != 0x00010000 && memcmp(data + face, "OTTO", 4) != 0 &&
        memcmp(data + face, "true", 4) != 0) {
        return FONT_NOT_A_FONT;
    }
    uint32_t tables = Be16(data + face + 4);
    if ((size_t)face + 12 + (size_t)tables * 16 > size) {
        return FONT_DAMAGED;
    }
    for (uint32_t i = 0; i < tables; ++i) {
        const uint8_t* r = data + face + 12 + i * 16;
        uint32_t offset = Be32(r + 8), length = Be32(r + 12);
        if (offset > size || length > size - offset) {
            return FONT_DAMAGED;
        }
    }
    font->data = data;
    font->size = size;
    // stb_truetype takes the first table of a name, and one at offset 0 for a missing one.
    Table head = FindTable(data, size, face, "head");
    Table hhea = FindTable(data, size, face, "hhea");
    Table hmtx = FindTable(data, size, face, "hmtx");
    Table maxp = FindTable(data, size, face, "maxp");
    Table cmap = FindTable(data, size, face, "cmap");
    for (const Table* t : {&head, &hhea, &hmtx, &maxp, &cmap}) {
        if (!t->present || t->offset == 0) {
            return FONT_DAMAGED;
        }
    }
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6 || cmap.length < 4) {
        return FONT_DAMAGED;
    }
    // stb_truetype reads every encoding record of the character map when it opens the face.
    if (4 + (size_t)Be16(data + cmap.offset + 2) * 8 > cmap.length) {
        return FONT_DAMAGED;
    }
    uint32_t longMetrics = Be16(data + hhea.offset + 34);
    uint32_t glyphs = Be16(data + maxp.offset + 4);
    if (longMetrics == 0 || longMetrics > glyphs ||
        (size_t)longMetrics * 4 + (size_t)(glyphs - longMetrics) * 2 > hmtx.length) {
        return FONT_DAMAGED;
    }
    font->unitsPerEm = (int)Be16(data + head.offset + 18);
    if (font->unitsPerEm < 16 || font->unitsPerEm > 16384) {
        return FONT_DAMAGED;
    }
    // TrueType outlines when there is a glyf table, as stb_truetype decides, else CFF.
    Table glyf = FindTable(data, size, face, "glyf");
    bool trueType = glyf.present && glyf.offset != 0;
    Table cff = FindTable(data, size, face, "CFF ");
    if (trueType) {
        Table loca = FindTable(data, size, face, "loca");
        uint32_t format = Be16(data + head.offset + 50);
        if (!loca.present || loca.offset == 0 || format > 1) {
            return FONT_DAMAGED;
        }
        // Every glyph's outline must lie inside the glyf table.
        font->longLoca = format == 1;
        size_t entry = font->longLoca ? 4 : 2;
        if ((size_t)(glyphs + 1) * entry > loca.length) {
            return FONT_DAMAGED;
        }
        for (uint32_t g = 0; g <= glyphs; ++g) {
            const uint8_t* p = data + loca.offset + g * entry;
            uint32_t at = font->longLoca ? Be32(p) : Be16(p) * 2;
            if (at > glyf.length) {
                return FONT_DAMAGED;
            }
        }
        font->glyfOffset = glyf.offset;
        font->glyfLength = glyf.length;
        font->locaOffset = loca.offset;
    } else if (!cff.present || cff.offset == 0 ||
               !CffSetUpSafe(data + cff.offset, cff.length, glyphs)) {
        return FONT_DAMAGED;
    }
    if (!stbtt_InitFont(&font->info, data, (int)face) ||
        (font->info.cff.size != 0) == trueType || font->info.numGlyphs != (int)glyphs) {
        return FONT_DAMAGED;
    }
    if (!trueType) {
        // stb_truetype reads the CFF table as if it were 512 MiB long: hold every part of it
        // to the table's real end (CffSetUpSafe found them all inside; FDSelect and the table
        // itself are the parts that run on).
        const uint8_t* end = data + cff.offset + cff.length;
        stbtt__buf* parts[] = {&font->info.cff,     &font->info.charstrings, &font->info.gsubrs,
                               &font->info.subrs,   &font->info.fontdicts,   &font->info.fdselect};
        for (stbtt__buf* b : parts) {
            if (b->data == nullptr) {
                continue;
            }
            if (b->data >= end) {
                b->size = 0;
            } else if (b->size > end - b->data) {
                b->size = (int)(end - b->data);
            }
        }
    }
    font->ascender = (int16_t)Be16(data + hhea.offset + 4);
    font->descender = (int16_t)Be16(data + hhea.offset + 6);
    CharMap map = ChooseCharMap(ViewOf(*font, cmap));
    if (map.format == 0) {
        return FONT_DAMAGED;
    }
    font->cmapOffset = cmap.offset;
    font->cmapLength = cmap.length;
    font->cmapAt = map.at;
    font->cmapFormat = map.format;
    Table gpos = FindTable(data, size, face, "GPOS");
    if (gpos.present) {
        font->gposOffset = gpos.offset;
        font->gposLength = gpos.length;
        if (!KernSubtables(ViewOf(*font, gpos), &font->kernSubtables)) {
            return FONT_DAMAGED;
        }
    }
    return FONT_FINE;
}

bool FontHasGlyph(const Font& font, uint32_t codepoint)
{
    return GlyphOf(font, codepoint) != 0;
}

FontProblem CheckFontText(const Font& font, const std::string& utf8)
{
    for (uint32_t c : Utf8CodePoints(utf8)) {
        if (!GlyphSafe(font, GlyphOf(font, c))) {
            return FONT_DAMAGED;
        }
    }
    return FONT_FINE;
}

int TextAdvance64(const Font& font, int size, const std::string& utf8)
{
    if (size < 1 || size > FONT_MAX_SIZE) {
        return 0;
    }
    Metrics m = MetricsOf(font, size);
    return LayOut(font, m, utf8).advance;
}

TextBox TextInkBox(const Font& font, int size, const std::string& utf8, TextAnchor anchor, int x,
                   int y)
{
    if (size < 1 || size > FONT_MAX_SIZE) {
        return TextBox{x, y, x, y};
    }
    Metrics m = MetricsOf(font, size);
    Layout l = LayOut(font, m, utf8);
    Extent e = ExtentOf(font, m, l, anchor);
    return TextBox{x + e.offsetX, y + e.offsetY, x + e.offsetX + e.width, y + e.offsetY + e.height};
}

void DrawText(Picture* picture, const Font& font, int size, const std::string& utf8, double x,
              double y, TextAnchor anchor, Colour colour)
{
    if (size < 1 || size > FONT_MAX_SIZE) {
        return;
    }
    Metrics m = MetricsOf(font, size);
    Layout l = LayOut(font, m, utf8);
    if (l.glyphs.empty()) {
        return;
    }
    Extent e = ExtentOf(font, m, l, anchor);
    int ix = (int)x, iy = (int)y;  // Python's int(): towards zero
    float startX = (float)(x - ix), startY = (float)(y - iy);
    // The mask's place on the picture; only the part on the picture is kept (its pixels are
    // blended one by one), however far the text runs off it.
    int maskLeft = ix + e.offsetX, maskTop = iy + e.offsetY;
    int maskRight = maskLeft + (int)CeilToInt(e.width + startX);
    int maskBottom = maskTop + (int)CeilToInt(e.height + startY);
    int left = maskLeft > 0 ? maskLeft : 0, top = maskTop > 0 ? maskTop : 0;
    int right = maskRight < picture->width ? maskRight : picture->width;
    int bottom = maskBottom < picture->height ? maskBottom : picture->height;
    if (left >= right || top >= bottom) {
        return;
    }
    GreyPicture mask = NewGreyPicture(right - left, bottom - top, 0);
    int xMin = 0, yMax = 0;
    std::vector<GlyphBox> boxes;
    for (size_t i = 0; i < l.glyphs.size(); ++i) {
        GlyphBox b = BoxOf(font, m, l.glyphs[i], l.safe[i]);
        boxes.push_back(b);
        if (b.top > yMax) {
            yMax = b.top;
        }
        if (b.left + Pixel(l.pen[i]) < xMin) {
            xMin = b.left + Pixel(l.pen[i]);
        }
    }
    int penX = (int)(((float)-xMin + startX) * 64);
    int penY = (int)(((float)-yMax - startY) * 64);
    // Each glyph is drawn at whole pixels, so a glyph's bitmap is the same wherever it stands:
    // made once, and only for a glyph whose box lands on the picture (a long line runs far off
    // it, and a hostile outline can take long to rasterise).
    struct Drawn {
        bool measured = false, rasterised = false;
        GlyphBox box = {0, 0, 0, 0};
        std::vector<uint8_t> bitmap;
    };
    std::map<uint32_t, Drawn> drawn;
    for (size_t i = 0; i < l.glyphs.size(); ++i) {
        if (!l.safe[i]) {
            continue;
        }
        Drawn& g = drawn[l.glyphs[i]];
        stbtt_vertex* vertices = nullptr;
        int count = 0;
        if (!g.measured) {
            // What stbtt_MakeGlyphBitmap does, in a box that holds the whole outline.
            count = stbtt_GetGlyphShape(&font.info, (int)l.glyphs[i], &vertices);
            g.box = count > 0 ? InkBoxOf(boxes[i], vertices, count, m.stbScale) : GlyphBox{0, 0, 0, 0};
            g.measured = true;
        }
        const GlyphBox& b = g.box;
        int w = b.right - b.left, h = b.top - b.bottom;
        // Where the glyph's rows and columns land, in the picture.
        int x0 = maskLeft + Pixel(penX + l.pen[i]) + b.left;
        int y0 = maskTop - (Pixel(penY) + b.top);
        bool lands = w > 0 && h > 0 && x0 < right && x0 + w > left && y0 < bottom && y0 + h > top;
        if (lands && !g.rasterised) {
            if (vertices == nullptr) {
                count = stbtt_GetGlyphShape(&font.info, (int)l.glyphs[i], &vertices);
            }
            g.bitmap.assign((size_t)w * h, 0);
            stbtt__bitmap target = {w, h, w, g.bitmap.data()};
            stbtt_Rasterize(&target, 0.35f, vertices, count, m.stbScale, m.stbScale, 0.0f, 0.0f,
                            b.left, -b.top, 1, nullptr);
            g.rasterised = true;
        }
        stbtt_FreeShape(&font.info, vertices);
        if (!lands) {
            continue;
        }
        int yy = y0;
        for (int r = 0; r < h; ++r, ++yy) {
            if (yy < top || yy >= bottom) {
                continue;
            }
            for (int k = 0; k < w; ++k) {
                int tx = x0 + k;
                if (tx < left || tx >= right) {
                    continue;
                }
                uint8_t v = g.bitmap[(size_t)r * w + k];
                uint8_t& t = mask.values[(size_t)(yy - top) * mask.width + (tx - left)];
                if (t < v) {
                    t = v;
                }
            }
        }
    }
    FillWithMaskAt(picture, mask, colour, 255, left, top);
}
