// Telling what kind of sound file a voice clip is from its first bytes, before reading it.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum VoiceKind {
    VOICE_KIND_UNKNOWN = 0,  // not a sound file the tool knows
    VOICE_KIND_WAVE,         // RIFF WAVE: read
    VOICE_KIND_OGG_VORBIS,   // Ogg Vorbis: read
    VOICE_KIND_FLAC,         // FLAC, with or without an ID3 tag before it: read
    VOICE_KIND_MP3,          // MPEG audio (MP3): an ID3 tag or a frame header
    VOICE_KIND_AIFF,         // AIFF or AIFF-C
    VOICE_KIND_OPUS,         // Ogg Opus
    VOICE_KIND_OGG_OTHER,    // an Ogg stream of another codec (Speex, video, ...)
    VOICE_KIND_WAVE_OTHER,   // a WAVE variant: big-endian RIFX or 64-bit RF64
    VOICE_KIND_OGG_FLAC      // FLAC in an Ogg stream
};

// The kind of the file image `data` of `size` bytes; only its first bytes are looked at.
VoiceKind SniffVoiceKind(const uint8_t* data, size_t size);

// Whether the tool reads files of that kind (WAVE, Ogg Vorbis and FLAC).
bool VoiceKindIsRead(VoiceKind kind);
