// What the brand tool's picture code computes, for fixed inputs made here: SHA-256 digests of
// scaled, composited and drawn pictures, of BMP and icon bytes and of text drawn with a font,
// one line each, the same on every build. Given "run SCRIPT", it instead carries out the
// commands of a script file (one a line) on picture files, for the tests that hold its results
// against Pillow's.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "brand/determinism/sha256.h"
#include "brand/icon/icon.h"
#include "brand/output/preview.h"
#include "brand/picture/bmp_write.h"
#include "brand/picture/draw.h"
#include "brand/picture/font.h"
#include "brand/picture/picture_decode.h"
#include "brand/picture/picture_ops.h"
#include "brand/picture/picture_resample.h"
#include "brand/picture/png_write.h"
#include "brand/picture/shapes.h"

namespace {

// Reads the whole file in 64 KiB chunks. If it cannot be opened, the program exits with status 2,
// so callers never handle a missing file.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::vector<uint8_t> data;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) {
        fprintf(stderr, "cannot read %s\n", path.c_str());
        exit(2);
    }
    uint8_t buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
        data.insert(data.end(), buffer, buffer + n);
    }
    fclose(f);
    return data;
}

// Exits with status 2 unless the file opens and every byte is written. An empty vector writes an
// empty file, since fwrite of zero bytes returns zero.
void WriteFile(const std::string& path, const std::vector<uint8_t>& data)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr || fwrite(data.data(), 1, data.size(), f) != data.size()) {
        fprintf(stderr, "cannot write %s\n", path.c_str());
        exit(2);
    }
    fclose(f);
}

// Accepts whatever DecodePicture accepts; any result other than PICTURE_FINE ends the program with
// status 2.
Picture Load(const std::string& path)
{
    std::vector<uint8_t> data = ReadFile(path);
    DecodedPicture d = DecodePicture(data.data(), data.size());
    if (d.problem != PICTURE_FINE) {
        fprintf(stderr, "cannot decode %s\n", path.c_str());
        exit(2);
    }
    return d.picture;
}

// Takes each pixel's red byte (offset i * 4 in RGBA) as its grey value; green, blue and alpha are
// ignored.
GreyPicture LoadGrey(const std::string& path)
{
    Picture p = Load(path);
    GreyPicture g = NewGreyPicture(p.width, p.height, 0);
    for (size_t i = 0; i < g.values.size(); ++i) {
        g.values[i] = p.rgba[i * 4];
    }
    return g;
}

// Copies each grey value into red, green and blue. Alpha stays at the 255 that NewPicture filled
// in.
Picture FromGrey(const GreyPicture& g)
{
    Picture p = NewPicture(g.width, g.height, Colour{}, 255);
    for (size_t i = 0; i < g.values.size(); ++i) {
        p.rgba[i * 4] = p.rgba[i * 4 + 1] = p.rgba[i * 4 + 2] = g.values[i];
    }
    return p;
}

void Save(const std::string& path, const Picture& p)
{
    WriteFile(path, PngBytes(p));
}

// Reads "RRGGBB" as one hex number and splits it into bytes from the top: "ff8000" gives {255,
// 128, 0}. Parsing stops at the first character that is not a hex digit.
Colour Hex(const std::string& s)
{
    unsigned v = (unsigned)strtoul(s.c_str(), nullptr, 16);
    return Colour{(uint8_t)(v >> 16), (uint8_t)(v >> 8), (uint8_t)v};
}

// Turns hex digit pairs into bytes, so "4142" gives "AB". "-" stands for the empty text, which
// otherwise could not be one word of a script line. A trailing odd digit is dropped.
std::string Unhex(const std::string& s)
{
    std::string out;
    if (s == "-") {
        return out;
    }
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        out.push_back((char)strtoul(s.substr(i, 2).c_str(), nullptr, 16));
    }
    return out;
}

// Keeps a font file's bytes in the same heap object as the Font loaded from them, for the rest of
// the run.
struct LoadedFont {
    std::vector<uint8_t> bytes;
    Font font;
};

// Cache keyed by "path#index", so two faces of one collection file are loaded separately, each
// only once.
std::map<std::string, LoadedFont*> fonts;

const Font& FontOf(const std::string& path, int index)
{
    std::string key = path + "#" + std::to_string(index);
    LoadedFont*& f = fonts[key];
    if (f == nullptr) {
        f = new LoadedFont;
        f->bytes = ReadFile(path);
        if (LoadFont(f->bytes.data(), f->bytes.size(), index, &f->font) != FONT_FINE) {
            fprintf(stderr, "cannot load font %s\n", path.c_str());
            exit(2);
        }
    }
    return f->font;
}

// "ms" and "mm" choose those anchors; any other word gives ANCHOR_LA.
TextAnchor AnchorOf(const std::string& s)
{
    return s == "ms" ? ANCHOR_MS : s == "mm" ? ANCHOR_MM : ANCHOR_LA;
}

// Prints on the current line without a newline; the caller ends the line.
void PrintBox(const char* name, const TextBox& b)
{
    printf(" %s %d %d %d %d", name, b.left, b.top, b.right, b.bottom);
}

// One command of a script; its words.
void Run(const std::vector<std::string>& a)
{
    // a[0] names the command, and each branch reads its words by position, as its usage comment or
    // its code shows.
    const std::string& op = a[0];
    if (op == "decode") {
        std::vector<uint8_t> data = ReadFile(a[1]);
        DecodedPicture d = DecodePicture(data.data(), data.size());
        // The decode's problem code, found size, CMYK flag and orientation are printed even when
        // decoding fails; the picture is saved only when it succeeded.
        printf("decode %d %d %d %d %d\n", (int)d.problem, d.foundWidth, d.foundHeight,
               d.cmyk ? 1 : 0, d.orientation);
        if (d.problem == PICTURE_FINE) {
            Picture p = d.picture;
            // Keep the alpha channel in the file even when opaque.
            Save(a[2], p);
        }
    } else if (op == "finished") {
        WriteFile(a[3], BmpBytes(Flatten(Load(a[1]), Hex(a[2]))));
    } else if (op == "resize") {
        // Any filter word other than "box" means Lanczos.
        ResampleFilter f = a[4] == "box" ? RESAMPLE_BOX : RESAMPLE_LANCZOS;
        Save(a[5], ResizePicture(Load(a[1]), atoi(a[2].c_str()), atoi(a[3].c_str()), f));
    } else if (op == "composite") {
        Picture base = Load(a[1]);
        AlphaCompositeAt(&base, Load(a[2]), atoi(a[3].c_str()), atoi(a[4].c_str()));
        Save(a[5], base);
    } else if (op == "paste") {
        Picture base = Load(a[1]);
        PasteWithMaskAt(&base, Load(a[2]), LoadGrey(a[3]), atoi(a[4].c_str()),
                        atoi(a[5].c_str()));
        Save(a[6], base);
    } else if (op == "flatten") {
        Save(a[3], Flatten(Load(a[1]), Hex(a[2])));
    } else if (op == "rounded") {
        // The mask is drawn at four times the size, with inset and radius scaled to match, then
        // box-reduced to w x h. Each output pixel is thus the mean of a 4 x 4 block, which softens
        // the edge. The right and bottom coordinates are the last pixels inside, hence the -1: w
        // 10 with inset 1 fills columns 4 to 35.
        int w = atoi(a[1].c_str()), h = atoi(a[2].c_str()), r = atoi(a[3].c_str());
        int inset = atoi(a[4].c_str());
        GreyPicture m = NewGreyPicture(w * 4, h * 4, 0);
        FillRoundedRectangle(&m, inset * 4, inset * 4, (w - inset) * 4 - 1, (h - inset) * 4 - 1,
                             r * 4, 255);
        Save(a[5], FromGrey(ResizeGrey(m, w, h, RESAMPLE_BOX)));
    } else if (op == "fit") {
        Save(a[4], FitWithin(Load(a[1]), atoi(a[2].c_str()), atoi(a[3].c_str())));
    } else if (op == "scale") {
        // "scale" selects FIT_SCALE; any other word letterboxes with the colour in a[5].
        FitHow how = a[4] == "scale" ? FIT_SCALE : FIT_LETTERBOX;
        Save(a[6], ScaleTo(Load(a[1]), atoi(a[2].c_str()), atoi(a[3].c_str()), how, Hex(a[5])));
    } else if (op == "frame") {
        Save(a[4], DrawFrame(Load(a[1]), Load(a[2]), Load(a[3])));
    } else if (op == "button") {
        // button W H FACE LABEL BORDER TEXT SHADOW FONT INDEX TEXTHEX OUT: five colours, then the
        // font, its index and the label as hex.
        ButtonColours c = {Hex(a[3]), Hex(a[4]), Hex(a[5]), Hex(a[6]), Hex(a[7])};
        DrawnButton b = DrawButton(atoi(a[1].c_str()), atoi(a[2].c_str()), Unhex(a[10]),
                                   FontOf(a[8], atoi(a[9].c_str())), c);
        printf("button %d %d %d\n", b.labelSize, b.labelAdvance64, b.room);
        Save(a[11], b.picture);
    } else if (op == "dots") {
        Save(a[5], DrawDotStrip(atoi(a[1].c_str()), Load(a[2]), Load(a[3]), Hex(a[4])));
    } else if (op == "metrics") {
        const Font& f = FontOf(a[1], atoi(a[2].c_str()));
        int size = atoi(a[3].c_str());
        std::string text = Unhex(a[4]);
        printf("metrics %d", TextAdvance64(f, size, text));
        PrintBox("la", TextInkBox(f, size, text, ANCHOR_LA, 0, 0));
        PrintBox("ms", TextInkBox(f, size, text, ANCHOR_MS, 0, 0));
        PrintBox("mm", TextInkBox(f, size, text, ANCHOR_MM, 0, 0));
        printf("\n");
    } else if (op == "text") {
        // text BASE FONT INDEX SIZE ANCHOR X Y RRGGBB TEXTHEX OUT
        Picture p = Load(a[1]);
        DrawText(&p, FontOf(a[2], atoi(a[3].c_str())), atoi(a[4].c_str()), Unhex(a[9]),
                 atof(a[6].c_str()), atof(a[7].c_str()), AnchorOf(a[5]), Hex(a[8]));
        Save(a[10], p);
    } else if (op == "icon") {
        // icon IN OUT [scale|letterbox]: the icon file of a picture, made square when asked.
        Picture p = Load(a[1]);
        // The fit word is optional; without it the picture goes into the icon as it is.
        if (a.size() > 3) {
            p = SquareIconPicture(p, a[3] == "scale" ? FIT_SCALE : FIT_LETTERBOX);
        }
        WriteFile(a[2], IconFromPicture(p));
    } else if (op == "layout") {
        std::vector<uint8_t> data = ReadFile(a[1]);
        IconLayout l = CheckIconLayout(data.data(), data.size());
        printf("layout %d %d %d %d %d %d %d %d %d\n", (int)l.problem, l.number, l.count, l.want,
               l.width, l.height, l.bits, l.size, l.wantBits);
    } else if (op == "iconsheet") {
        std::vector<uint8_t> data = ReadFile(a[1]);
        Save(a[2], IconSheet(data.data(), data.size()));
    } else if (op == "compose") {
        // compose SCREEN CANCEL START CUSTOM STRIP OUT, "-" for a part not painted
        Picture parts[4];
        // A null entry tells ComposeStage that part is not painted. The loaded pictures stay in
        // parts so the pointers remain valid for the call.
        const Picture* given[4] = {nullptr, nullptr, nullptr, nullptr};
        for (int i = 0; i < 4; ++i) {
            if (a[(size_t)i + 2] != "-") {
                parts[i] = Load(a[(size_t)i + 2]);
                given[i] = &parts[i];
            }
        }
        Save(a[6], ComposeStage(Load(a[1]), given[0], given[1], given[2], given[3]));
    } else if (op == "sheet") {
        // sheet FONT FRAME1 .. FRAME6 OUT
        std::vector<Picture> frames;
        for (int i = 0; i < PREVIEW_STAGE_COUNT; ++i) {
            frames.push_back(Load(a[(size_t)i + 2]));
        }
        Save(a[8], ContactSheet(frames, FontOf(a[1], 0)));
    } else {
        fprintf(stderr, "unknown command %s\n", op.c_str());
        exit(2);
    }
}

int RunScript(const char* path)
{
    std::vector<uint8_t> script = ReadFile(path);
    std::string line;
    // The loop runs one step past the last byte, so a final line without '\n' still runs. Words
    // are split on single spaces, with empty words from repeated spaces dropped, and blank lines
    // are skipped. A '\r' stays in a line's last word.
    for (size_t i = 0; i <= script.size(); ++i) {
        if (i == script.size() || script[i] == '\n') {
            std::vector<std::string> words;
            size_t at = 0;
            while (at < line.size()) {
                size_t end = line.find(' ', at);
                if (end == std::string::npos) {
                    end = line.size();
                }
                if (end > at) {
                    words.push_back(line.substr(at, end - at));
                }
                at = end + 1;
            }
            if (!words.empty()) {
                Run(words);
            }
            line.clear();
        } else {
            line.push_back((char)script[i]);
        }
    }
    // Flushes the printed results before returning.
    fflush(stdout);
    return 0;
}

// ---------------------------------------------------------------- fixed inputs

uint32_t seed = 12345;

// A linear congruential step from a fixed seed, returning bits 16 to 23. Every Noise call draws
// from this one sequence, so inserting or reordering calls in Fixed changes every later digest.
uint8_t Random8()
{
    seed = seed * 1103515245u + 12345u;
    return (uint8_t)(seed >> 16);
}

// Every byte is random. Without alpha, each fourth byte (the alpha channel) is forced to 255,
// making the picture opaque.
Picture Noise(int w, int h, bool alpha)
{
    Picture p = NewPicture(w, h, Colour{}, 255);
    for (size_t i = 0; i < p.rgba.size(); ++i) {
        p.rgba[i] = Random8();
        if (!alpha && i % 4 == 3) {
            p.rgba[i] = 255;
        }
    }
    return p;
}

void Digest(const char* name, const std::vector<uint8_t>& bytes)
{
    printf("%s %s\n", name, Sha256Hex(bytes.data(), bytes.size()).c_str());
}

// The label carries the size, as in "composite 120x90", so a size change shows even where the
// bytes would differ anyway.
void Digest(const char* name, const Picture& p)
{
    char label[128];
    snprintf(label, sizeof label, "%s %dx%d", name, p.width, p.height);
    Digest(label, p.rgba);
}

int Fixed(const char* fontPath)
{
    // The font-free digests come first and print even when no font is given. In that case the run
    // stops after "png".
    Picture big = Noise(97, 61, true);
    Digest("lanczos-down", ResizePicture(big, 31, 17, RESAMPLE_LANCZOS));
    Digest("lanczos-up", ResizePicture(big, 250, 149, RESAMPLE_LANCZOS));
    Digest("lanczos-wide", ResizePicture(Noise(800, 20, true), 48, 48, RESAMPLE_LANCZOS));
    Digest("box-down", ResizePicture(big, 24, 15, RESAMPLE_BOX));
    Picture base = Noise(120, 90, false);
    // The 97 x 61 picture at (40, 50) reaches past the 120 x 90 base on the right and bottom (137
    // > 120, 111 > 90).
    AlphaCompositeAt(&base, big, 40, 50);
    Digest("composite", base);
    Digest("flatten", Flatten(big, Colour{12, 200, 99}));
    Digest("fit", FitWithin(big, 40, 40));
    Digest("letterbox", ScaleTo(big, 300, 300, FIT_LETTERBOX, Colour{255, 255, 255}));
    // Fifteen mask sizes, from 1 x 1 to 161 x 33, each drawn at four times the size with an inset
    // of 4 and a radius of 28.
    for (int w : {1, 3, 9, 40, 161}) {
        for (int h : {1, 5, 33}) {
            GreyPicture m = NewGreyPicture(w * 4, h * 4, 0);
            FillRoundedRectangle(&m, 4, 4, w * 4 - 5, h * 4 - 5, 28, 255);
            char name[64];
            snprintf(name, sizeof name, "rounded-%d-%d", w, h);
            Digest(name, m.values);
        }
    }
    Digest("bmp", BmpBytes(Noise(33, 7, false)));
    Digest("dots", DrawDotStrip(6, Noise(40, 40, true), Noise(15, 9, true), Colour{1, 2, 3}));
    Digest("icon", IconFromPicture(Noise(90, 90, true)));
    Digest("png", PngBytes(big));
    if (fontPath == nullptr) {
        return 0;
    }
    const Font& f = FontOf(fontPath, 0);
    ButtonColours c = {{64, 136, 40}, {236, 251, 218}, {150, 214, 108}, {0, 0, 0},
                       {255, 255, 255}};
    Digest("button", DrawButton(161, 33, "カスタム・インストール", f, c).picture);
    Picture screen = NewPicture(SCREEN_WIDTH, SCREEN_HEIGHT, Colour{255, 255, 255}, 255);
    DrawnLine lines[2];
    // DrawTextScreen fills the two line records, whose boxes are printed next so placement changes
    // show apart from pixel changes.
    Digest("text", DrawTextScreen(screen, "15秒後にインストールを自動で開始します。",
                                  "Hello, VELMORA 1.1", f, TEXT_SIZE, Colour{0, 0, 0}, lines));
    printf("text-boxes %d %d %d %d / %d %d %d %d\n", lines[0].box.left, lines[0].box.top,
           lines[0].box.right, lines[0].box.bottom, lines[1].box.left, lines[1].box.top,
           lines[1].box.right, lines[1].box.bottom);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // "run SCRIPT" carries out a script. Otherwise the optional first argument is the font path;
    // without one, only the font-free digests are printed.
    if (argc >= 3 && strcmp(argv[1], "run") == 0) {
        return RunScript(argv[2]);
    }
    // The font is given by path: the Windows builds run under Wine, where the tests pass it.
    return Fixed(argc >= 2 ? argv[1] : nullptr);
}
