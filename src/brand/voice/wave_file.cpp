// Reading and writing RIFF WAVE files. Every size and offset comes from the file and is checked
// against its end before it is used; the data chunk is read in place.
#include "brand/voice/wave_file.h"

#include <string.h>

static uint16_t Read16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
static uint32_t Read32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

static bool TagIs(const uint8_t* p, const char* tag) { return memcmp(p, tag, 4) == 0; }

// The tail shared by the subformat GUIDs of WAVE_FORMAT_EXTENSIBLE, after its format code.
static const uint8_t KSDATAFORMAT_TAIL[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

enum { FORMAT_PCM = 1, FORMAT_FLOAT = 3, FORMAT_EXTENSIBLE = 0xFFFE };

static VoiceProblem Fail(VoiceFault* fault, VoiceProblem problem, uint64_t value, uint64_t limit)
{
    fault->problem = problem;
    fault->kind = VOICE_KIND_WAVE;
    fault->value = value;
    fault->limit = limit;
    fault->seconds = 0;
    return problem;
}

static VoiceProblem ReadFormat(const uint8_t* fmt, size_t size, WaveFile* wave, VoiceFault* fault)
{
    if (size < 16) return Fail(fault, VOICE_WAVE_FORMAT_CUT, size, 16);
    uint32_t tag = Read16(fmt);
    wave->channels = Read16(fmt + 2);
    wave->rate = Read32(fmt + 4);
    uint32_t align = Read16(fmt + 12);
    wave->bits = Read16(fmt + 14);
    if (tag == FORMAT_EXTENSIBLE) {
        // cbSize, valid bits, channel mask, then the subformat GUID. The samples sit in
        // containers of `bits` whatever the valid bits, so the container size is what counts.
        if (size < 40) return Fail(fault, VOICE_WAVE_FORMAT_CUT, size, 40);
        if (memcmp(fmt + 26, KSDATAFORMAT_TAIL, sizeof(KSDATAFORMAT_TAIL)) != 0)
            return Fail(fault, VOICE_WAVE_ENCODING, FORMAT_EXTENSIBLE, 0);
        tag = Read16(fmt + 24);
    }
    if (tag == FORMAT_PCM) {
        wave->encoding = WAVE_INTEGER;
        if (wave->bits != 8 && wave->bits != 16 && wave->bits != 24 && wave->bits != 32)
            return Fail(fault, VOICE_WAVE_BITS, wave->bits, 0);
    } else if (tag == FORMAT_FLOAT) {
        wave->encoding = WAVE_FLOAT;
        if (wave->bits != 32 && wave->bits != 64) return Fail(fault, VOICE_WAVE_BITS, wave->bits, 0);
    } else {
        return Fail(fault, VOICE_WAVE_ENCODING, tag, 0);
    }
    if (wave->channels < 1 || wave->channels > VOICE_MAX_CHANNELS)
        return Fail(fault, VOICE_CHANNELS_RANGE, wave->channels, VOICE_MAX_CHANNELS);
    if (wave->rate < VOICE_MIN_SOURCE_RATE || wave->rate > VOICE_MAX_SOURCE_RATE)
        return Fail(fault, VOICE_RATE_RANGE, wave->rate, VOICE_MAX_SOURCE_RATE);
    if (align != wave->channels * (wave->bits / 8))
        return Fail(fault, VOICE_WAVE_BLOCK_ALIGN, align, wave->channels * (wave->bits / 8));
    return VOICE_FINE;
}

VoiceProblem ReadWaveFile(const uint8_t* image, size_t size, WaveFile* wave, VoiceFault* fault)
{
    memset(wave, 0, sizeof(*wave));
    if (size < 12 || !TagIs(image, "RIFF") || !TagIs(image + 8, "WAVE"))
        return Fail(fault, VOICE_NOT_SOUND, 0, 0);
    // The chunks are walked to the end of the file, whatever the RIFF header says its size is
    // (writers get it wrong). fmt usually comes first, and the walk stops at the data chunk
    // then, as the taken-as-it-is rule does; when the data comes first, at the fmt after it.
    const uint8_t* fmt = NULL;
    size_t fmtSize = 0;
    bool haveData = false;
    size_t at = 12;
    while (size - at >= 8) {
        const uint8_t* head = image + at;
        size_t chunk = Read32(head + 4);
        size_t room = size - at - 8;
        if (chunk > room) {
            if (TagIs(head, "data") && !haveData) return Fail(fault, VOICE_WAVE_DATA_CUT, chunk, room);
            return Fail(fault, VOICE_WAVE_CHUNK_CUT, at, 0);
        }
        if (TagIs(head, "fmt ")) {
            fmt = head + 8;
            fmtSize = chunk;
            if (haveData) break;
        } else if (TagIs(head, "data") && !haveData) {
            wave->data = head + 8;
            wave->dataSize = chunk;
            haveData = true;
            if (fmt) break;
        }
        // A chunk of odd size is followed by a pad byte, often left out after the last one.
        at += 8 + chunk + (chunk & 1);
        if (at > size) break;
    }
    if (!fmt) return Fail(fault, VOICE_WAVE_NO_FORMAT, 0, 0);
    if (!haveData) return Fail(fault, VOICE_WAVE_NO_DATA, 0, 0);
    VoiceProblem problem = ReadFormat(fmt, fmtSize, wave, fault);
    if (problem != VOICE_FINE) return problem;
    wave->frames = wave->dataSize / (wave->channels * (wave->bits / 8));
    if (wave->frames > (uint64_t)VOICE_MAX_SECONDS * wave->rate) {
        Fail(fault, VOICE_TOO_LONG, wave->frames, VOICE_MAX_SECONDS);
        fault->seconds = (double)wave->frames / wave->rate;
        return VOICE_TOO_LONG;
    }
    return VOICE_FINE;
}

static double SampleAt(const uint8_t* p, WaveEncoding encoding, uint32_t bits)
{
    // Integer samples are scaled by powers of two, which is exact.
    if (encoding == WAVE_FLOAT) {
        double v;
        if (bits == 32) {
            uint32_t u = Read32(p);
            float f;
            memcpy(&f, &u, sizeof(f));
            v = f;
        } else {
            uint64_t u = Read32(p) | ((uint64_t)Read32(p + 4) << 32);
            memcpy(&v, &u, sizeof(v));
        }
        return v;
    }
    switch (bits) {
    case 8: return ((int)p[0] - 128) / 128.0;
    case 16: return (int16_t)Read16(p) / 32768.0;
    case 24: return (int32_t)(((uint32_t)p[0] << 8) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 24)) / 2147483648.0;
    default: return (int32_t)Read32(p) / 2147483648.0;
    }
}

void WaveToMono(const WaveFile& wave, std::vector<double>* mono)
{
    size_t bytes = wave.bits / 8;
    size_t frame = bytes * wave.channels;
    mono->reserve(mono->size() + (size_t)wave.frames);
    const uint8_t* p = wave.data;
    for (uint64_t i = 0; i < wave.frames; ++i, p += frame) {
        double sum = 0;
        for (uint32_t c = 0; c < wave.channels; ++c) sum += SampleAt(p + c * bytes, wave.encoding, wave.bits);
        mono->push_back(sum / wave.channels);
    }
}

bool LauncherPcm(const uint8_t* image, size_t size, const uint8_t** pcm, size_t* pcmSize, bool* exact)
{
    // The rule exactly as the previous tool had it: the last fmt chunk before the first data
    // chunk, every chunk up to the data whole, and nothing else looked at.
    if (size < 12 || !TagIs(image, "RIFF") || !TagIs(image + 8, "WAVE")) return false;
    const uint8_t* fmt = NULL;
    size_t fmtSize = 0;
    const uint8_t* data = NULL;
    size_t dataSize = 0;
    size_t at = 12;
    while (size - at >= 8) {
        size_t chunk = Read32(image + at + 4);
        if (chunk > size - at - 8) return false;
        if (TagIs(image + at, "fmt ")) {
            fmt = image + at + 8;
            fmtSize = chunk;
        } else if (TagIs(image + at, "data")) {
            data = image + at + 8;
            dataSize = chunk;
            break;
        }
        at += 8 + chunk + (chunk & 1);
        if (at > size) break;
    }
    if (!fmt || !data || fmtSize < 16) return false;
    if (Read16(fmt) != 1 || Read16(fmt + 2) != 1 || Read32(fmt + 4) != VOICE_RATE || Read16(fmt + 14) != 16 ||
        Read16(fmt + 12) != 2 || dataSize % 2 != 0)
        return false;
    *pcm = data;
    *pcmSize = dataSize;
    *exact = fmtSize == 16 && at == 36 && size == 44 + dataSize && Read32(image + 4) == size - 8;
    return true;
}

static void Store16(uint8_t* p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

static void Store32(uint8_t* p, uint32_t v)
{
    Store16(p, v & 0xFFFF);
    Store16(p + 2, v >> 16);
}

std::vector<uint8_t> LauncherWaveBytes(const int16_t* samples, size_t count)
{
    uint32_t bytes = (uint32_t)(2 * count);
    std::vector<uint8_t> out(44 + (size_t)bytes);
    uint8_t* p = &out[0];
    memcpy(p, "RIFF", 4);
    Store32(p + 4, 36 + bytes);
    memcpy(p + 8, "WAVEfmt ", 8);
    Store32(p + 16, 16);
    Store16(p + 20, 1);  // PCM
    Store16(p + 22, 1);  // mono
    Store32(p + 24, VOICE_RATE);
    Store32(p + 28, VOICE_RATE * 2);
    Store16(p + 32, 2);
    Store16(p + 34, 16);
    memcpy(p + 36, "data", 4);
    Store32(p + 40, bytes);
    for (size_t i = 0; i < count; ++i) Store16(p + 44 + 2 * i, (uint16_t)samples[i]);
    return out;
}
