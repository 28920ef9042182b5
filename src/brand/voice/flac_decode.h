// FLAC voice clips, decoded from memory by libFLAC and mixed to mono.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "brand/voice/voice_fault.h"

struct FlacStream {
    uint32_t channels;
    uint32_t rate;
    uint32_t bits;    // per sample
    uint64_t frames;  // decoded
};

// Decodes the FLAC file image (native FLAC, an ID3v2 tag before it allowed) into the mean of its
// channels (full scale 1.0), appended to `mono`, exactly as the same samples in a WAVE file would
// be mixed. The channels, rate and length the stream declares are checked against the limits
// before any audio is decoded, and decoding stops past VOICE_MAX_SECONDS whatever it declared.
// The stream's MD5 signature, when it has one, must match what was decoded. VOICE_FINE, or the
// problem in `*fault` (anything libFLAC rejects is VOICE_FLAC_DAMAGED).
VoiceProblem DecodeFlac(const uint8_t* image, size_t size, std::vector<double>* mono, FlacStream* stream,
                        VoiceFault* fault);
