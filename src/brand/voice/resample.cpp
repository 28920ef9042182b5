// The sample-rate converter. Output sample n sits at input position n * inRate / outRate, an
// exact fraction: its integer part picks the input samples under the kernel and its remainder
// (one of outRate / gcd phases) the coefficients, so no error builds up along the clip.
#include "brand/voice/resample.h"

#include <math.h>

double BesselI0(double x)
{
    // The sum of ((x/2)^k / k!)^2, each term from the one before, until they no longer count.
    double q = x * x / 4, term = 1, sum = 1;
    for (int k = 1; k < 500 && term > sum * 1e-18; ++k) {
        term = term * q / ((double)k * k);
        sum += term;
    }
    return sum;
}

double ResampleKernel(double u)
{
    if (u < 0) u = -u;
    if (u >= RESAMPLE_ZEROS) return 0;
    static const double I0_BETA = BesselI0(RESAMPLE_KAISER_BETA);
    double v = u / RESAMPLE_ZEROS;
    double window = BesselI0(RESAMPLE_KAISER_BETA * sqrt(1 - v * v)) / I0_BETA;
    return u == 0 ? window : SinPi(u) / (EXACT_PI * u) * window;
}

size_t ResampledCount(size_t count, uint32_t inRate, uint32_t outRate)
{
    return (size_t)(((uint64_t)count * outRate + inRate / 2) / inRate);
}

static uint32_t Gcd(uint32_t a, uint32_t b)
{
    while (b) {
        uint32_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Four running sums in a fixed order: the loop runs at the speed of the multiplications, not of
// one long chain of additions, and gives the same bits wherever it runs.
static double Dot(const double* c, const double* x, size_t n)
{
    double a0 = 0, a1 = 0, a2 = 0, a3 = 0;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        a0 += c[i] * x[i];
        a1 += c[i + 1] * x[i + 1];
        a2 += c[i + 2] * x[i + 2];
        a3 += c[i + 3] * x[i + 3];
    }
    for (; i < n; ++i) a0 += c[i] * x[i];
    return (a0 + a1) + (a2 + a3);
}

struct Converter {
    int64_t inRate, outRate;
    int64_t half;   // taps on each side of the centre tap
    size_t taps;    // 2 * half + 1
    double scale;   // zero crossings per unit of the position numerator
    const std::vector<double>* table;  // the kernel sampled for interpolation, or NULL
};

static double KernelAt(const Converter& cv, double u)
{
    if (!cv.table) return ResampleKernel(u);
    double a = (u < 0 ? -u : u) * RESAMPLE_TABLE_STEPS;
    if (a >= (double)RESAMPLE_ZEROS * RESAMPLE_TABLE_STEPS) return 0;
    size_t i = (size_t)a;
    double t = a - (double)i;
    const double* k = &(*cv.table)[i];
    return k[0] + (k[1] - k[0]) * t;
}

// The kernel at RESAMPLE_TABLE_STEPS points per zero crossing (and one past the end, for the
// interpolation), made once: about 280,000 values, some tens of milliseconds.
static const std::vector<double>& KernelTable()
{
    static const std::vector<double> TABLE = [] {
        std::vector<double> t((size_t)RESAMPLE_ZEROS * RESAMPLE_TABLE_STEPS + 2);
        for (size_t i = 0; i < t.size(); ++i) t[i] = ResampleKernel((double)i / RESAMPLE_TABLE_STEPS);
        return t;
    }();
    return TABLE;
}

// The kernel's values for the phase whose position remainder is `f` (0 <= f < outRate), for
// the input samples from centre - half to centre + half; returns their sum.
static double KernelValues(const Converter& cv, int64_t f, double* c)
{
    double sum = 0;
    for (size_t i = 0; i < cv.taps; ++i) {
        // Input sample centre - half + i lies (f + (half - i) * outRate) / (inRate * outRate)
        // seconds before the output sample.
        int64_t distance = f + (cv.half - (int64_t)i) * cv.outRate;
        c[i] = KernelAt(cv, (double)distance * cv.scale);
        sum += c[i];
    }
    return sum;
}

void ResampleWith(const double* in, size_t count, uint32_t inRate, uint32_t outRate, bool forceTable,
                  std::vector<double>* out)
{
    out->clear();
    if (inRate == outRate) {
        out->assign(in, in + count);
        return;
    }
    size_t outCount = ResampledCount(count, inRate, outRate);
    if (outCount == 0) return;
    Converter cv;
    cv.inRate = inRate;
    cv.outRate = outRate;
    // The kernel is Z zero crossings of a sinc cut off at RESAMPLE_CUTOFF of the lower Nyquist
    // frequency; time numerators count 1 / (inRate * outRate) of a second.
    uint32_t higher = inRate > outRate ? inRate : outRate;
    cv.scale = RESAMPLE_CUTOFF / higher;
    cv.half = (int64_t)(RESAMPLE_ZEROS / cv.scale) / cv.outRate + 1;
    cv.taps = (size_t)(2 * cv.half + 1);
    uint32_t phases = outRate / Gcd(inRate, outRate);
    bool keep = !forceTable && (uint64_t)phases * cv.taps <= RESAMPLE_MAX_KEPT;
    cv.table = keep ? NULL : &KernelTable();
    std::vector<double> kept(keep ? (size_t)phases * cv.taps : cv.taps);
    std::vector<bool> made(keep ? phases : 0, false);

    // The input with silence around it, wide enough for the kernel at either end.
    size_t pad = (size_t)cv.half + 2;
    std::vector<double> x;
    x.reserve(pad + count + pad);
    x.resize(pad, 0.0);
    x.insert(x.end(), in, in + count);
    x.resize(pad + count + pad, 0.0);

    out->resize(outCount);
    uint32_t step = outRate / phases;  // remainders are multiples of the gcd
    for (size_t n = 0; n < outCount; ++n) {
        int64_t position = (int64_t)n * cv.inRate;
        int64_t centre = position / cv.outRate, f = position - centre * cv.outRate;
        double* c = &kept[0];
        if (keep) {
            size_t phase = (size_t)(f / step);
            c = &kept[phase * cv.taps];
            if (!made[phase]) {
                double sum = KernelValues(cv, f, c);
                for (size_t i = 0; i < cv.taps; ++i) c[i] = c[i] / sum;
                made[phase] = true;
            }
            (*out)[n] = Dot(c, &x[pad + (size_t)centre - (size_t)cv.half], cv.taps);
        } else {
            // Coefficients used once: one division of the result rather than one of each.
            double sum = KernelValues(cv, f, c);
            (*out)[n] = Dot(c, &x[pad + (size_t)centre - (size_t)cv.half], cv.taps) / sum;
        }
    }
}

void Resample(const double* in, size_t count, uint32_t inRate, uint32_t outRate, std::vector<double>* out)
{
    ResampleWith(in, count, inRate, outRate, false, out);
}
