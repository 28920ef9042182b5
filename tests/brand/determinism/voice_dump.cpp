// Prints digests of what the voice code computes for fixed inputs (clips made here in every
// encoding and rate it reads, and Ogg Vorbis files named on the command line), so that the
// native and both Windows builds can be shown to give the same samples.
//
//   voice_dump [FILE...]          the digests, then one line for each file
//   voice_dump --convert IN OUT   IN's clip as raw 16-bit little-endian samples into OUT
//   voice_dump --time IN [N]      milliseconds per conversion of IN, least and median of N (a
//                                 benchmark)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "brand/determinism/sha256.h"
#include "brand/voice/resample.h"
#include "brand/voice/voice.h"
#include "brand/voice/wave_file.h"
#include "unit/brand/voice/wave_builder.h"
#include "unit/support/file_bytes.h"

static std::string DoubleDigest(const std::vector<double>& v)
{
    std::vector<uint8_t> bytes(v.size() * 8);
    if (!v.empty()) memcpy(&bytes[0], &v[0], bytes.size());
    return Sha256Hex(bytes.data(), bytes.size());
}

static void PrintClip(const char* name, const std::vector<uint8_t>& image)
{
    VoiceClip clip;
    VoiceFault fault;
    VoiceProblem problem = LoadVoice(image.data(), image.size(), &clip, &fault);
    if (problem != VOICE_FINE) {
        printf("%s problem=%d value=%llu\n", name, (int)problem, (unsigned long long)fault.value);
        return;
    }
    std::vector<uint8_t> wave = LauncherWaveBytes(clip.samples.data(), clip.samples.size());
    printf("%s samples=%zu peak=%d clipped=%u as_is=%d wave=%s\n", name, clip.samples.size(), (int)clip.peak,
           (unsigned)clip.clipped, clip.asIs ? 1 : 0, Sha256Hex(wave.data(), wave.size()).c_str());
}

// Interleaved frames: channel c a sum of tones (frequency, level) shifted by a quarter turn
// per channel, computed with the code's own sine.
static std::vector<double> Tones(uint32_t rate, uint32_t channels, double seconds, const double* tones, int count)
{
    size_t frames = (size_t)(seconds * rate);
    std::vector<double> out(frames * channels);
    for (size_t n = 0; n < frames; ++n)
        for (uint32_t c = 0; c < channels; ++c) {
            double v = 0;
            for (int t = 0; t < count; ++t)
                v += tones[2 * t + 1] * SinPi(2.0 * tones[2 * t] * (double)n / rate + 0.5 * c);
            out[n * channels + c] = v;
        }
    return out;
}

static std::vector<double> Noise(size_t count, double level)
{
    std::vector<double> out(count);
    uint32_t x = 12345;
    for (size_t i = 0; i < count; ++i) {
        x = x * 1664525u + 1013904223u;
        out[i] = ((double)(x >> 8) / 16777216.0 - 0.5) * 2 * level;
    }
    return out;
}

static void PrintFixedCases()
{
    // The filter's own numbers: the sine, the window's Bessel function and the kernel on a grid.
    std::vector<double> sine, bessel, kernel;
    for (int i = -4000; i <= 4000; ++i) sine.push_back(SinPi(i / 97.0));
    for (int i = 0; i <= 2000; ++i) bessel.push_back(BesselI0(i / 100.0));
    for (int i = 0; i <= RESAMPLE_ZEROS * 64; ++i) kernel.push_back(ResampleKernel(i / 64.0));
    printf("sinpi %s\nbessel %s\nkernel %s\n", DoubleDigest(sine).c_str(), DoubleDigest(bessel).c_str(),
           DoubleDigest(kernel).c_str());

    static const double SPEECH[] = {220, 0.3, 1000, 0.2, 3150, 0.1, 9000, 0.05};
    static const double LOUD[] = {1000, 0.9, 7000, 0.2};
    struct Case {
        const char* name;
        WaveSpec spec;
        const double* tones;
        int count;
    };
    const Case CASES[] = {
        {"48k-stereo-16", {1, 2, 48000, 16, false}, SPEECH, 4},
        {"22050-mono-16", {1, 1, 22050, 16, false}, SPEECH, 4},
        {"96k-mono-float32", {3, 1, 96000, 32, false}, SPEECH, 4},
        {"16k-mono-8", {1, 1, 16000, 8, false}, SPEECH, 4},
        {"88200-stereo-24", {1, 2, 88200, 24, false}, SPEECH, 4},
        {"32k-3ch-float64", {3, 3, 32000, 64, false}, SPEECH, 4},
        {"44099-mono-16", {1, 1, 44099, 16, false}, SPEECH, 4},
        {"192k-ext-24-6ch", {1, 6, 192000, 24, true}, SPEECH, 4},
        {"8k-mono-32", {1, 1, 8000, 32, false}, SPEECH, 4},
        {"48k-loud-float32", {3, 1, 48000, 32, false}, LOUD, 2},
        {"44100-stereo-16", {1, 2, 44100, 16, false}, SPEECH, 4},
        {"44100-mono-16-as-is", {1, 1, 44100, 16, false}, SPEECH, 4},
    };
    for (const Case& c : CASES)
        PrintClip(c.name, WaveImage(c.spec, Tones(c.spec.rate, c.spec.channels, 0.5, c.tones, c.count)));

    // A full-scale square clips where the filter rings over it; white noise tests the rounding.
    std::vector<double> square(48000);
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 24) % 2 ? -1.0 : 1.0;
    PrintClip("48k-square-16", WaveImage({1, 1, 48000, 16, false}, square));
    PrintClip("37800-noise-32", WaveImage({1, 1, 37800, 32, false}, Noise(37800, 0.7)));

    // The table-interpolated kernel, which rates of many phases take.
    std::vector<double> speech = Tones(48000, 1, 0.25, SPEECH, 4), out;
    ResampleWith(speech.data(), speech.size(), 48000, 44100, true, &out);
    printf("48k-table %s\n", DoubleDigest(out).c_str());
}

static int Convert(const char* in, const char* outPath)
{
    std::vector<uint8_t> image = ReadFileBytes(in);
    VoiceClip clip;
    VoiceFault fault;
    VoiceProblem problem = LoadVoice(image.data(), image.size(), &clip, &fault);
    if (problem != VOICE_FINE) {
        fprintf(stderr, "%s: problem %d\n", in, (int)problem);
        return 1;
    }
    FILE* f = fopen(outPath, "wb");
    if (!f) return 1;
    std::vector<uint8_t> wave = LauncherWaveBytes(clip.samples.data(), clip.samples.size());
    fwrite(wave.data() + 44, 1, wave.size() - 44, f);
    fclose(f);
    printf("samples=%zu peak=%d clipped=%u\n", clip.samples.size(), (int)clip.peak, (unsigned)clip.clipped);
    return 0;
}

static int Time(const char* in, int rounds)
{
    std::vector<uint8_t> image = ReadFileBytes(in);
    VoiceClip clip;
    VoiceFault fault;
    if (rounds < 1 || LoadVoice(image.data(), image.size(), &clip, &fault) != VOICE_FINE) return 1;
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        LoadVoice(image.data(), image.size(), &clip, &fault);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    printf("%s: %.1f ms least, %.1f ms median of %d conversions\n", in, ms[0], ms[ms.size() / 2], rounds);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 4 && strcmp(argv[1], "--convert") == 0) return Convert(argv[2], argv[3]);
    if ((argc == 3 || argc == 4) && strcmp(argv[1], "--time") == 0)
        return Time(argv[2], argc == 4 ? atoi(argv[3]) : 10);
    PrintFixedCases();
    for (int i = 1; i < argc; ++i) {
        std::vector<uint8_t> image = ReadFileBytes(argv[i]);
        if (image.empty()) {
            printf("%s unreadable\n", argv[i]);
            return 1;
        }
        PrintClip(argv[i], image);
    }
    return 0;
}
