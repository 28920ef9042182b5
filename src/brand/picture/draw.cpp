// Drawing from parts, step for step as the reference tool draws: the same Pillow operations
// (ported in picture_ops, resample and shapes) in the same order, so that a picture without
// text comes out byte for byte the same. Supersampled shapes are drawn at four times the size
// and reduced with the box filter.
#include "brand/picture/draw.h"

#include "brand/picture/picture_math.h"
#include "brand/picture/picture_ops.h"
#include "brand/picture/picture_resample.h"
#include "brand/picture/shapes.h"

namespace {

// Shapes are drawn at this many times the size and then box-filtered down. Each output mask value
// is then the mean of 16 sub-pixels, which softens the edges.
const int SUPERSAMPLE = 4;
const Colour WHITE = {255, 255, 255};

GreyPicture RoundedMask(int w, int h, int radius, int inset)
{
    GreyPicture m = NewGreyPicture(w * SUPERSAMPLE, h * SUPERSAMPLE, 0);
    // Right and bottom are inclusive here, hence the -1. For w = 100 and inset 1, the shape spans
    // x 4 to 395 at four times the size, which becomes pixels 1 to 98.
    FillRoundedRectangle(&m, inset * SUPERSAMPLE, inset * SUPERSAMPLE,
                         (w - inset) * SUPERSAMPLE - 1, (h - inset) * SUPERSAMPLE - 1,
                         radius * SUPERSAMPLE, 255);
    return ResizeGrey(m, w, h, RESAMPLE_BOX);
}

uint8_t Mix(uint8_t a, uint8_t b, double t)
{
    // Linear interpolation from a to b, rounded with PythonRound. The ints are promoted, so b < a
    // works: Mix(200, 0, 0.3) is 140.
    return (uint8_t)PythonRound(a + (b - a) * t);
}

Picture VerticalGradient(int w, int h, Colour top, Colour bottom)
{
    Picture g = NewPicture(w, h, Colour{}, 255);
    for (int y = 0; y < h; ++y) {
        // t runs from 0 on the top row to 1 on the bottom row. For h = 5, row 2 gets t = 0.5. The
        // divisor is kept at least 1, so a one-row gradient is just the top colour.
        double t = (double)y / (h - 1 > 1 ? h - 1 : 1);
        Colour c = {Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t), Mix(top.b, bottom.b, t)};
        DrawRow(&g, 0, w - 1, y, c, 255);
    }
    return g;
}

// Both lines are reset first, so an empty text leaves drawn false and an empty box. Each line
// drawn is centred on the screen at its baseline. Its ink box is measured with the same font,
// size, anchor and point, so the checks see exactly the ink that was drawn.
void DrawLines(Picture* img, const std::string* texts, const int* baselines, const Font** fonts,
               int size, Colour colour, DrawnLine lines[2])
{
    for (int i = 0; i < 2; ++i) {
        lines[i] = DrawnLine();
        if (texts[i].empty()) {
            continue;
        }
        DrawText(img, *fonts[i], size, texts[i], SCREEN_WIDTH / 2, baselines[i], ANCHOR_MS,
                 colour);
        lines[i].drawn = true;
        lines[i].box = TextInkBox(*fonts[i], size, texts[i], ANCHOR_MS, SCREEN_WIDTH / 2,
                                  baselines[i]);
    }
}

}  // namespace

Picture FitWithin(const Picture& picture, int boxWidth, int boxHeight)
{
    int w = picture.width, h = picture.height;
    // A picture that already fits is returned as it is, so nothing is ever enlarged.
    if (w <= boxWidth && h <= boxHeight) {
        return picture;
    }
    double kx = (double)boxWidth / w, ky = (double)boxHeight / h;
    // The smaller ratio fits both sides. A 400 x 100 picture in the 200 x 24 box gives kx 0.5 and
    // ky 0.24, so k is 0.24 and the result is 96 x 24. Very thin pictures are kept at least one
    // pixel wide.
    double k = ky < kx ? ky : kx;
    int64_t nw = PythonRound(w * k), nh = PythonRound(h * k);
    return ResizePicture(picture, nw < 1 ? 1 : (int)nw, nh < 1 ? 1 : (int)nh, RESAMPLE_LANCZOS);
}

Picture ScaleTo(const Picture& picture, int width, int height, FitHow how, Colour background)
{
    if (how == FIT_SCALE) {
        // Stretches to the exact size and ignores the shape. The letterbox path below may enlarge,
        // unlike FitWithin.
        return ResizePicture(picture, width, height, RESAMPLE_LANCZOS);
    }
    int w = picture.width, h = picture.height;
    double kx = (double)width / w, ky = (double)height / h;
    double k = ky < kx ? ky : kx;
    int64_t iw = PythonRound(w * k), ih = PythonRound(h * k);
    int innerW = iw < 1 ? 1 : (int)iw, innerH = ih < 1 ? 1 : (int)ih;
    Picture scaled = ResizePicture(picture, innerW, innerH, RESAMPLE_LANCZOS);
    Picture out = NewPicture(width, height, background, 255);
    // The space left over is split with FloorDiv, so an odd pixel falls on the right or bottom
    // side.
    AlphaCompositeAt(&out, scaled, (int)FloorDiv(width - innerW, 2),
                     (int)FloorDiv(height - innerH, 2));
    return out;
}

Picture DrawFrame(const Picture& background, const Picture& smallLogo, const Picture& mascot)
{
    Picture img = background;
    Picture logo = FitWithin(smallLogo, SMALL_LOGO_BOX_WIDTH, SMALL_LOGO_BOX_HEIGHT);
    AlphaCompositeAt(&img, logo, SMALL_LOGO_LEFT, SMALL_LOGO_TOP);
    Picture m = FitWithin(mascot, MASCOT_BOX_WIDTH, MASCOT_BOX_HEIGHT);
    // The mascot is centred across the whole screen width. The small logo keeps a fixed top-left
    // corner.
    AlphaCompositeAt(&img, m, (int)FloorDiv(SCREEN_WIDTH - m.width, 2), MASCOT_TOP);
    return img;
}

Picture DrawTextScreen(const Picture& base, const std::string& line1, const std::string& line2,
                       const Font& font, int size, Colour colour, DrawnLine lines[2])
{
    Picture img = base;
    const std::string texts[2] = {line1, line2};
    const int baselines[2] = {TEXT_BASELINE_1, TEXT_BASELINE_2};
    const Font* fonts[2] = {&font, &font};
    DrawLines(&img, texts, baselines, fonts, size, colour, lines);
    return img;
}

TextBox BandOverflow(const TextBox& box)
{
    // Only the part outside the band counts. A box with left 18 reports 4 on the left and 0
    // wherever it is inside.
    auto Over = [](int v) { return v > 0 ? v : 0; };
    return TextBox{Over(TEXT_BAND_LEFT - box.left), Over(TEXT_BAND_TOP - box.top),
                   Over(box.right - TEXT_BAND_RIGHT), Over(box.bottom - TEXT_BAND_BOTTOM)};
}

Picture DrawLogoScreen(const Picture& logo, const std::string& slogan, const std::string& maker,
                       const Font& regular, const Font& bold, Colour accent, Colour background,
                       DrawnLine lines[2])
{
    // An opaque ground of the screen's size in the background colour.
    return DrawLogoScreenOn(NewPicture(SCREEN_WIDTH, SCREEN_HEIGHT, background, 255), logo, slogan,
                            maker, regular, bold, accent, lines);
}

Picture DrawLogoScreenOn(const Picture& ground, const Picture& logo, const std::string& slogan,
                         const std::string& maker, const Font& regular, const Font& bold,
                         Colour accent, DrawnLine lines[2])
{
    Picture img = ground;
    Picture big = FitWithin(logo, LOGO_BOX_WIDTH, LOGO_BOX_HEIGHT);
    // Centred on the point with floored halves. A logo 301 wide starts 150 left of LOGO_CENTRE_X.
    AlphaCompositeAt(&img, big, LOGO_CENTRE_X - (int)FloorDiv(big.width, 2),
                     LOGO_CENTRE_Y - (int)FloorDiv(big.height, 2));
    const std::string texts[2] = {slogan, maker};
    const int baselines[2] = {SLOGAN_BASELINE, MAKER_BASELINE};
    // The slogan is in the regular face and the maker's name in bold, both at LOGO_TEXT_SIZE in
    // the accent colour.
    const Font* fonts[2] = {&regular, &bold};
    DrawLines(&img, texts, baselines, fonts, LOGO_TEXT_SIZE, accent, lines);
    return img;
}

DrawnButton DrawButton(int w, int h, const std::string& label, const Font& font,
                       const ButtonColours& colours)
{
    DrawnButton out;
    // Clear corners take the edge's colour at no opacity, so that the edge's soft rim, blended
    // with them by its mask, keeps the edge's colour and only fades.
    Picture img = colours.clearCorners ? NewPicture(w, h, colours.edge, 0)
                                       : NewPicture(w, h, colours.corner, 255);
    int shorter = w < h ? w : h;
    // Half the shorter side less one, kept from 2 to BUTTON_RADIUS. A height of 24 gives 11, cut
    // to 8; a height of 5 gives 1, raised to 2.
    int radius = (int)FloorDiv(shorter, 2) - 1;
    radius = radius < 2 ? 2 : radius;
    radius = radius > BUTTON_RADIUS ? BUTTON_RADIUS : radius;
    Picture body = VerticalGradient(w, h, colours.top, colours.bottom);
    Picture edge = NewPicture(w, h, colours.edge, 255);
    // The edge fills the whole rounded shape. The body then covers it inset by one pixel with a
    // radius one smaller, so only a one-pixel rim of edge colour shows.
    PasteWithMaskAt(&img, edge, RoundedMask(w, h, radius, 0), 0, 0);
    PasteWithMaskAt(&img, body, RoundedMask(w, h, radius - 1, 1), 0, 0);
    Picture gloss = NewPicture(w, h, WHITE, 0);
    // The gloss fades linearly from alpha 70 toward 0 at mid-height, starting on row 2. For h =
    // 24, row 2 gets PythonRound(58.3) = 58 and the last row is 11.
    for (int y = 2; y < (int)FloorDiv(h, 2); ++y) {
        double a = 70 * (1 - y / (h / 2.0));
        DrawRow(&gloss, 0, w - 1, y, WHITE, (uint8_t)PythonRound(a));
    }
    GreyPicture glossMask = RoundedMask(w, h, radius - 2 > 0 ? radius - 2 : 0, 2);
    // The gloss's own alpha, blended against zero through the rounded shape inset by two pixels,
    // keeps the gloss inside the body's rounding.
    PutAlpha(&gloss, CompositeGrey(AlphaOf(gloss), NewGreyPicture(w, h, 0), glossMask));
    AlphaCompositeAt(&img, gloss, 0, 0);
    // The label shrinks one pixel at a time until its advance in 1/64 pixels fits within room *
    // 64, for example 4096 for a width of 80. At LABEL_MIN_SIZE it stops even if the label still
    // overflows. The size, advance and room are returned so the checks can tell.
    out.room = w - LABEL_MARGIN;
    int size = LABEL_SIZE;
    int advance = TextAdvance64(font, size, label);
    while (advance > out.room * 64 && size > LABEL_MIN_SIZE) {
        --size;
        advance = TextAdvance64(font, size, label);
    }
    // Centred on the button, one pixel below its middle.
    DrawText(&img, font, size, label, w / 2.0, h / 2.0 + 1, ANCHOR_MM, colours.label);
    out.picture = img;
    out.labelSize = size;
    out.labelAdvance64 = advance;
    return out;
}

Picture DrawDotStrip(int litCount, const Picture& lit, const Picture& unlit, Colour background,
                     uint8_t groundAlpha)
{
    Picture img = NewPicture(DOTS_WIDTH, DOTS_HEIGHT, background, groundAlpha);
    Picture on = FitWithin(lit, DOT_DIAMETER, DOT_DIAMETER);
    Picture off = FitWithin(unlit, DOT_DIAMETER, DOT_DIAMETER);
    for (int i = 0; i < DOT_COUNT; ++i) {
        const Picture& dot = i < litCount ? on : off;
        // Each dot is centred in its DOT_DIAMETER cell, the cells DOT_PITCH apart from DOT_LEFT. A
        // litCount of 0 or less lights none, and 15 or more lights all.
        int x = DOT_LEFT + i * DOT_PITCH + (int)FloorDiv(DOT_DIAMETER - dot.width, 2);
        int y = DOT_TOP + (int)FloorDiv(DOT_DIAMETER - dot.height, 2);
        AlphaCompositeAt(&img, dot, x, y);
    }
    return img;
}

ButtonColours AccentButtonColours(Colour accent)
{
    auto mix = [](Colour a, Colour b, double t) {
        return Colour{Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)};
    };
    const Colour black = {0, 0, 0};
    ButtonColours c;
    // Accent (200, 0, 0) gives edge (140, 0, 0), 30% of the way to black, and top (248, 224, 224),
    // 88% of the way to white.
    c.edge = mix(accent, black, 0.3);
    c.top = mix(accent, WHITE, 0.88);
    c.bottom = mix(accent, WHITE, 0.5);
    c.corner = WHITE;
    // The gradient runs from a pale tint to one no darker than mid grey, for any accent: the
    // sample's black label reads on all of it.
    c.label = black;
    return c;
}

Picture DrawAccentDot(Colour colour)
{
    // The three masks are drawn at four times the size: the ball, a gloss ellipse at 150 in its
    // upper left, and a rim.
    const int d = DOT_DIAMETER * SUPERSAMPLE;
    GreyPicture ball = NewGreyPicture(d, d, 0);
    FillEllipse(&ball, 0, 0, d - 1, d - 1, 255);
    GreyPicture gloss = NewGreyPicture(d, d, 0);
    // For d = 60 the gloss spans (12, 7) to (36, 25).
    FillEllipse(&gloss, d / 5, d / 8, d / 5 + d * 2 / 5, d / 8 + d * 3 / 10, 150);
    GreyPicture rim = NewGreyPicture(d, d, 0);
    FillEllipse(&rim, 0, 0, d - 1, d - 1, 255);
    // The inner disc, inset by SUPERSAMPLE, is cleared again. That leaves a ring that comes out
    // about one pixel wide once reduced.
    FillEllipse(&rim, SUPERSAMPLE, SUPERSAMPLE, d - 1 - SUPERSAMPLE, d - 1 - SUPERSAMPLE, 0);
    Picture dot = NewPicture(DOT_DIAMETER, DOT_DIAMETER, colour, 0);
    Picture body = NewPicture(DOT_DIAMETER, DOT_DIAMETER, colour, 255);
    // The body's colour appears only through the ball's mask, on a ground of the same colour at
    // zero opacity, so the soft edge keeps the colour.
    PasteWithMaskAt(&dot, body, ResizeGrey(ball, DOT_DIAMETER, DOT_DIAMETER, RESAMPLE_BOX), 0, 0);
    const Colour darker = {Mix(colour.r, 0, 0.3), Mix(colour.g, 0, 0.3), Mix(colour.b, 0, 0.3)};
    Picture edge = NewPicture(DOT_DIAMETER, DOT_DIAMETER, darker, 255);
    GreyPicture rimMask = ResizeGrey(rim, DOT_DIAMETER, DOT_DIAMETER, RESAMPLE_BOX);
    GreyPicture dotAlpha = AlphaOf(dot);
    PasteWithMaskAt(&dot, edge, rimMask, 0, 0);
    PutAlpha(&dot, dotAlpha);  // the rim darkens the ball without widening it
    Picture shine = NewPicture(DOT_DIAMETER, DOT_DIAMETER, WHITE, 0);
    PutAlpha(&shine, ResizeGrey(gloss, DOT_DIAMETER, DOT_DIAMETER, RESAMPLE_BOX));
    AlphaCompositeAt(&dot, shine, 0, 0);
    return dot;
}

Picture ComposeOver(const Picture& ground, const Picture& piece, int x, int y)
{
    // The result covers only the piece's rectangle of the ground, not the whole ground.
    Picture out = Crop(ground, x, y, piece.width, piece.height);
    AlphaCompositeAt(&out, piece, 0, 0);
    // Beyond the ground (never, for a piece the checks let through) nothing shows through.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}
