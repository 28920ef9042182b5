// Changing the sample rate of a mono signal with a Kaiser-windowed sinc filter, computed with
// + - * / and sqrt only, so that every build (native, 64- and 32-bit Windows) gives the same bits.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "brand/voice/exact_math.h"

// The filter: a pass band flat to 91% of the lower of the two Nyquist frequencies, the stop band
// from that Nyquist frequency on, at least 100 dB down; linear phase, centred on each output
// sample, so that the signal is not delayed.
enum { RESAMPLE_ZEROS = 68 };       // zero crossings of the sinc on each side of its centre
const double RESAMPLE_CUTOFF = 0.955;       // the sinc's cut-off, as a fraction of the lower Nyquist
const double RESAMPLE_KAISER_BETA = 10.06;  // Kaiser's beta for 100 dB

// The modified Bessel function of the first kind of order zero, for Kaiser's window.
double BesselI0(double x);

// The value of the filter's kernel `u` zero crossings from its centre (not normalised).
double ResampleKernel(double u);

// How many samples `count` samples at `inRate` Hz make at `outRate` Hz: rounded to the nearest.
size_t ResampledCount(size_t count, uint32_t inRate, uint32_t outRate);

// `in` (`count` samples at `inRate` Hz) at `outRate` Hz, ResampledCount samples into `*out`;
// the same rate copies. Outside the signal is silence. Each output sample is normalised by the
// sum of its coefficients, so a constant stays that constant (to its last bits) away from the ends.
void Resample(const double* in, size_t count, uint32_t inRate, uint32_t outRate, std::vector<double>* out);

// Rates in a ratio of many phases (44,099 Hz against 44,100 Hz) would need too many coefficients
// to keep: their kernel is read from a table of RESAMPLE_TABLE_STEPS points per zero crossing,
// linearly interpolated (within about 1e-8 of the exact kernel). `forceTable` takes that way for
// any rates, to compare the two.
enum { RESAMPLE_TABLE_STEPS = 4096, RESAMPLE_MAX_KEPT = 1 << 21 };
void ResampleWith(const double* in, size_t count, uint32_t inRate, uint32_t outRate, bool forceTable,
                  std::vector<double>* out);
