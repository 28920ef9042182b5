// Arithmetic that gives the same bits on every build: sine without the C library, and the
// roundings the reference tool's Python and Pillow use.
#pragma once
#include <stdint.h>

// sin(x), computed with + - * / only (double-double evaluation, then one rounding), so that
// it is the correctly rounded value on every build; good for |x| up to a few thousand.
double SinCorrectlyRounded(double x);
// Python's round(x): the nearest integer, halves to the even one.
int64_t PythonRound(double x);
// C's lround(x): the nearest integer, halves away from zero.
int64_t RoundHalfAway(double x);
// floor(x) and ceil(x) for values well inside the 64-bit integer range.
int64_t FloorToInt(double x);
int64_t CeilToInt(double x);
// Python's a // b for integers (rounds towards minus infinity).
int64_t FloorDiv(int64_t a, int64_t b);
// cos(x), as SinCorrectlyRounded.
double CosCorrectlyRounded(double x);
