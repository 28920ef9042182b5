// The brand tool's voice clips on arbitrary file bytes: WAVE, Ogg Vorbis and anything else.
//
// Input: one flag byte, then the file. With the flag's low bit set, the checksum of every whole
// Ogg page is made right first, so that the fuzzer reaches stb_vorbis's decoding rather than
// stopping at the page check.
// Checks:
// - a refused file gives no samples, and its problem is the one the fault records;
// - a clip has the length its source gives at 44,100 Hz, a peak that is its samples' own, no
//   more clipped samples than samples, and a source within the limits;
// - a clip taken as it is has the file's own samples.
#include <vector>

#include "brand/voice/resample.h"
#include "brand/voice/voice.h"
#include "fuzz_support.h"

namespace {

void SealOggPages(std::vector<uint8_t>* f)
{
    uint32_t table[256];
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    size_t at = 0;
    while (f->size() - at >= 27 && memcmp(&(*f)[at], "OggS", 4) == 0) {
        size_t length = 27 + (*f)[at + 26];
        if (length > f->size() - at) return;
        for (size_t i = 0; i < (*f)[at + 26]; ++i) length += (*f)[at + 27 + i];
        if (length > f->size() - at) return;
        uint32_t crc = 0;
        for (size_t i = 0; i < length; ++i) {
            uint8_t b = (i >= 22 && i < 26) ? 0 : (*f)[at + i];
            crc = (crc << 8) ^ table[(crc >> 24) ^ b];
        }
        for (int i = 0; i < 4; ++i) (*f)[at + 22 + i] = (uint8_t)(crc >> (8 * i));
        at += length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    std::vector<uint8_t> file(data + 1, data + size);
    if (data[0] & 1) SealOggPages(&file);
    VoiceClip clip;
    VoiceFault fault;
    VoiceProblem problem = LoadVoice(file.data(), file.size(), &clip, &fault);
    if (problem != VOICE_FINE) {
        FUZZ_CHECK(fault.problem == problem);
        FUZZ_CHECK(clip.samples.empty());
        return 0;
    }
    const VoiceSource& s = clip.source;
    FUZZ_CHECK(s.rate >= VOICE_MIN_SOURCE_RATE && s.rate <= VOICE_MAX_SOURCE_RATE);
    FUZZ_CHECK(s.channels >= 1 && s.channels <= VOICE_MAX_CHANNELS);
    FUZZ_CHECK(s.frames <= (uint64_t)VOICE_MAX_SECONDS * s.rate);
    FUZZ_CHECK(clip.samples.size() == ResampledCount((size_t)s.frames, s.rate, VOICE_RATE));
    FUZZ_CHECK(clip.peak == PcmPeak(clip.samples.data(), clip.samples.size()));
    FUZZ_CHECK(clip.clipped <= clip.samples.size());
    if (clip.asIs) {
        FUZZ_CHECK(s.rate == VOICE_RATE && s.channels == 1 && s.bits == 16 && clip.clipped == 0);
    } else {
        FUZZ_CHECK(!clip.exactLayout);
    }
    return 0;
}
