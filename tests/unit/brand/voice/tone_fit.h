// Test support: measuring tones in a clip by least squares (native tests only, so the C
// library's sine is fine here): each tone's level and phase at known frequencies, what is left
// over once they are taken out, and a tone's true frequency from how its phase moves.
#pragma once
#include <math.h>
#include <stddef.h>
#include <stdint.h>

#include <vector>

struct ToneFit {
    std::vector<double> amplitude;  // of each frequency asked for, full scale 1.0
    std::vector<double> phase;      // radians, of sin(2 pi f t + phase) at t = 0
    double residual;                // RMS of what the tones leave, full scale 1.0
};

// Fits the sum of sines at `freqs` to y[start, start + count), y at `rate` Hz.
inline ToneFit FitTones(const std::vector<double>& y, double rate, const std::vector<double>& freqs, size_t start,
                        size_t count)
{
    size_t k = 2 * freqs.size();
    std::vector<double> m(k * (k + 1), 0.0), basis(k);
    for (size_t i = start; i < start + count; ++i) {
        double t = (double)i / rate;
        for (size_t f = 0; f < freqs.size(); ++f) {
            basis[2 * f] = sin(2 * M_PI * freqs[f] * t);
            basis[2 * f + 1] = cos(2 * M_PI * freqs[f] * t);
        }
        for (size_t r = 0; r < k; ++r) {
            for (size_t c = 0; c < k; ++c) m[r * (k + 1) + c] += basis[r] * basis[c];
            m[r * (k + 1) + k] += basis[r] * y[i];
        }
    }
    for (size_t p = 0; p < k; ++p)  // Gauss-Jordan; the normal matrix is well conditioned
        for (size_t r = 0; r < k; ++r) {
            if (r == p) continue;
            double q = m[r * (k + 1) + p] / m[p * (k + 1) + p];
            for (size_t c = 0; c <= k; ++c) m[r * (k + 1) + c] -= q * m[p * (k + 1) + c];
        }
    std::vector<double> coef(k);
    for (size_t r = 0; r < k; ++r) coef[r] = m[r * (k + 1) + k] / m[r * (k + 1) + r];
    ToneFit fit;
    for (size_t f = 0; f < freqs.size(); ++f) {
        fit.amplitude.push_back(hypot(coef[2 * f], coef[2 * f + 1]));
        fit.phase.push_back(atan2(coef[2 * f + 1], coef[2 * f]));
    }
    double sum = 0;
    for (size_t i = start; i < start + count; ++i) {
        double t = (double)i / rate, v = y[i];
        for (size_t f = 0; f < freqs.size(); ++f)
            v -= coef[2 * f] * sin(2 * M_PI * freqs[f] * t) + coef[2 * f + 1] * cos(2 * M_PI * freqs[f] * t);
        sum += v * v;
    }
    fit.residual = sqrt(sum / (double)count);
    return fit;
}

// The frequency of tone `which` of `freqs` (its nominal frequency), from its phase in two
// windows `apart` samples apart: a clip stretched or squeezed in time shifts it.
inline double MeasureFrequency(const std::vector<double>& y, double rate, const std::vector<double>& freqs,
                               size_t which, size_t start, size_t window, size_t apart)
{
    ToneFit a = FitTones(y, rate, freqs, start, window);
    ToneFit b = FitTones(y, rate, freqs, start + apart, window);
    double turn = b.phase[which] - a.phase[which];
    while (turn > M_PI) turn -= 2 * M_PI;
    while (turn < -M_PI) turn += 2 * M_PI;
    return freqs[which] + turn / (2 * M_PI * (double)apart / rate);
}

inline std::vector<double> ToUnit(const std::vector<int16_t>& s)
{
    std::vector<double> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) out[i] = s[i] / 32768.0;
    return out;
}

inline double Decibels(double ratio) { return 20 * log10(ratio); }
