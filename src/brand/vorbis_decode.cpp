// Decoding Ogg Vorbis with stb_vorbis (compiled once, in thirdparty/stb_vorbis_impl.cpp), from
// the file image in memory, one frame at a time, mixing the channels as they come.
#include "brand/vorbis_decode.h"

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

VoiceProblem DecodeVorbis(const uint8_t* image, size_t size, std::vector<double>* mono, VorbisStream* stream,
                          VoiceFault* fault)
{
    memset(stream, 0, sizeof(*stream));
    if (size > INT_MAX) return Fail(fault, VOICE_FILE_TOO_LARGE, size, VOICE_MAX_FILE_BYTES);
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(image, (int)size, &error, NULL);
    if (!v) return Fail(fault, VOICE_VORBIS_DAMAGED, (uint64_t)error, 0);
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
    }
    if (problem != VOICE_FINE) {
        stb_vorbis_close(v);
        return problem;
    }
    stb_vorbis_get_error(v);  // a missing last page was noted above; decoding says more
    for (;;) {
        int channels = 0;
        float** output = NULL;
        int n = stb_vorbis_get_frame_float(v, &channels, &output);
        if (n <= 0) break;
        if (channels != (int)stream->channels) {
            // A chained stream that changes its layout is not one clip.
            stb_vorbis_close(v);
            return Fail(fault, VOICE_VORBIS_DAMAGED, VORBIS_invalid_stream, 0);
        }
        for (int i = 0; i < n; ++i) {
            double sum = 0;
            for (int c = 0; c < channels; ++c) sum += output[c][i];
            mono->push_back(sum / channels);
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
