// What can be wrong with a voice clip's file, with the figures a message about it needs, and the
// limits a file is held to before it is decoded.
#pragma once
#include <stdint.h>

#include "brand/voice/voice_kind.h"

enum {
    VOICE_RATE = 44100,                       // the launcher's clips: PCM mono 44,100 Hz 16-bit
    VOICE_MAX_FILE_BYTES = 64 * 1024 * 1024,  // larger files are not read at all
    VOICE_MAX_SECONDS = 60,                   // longer clips cannot be meant for the countdown
    VOICE_MIN_SOURCE_RATE = 8000,
    VOICE_MAX_SOURCE_RATE = 192000,
    VOICE_MAX_CHANNELS = 8
};

// Each value names what `value` and `limit` of the VoiceFault hold.
enum VoiceProblem {
    VOICE_FINE = 0,
    VOICE_NOT_SOUND,         // no sound file the tool knows
    VOICE_FORMAT_NOT_READ,   // a sound file in a format the tool does not read: `kind` says which
    VOICE_FILE_TOO_LARGE,    // value: the file's bytes; limit: VOICE_MAX_FILE_BYTES
    VOICE_TOO_LONG,          // seconds: its length; value: its frames; limit: VOICE_MAX_SECONDS
    VOICE_WAVE_CHUNK_CUT,    // a chunk runs past the end of the file before the sound was found;
                             // value: the chunk's offset
    VOICE_WAVE_NO_FORMAT,    // the WAVE file has no fmt chunk
    VOICE_WAVE_FORMAT_CUT,   // the fmt chunk is too short for its format; value: its bytes,
                             // limit: what the format needs (16, or 40 for the extensible form)
    VOICE_WAVE_NO_DATA,      // the WAVE file has no data chunk
    VOICE_WAVE_DATA_CUT,     // the data chunk declares value bytes, only limit are in the file
    VOICE_WAVE_ENCODING,     // an encoding other than integer or float PCM; value: its format
                             // code (0xFFFE: extensible with an unknown subformat)
    VOICE_WAVE_BITS,         // value: bits per sample, not 8, 16, 24, 32 (integer) or 32, 64 (float)
    VOICE_WAVE_BLOCK_ALIGN,  // value: the frame size declared, limit: channels x sample bytes
    VOICE_RATE_RANGE,        // value: the sample rate, outside VOICE_MIN/MAX_SOURCE_RATE
    VOICE_CHANNELS_RANGE,    // value: the channels, 0 or more than VOICE_MAX_CHANNELS
    VOICE_OGG_CUT,           // the Ogg stream ends before its last page; value: where, in bytes
    VOICE_OGG_PAGE_DAMAGED,  // an Ogg page's checksum does not match, or a page is not where the
                             // one before it ends; value: its offset
    VOICE_VORBIS_DAMAGED,    // the Vorbis stream cannot be decoded; value: stb_vorbis's error
    VOICE_FLAC_DAMAGED       // the FLAC stream cannot be decoded, is cut short, or its MD5
                             // signature does not match its sound
};

struct VoiceFault {
    VoiceProblem problem;
    VoiceKind kind;  // what the file was recognised as
    uint64_t value;
    uint64_t limit;
    double seconds;
};
