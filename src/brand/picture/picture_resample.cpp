// Pillow 9.4's resampler (libImaging/Resample.c): coefficients per output pixel computed in
// double, normalised, turned into 22-bit fixed point, then a horizontal pass over the rows the
// vertical pass needs and a vertical pass. The Lanczos kernel's sine is our own, correctly
// rounded, so that every build computes the same coefficients.
#include "brand/picture/picture_resample.h"

#include "brand/picture/picture_math.h"
#include "brand/picture/picture_ops.h"

namespace {

// Weights are scaled by 2^22, so 1.0 is 4194304. This leaves room in a signed 32-bit sum for 8
// bits of pixel value and 2 spare bits.
const int PRECISION_BITS = 32 - 8 - 2;
const double PI = 3.141592653589793;

// The interval is half-open: an argument of exactly -0.5 gets weight 0, and +0.5 gets weight 1.
double BoxFilter(double x)
{
    return (x > -0.5 && x <= 0.5) ? 1.0 : 0.0;
}

double Sinc(double x)
{
    // Avoids 0 / 0 at the centre tap.
    if (x == 0.0) {
        return 1.0;
    }
    x = x * PI;
    return SinCorrectlyRounded(x) / x;
}

double LanczosFilter(double x)
{
    // Three-lobe Lanczos, sinc(x) * sinc(x / 3), cut off outside [-3, 3).
    if (-3.0 <= x && x < 3.0) {
        return Sinc(x) * Sinc(x / 3);
    }
    return 0.0;
}

struct Coefficients {
    int ksize = 0;
    std::vector<int> bounds;  // per output pixel: first input pixel, count
    std::vector<int32_t> k;   // per output pixel: ksize fixed-point weights
};

// When shrinking, scale > 1 widens the kernel by that factor so that every input pixel
// contributes; when enlarging, the kernel keeps its own width. Example: 1000 -> 250 with Lanczos
// gives scale 4, support 12 and ksize 25.
Coefficients Precompute(int inSize, int outSize, ResampleFilter filter)
{
    double filterSupport = filter == RESAMPLE_BOX ? 0.5 : 3.0;
    // Pillow passes the box edges as float; whole sizes are exact in it.
    float in0 = 0.0f, in1 = (float)inSize;
    double scale = (double)(in1 - in0) / outSize;
    double filterscale = scale < 1.0 ? 1.0 : scale;
    double support = filterSupport * filterscale;
    Coefficients c;
    c.ksize = (int)CeilToInt(support) * 2 + 1;
    c.bounds.resize((size_t)outSize * 2);
    c.k.resize((size_t)outSize * c.ksize);
    std::vector<double> w(c.ksize);
    for (int xx = 0; xx < outSize; ++xx) {
        double center = in0 + (xx + 0.5) * scale;
        double ww = 0.0;
        double ss = 1.0 / filterscale;
        // The window's ends are rounded by adding 0.5 and truncating, then clamped to the input.
        // For 1000 -> 250, output 0 has center 2: xmin = (int)(-9.5) = -9, which is clamped to 0,
        // and xmax = 14.
        int xmin = (int)(center - support + 0.5);
        if (xmin < 0) {
            xmin = 0;
        }
        int xmax = (int)(center + support + 0.5);
        if (xmax > inSize) {
            xmax = inSize;
        }
        // From here on xmax is a count of taps, not an end position.
        xmax -= xmin;
        for (int x = 0; x < xmax; ++x) {
            // The tap's distance from the output centre, in kernel units (divided by filterscale).
            double arg = (x + xmin - center + 0.5) * ss;
            double v = filter == RESAMPLE_BOX ? BoxFilter(arg) : LanczosFilter(arg);
            w[x] = v;
            ww += v;
        }
        int32_t* k = &c.k[(size_t)xx * c.ksize];
        for (int x = 0; x < c.ksize; ++x) {
            double v = 0.0;
            if (x < xmax) {
                v = w[x];
                // Weights are normalised to sum to 1; if they sum to 0 they are left as they are.
                if (ww != 0.0) {
                    v /= ww;
                }
            }
            // Rounds half away from zero into fixed point. Taps past xmax are 0, so each output
            // pixel has exactly ksize entries.
            k[x] = v < 0 ? (int32_t)(-0.5 + v * (1 << PRECISION_BITS))
                         : (int32_t)(0.5 + v * (1 << PRECISION_BITS));
        }
        c.bounds[(size_t)xx * 2] = xmin;
        c.bounds[(size_t)xx * 2 + 1] = xmax;
    }
    return c;
}

inline uint8_t Clip8(int32_t v)
{
    // Drops the 22 fraction bits and clamps, since Lanczos's negative lobes can push sums below 0
    // or above 255.
    v >>= PRECISION_BITS;
    return v < 0 ? 0 : v > 255 ? 255 : (uint8_t)v;
}

// Output rows 0..rows-1 from input rows offset..offset+rows-1.
void Horizontal(const uint8_t* in, int inWidth, int channels, int offset, int rows,
                int outWidth, const Coefficients& c, uint8_t* out)
{
    // Starting each sum at one half makes the shift in Clip8 round to the nearest.
    const int32_t half = 1 << (PRECISION_BITS - 1);
    for (int yy = 0; yy < rows; ++yy) {
        // Output row yy comes from input row yy + offset, so out holds only the rows the vertical
        // pass asks for.
        const uint8_t* row = in + (size_t)(yy + offset) * inWidth * channels;
        uint8_t* o = out + (size_t)yy * outWidth * channels;
        for (int xx = 0; xx < outWidth; ++xx) {
            int xmin = c.bounds[(size_t)xx * 2];
            int xmax = c.bounds[(size_t)xx * 2 + 1];
            const int32_t* k = &c.k[(size_t)xx * c.ksize];
            if (channels == 1) {
                int32_t s0 = half;
                for (int x = 0; x < xmax; ++x) {
                    s0 += row[x + xmin] * k[x];
                }
                o[xx] = Clip8(s0);
            } else {
                int32_t s0 = half, s1 = half, s2 = half, s3 = half;
                const uint8_t* p = row + (size_t)xmin * 4;
                for (int x = 0; x < xmax; ++x, p += 4) {
                    s0 += p[0] * k[x];
                    s1 += p[1] * k[x];
                    s2 += p[2] * k[x];
                    s3 += p[3] * k[x];
                }
                uint8_t* q = o + (size_t)xx * 4;
                q[0] = Clip8(s0);
                q[1] = Clip8(s1);
                q[2] = Clip8(s2);
                q[3] = Clip8(s3);
            }
        }
    }
}

void Vertical(const uint8_t* in, int width, int channels, int outHeight, const Coefficients& c,
              int boundShift, uint8_t* out)
{
    const int32_t half = 1 << (PRECISION_BITS - 1);
    size_t stride = (size_t)width * channels;
    for (int yy = 0; yy < outHeight; ++yy) {
        const int32_t* k = &c.k[(size_t)yy * c.ksize];
        // Bounds count in input rows, but after the horizontal pass `in` begins at input row
        // boundShift, so the shift moves them into the buffer.
        int ymin = c.bounds[(size_t)yy * 2] - boundShift;
        int ymax = c.bounds[(size_t)yy * 2 + 1];
        uint8_t* o = out + (size_t)yy * stride;
        if (channels == 1) {
            for (int xx = 0; xx < width; ++xx) {
                int32_t s0 = half;
                for (int y = 0; y < ymax; ++y) {
                    s0 += in[(size_t)(y + ymin) * stride + xx] * k[y];
                }
                o[xx] = Clip8(s0);
            }
        } else {
            for (int xx = 0; xx < width; ++xx) {
                int32_t s0 = half, s1 = half, s2 = half, s3 = half;
                const uint8_t* p = in + (size_t)ymin * stride + (size_t)xx * 4;
                for (int y = 0; y < ymax; ++y, p += stride) {
                    s0 += p[0] * k[y];
                    s1 += p[1] * k[y];
                    s2 += p[2] * k[y];
                    s3 += p[3] * k[y];
                }
                uint8_t* q = o + (size_t)xx * 4;
                q[0] = Clip8(s0);
                q[1] = Clip8(s1);
                q[2] = Clip8(s2);
                q[3] = Clip8(s3);
            }
        }
    }
}

}  // namespace

void ResampleChannels(const uint8_t* in, int width, int height, int channels, int outWidth,
                      int outHeight, ResampleFilter filter, std::vector<uint8_t>* out)
{
    // A direction is filtered only if its size changes; when neither changes the result is a plain
    // copy.
    bool horizontal = outWidth != width;
    bool vertical = outHeight != height;
    if (!horizontal && !vertical) {
        out->assign(in, in + (size_t)width * height * channels);
        return;
    }
    Coefficients ch, cv;
    if (horizontal) {
        ch = Precompute(width, outWidth, filter);
    }
    // These coefficients are computed even at an unchanged height, because their bounds choose the
    // rows for the horizontal pass; at an unchanged height they span every row.
    cv = Precompute(height, outHeight, filter);
    // Only the rows the vertical pass reads go through the horizontal pass.
    int first = cv.bounds[0];
    // Windows move forward with the output row, so the first window's start and the last window's
    // end enclose every row read. Example: height 10 -> 10 with Lanczos gives first = 0 and last =
    // 7 + 3 = 10.
    int last = cv.bounds[(size_t)outHeight * 2 - 2] + cv.bounds[(size_t)outHeight * 2 - 1];
    std::vector<uint8_t> temp;
    const uint8_t* source = in;
    int shift = 0;
    if (horizontal) {
        temp.resize((size_t)outWidth * (last - first) * channels);
        Horizontal(in, width, channels, first, last - first, outWidth, ch, temp.data());
        source = temp.data();
        shift = first;
        if (!vertical) {
            // With the height unchanged, temp already holds every row at the new width, so it is
            // handed over without a copy.
            out->swap(temp);
            return;
        }
    }
    out->resize((size_t)outWidth * outHeight * channels);
    Vertical(source, outWidth, channels, outHeight, cv, shift, out->data());
}

Picture ResizePicture(const Picture& picture, int width, int height, ResampleFilter filter)
{
    // Premultiplied by an alpha of 255 every value stays as it is: an opaque picture (a large
    // photo, most often) is resampled without a copy of its pixels.
    Picture premultiplied;
    const Picture* source = &picture;
    if (!IsOpaque(picture)) {
        premultiplied = Premultiply(picture);
        source = &premultiplied;
    }
    Picture out;
    out.width = width;
    out.height = height;
    ResampleChannels(source->rgba.data(), picture.width, picture.height, 4, width, height, filter,
                     &out.rgba);
    // Runs on every result; pixels with alpha 0 or 255 come back unchanged.
    Unpremultiply(&out);
    return out;
}

GreyPicture ResizeGrey(const GreyPicture& grey, int width, int height, ResampleFilter filter)
{
    GreyPicture out;
    out.width = width;
    out.height = height;
    ResampleChannels(grey.values.data(), grey.width, grey.height, 1, width, height, filter,
                     &out.values);
    return out;
}
