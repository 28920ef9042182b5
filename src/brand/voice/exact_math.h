// Sine and cosine computed with + - * / only. The C library's differ in their last bits between
// glibc and mingw's runtime; these give the same bits on every build (compiled, as the brand
// tool's code is, with SSE2 arithmetic and no fused multiply-add).
#pragma once
#include <stdint.h>

const double EXACT_PI = 3.141592653589793238462643383279502884;

// sin(pi x), within a few units in the last place for |x| < 2^20.
inline double SinPi(double x)
{
    // x = m + r with m whole and |r| <= 1/2 (r exact), then sin(pi r) by its Taylor series,
    // which at |pi r| <= pi/2 is within 2e-18 after the 21st power.
    static const double C[] = {1.0 / 51090942171709440000.0, -1.0 / 121645100408832000.0,
                               1.0 / 355687428096000.0,      -1.0 / 1307674368000.0,
                               1.0 / 6227020800.0,           -1.0 / 39916800.0,
                               1.0 / 362880.0,               -1.0 / 5040.0,
                               1.0 / 120.0,                  -1.0 / 6.0,
                               1.0};
    int64_t m = (int64_t)(x < 0 ? x - 0.5 : x + 0.5);
    double t = EXACT_PI * (x - (double)m), t2 = t * t;
    double s = 0;
    for (double c : C) s = s * t2 + c;
    s *= t;
    return (m & 1) ? -s : s;
}

// sin and cos of x radians, |x| < 2^20; as exact as x / pi is (a few units in the last place).
inline double ExactSin(double x) { return SinPi(x / EXACT_PI); }
inline double ExactCos(double x) { return SinPi(x / EXACT_PI + 0.5); }
