// What the checks of untrusted fonts decide, and what text drawing draws with the fonts they
// pass, for the font files given as arguments: per font, how many of its glyphs are safe to
// draw and SHA-256 digests of which, of their boxes, and of lines of Latin, accented and
// Japanese text drawn at three sizes; one line each, the same on every build (the charstring and composite checks
// follow stb_truetype's float arithmetic, and a glyph whose points leave its header box is
// drawn in a box widened to them).
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brand/determinism/sha256.h"
#include "brand/picture/font.h"
#include "brand/picture/glyph_check.h"
#include "unit/support/file_bytes.h"

namespace {

void Utf8(std::string* out, uint32_t c)
{
    if (c < 0x80) {
        *out += (char)c;
    } else if (c < 0x800) {
        *out += (char)(0xC0 | (c >> 6));
        *out += (char)(0x80 | (c & 0x3F));
    } else {
        *out += (char)(0xE0 | (c >> 12));
        *out += (char)(0x80 | ((c >> 6) & 0x3F));
        *out += (char)(0x80 | (c & 0x3F));
    }
}

// Lines of 32 characters from these ranges: Latin with its accented letters (composite glyphs
// in TrueType fonts), kana and the first kanji.
std::vector<std::string> Lines()
{
    const uint32_t ranges[][2] = {{0x21, 0x24F}, {0x3041, 0x30FF}, {0x4E00, 0x4EFF}};
    std::vector<std::string> lines(1);
    int n = 0;
    for (const auto& r : ranges) {
        for (uint32_t c = r[0]; c <= r[1]; ++c) {
            Utf8(&lines.back(), c);
            if (++n % 32 == 0) {
                lines.emplace_back();
            }
        }
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: fonts_dump FONT...\n");
        return 2;
    }
    const std::vector<std::string> lines = Lines();
    for (int a = 1; a < argc; ++a) {
        std::vector<uint8_t> bytes = ReadFileBytes(argv[a]);
        Font font;
        if (LoadFont(bytes.data(), bytes.size(), 0, &font) != FONT_FINE) {
            fprintf(stderr, "cannot load font %s\n", argv[a]);
            return 2;
        }
        const char* name = strrchr(argv[a], '/') ? strrchr(argv[a], '/') + 1 : argv[a];
        name = strrchr(name, '\\') ? strrchr(name, '\\') + 1 : name;
        std::string safe;
        std::vector<uint8_t> boxes;
        float scale = stbtt_ScaleForMappingEmToPixels(&font.info, 17.0f);
        int glyphs = font.info.numGlyphs < 8192 ? font.info.numGlyphs : 8192;
        for (int g = 0; g < glyphs; ++g) {
            bool ok = GlyphSafe(font, (uint32_t)g);
            safe += ok ? '1' : '0';
            int box[4] = {0, 0, 0, 0};
            if (ok) {
                stbtt_GetGlyphBitmapBox(&font.info, g, scale, scale, &box[0], &box[1], &box[2],
                                        &box[3]);
            }
            for (int v : box) {
                for (int k = 0; k < 4; ++k) {
                    boxes.push_back((uint8_t)((uint32_t)v >> (8 * k)));
                }
            }
        }
        printf("safe %s %d %d %s\n", name, glyphs, (int)std::count(safe.begin(), safe.end(), '1'),
               Sha256Hex((const uint8_t*)safe.data(), safe.size()).c_str());
        printf("boxes %s %s\n", name, Sha256Hex(boxes.data(), boxes.size()).c_str());
        for (int size : {9, 17, 42}) {
            std::vector<uint8_t> pixels;
            for (const std::string& line : lines) {
                Picture p = NewPicture(40 * size, 2 * size, Colour{20, 40, 60}, 255);
                DrawText(&p, font, size, line, 2.25, size * 1.5, ANCHOR_LA, Colour{250, 240, 10});
                pixels.insert(pixels.end(), p.rgba.begin(), p.rgba.end());
            }
            printf("text %s %d %s\n", name, size, Sha256Hex(pixels.data(), pixels.size()).c_str());
        }
    }
    return 0;
}
