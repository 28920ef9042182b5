// Decoding Ogg Vorbis with stb_vorbis (compiled once, in thirdparty/stb_vorbis_impl.cpp), from
// the file image in memory, one frame at a time, mixing the channels as they come.
#include "brand/voice/vorbis_decode.h"

#include <limits.h>
#include <string.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

static VoiceProblem Fail(VoiceFault* fault, VoiceProblem problem, uint64_t value, uint64_t limit)
{
    fault->problem = problem;
    fault->kind = VOICE_KIND_OGG_VORBIS;
    fault->value = value;
    fault->limit = limit;
    fault->seconds = 0;
    return problem;
}

static VoiceProblem TooLong(VoiceFault* fault, uint64_t frames, uint32_t rate)
{
    Fail(fault, VOICE_TOO_LONG, frames, VOICE_MAX_SECONDS);
    fault->seconds = (double)frames / rate;
    return VOICE_TOO_LONG;
}

static uint32_t Read32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

// Ogg's CRC-32: polynomial 0x04C11DB7, most significant bit first, no inversion, over the whole
// page with its checksum field taken as zero.
static uint32_t OggCrc(const uint32_t* table, const uint8_t* page, size_t size)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        uint8_t b = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[(crc >> 24) ^ b];
    }
    return crc;
}

// stb_vorbis decodes what it finds and stops quietly where a file is cut, and does not look at
// the pages' checksums: so the pages are walked first, one after the other from the start up to
// the one that ends the stream, each whole and with its checksum right. `*streamEnd` is where the
// stream ends: the decoder is given no more (a chained stream after it is not part of the clip).
static VoiceProblem CheckPages(const uint8_t* image, size_t size, size_t* streamEnd, VoiceFault* fault)
{
    uint32_t table[256];
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    size_t at = 0;
    for (;;) {
        if (size - at < 27) return Fail(fault, VOICE_OGG_CUT, at, 0);
        const uint8_t* page = image + at;
        if (memcmp(page, "OggS", 4) != 0 || page[4] != 0) return Fail(fault, VOICE_OGG_PAGE_DAMAGED, at, 0);
        size_t segments = page[26];
        if (size - at - 27 < segments) return Fail(fault, VOICE_OGG_CUT, at, 0);
        size_t length = 27 + segments;
        for (size_t i = 0; i < segments; ++i) length += page[27 + i];
        if (size - at < length) return Fail(fault, VOICE_OGG_CUT, at, 0);
        if (OggCrc(table, page, length) != Read32(page + 22)) return Fail(fault, VOICE_OGG_PAGE_DAMAGED, at, 0);
        at += length;
        if (page[5] & 4) {
            *streamEnd = at;
            return VOICE_FINE;
        }
    }
}

// Packet `which` (0 the identification header, 1 the comments) of the checked pages before
// `end`, its segments gathered across pages; false when the stream has no such packet.
static bool HeaderPacket(const uint8_t* image, size_t end, int which, std::vector<uint8_t>* packet)
{
    packet->clear();
    int number = 0;
    for (size_t at = 0; at < end;) {
        size_t segments = image[at + 26];
        const uint8_t* body = image + at + 27 + segments;
        for (size_t i = 0; i < segments; ++i) {
            size_t lace = image[at + 27 + i];
            if (number == which) packet->insert(packet->end(), body, body + lace);
            body += lace;
            if (lace < 255) {  // the packet ends here
                if (number == which) return true;
                ++number;
            }
        }
        at = (size_t)(body - image);
    }
    return false;
}

static uint32_t Read32At(const std::vector<uint8_t>& p, size_t at) { return Read32(&p[at]); }

// stb_vorbis trusts the lengths in the comment header: a vendor or comment length past the
// packet makes it read on for up to 4 GB, write before its buffer or, once memory runs out,
// follow a null pointer. The header is checked here first, and `*need` is what stb_vorbis
// will take to keep it (each text and its terminator rounded up to 8 bytes, 8 per pointer).
static bool CommentsFit(const std::vector<uint8_t>& p, size_t* need)
{
    if (p.size() < 7 + 8 || p[0] != 3 || memcmp(&p[1], "vorbis", 6) != 0) return false;
    size_t at = 7, rest = p.size() - at;
    uint32_t vendor = Read32At(p, at);
    if (vendor > rest - 4) return false;
    at += 4 + vendor;
    rest -= 4 + vendor;
    *need = ((size_t)vendor + 1 + 7) / 8 * 8;
    if (rest < 4) return false;
    uint32_t count = Read32At(p, at);
    at += 4;
    rest -= 4;
    if (count > rest / 4) return false;
    *need += 8 * (size_t)count;
    for (uint32_t i = 0; i < count; ++i) {
        if (rest < 4) return false;
        uint32_t length = Read32At(p, at);
        if (length > rest - 4) return false;
        at += 4 + length;
        rest -= 4 + length;
        *need += ((size_t)length + 1 + 7) / 8 * 8;
    }
    return rest >= 1;  // the framing bit
}

// stb_vorbis is given memory of its own to allocate from: on some of its error paths it frees
// pointers it never set, on others it leaks, and a hostile setup header can ask for gigabytes.
// From a buffer it frees nothing, and takes no more than the buffer holds; a file that needs
// more than the first size is tried again with twice the room, up to VORBIS_MAX_ARENA.
enum { VORBIS_FIRST_ARENA = 1 << 20, VORBIS_MAX_ARENA = 32 << 20 };

VoiceProblem DecodeVorbis(const uint8_t* image, size_t size, std::vector<double>* mono, VorbisStream* stream,
                          VoiceFault* fault)
{
    memset(stream, 0, sizeof(*stream));
    if (size > INT_MAX) return Fail(fault, VOICE_FILE_TOO_LARGE, size, VOICE_MAX_FILE_BYTES);
    size_t streamEnd = 0;
    VoiceProblem pages = CheckPages(image, size, &streamEnd, fault);
    if (pages != VOICE_FINE) return pages;
    std::vector<uint8_t> comments;
    size_t need = 0;
    if (!HeaderPacket(image, streamEnd, 1, &comments) || !CommentsFit(comments, &need) || need > VORBIS_MAX_ARENA)
        return Fail(fault, VOICE_VORBIS_DAMAGED, VORBIS_invalid_setup, 0);
    int error = 0;
    stb_vorbis* v = NULL;
    std::vector<char> arena;
    for (size_t room = VORBIS_FIRST_ARENA + need; !v; room *= 2) {
        arena.assign(room, 0);
        stb_vorbis_alloc alloc = {arena.data(), (int)room};
        v = stb_vorbis_open_memory(image, (int)streamEnd, &error, &alloc);
        if (!v && (error != VORBIS_outofmem || room >= VORBIS_MAX_ARENA + need))
            return Fail(fault, VOICE_VORBIS_DAMAGED, (uint64_t)error, 0);
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    stream->channels = (uint32_t)info.channels;
    stream->rate = info.sample_rate;
    VoiceProblem problem = VOICE_FINE;
    uint64_t limit = (uint64_t)VOICE_MAX_SECONDS * stream->rate;
    if (stream->channels < 1 || stream->channels > VOICE_MAX_CHANNELS) {
        problem = Fail(fault, VOICE_CHANNELS_RANGE, stream->channels, VOICE_MAX_CHANNELS);
    } else if (stream->rate < VOICE_MIN_SOURCE_RATE || stream->rate > VOICE_MAX_SOURCE_RATE) {
        problem = Fail(fault, VOICE_RATE_RANGE, stream->rate, VOICE_MAX_SOURCE_RATE);
    } else {
        // The length from the last page's granule position (0 when it cannot be found, which
        // the decoding below then tells).
        uint64_t declared = stb_vorbis_stream_length_in_samples(v);
        if (declared > limit) problem = TooLong(fault, declared, stream->rate);
        else mono->reserve(mono->size() + (size_t)declared);
    }
    if (problem != VOICE_FINE) {
        stb_vorbis_close(v);
        return problem;
    }
    // The length's search sets an error of its own when it finds no last page (the pages were
    // checked already); only what decoding finds counts below.
    stb_vorbis_get_error(v);
    for (;;) {
        int channels = 0;
        float** output = NULL;
        int n = stb_vorbis_get_frame_float(v, &channels, &output);
        if (n <= 0) break;
        if (channels != (int)stream->channels) {
            // Not expected of stb_vorbis within one stream; the mixing relies on it.
            stb_vorbis_close(v);
            return Fail(fault, VOICE_VORBIS_DAMAGED, VORBIS_invalid_stream, 0);
        }
        size_t start = mono->size();
        mono->resize(start + (size_t)n);
        double* out = &(*mono)[start];
        for (int i = 0; i < n; ++i) {
            double sum = 0;
            for (int c = 0; c < channels; ++c) sum += output[c][i];
            out[i] = sum / channels;
        }
        stream->frames += (uint64_t)n;
        if (stream->frames > limit) {
            stb_vorbis_close(v);
            return TooLong(fault, stream->frames, stream->rate);
        }
    }
    error = stb_vorbis_get_error(v);
    stb_vorbis_close(v);
    if (error != VORBIS__no_error) return Fail(fault, VOICE_VORBIS_DAMAGED, (uint64_t)error, 0);
    return VOICE_FINE;
}
