// The sample-rate converter on its own, in double precision: its sine and Bessel function against
// the C library's, the lengths it gives (those of sox), and the filter's promise: flat pass band,
// 100 dB down in the stop band, no delay, a constant kept exactly; the interpolated kernel that
// rates of many phases use against the exact one.
#include <gtest/gtest.h>

#include <math.h>

#include <cmath>
#include <vector>

#include "brand/voice/resample.h"
#include "tone_fit.h"

namespace {

std::vector<double> Sine(uint32_t rate, double freq, double level, double seconds, double phase = 0)
{
    std::vector<double> out((size_t)(rate * seconds));
    for (size_t i = 0; i < out.size(); ++i) out[i] = level * sin(2 * M_PI * freq * (double)i / rate + phase);
    return out;
}

std::vector<double> To44100(const std::vector<double>& in, uint32_t rate)
{
    std::vector<double> out;
    Resample(in.data(), in.size(), rate, 44100, &out);
    return out;
}

TEST(Resample, SineAndBesselFunctionAgreeWithTheLibrarys)
{
    const long double PI_L = 3.141592653589793238462643383279502884L;
    for (double x = -70; x <= 70; x += 0.0137) {
        long double ref = sinl(PI_L * (long double)x);
        EXPECT_NEAR(SinPi(x), (double)ref, 4e-16) << x;
    }
    for (int k = -70; k <= 70; ++k) EXPECT_EQ(SinPi(k), 0.0) << k;
    for (double x = 0; x <= 25; x += 0.01) {
        double ref = std::cyl_bessel_i(0.0, x);
        EXPECT_NEAR(BesselI0(x) / ref, 1.0, 1e-14) << x;
    }
}

TEST(Resample, GivesTheLengthsSoxGives)
{
    // Measured with sox -r 44100 on files of these lengths and rates.
    const struct {
        size_t count;
        uint32_t rate;
        size_t expected;
    } CASES[] = {{48005, 48000, 44105}, {22052, 22050, 44104}, {8001, 8000, 44106},
                 {96010, 96000, 44105}, {44104, 44099, 44105}, {11026, 11025, 44104}};
    for (const auto& c : CASES) {
        EXPECT_EQ(ResampledCount(c.count, c.rate, 44100), c.expected) << c.rate;
        std::vector<double> in(c.count, 0.0), out;
        Resample(in.data(), in.size(), c.rate, 44100, &out);
        EXPECT_EQ(out.size(), c.expected) << c.rate;
    }
    std::vector<double> out = {1};
    Resample(NULL, 0, 48000, 44100, &out);
    EXPECT_TRUE(out.empty());
}

TEST(Resample, KeepsAConstantExactlyAwayFromTheEnds)
{
    for (uint32_t rate : {8000u, 22050u, 32000u, 44099u, 48000u, 96000u, 192000u}) {
        // The kernel reaches 72 samples either way at the lower of the two rates.
        size_t reach = (size_t)(72.0 * 44100 / (rate < 44100 ? rate : 44100)) + 1;
        std::vector<double> out = To44100(std::vector<double>(rate / 2, 0.3), rate);
        for (size_t i = reach; i + reach < out.size(); ++i) ASSERT_NEAR(out[i], 0.3, 1e-13) << rate << " at " << i;
    }
}

TEST(Resample, TheSameRateIsACopy)
{
    std::vector<double> in = Sine(44100, 1234.5, 0.7, 0.1), out;
    Resample(in.data(), in.size(), 44100, 44100, &out);
    EXPECT_EQ(out, in);
}

TEST(Resample, PassesTheBandFlatAndStopsWhatWouldAliasOrImage)
{
    // Pass band: a tone keeps its level to 0.001 dB up to 90% of the lower Nyquist frequency.
    // Stop band: what lies above the output's Nyquist frequency (going down), or the images of
    // the input above its own (going up), is at least 100 dB under the tone that made it.
    const struct {
        uint32_t rate;
        double freq;
        double measuredAt;  // where the tone or its alias or image would be heard
        bool passes;
    } CASES[] = {
        {48000, 100, 100, true},       {48000, 1000, 1000, true},     {48000, 15000, 15000, true},
        {48000, 19800, 19800, true},   {96000, 19800, 19800, true},   {192000, 19800, 19800, true},
        {44099, 1000, 1000, true},     {44099, 19800, 19800, true},   {22050, 9900, 9900, true},
        {8000, 3600, 3600, true},      {48000, 23000, 21100, false},  {48000, 23500, 20600, false},
        {96000, 30000, 14100, false},  {96000, 47000, 2900, false},   {192000, 90000, 1800, false},
        {22050, 10000, 12050, false},  {8000, 3000, 5000, false},     {8000, 3000, 11000, false},
        {44099, 10000, 10000, true},
    };
    for (const auto& c : CASES) {
        std::vector<double> out = To44100(Sine(c.rate, c.freq, 0.5, 1.0), c.rate);
        ToneFit fit = FitTones(out, 44100, {c.measuredAt}, 4410, out.size() - 8820);
        double level = Decibels(fit.amplitude[0] / 0.5);
        if (c.passes)
            EXPECT_NEAR(level, 0.0, 0.001) << c.rate << " Hz, " << c.freq << " Hz";
        else
            EXPECT_LT(level, -100.0) << c.rate << " Hz, " << c.freq << " Hz heard at " << c.measuredAt;
    }
}

TEST(Resample, DoesNotDelayOrStretchTheSignal)
{
    // A tone keeps its phase at the start and its frequency along the clip, and an impulse
    // comes out where its time falls.
    for (uint32_t rate : {8000u, 22050u, 44099u, 48000u, 96000u}) {
        std::vector<double> out = To44100(Sine(rate, 997, 0.5, 1.0, 0.3), rate);
        ToneFit fit = FitTones(out, 44100, {997}, 4410, out.size() - 8820);
        EXPECT_NEAR(fit.phase[0], 0.3, 1e-6) << rate;
        EXPECT_NEAR(MeasureFrequency(out, 44100, {997}, 0, 2205, 8820, 30870), 997, 1e-6) << rate;
    }
    std::vector<double> impulse(48000, 0.0);
    impulse[4800] = 1;  // 0.1 s, which is output sample 4410
    std::vector<double> out = To44100(impulse, 48000);
    size_t peak = 0;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] > out[peak]) peak = i;
    EXPECT_EQ(peak, 4410u);
    EXPECT_NEAR(out[4409], out[4411], 1e-15);  // symmetric about it
}

TEST(Resample, TheInterpolatedKernelIsCloseToTheExactOne)
{
    std::vector<double> in = Sine(48000, 440, 0.4, 0.5), noise(in.size());
    uint32_t x = 7;
    for (size_t i = 0; i < in.size(); ++i) {
        x = x * 1664525u + 1013904223u;
        in[i] += ((double)(x >> 8) / 16777216.0 - 0.5) * 0.5;
    }
    std::vector<double> exact, table;
    ResampleWith(in.data(), in.size(), 48000, 44100, false, &exact);
    ResampleWith(in.data(), in.size(), 48000, 44100, true, &table);
    ASSERT_EQ(exact.size(), table.size());
    double worst = 0;
    for (size_t i = 0; i < exact.size(); ++i) worst = fmax(worst, fabs(exact[i] - table[i]));
    EXPECT_LT(worst, 1e-7);  // far under the 3e-5 of a 16-bit step
    EXPECT_GT(worst, 0.0);   // and the table was used
}

}  // namespace
