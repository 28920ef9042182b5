// Decoding FLAC with libFLAC's stream decoder, fed from the file image in memory, one frame at a
// time, mixing the channels as they come. FLAC is lossless and decoded in integers, so every
// build gives the same samples.
#include "brand/voice/flac_decode.h"

#include <string.h>

#include <FLAC/stream_decoder.h>

namespace {

struct Feed {
    const uint8_t* image;
    size_t size;
    size_t at;
    std::vector<double>* mono;
    bool haveInfo;
    FlacStream info;
    uint64_t frames;
    uint64_t maxFrames;
    bool tooLong;
    bool damaged;  // libFLAC reported an error, or a frame disagreed with the stream's header
};

VoiceProblem Fail(VoiceFault* fault, VoiceProblem problem, uint64_t value, uint64_t limit)
{
    fault->problem = problem;
    fault->kind = VOICE_KIND_FLAC;
    fault->value = value;
    fault->limit = limit;
    fault->seconds = 0;
    return problem;
}

VoiceProblem TooLong(VoiceFault* fault, uint64_t frames, uint32_t rate)
{
    Fail(fault, VOICE_TOO_LONG, frames, VOICE_MAX_SECONDS);
    fault->seconds = (double)frames / rate;
    return VOICE_TOO_LONG;
}

FLAC__StreamDecoderReadStatus Read(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* data)
{
    Feed* feed = (Feed*)data;
    size_t left = feed->size - feed->at;
    if (left == 0) {
        *bytes = 0;
        return FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
    }
    if (*bytes > left) *bytes = left;
    memcpy(buffer, feed->image + feed->at, *bytes);
    feed->at += *bytes;
    return FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* block, void* data)
{
    Feed* feed = (Feed*)data;
    if (block->type != FLAC__METADATA_TYPE_STREAMINFO || feed->haveInfo) return;
    const FLAC__StreamMetadata_StreamInfo& s = block->data.stream_info;
    feed->haveInfo = true;
    feed->info.channels = s.channels;
    feed->info.rate = s.sample_rate;
    feed->info.bits = s.bits_per_sample;
    feed->info.frames = s.total_samples;  // 0: not known
}

FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                     const FLAC__int32* const buffer[], void* data)
{
    Feed* feed = (Feed*)data;
    const FLAC__FrameHeader& h = frame->header;
    // A frame of another layout than the stream declared would be mixed and resampled wrongly.
    if (!feed->haveInfo || h.channels != feed->info.channels || h.bits_per_sample != feed->info.bits ||
        h.sample_rate != feed->info.rate) {
        feed->damaged = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    if (h.blocksize > feed->maxFrames - feed->frames) {
        feed->frames += h.blocksize;
        feed->tooLong = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    // As a WAVE file's integer samples are taken: each scaled by a power of two (exact), the
    // channels summed in order and divided by their number.
    double scale = (double)(1ull << (h.bits_per_sample - 1));
    for (uint32_t i = 0; i < h.blocksize; ++i) {
        double sum = 0;
        for (uint32_t c = 0; c < h.channels; ++c) sum += buffer[c][i] / scale;
        feed->mono->push_back(sum / h.channels);
    }
    feed->frames += h.blocksize;
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data)
{
    // Lost sync, a damaged header or frame: libFLAC would skip on, leaving a gap in the clip.
    ((Feed*)data)->damaged = true;
}

}  // namespace

VoiceProblem DecodeFlac(const uint8_t* image, size_t size, std::vector<double>* mono, FlacStream* stream,
                        VoiceFault* fault)
{
    memset(stream, 0, sizeof(*stream));
    Feed feed;
    memset(&feed, 0, sizeof(feed));
    feed.image = image;
    feed.size = size;
    feed.mono = mono;
    FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
    if (decoder == nullptr) return Fail(fault, VOICE_FLAC_DAMAGED, 0, 0);
    FLAC__stream_decoder_set_md5_checking(decoder, true);
    VoiceProblem problem = VOICE_FINE;
    if (FLAC__stream_decoder_init_stream(decoder, Read, nullptr, nullptr, nullptr, nullptr, Write, Metadata, Error,
                                         &feed) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
        FLAC__stream_decoder_delete(decoder);
        return Fail(fault, VOICE_FLAC_DAMAGED, 0, 0);
    }
    // The header first: what it declares is judged before any audio is decoded.
    if (!FLAC__stream_decoder_process_until_end_of_metadata(decoder) || feed.damaged || !feed.haveInfo) {
        problem = Fail(fault, VOICE_FLAC_DAMAGED, 0, 0);
    } else if (feed.info.rate < VOICE_MIN_SOURCE_RATE || feed.info.rate > VOICE_MAX_SOURCE_RATE) {
        problem = Fail(fault, VOICE_RATE_RANGE, feed.info.rate, 0);
    } else if (feed.info.channels < 1 || feed.info.channels > VOICE_MAX_CHANNELS) {
        problem = Fail(fault, VOICE_CHANNELS_RANGE, feed.info.channels, VOICE_MAX_CHANNELS);
    } else if (feed.info.frames > (uint64_t)VOICE_MAX_SECONDS * feed.info.rate) {
        problem = TooLong(fault, feed.info.frames, feed.info.rate);
    } else {
        feed.maxFrames = (uint64_t)VOICE_MAX_SECONDS * feed.info.rate;
        bool decoded = FLAC__stream_decoder_process_until_end_of_stream(decoder);
        if (feed.tooLong) {
            problem = TooLong(fault, feed.frames, feed.info.rate);
        } else if (!decoded || feed.damaged ||
                   FLAC__stream_decoder_get_state(decoder) != FLAC__STREAM_DECODER_END_OF_STREAM) {
            problem = Fail(fault, VOICE_FLAC_DAMAGED, 0, 0);
        } else if (feed.info.frames != 0 && feed.frames != feed.info.frames) {
            // Cut short, or longer than it said.
            problem = Fail(fault, VOICE_FLAC_DAMAGED, 0, 0);
        }
    }
    // finish() compares the MD5 signature with what was decoded: false when they differ.
    bool signatureMatches = FLAC__stream_decoder_finish(decoder);
    FLAC__stream_decoder_delete(decoder);
    if (problem == VOICE_FINE && !signatureMatches) problem = Fail(fault, VOICE_FLAC_DAMAGED, 0, 0);
    if (problem != VOICE_FINE) return problem;
    stream->channels = feed.info.channels;
    stream->rate = feed.info.rate;
    stream->bits = feed.info.bits;
    stream->frames = feed.frames;
    return VOICE_FINE;
}
