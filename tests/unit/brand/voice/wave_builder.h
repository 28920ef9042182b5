// Test support: WAVE file images made in memory, chunk by chunk, from samples given as numbers
// (full scale 1.0), in any of the encodings the brand tool reads and some it does not.
#pragma once
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

struct WaveSpec {
    uint16_t tag;  // 1 integer PCM, 3 float, or any other code
    uint32_t channels;
    uint32_t rate;
    uint32_t bits;
    bool extensible;  // WAVE_FORMAT_EXTENSIBLE with `tag` as its subformat
};

struct RiffChunk {
    std::string tag;
    std::vector<uint8_t> body;
};

inline void PutLe(std::vector<uint8_t>* out, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out->push_back((uint8_t)(v >> (8 * i)));
}

inline RiffChunk FmtChunk(const WaveSpec& s)
{
    RiffChunk c{"fmt ", {}};
    uint32_t align = s.channels * s.bits / 8;
    PutLe(&c.body, s.extensible ? 0xFFFE : s.tag, 2);
    PutLe(&c.body, s.channels, 2);
    PutLe(&c.body, s.rate, 4);
    PutLe(&c.body, (uint64_t)s.rate * align, 4);
    PutLe(&c.body, align, 2);
    PutLe(&c.body, s.bits, 2);
    if (s.extensible) {
        static const uint8_t TAIL[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        PutLe(&c.body, 22, 2);
        PutLe(&c.body, s.bits, 2);
        PutLe(&c.body, 0, 4);  // no speaker positions
        PutLe(&c.body, s.tag, 2);
        c.body.insert(c.body.end(), TAIL, TAIL + sizeof(TAIL));
    }
    return c;
}

// Nearest whole number, halves away from zero, without the C library's rounding functions.
inline int64_t RoundHalfAway(double x) { return x < 0 ? -(int64_t)(0.5 - x) : (int64_t)(x + 0.5); }

// Interleaved samples, full scale 1.0, encoded as `s` says (integers rounded and held in range).
inline RiffChunk DataChunk(const WaveSpec& s, const std::vector<double>& samples)
{
    RiffChunk c{"data", {}};
    for (double v : samples) {
        if (s.tag == 3 && s.bits == 32) {
            float f = (float)v;
            uint32_t u;
            memcpy(&u, &f, 4);
            PutLe(&c.body, u, 4);
        } else if (s.tag == 3) {
            uint64_t u;
            memcpy(&u, &v, 8);
            PutLe(&c.body, u, 8);
        } else {
            double top = (double)((int64_t)1 << (s.bits - 1));
            int64_t i = RoundHalfAway(v * top);
            if (i > (int64_t)top - 1) i = (int64_t)top - 1;
            if (i < -(int64_t)top) i = -(int64_t)top;
            if (s.bits == 8) i += 128;
            PutLe(&c.body, (uint64_t)i, (int)s.bits / 8);
        }
    }
    return c;
}

// RIFF, its size, WAVE, then the chunks, each padded to an even size.
inline std::vector<uint8_t> RiffImage(const std::vector<RiffChunk>& chunks)
{
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const RiffChunk& c : chunks) {
        out.insert(out.end(), c.tag.begin(), c.tag.end());
        PutLe(&out, c.body.size(), 4);
        out.insert(out.end(), c.body.begin(), c.body.end());
        if (c.body.size() & 1) out.push_back(0);
    }
    uint32_t size = (uint32_t)(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = (uint8_t)(size >> (8 * i));
    return out;
}

inline std::vector<uint8_t> WaveImage(const WaveSpec& s, const std::vector<double>& samples)
{
    return RiffImage({FmtChunk(s), DataChunk(s, samples)});
}
