// A voice clip as the launcher carries it (PCM mono 44,100 Hz 16-bit), from a WAVE, Ogg Vorbis or
// FLAC file in memory: taken as it is when it already is that, otherwise mixed to mono, resampled
// and rounded to 16 bits without dither; the same samples on every build.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "brand/voice/voice_fault.h"

enum { VOICE_SILENT_PEAK = 33 };  // about -60 dBFS: a clip whose peak is below it is not heard

enum VoiceEncoding { VOICE_ENCODING_INTEGER, VOICE_ENCODING_FLOAT, VOICE_ENCODING_VORBIS, VOICE_ENCODING_FLAC };

// What the file was, for the report.
struct VoiceSource {
    VoiceKind kind;          // VOICE_KIND_WAVE, VOICE_KIND_OGG_VORBIS or VOICE_KIND_FLAC
    VoiceEncoding encoding;  // integer PCM, float PCM, Vorbis or FLAC
    uint32_t rate;
    uint32_t channels;
    uint32_t bits;    // per sample; 0 for Vorbis
    uint64_t frames;  // its length, at its own rate
};

struct VoiceClip {
    std::vector<int16_t> samples;  // mono, VOICE_RATE per second
    bool asIs;         // the file's own samples, unchanged: it already was PCM mono 44,100 Hz 16-bit
    bool exactLayout;  // and laid out exactly as the launcher's file (only when asIs)
    VoiceSource source;
    int32_t peak;      // the largest magnitude of a sample, 0 to 32768
    uint32_t clipped;  // samples that went past the 16-bit range and were held at its ends
};

// Reads the voice clip from the file image `image` of `size` bytes (untrusted: every size and
// offset in it is checked). VOICE_FINE with `*clip` filled, or the problem in `*fault`.
VoiceProblem LoadVoice(const uint8_t* image, size_t size, VoiceClip* clip, VoiceFault* fault);

// The clip's length in seconds.
double VoiceSeconds(const VoiceClip& clip);

// `in` (full scale 1.0) as 16-bit samples: times 32768, rounded to the nearest (halves up),
// held at -32768 and 32767. Returns how many were held.
uint32_t ToPcm16(const double* in, size_t count, int16_t* out);

// The largest magnitude of the samples (32768 for -32768), 0 for none.
int32_t PcmPeak(const int16_t* samples, size_t count);
