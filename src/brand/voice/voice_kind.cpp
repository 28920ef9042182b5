// Recognising sound files by their magic numbers, so that a file in a format the tool does not
// read is told apart from one that is no sound file at all.
#include "brand/voice/voice_kind.h"

#include <string.h>

static bool Has(const uint8_t* data, size_t size, size_t at, const char* magic)
{
    size_t n = strlen(magic);
    return at <= size && n <= size - at && memcmp(data + at, magic, n) == 0;
}

// An MPEG audio frame header: eleven set sync bits, then a version, layer, bit rate and sample
// rate that are not the reserved values (which rules out most bytes that merely start with 0xFF).
static bool IsMpegFrame(const uint8_t* data, size_t size, size_t at)
{
    if (at > size || size - at < 4) return false;
    const uint8_t* h = data + at;
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
    int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;
    int bitrate = h[2] >> 4, rate = (h[2] >> 2) & 3;
    return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

// The codec of an Ogg stream, from the first packet of its first page.
static VoiceKind OggKind(const uint8_t* data, size_t size)
{
    if (size < 27) return VOICE_KIND_OGG_OTHER;
    size_t packet = 27 + (size_t)data[26];
    if (Has(data, size, packet, "\x01vorbis")) return VOICE_KIND_OGG_VORBIS;
    if (Has(data, size, packet, "OpusHead")) return VOICE_KIND_OPUS;
    if (Has(data, size, packet, "\x7f" "FLAC")) return VOICE_KIND_OGG_FLAC;
    return VOICE_KIND_OGG_OTHER;
}

VoiceKind SniffVoiceKind(const uint8_t* data, size_t size)
{
    if (Has(data, size, 0, "RIFF") && Has(data, size, 8, "WAVE")) return VOICE_KIND_WAVE;
    if ((Has(data, size, 0, "RIFX") || Has(data, size, 0, "RF64")) && Has(data, size, 8, "WAVE"))
        return VOICE_KIND_WAVE_OTHER;
    if (Has(data, size, 0, "OggS")) return OggKind(data, size);
    if (Has(data, size, 0, "fLaC")) return VOICE_KIND_FLAC;
    if (Has(data, size, 0, "FORM") && (Has(data, size, 8, "AIFF") || Has(data, size, 8, "AIFC")))
        return VOICE_KIND_AIFF;
    if (Has(data, size, 0, "ID3") && size >= 10) {
        // An ID3v2 tag (its size in four 7-bit bytes, a footer when flagged) may stand before
        // FLAC too; whatever follows it, a tag of that kind means MPEG audio.
        size_t tag = 10 + ((size_t)(data[6] & 0x7F) << 21 | (size_t)(data[7] & 0x7F) << 14 |
                           (size_t)(data[8] & 0x7F) << 7 | (size_t)(data[9] & 0x7F));
        if (data[5] & 0x10) tag += 10;
        if (Has(data, size, tag, "fLaC")) return VOICE_KIND_FLAC;
        return VOICE_KIND_MP3;
    }
    if (IsMpegFrame(data, size, 0)) return VOICE_KIND_MP3;
    return VOICE_KIND_UNKNOWN;
}

bool VoiceKindIsRead(VoiceKind kind)
{
    return kind == VOICE_KIND_WAVE || kind == VOICE_KIND_OGG_VORBIS || kind == VOICE_KIND_FLAC;
}
