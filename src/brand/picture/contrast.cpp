// Contrast of text against its ground. The luminance of each 8-bit value is worked out once;
// only warnings depend on it, never a picture's bytes.
#include "brand/picture/contrast.h"

#include <math.h>

namespace {

// The sRGB transfer curve undone, giving linear light from 0 to 1. The 256 values are filled in on
// the first call and looked up after that.
double Linear(uint8_t value)
{
    static double table[256];
    static bool made = false;
    if (!made) {
        for (int i = 0; i < 256; ++i) {
            double c = i / 255.0;
            // Dark values are on the straight part of the curve: 10 gives 10 / 255 = 0.0392, which
            // is under 0.04045, so 0.0392 / 12.92 ≈ 0.00304.
            table[i] = c <= 0.04045 ? c / 12.92 : pow((c + 0.055) / 1.055, 2.4);
        }
        made = true;
    }
    return table[value];
}

double Luminance(Colour c)
{
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

}  // namespace

double ContrastRatio(Colour a, Colour b)
{
    double la = Luminance(a), lb = Luminance(b);
    // Whichever of the two is lighter goes on top, so the order of the arguments doesn't matter.
    // White against black gives 1.05 / 0.05 = 21.
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

ContrastShare LowContrastShare(const Picture& ground, const TextBox& box, Colour ink,
                               double minRatio)
{
    ContrastShare share;
    // The box is clipped to the picture, with right and bottom exclusive. A box wholly off the
    // picture counts no pixels and leaves worst at 21.
    int left = box.left < 0 ? 0 : box.left, top = box.top < 0 ? 0 : box.top;
    int right = box.right > ground.width ? ground.width : box.right;
    int bottom = box.bottom > ground.height ? ground.height : box.bottom;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const uint8_t* p = &ground.rgba[((size_t)y * ground.width + x) * 4];
            double ratio = ContrastRatio(ink, Colour{p[0], p[1], p[2]});
            ++share.pixels;
            if (ratio < minRatio) ++share.low;
            if (ratio < share.worst) share.worst = ratio;
        }
    }
    return share;
}
