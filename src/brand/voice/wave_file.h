// RIFF WAVE files: reading one from memory (integer and float PCM, plain or extensible), the rule
// under which a file already in the launcher's format is taken as it is, and writing the
// launcher's own layout.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "brand/voice/voice_fault.h"

enum WaveEncoding { WAVE_INTEGER, WAVE_FLOAT };

struct WaveFile {
    WaveEncoding encoding;
    uint32_t channels;
    uint32_t rate;
    uint32_t bits;        // per sample: 8 (unsigned), 16, 24, 32 integer; 32, 64 float
    const uint8_t* data;  // the data chunk's body, inside the file image
    size_t dataSize;      // in bytes
    uint64_t frames;      // whole frames in it (a partial frame at its end is left out)
};

// Reads the chunks of the WAVE file image `image` of `size` bytes, in any order, and checks its
// format against the limits. The data is not decoded. VOICE_FINE, or the problem in `*fault`.
VoiceProblem ReadWaveFile(const uint8_t* image, size_t size, WaveFile* wave, VoiceFault* fault);

// The mean of the channels of each frame, full scale as 1.0, appended to `mono`.
void WaveToMono(const WaveFile& wave, std::vector<double>* mono);

// Whether the file image is a WAVE file already PCM mono 44,100 Hz 16-bit, whose samples are
// taken as they are: the data chunk in `*pcm` and `*pcmSize`, and in `*exact` whether the file
// is laid out exactly as the launcher's (the 44-byte header, nothing after the data). Files the
// previous tool took as they were are the same ones, so the same brand gives the same clip.
bool LauncherPcm(const uint8_t* image, size_t size, const uint8_t** pcm, size_t* pcmSize, bool* exact);

// The launcher's WAVE file of `count` samples: RIFF, a 16-byte fmt chunk (PCM mono 44,100 Hz
// 16-bit), then the data chunk; a 44-byte header.
std::vector<uint8_t> LauncherWaveBytes(const int16_t* samples, size_t count);
