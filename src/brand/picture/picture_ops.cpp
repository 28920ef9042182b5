// Pillow 9.4's integer arithmetic for premultiplying (Convert.c), compositing
// (AlphaComposite.c) and pasting with a mask (Paste.c), so that results match it bit for bit.
#include "brand/picture/picture_ops.h"

#include <string.h>

namespace {

// Approximates a / 255 with two shifts. Callers add 128 first, so the quotient is rounded. For 128
// * 255 + 128 = 32768: (32768 >> 8) + 32768 = 32896, and 32896 >> 8 = 128.
inline unsigned ShiftForDiv255(unsigned a)
{
    return ((a >> 8) + a) >> 8;
}

// a * b / 255, rounded to the nearest; b = 255 returns a unchanged.
inline uint8_t MulDiv255(unsigned a, unsigned b)
{
    return (uint8_t)ShiftForDiv255(a * b + 128);
}

// Weights in1 by 255 - mask and in2 by mask, then divides by 255 with rounding: mask 0 gives in1
// and mask 255 gives in2.
inline uint8_t Blend(unsigned mask, unsigned in1, unsigned in2)
{
    return (uint8_t)ShiftForDiv255(in1 * (255 - mask) + in2 * mask + 128);
}

// Straight-alpha "over" in fixed point. outa255 is the result alpha times 255, and coef1 and coef2
// are the source's and destination's shares of each colour, scaled by 255 * 2^7. Example:
// destination alpha 255 under source alpha 128 gives outa255 = 65025 (alpha 255), coef1 = 16384
// and coef2 = 16256.
void CompositePixel(uint8_t* dst, const uint8_t* src)
{
    const unsigned PRECISION = 7;
    // Besides leaving the pixel untouched, this keeps outa255 out of the division below, since it
    // is zero when both alphas are zero.
    if (src[3] == 0) {
        return;
    }
    unsigned blend = dst[3] * (255u - src[3]);
    unsigned outa255 = src[3] * 255u + blend;
    unsigned coef1 = src[3] * 255u * 255u * (1u << PRECISION) / outa255;
    unsigned coef2 = 255u * (1u << PRECISION) - coef1;
    for (int c = 0; c < 3; ++c) {
        unsigned t = src[c] * coef1 + dst[c] * coef2;
        dst[c] = (uint8_t)(ShiftForDiv255(t + (0x80u << PRECISION)) >> PRECISION);
    }
    dst[3] = (uint8_t)ShiftForDiv255(outa255 + 0x80);
}

// The part of a w x h piece at (x, y) that lies on a W x H picture.
struct Overlap {
    int x0, y0, x1, y1;  // in picture coordinates, x1 and y1 excluded
};

// Returns false when the rectangles do not overlap, and the caller then draws nothing. For W = 10,
// w = 4, x = 8 the overlap is columns 8 and 9 only.
bool Clip(int W, int H, int w, int h, int x, int y, Overlap* o)
{
    o->x0 = x < 0 ? 0 : x;
    o->y0 = y < 0 ? 0 : y;
    o->x1 = x + w > W ? W : x + w;
    o->y1 = y + h > H ? H : y + h;
    return o->x0 < o->x1 && o->y0 < o->y1;
}

}  // namespace

Picture Premultiply(const Picture& picture)
{
    Picture out = picture;
    uint8_t* p = out.rgba.data();
    for (size_t i = 0, n = out.rgba.size(); i < n; i += 4) {
        unsigned a = p[i + 3];
        p[i] = MulDiv255(p[i], a);
        p[i + 1] = MulDiv255(p[i + 1], a);
        p[i + 2] = MulDiv255(p[i + 2], a);
    }
    return out;
}

void Unpremultiply(Picture* picture)
{
    uint8_t* p = picture->rgba.data();
    for (size_t i = 0, n = picture->rgba.size(); i < n; i += 4) {
        unsigned a = p[i + 3];
        // Alpha 0 would divide by zero, and alpha 255 would divide by one.
        if (a == 255 || a == 0) {
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            unsigned v = 255u * p[i + c] / a;
            // After resampling a colour can exceed its alpha, so the quotient is capped: 255 * 200
            // / 128 = 398 becomes 255, while 255 * 100 / 128 = 199 stays.
            p[i + c] = (uint8_t)(v > 255 ? 255 : v);
        }
    }
}

void AlphaCompositeAt(Picture* base, const Picture& over, int x, int y)
{
    Overlap o;
    if (!Clip(base->width, base->height, over.width, over.height, x, y, &o)) {
        return;
    }
    for (int yy = o.y0; yy < o.y1; ++yy) {
        uint8_t* d = &base->rgba[((size_t)yy * base->width + o.x0) * 4];
        // s is the over pixel that matches base pixel (o.x0, yy), so d and s advance in step.
        const uint8_t* s = &over.rgba[((size_t)(yy - y) * over.width + (o.x0 - x)) * 4];
        for (int xx = o.x0; xx < o.x1; ++xx, d += 4, s += 4) {
            CompositePixel(d, s);
        }
    }
}

void PasteAt(Picture* base, const Picture& piece, int x, int y)
{
    Overlap o;
    if (!Clip(base->width, base->height, piece.width, piece.height, x, y, &o)) {
        return;
    }
    for (int yy = o.y0; yy < o.y1; ++yy) {
        // Alpha is copied too, so a transparent piece pixel replaces what was below rather than
        // blending with it.
        memcpy(&base->rgba[((size_t)yy * base->width + o.x0) * 4],
               &piece.rgba[((size_t)(yy - y) * piece.width + (o.x0 - x)) * 4],
               (size_t)(o.x1 - o.x0) * 4);
    }
}

void PasteWithMaskAt(Picture* base, const Picture& piece, const GreyPicture& mask, int x, int y)
{
    Overlap o;
    if (!Clip(base->width, base->height, piece.width, piece.height, x, y, &o)) {
        return;
    }
    for (int yy = o.y0; yy < o.y1; ++yy) {
        uint8_t* d = &base->rgba[((size_t)yy * base->width + o.x0) * 4];
        size_t at = (size_t)(yy - y) * piece.width + (o.x0 - x);
        const uint8_t* s = &piece.rgba[at * 4];
        // The mask is read at the piece's index, so it must have the piece's size. Alpha is
        // blended like the colours.
        const uint8_t* m = &mask.values[at];
        for (int xx = o.x0; xx < o.x1; ++xx, d += 4, s += 4, ++m) {
            for (int c = 0; c < 4; ++c) {
                d[c] = Blend(*m, d[c], s[c]);
            }
        }
    }
}

GreyPicture CompositeGrey(const GreyPicture& a, const GreyPicture& b, const GreyPicture& mask)
{
    GreyPicture out = b;
    // The loop is sized by b and reads a and the mask at the same index, so all three must match
    // in size.
    for (size_t i = 0, n = out.values.size(); i < n; ++i) {
        out.values[i] = Blend(mask.values[i], out.values[i], a.values[i]);
    }
    return out;
}

GreyPicture AlphaOf(const Picture& picture)
{
    GreyPicture out;
    out.width = picture.width;
    out.height = picture.height;
    out.values.resize((size_t)picture.width * picture.height);
    for (size_t i = 0, n = out.values.size(); i < n; ++i) {
        out.values[i] = picture.rgba[i * 4 + 3];
    }
    return out;
}

void PutAlpha(Picture* picture, const GreyPicture& alpha)
{
    // The loop is sized by alpha, so the picture must hold at least that many pixels.
    for (size_t i = 0, n = alpha.values.size(); i < n; ++i) {
        picture->rgba[i * 4 + 3] = alpha.values[i];
    }
}

Picture Flatten(const Picture& picture, Colour background)
{
    Picture out = NewPicture(picture.width, picture.height, background, 255);
    // Over an opaque base outa255 is 65025 for every drawn pixel, so every alpha comes out 255.
    AlphaCompositeAt(&out, picture, 0, 0);
    return out;
}

Picture Crop(const Picture& picture, int x, int y, int width, int height)
{
    Picture out = NewPicture(width, height, Colour{}, 0);
    // Picture pixel (x, y) lands at the crop's (0, 0), and whatever falls outside the picture
    // stays transparent black.
    PasteAt(&out, picture, -x, -y);
    return out;
}

void FillWithMaskAt(Picture* picture, const GreyPicture& mask, Colour ink, uint8_t alpha, int x,
                    int y)
{
    Overlap o;
    if (!Clip(picture->width, picture->height, mask.width, mask.height, x, y, &o)) {
        return;
    }
    // The ink's fourth channel is the given alpha, so the mask blends alpha toward it as well.
    const uint8_t in[4] = {ink.r, ink.g, ink.b, alpha};
    for (int yy = o.y0; yy < o.y1; ++yy) {
        uint8_t* d = &picture->rgba[((size_t)yy * picture->width + o.x0) * 4];
        const uint8_t* m = &mask.values[(size_t)(yy - y) * mask.width + (o.x0 - x)];
        for (int xx = o.x0; xx < o.x1; ++xx, d += 4, ++m) {
            for (int c = 0; c < 4; ++c) {
                unsigned cm = *m;
                // Over a transparent pixel the colour is the ink's wherever anything is drawn.
                if (c != 3 && cm != 0) {
                    // In integers, (255 - d[3]) / 255 is 1 only when d[3] is 0, which makes cm
                    // 255; otherwise cm is kept. For example, d[3] = 10 gives 245 / 255 = 0.
                    cm = 255 - (255 - cm) * (1 - (255 - d[3]) / 255);
                }
                d[c] = Blend(cm, d[c], in[c]);
            }
        }
    }
}
