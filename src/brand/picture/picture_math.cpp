// Arithmetic that gives the same bits on every build: sine in double-double arithmetic (the C
// library's sin differs between builds), and the roundings of Python and Pillow.
#include "brand/picture/picture_math.h"

namespace {

struct Double2 {
    double hi, lo;
};

Double2 TwoSum(double a, double b)
{
    double s = a + b;
    double bb = s - a;
    double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

Double2 QuickTwoSum(double a, double b)
{
    double s = a + b;
    double e = b - (s - a);
    return {s, e};
}

void Split(double a, double* hi, double* lo)
{
    double t = 134217729.0 * a;  // 2^27 + 1
    *hi = t - (t - a);
    *lo = a - *hi;
}

Double2 TwoProduct(double a, double b)
{
    double p = a * b;
    double ah, al, bh, bl;
    Split(a, &ah, &al);
    Split(b, &bh, &bl);
    double e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    return {p, e};
}

Double2 Add(Double2 a, Double2 b)
{
    Double2 s = TwoSum(a.hi, b.hi);
    Double2 t = TwoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = QuickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return QuickTwoSum(s.hi, s.lo);
}

Double2 Multiply(Double2 a, Double2 b)
{
    Double2 p = TwoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(p.hi, p.lo);
}

Double2 DivideBySmall(Double2 a, double b)
{
    double q1 = a.hi / b;
    Double2 p = TwoProduct(q1, b);
    double r = ((a.hi - p.hi) - p.lo) + a.lo;
    double q2 = r / b;
    return QuickTwoSum(q1, q2);
}

// pi/2 in three parts, each of 53 bits: together good to about 160 bits.
const double HALF_PI_1 = 1.5707963267948966;
const double HALF_PI_2 = 6.123233995736766e-17;
const double HALF_PI_3 = -1.4973849048591698e-33;

// The Taylor series of sin (odd) or cos (even) at r, |r| <= pi/4, to far below a double's
// last bit.
Double2 Series(Double2 r, bool odd)
{
    Double2 r2 = Multiply(r, r);
    Double2 term = odd ? r : Double2{1.0, 0.0};
    Double2 sum = term;
    int k = odd ? 1 : 0;
    for (int i = 0; i < 14; ++i) {
        term = Multiply(term, r2);
        term = DivideBySmall(term, (double)((k + 1) * (k + 2)));
        term.hi = -term.hi;
        term.lo = -term.lo;
        sum = Add(sum, term);
        k += 2;
    }
    return sum;
}

}  // namespace

namespace {

// sin(x + quarterTurns * pi/2).
double SinShifted(double x, int quarterTurns)
{
    double q = x / HALF_PI_1;
    int64_t n = RoundHalfAway(q);
    double nd = (double)n;
    // r = x - n * pi/2, in double-double; n * part is exact as a double-double.
    Double2 r = {x, 0.0};
    Double2 p1 = TwoProduct(nd, HALF_PI_1);
    Double2 p2 = TwoProduct(nd, HALF_PI_2);
    Double2 p3 = TwoProduct(nd, HALF_PI_3);
    r = Add(r, Double2{-p1.hi, -p1.lo});
    r = Add(r, Double2{-p2.hi, -p2.lo});
    r = Add(r, Double2{-p3.hi, -p3.lo});
    int quadrant = (int)((((n + quarterTurns) % 4) + 4) % 4);
    Double2 s = Series(r, quadrant % 2 == 0);
    if (quadrant >= 2) {
        s.hi = -s.hi;
        s.lo = -s.lo;
    }
    return s.hi + s.lo;
}

}  // namespace

double SinCorrectlyRounded(double x)
{
    if (x == 0.0) {
        return x;
    }
    return SinShifted(x, 0);
}

double CosCorrectlyRounded(double x)
{
    return SinShifted(x, 1);
}

int64_t PythonRound(double x)
{
    int64_t t = (int64_t)x;  // towards zero
    double frac = x - (double)t;
    if (x >= 0) {
        if (frac > 0.5 || (frac == 0.5 && (t & 1))) {
            ++t;
        }
    } else {
        if (frac < -0.5 || (frac == -0.5 && (t & 1))) {
            --t;
        }
    }
    return t;
}

int64_t RoundHalfAway(double x)
{
    int64_t t = (int64_t)x;
    double frac = x - (double)t;
    if (frac >= 0.5) {
        ++t;
    } else if (frac <= -0.5) {
        --t;
    }
    return t;
}

int64_t FloorToInt(double x)
{
    int64_t t = (int64_t)x;
    return (double)t > x ? t - 1 : t;
}

int64_t CeilToInt(double x)
{
    int64_t t = (int64_t)x;
    return (double)t < x ? t + 1 : t;
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}
