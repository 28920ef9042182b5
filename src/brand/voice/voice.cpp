// Reading a voice clip: the limits first (file size, then the length the header declares), the
// launcher's own format taken as it is, anything else decoded, mixed, resampled and rounded.
#include "brand/voice/voice.h"

#include <string.h>

#include "brand/voice/flac_decode.h"
#include "brand/voice/resample.h"
#include "brand/voice/vorbis_decode.h"
#include "brand/voice/wave_file.h"

static VoiceProblem Fail(VoiceFault* fault, VoiceProblem problem, VoiceKind kind, uint64_t value, uint64_t limit)
{
    fault->problem = problem;
    fault->kind = kind;
    fault->value = value;
    fault->limit = limit;
    fault->seconds = 0;
    return problem;
}

// Scales each sample by 32768 and rounds it, returning how many were held at an end. For example,
// 1.0 gives 32768.5, which is held at 32767 and counted. -1.0 gives -32767.5, which is cast to
// -32767, lowered to -32768 and not counted. -0.00002 gives -0.155, which is cast to 0 and lowered
// to -1.
uint32_t ToPcm16(const double* in, size_t count, int16_t* out)
{
    uint32_t held = 0;
    for (size_t i = 0; i < count; ++i) {
        double x = in[i] * 32768.0;
        // Rounded to the nearest, halves up (as sox does, so that a file it converted without
        // changing the rate gives its bytes): floor(x + 0.5), past either end held and counted.
        double up = x + 0.5;
        int32_t v;
        if (up >= 32768.0) {
            v = 32767;
            ++held;
        } else if (up < -32768.0) {
            v = -32768;
            ++held;
        } else {
            v = (int32_t)up;  // toward zero: one too high for a negative non-whole number
            if ((double)v > up) --v;
        }
        out[i] = (int16_t)v;
    }
    return held;
}

// Magnitudes are taken in 32 bits, so -32768 gives a peak of 32768, and no samples give a peak of
// 0.
int32_t PcmPeak(const int16_t* samples, size_t count)
{
    int32_t peak = 0;
    for (size_t i = 0; i < count; ++i) {
        int32_t m = samples[i] < 0 ? -(int32_t)samples[i] : samples[i];
        if (m > peak) peak = m;
    }
    return peak;
}

double VoiceSeconds(const VoiceClip& clip) { return (double)clip.samples.size() / VOICE_RATE; }

// Not-a-number (from float files) is silence, and values far outside full scale are held where
// they still clip, so that nothing unbounded reaches the filter.
static void Tame(std::vector<double>* mono)
{
    for (double& v : *mono) {
        // Only NaN compares unequal to itself.
        if (!(v == v)) v = 0;
        else if (v > 1e6) v = 1e6;
        else if (v < -1e6) v = -1e6;
    }
}

static VoiceProblem TakeAsIs(const uint8_t* pcm, size_t bytes, bool exact, VoiceClip* clip, VoiceFault* fault)
{
    // An odd last byte is dropped, and the length limit is checked before any memory is taken for
    // the samples.
    size_t count = bytes / 2;
    if (count > (size_t)VOICE_MAX_SECONDS * VOICE_RATE) {
        // The fault's value counts samples while its limit is in seconds, and `seconds` carries
        // the clip's length.
        Fail(fault, VOICE_TOO_LONG, VOICE_KIND_WAVE, count, VOICE_MAX_SECONDS);
        fault->seconds = (double)count / VOICE_RATE;
        return VOICE_TOO_LONG;
    }
    clip->samples.resize(count);
    // Each sample is two little-endian bytes, read as unsigned and then as signed.
    for (size_t i = 0; i < count; ++i) clip->samples[i] = (int16_t)(uint16_t)(pcm[2 * i] | (pcm[2 * i + 1] << 8));
    clip->asIs = true;
    clip->exactLayout = exact;
    clip->source.kind = VOICE_KIND_WAVE;
    clip->source.encoding = VOICE_ENCODING_INTEGER;
    clip->source.rate = VOICE_RATE;
    clip->source.channels = 1;
    clip->source.bits = 16;
    clip->source.frames = count;
    clip->peak = PcmPeak(clip->samples.data(), count);
    return VOICE_FINE;
}

VoiceProblem LoadVoice(const uint8_t* image, size_t size, VoiceClip* clip, VoiceFault* fault)
{
    // Every output is cleared first, so nothing from an earlier call survives a failure.
    clip->samples.clear();
    clip->asIs = clip->exactLayout = false;
    memset(&clip->source, 0, sizeof(clip->source));
    clip->peak = 0;
    clip->clipped = 0;
    memset(fault, 0, sizeof(*fault));

    // The kind is sniffed before the size check, so that even an oversized file's fault names its
    // kind.
    VoiceKind kind = SniffVoiceKind(image, size);
    // The checks run in order: size first, then an unknown kind, then a kind that is recognised
    // but not read, each with its own problem.
    if (size > VOICE_MAX_FILE_BYTES) return Fail(fault, VOICE_FILE_TOO_LARGE, kind, size, VOICE_MAX_FILE_BYTES);
    if (kind == VOICE_KIND_UNKNOWN) return Fail(fault, VOICE_NOT_SOUND, kind, 0, 0);
    if (!VoiceKindIsRead(kind)) return Fail(fault, VOICE_FORMAT_NOT_READ, kind, 0, 0);

    std::vector<double> mono;
    VoiceSource& source = clip->source;
    source.kind = kind;
    if (kind == VOICE_KIND_WAVE) {
        const uint8_t* pcm = NULL;
        size_t bytes = 0;
        bool exact = false;
        // A clip already in the launcher's layout keeps its bytes, with no mixing, resampling or
        // rounding, and `exact` is passed through to the clip.
        if (LauncherPcm(image, size, &pcm, &bytes, &exact)) return TakeAsIs(pcm, bytes, exact, clip, fault);
        WaveFile wave;
        VoiceProblem problem = ReadWaveFile(image, size, &wave, fault);
        if (problem != VOICE_FINE) return problem;
        source.encoding = wave.encoding == WAVE_FLOAT ? VOICE_ENCODING_FLOAT : VOICE_ENCODING_INTEGER;
        source.rate = wave.rate;
        source.channels = wave.channels;
        source.bits = wave.bits;
        source.frames = wave.frames;
        WaveToMono(wave, &mono);
    } else if (kind == VOICE_KIND_FLAC) {
        FlacStream stream;
        VoiceProblem problem = DecodeFlac(image, size, &mono, &stream, fault);
        if (problem != VOICE_FINE) return problem;
        source.encoding = VOICE_ENCODING_FLAC;
        source.rate = stream.rate;
        source.channels = stream.channels;
        source.bits = stream.bits;
        source.frames = stream.frames;
    } else {
        VorbisStream stream;
        VoiceProblem problem = DecodeVorbis(image, size, &mono, &stream, fault);
        if (problem != VOICE_FINE) return problem;
        source.encoding = VOICE_ENCODING_VORBIS;
        source.rate = stream.rate;
        source.channels = stream.channels;
        // Vorbis reports no bits per sample, so source.bits stays 0 from the clearing above.
        source.frames = stream.frames;
    }
    // Tame runs before Resample so that no NaN or unbounded value spreads through the filter's
    // sums.
    Tame(&mono);
    std::vector<double> resampled;
    // Resample makes a plain copy when the source rate already equals VOICE_RATE. ToPcm16 still
    // rounds the samples and counts the held ones into `clipped`.
    Resample(mono.data(), mono.size(), source.rate, VOICE_RATE, &resampled);
    clip->samples.resize(resampled.size());
    clip->clipped = ToPcm16(resampled.data(), resampled.size(), clip->samples.data());
    clip->peak = PcmPeak(clip->samples.data(), clip->samples.size());
    return VOICE_FINE;
}
