// Ogg Vorbis voice clips, decoded from memory by stb_vorbis and mixed to mono.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "brand/voice/voice_fault.h"

struct VorbisStream {
    uint32_t channels;
    uint32_t rate;
    uint64_t frames;  // decoded
};

// Decodes the Ogg Vorbis file image into the mean of its channels (full scale 1.0), appended to
// `mono`. The channels, rate and length the stream declares are checked against the limits
// before anything is decoded, and decoding stops past VOICE_MAX_SECONDS whatever it declared.
// VOICE_FINE, or the problem in `*fault` (anything stb_vorbis rejects is VOICE_VORBIS_DAMAGED).
VoiceProblem DecodeVorbis(const uint8_t* image, size_t size, std::vector<double>* mono, VorbisStream* stream,
                          VoiceFault* fault);
