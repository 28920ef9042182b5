// WAVE files: each sample encoding decoded to the exact value, chunks in any order, every
// malformed or out-of-limit file refused with the figures for its message, the rule that takes
// the launcher's own format as it is (byte for byte as before), and the launcher's layout written.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "brand/voice/resample.h"
#include "brand/voice/voice.h"
#include "brand/voice/wave_file.h"
#include "support/file_bytes.h"
#include "wave_builder.h"

namespace {

// Wraps a tag and a body into a chunk. RiffImage writes the tag string as it stands, so the tag
// must be four characters or every later offset in the image moves.
RiffChunk Chunk(const char* tag, std::vector<uint8_t> body) { return RiffChunk{tag, body}; }

// Gives a chunk of a given size whose bytes do not matter, only its length. RiffImage adds a pad
// byte after it when the size is odd.
RiffChunk Raw(const char* tag, size_t size, uint8_t fill = 0x55)
{
    return Chunk(tag, std::vector<uint8_t>(size, fill));
}

// Reads an image that is expected to be accepted and mixes it to mono values at full scale 1.0.
// The EXPECT does not stop the test on failure, so WaveToMono still runs on whatever `wave` holds.
std::vector<double> Mono(const std::vector<uint8_t>& image)
{
    WaveFile wave;
    VoiceFault fault;
    std::vector<double> out;
    EXPECT_EQ(ReadWaveFile(image.data(), image.size(), &wave, &fault), VOICE_FINE);
    WaveToMono(wave, &out);
    return out;
}

// ------------------------------------------------------------------ sample encodings

struct EncodingCase {
    const char* name;
    WaveSpec spec;
    // The raw body of the data chunk, written out by hand so the decoder is checked against bytes
    // the builder's own encoder did not make.
    std::vector<uint8_t> data;
    // The expected values are compared exactly. Each integer is divided by 2 to the power bits
    // minus one, so 16-bit -32768 gives -1 and 32767 gives 32767/32768.
    std::vector<double> expected;
};

TEST(WaveFile, EachEncodingDecodesToItsExactValue)
{
    const EncodingCase CASES[] = {
        {"8-bit is unsigned", {1, 1, 8000, 8, false}, {0x00, 0x80, 0xFF, 0x7F}, {-1, 0, 127 / 128.0, -1 / 128.0}},
        {"16-bit", {1, 1, 8000, 16, false}, {0x00, 0x80, 0x00, 0x00, 0xFF, 0x7F, 0xFF, 0xFF},
         {-1, 0, 32767 / 32768.0, -1 / 32768.0}},
        {"24-bit", {1, 1, 8000, 24, false}, {0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00},
         {-1, 8388607 / 8388608.0, -1 / 8388608.0, 1 / 8388608.0}},
        {"32-bit", {1, 1, 8000, 32, false}, {0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40},
         {-1, -1 / 2147483648.0, 0.5}},
        {"float 32", {3, 1, 8000, 32, false}, {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0xBE, 0x00, 0x00, 0xC0, 0x3F},
         {0.5, -0.25, 1.5}},
        {"float 64", {3, 1, 8000, 64, false}, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0xBF},
         {0.5, -1.0}},
        {"extensible 24-bit", {1, 1, 8000, 24, true}, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, {-1, 0.5}},
        {"extensible float 32", {3, 1, 8000, 32, true}, {0x00, 0x00, 0x00, 0x3F}, {0.5}},
    };
    for (const EncodingCase& c : CASES) {
        // Only the fmt chunk comes from the builder, in its extensible form for the last two
        // cases. The data bytes are exactly the case's own.
        std::vector<double> mono = Mono(RiffImage({FmtChunk(c.spec), Chunk("data", c.data)}));
        EXPECT_EQ(mono, c.expected) << c.name;
    }
}

// Two-channel frames (0.5, -0.25) and (-1, -1) encode to 16384, -8192 and -32768 twice, so their
// means are 0.125 and -1.
TEST(WaveFile, ChannelsAreMixedToTheirMean)
{
    // Frames of two, three and eight channels, 16-bit.
    EXPECT_EQ(Mono(WaveImage({1, 2, 8000, 16, false}, {0.5, -0.25, -1, -1})), (std::vector<double>{0.125, -1}));
    // 0.75, 0.25 and -0.25 encode to 24576, 8192 and -8192, whose mean of 8192 is 0.25.
    EXPECT_EQ(Mono(WaveImage({1, 3, 8000, 16, false}, {0.75, 0.25, -0.25})), (std::vector<double>{0.25}));
    std::vector<double> eight = {1, 1, 1, 1, 1, 1, 1, -1};
    eight[0] = 0.5;  // 32767/32768 for the full-scale ones
    std::vector<double> mono = Mono(WaveImage({1, 8, 8000, 16, false}, eight));
    ASSERT_EQ(mono.size(), 1u);
    // DOUBLE_EQ because summing eight channels and dividing may round differently from this
    // expression.
    EXPECT_DOUBLE_EQ(mono[0], (0.5 + 6 * 32767 / 32768.0 - 1) / 8);
}

// ------------------------------------------------------------------ chunks

TEST(WaveFile, ChunksAreFoundInAnyOrderWithTheirPadding)
{
    const WaveSpec spec = {1, 1, 8000, 8, false};
    // In 8-bit unsigned, 0x80 is 0, 0xC0 is 64/128 = 0.5 and 0x40 is -0.5. The odd size of three
    // bytes makes RiffImage add a pad byte.
    const RiffChunk fmt = FmtChunk(spec), data = Chunk("data", {0x80, 0xC0, 0x40});  // odd: padded
    std::vector<uint8_t> noPad = RiffImage({fmt, data});
    // The data chunk is last here, so the final byte of the image is its pad byte.
    noPad.pop_back();  // the pad byte of the last chunk, often left out
    std::vector<uint8_t> shortTail = RiffImage({fmt, data});
    // Five bytes, fewer than a chunk's 8-byte header, must be ignored rather than refused.
    shortTail.insert(shortTail.end(), {'J', 'U', 'N', 'K', 9});  // less than a chunk header
    std::vector<uint8_t> cutAfter = RiffImage({fmt, data, Raw("LIST", 40)});
    // The LIST chunk's header stays whole but 10 of its 40 body bytes are gone. Both needed chunks
    // come before it.
    cutAfter.resize(cutAfter.size() - 10);  // a chunk after the data cut short: not needed
    std::vector<uint8_t> riffSizeWrong = RiffImage({fmt, data});
    // A RIFF size far beyond the image must not be trusted over the real length.
    riffSizeWrong[4] = 0xFF, riffSizeWrong[5] = 0xFF, riffSizeWrong[6] = 0xFF, riffSizeWrong[7] = 0x7F;
    const struct {
        const char* name;
        std::vector<uint8_t> image;
    } CASES[] = {
        {"fmt, data", RiffImage({fmt, data})},
        {"odd chunks before", RiffImage({Raw("LIST", 7), fmt, Raw("fact", 3), data})},
        {"data before fmt", RiffImage({data, Raw("LIST", 5), fmt})},
        {"a second data chunk after fmt is not the sound", RiffImage({data, fmt, Chunk("data", {0, 0, 0, 0})})},
        {"the last pad byte left out", noPad},
        {"a few bytes after the last chunk", shortTail},
        {"a cut chunk after the data", cutAfter},
        {"a wrong RIFF size", riffSizeWrong},
    };
    // Every layout must give the same three samples. In the case with two data chunks, only the
    // first one counts.
    for (const auto& c : CASES) EXPECT_EQ(Mono(c.image), (std::vector<double>{0, 0.5, -0.5})) << c.name;
}

// ------------------------------------------------------------------ refused files

struct RefusedCase {
    const char* name;
    std::vector<uint8_t> image;
    VoiceProblem problem;
    uint64_t value;
    uint64_t limit;
};

TEST(WaveFile, MalformedAndOutOfLimitFilesAreRefusedWithTheirFigures)
{
    const WaveSpec pcm16 = {1, 2, 48000, 16, false};
    const RiffChunk data = Raw("data", 8);
    RiffChunk fmt14 = FmtChunk(pcm16);
    // A 14-byte fmt body, below the 16 the reader needs; the fault reports value 14 and limit 16.
    fmt14.body.resize(14);
    RiffChunk ext18 = FmtChunk({1, 1, 48000, 16, true});
    // A full extensible body is 40 bytes (16, cbSize 2, then 22), so cutting it to 18 reports 18
    // against 40.
    ext18.body.resize(18);
    RiffChunk oddGuid = FmtChunk({1, 1, 48000, 16, true});
    // Byte 39 is the last byte of the 40-byte body, inside the subformat's fixed tail. The fault
    // gives the extensible tag itself as its value.
    oddGuid.body[39] ^= 1;
    RiffChunk badAlign = FmtChunk(pcm16);
    // Offset 12 is the low byte of the block align. Stereo 16-bit needs 4, so 3 is reported
    // against 4.
    badAlign.body[12] = 3;

    std::vector<uint8_t> dataCut = RiffImage({FmtChunk(pcm16), Raw("data", 100)});
    // The data chunk is the last one and its 100 bytes are even, so there is no pad byte. Dropping
    // 40 bytes leaves 60 of the 100 declared, which is the fault's value 100 and limit 60.
    dataCut.resize(dataCut.size() - 40);  // 60 of 100 bytes left
    std::vector<uint8_t> chunkCut = RiffImage({Raw("LIST", 30), FmtChunk(pcm16), data});
    // This keeps 12 bytes of RIFF header, the LIST header and 20 of its 30 body bytes. The cut
    // chunk's header starts at offset 12, the value expected.
    chunkCut.resize(12 + 8 + 20);
    std::vector<uint8_t> cutBeforeFmt = RiffImage({data, Raw("LIST", 30)});
    cutBeforeFmt.resize(cutBeforeFmt.size() - 1);

    const RefusedCase CASES[] = {
        {"data runs past the end", dataCut, VOICE_WAVE_DATA_CUT, 100, 60},
        {"a chunk before the sound runs past the end", chunkCut, VOICE_WAVE_CHUNK_CUT, 12, 0},
        {"cut after the data, before fmt", cutBeforeFmt, VOICE_WAVE_CHUNK_CUT, 28, 0},
        {"no fmt", RiffImage({Raw("LIST", 4), data}), VOICE_WAVE_NO_FORMAT, 0, 0},
        {"no data", RiffImage({FmtChunk(pcm16), Raw("LIST", 4)}), VOICE_WAVE_NO_DATA, 0, 0},
        {"nothing after WAVE", RiffImage({}), VOICE_WAVE_NO_FORMAT, 0, 0},
        {"fmt too short", RiffImage({fmt14, data}), VOICE_WAVE_FORMAT_CUT, 14, 16},
        {"extensible fmt too short", RiffImage({ext18, data}), VOICE_WAVE_FORMAT_CUT, 18, 40},
        {"extensible of an unknown subformat", RiffImage({oddGuid, data}), VOICE_WAVE_ENCODING, 0xFFFE, 0},
        {"ADPCM", RiffImage({FmtChunk({2, 1, 22050, 4, false}), data}), VOICE_WAVE_ENCODING, 2, 0},
        {"mu-law", RiffImage({FmtChunk({7, 1, 8000, 8, false}), data}), VOICE_WAVE_ENCODING, 7, 0},
        {"extensible A-law", RiffImage({FmtChunk({6, 1, 8000, 8, true}), data}), VOICE_WAVE_ENCODING, 6, 0},
        {"12-bit integer", RiffImage({FmtChunk({1, 1, 48000, 12, false}), data}), VOICE_WAVE_BITS, 12, 0},
        {"16-bit float", RiffImage({FmtChunk({3, 1, 48000, 16, false}), data}), VOICE_WAVE_BITS, 16, 0},
        {"no channels", RiffImage({FmtChunk({1, 0, 48000, 16, false}), data}), VOICE_CHANNELS_RANGE, 0, 8},
        {"nine channels", RiffImage({FmtChunk({1, 9, 48000, 16, false}), data}), VOICE_CHANNELS_RANGE, 9, 8},
        {"7,999 Hz", RiffImage({FmtChunk({1, 1, 7999, 16, false}), data}), VOICE_RATE_RANGE, 7999, 192000},
        {"192,001 Hz", RiffImage({FmtChunk({1, 1, 192001, 16, false}), data}), VOICE_RATE_RANGE, 192001, 192000},
        {"a frame size that is not the channels'", RiffImage({badAlign, data}), VOICE_WAVE_BLOCK_ALIGN, 3, 4},
        {"60 s and a frame", WaveImage({1, 1, 8000, 8, false}, std::vector<double>(480001)), VOICE_TOO_LONG, 480001,
         60},
    };
    // On every refusal the return value and fault.problem must agree, the fault kind is WAVE, and
    // the clip must get no samples.
    for (const RefusedCase& c : CASES) {
        VoiceClip clip;
        VoiceFault fault;
        EXPECT_EQ(LoadVoice(c.image.data(), c.image.size(), &clip, &fault), c.problem) << c.name;
        EXPECT_EQ(fault.problem, c.problem) << c.name;
        EXPECT_EQ(fault.kind, VOICE_KIND_WAVE) << c.name;
        EXPECT_EQ(fault.value, c.value) << c.name;
        EXPECT_EQ(fault.limit, c.limit) << c.name;
        EXPECT_TRUE(clip.samples.empty()) << c.name;
    }
}

TEST(WaveFile, SixtySecondsIsTheLongestClipReadAndTheLengthOfALongerOneIsGiven)
{
    // 480000 frames at 8000 Hz is exactly 60 s. Accepted, it comes out as 60 × 44100 samples after
    // rate conversion.
    std::vector<uint8_t> sixty = WaveImage({1, 1, 8000, 8, false}, std::vector<double>(480000));
    VoiceClip clip;
    VoiceFault fault;
    ASSERT_EQ(LoadVoice(sixty.data(), sixty.size(), &clip, &fault), VOICE_FINE);
    EXPECT_EQ(clip.samples.size(), 60u * 44100);
    // 2 × 48000 × 61 values are 48000 × 61 stereo frames, so the fault gives 61.0 seconds.
    std::vector<uint8_t> longer = WaveImage({1, 2, 48000, 16, false}, std::vector<double>(2 * 48000 * 61));
    ASSERT_EQ(LoadVoice(longer.data(), longer.size(), &clip, &fault), VOICE_TOO_LONG);
    EXPECT_DOUBLE_EQ(fault.seconds, 61.0);
    // A file already in the launcher's format is held to the same limit.
    std::vector<uint8_t> asIs = WaveImage({1, 1, 44100, 16, false}, std::vector<double>(44100 * 60 + 1));
    ASSERT_EQ(LoadVoice(asIs.data(), asIs.size(), &clip, &fault), VOICE_TOO_LONG);
    // For this file the fault value counts frames, 44100 × 60 + 1.
    EXPECT_EQ(fault.value, 44100u * 60 + 1);
}

TEST(WaveFile, FilesOverTheSizeLimitAreNotRead)
{
    std::vector<uint8_t> image = WaveImage({1, 1, 8000, 8, false}, std::vector<double>(16));
    // The zeros added after the data chunk push the image one byte past the limit. The refusal
    // reports the image size against the limit.
    image.resize((size_t)VOICE_MAX_FILE_BYTES + 1);
    VoiceClip clip;
    VoiceFault fault;
    EXPECT_EQ(LoadVoice(image.data(), image.size(), &clip, &fault), VOICE_FILE_TOO_LARGE);
    EXPECT_EQ(fault.value, (uint64_t)VOICE_MAX_FILE_BYTES + 1);
    EXPECT_EQ(fault.limit, (uint64_t)VOICE_MAX_FILE_BYTES);
}

TEST(WaveFile, EveryCutOfAFileIsRefusedAndACutInTheDataSaysHowMuchIsThere)
{
    std::vector<uint8_t> whole = RiffImage({FmtChunk({1, 2, 48000, 16, false}), Raw("LIST", 9), Raw("data", 64)});
    // Offsets: 12 header, fmt 8 + 16, LIST 8 + 9 + 1 pad, data header 8, so the data body starts
    // at 62 in a 126-byte image.
    const size_t dataBody = whole.size() - 64;
    for (size_t size = 0; size < whole.size(); ++size) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + (long)size);
        VoiceClip clip;
        VoiceFault fault;
        VoiceProblem problem = LoadVoice(cut.data(), cut.size(), &clip, &fault);
        // Fewer than 12 bytes cannot hold RIFF, the size and WAVE.
        if (size < 12) {
            EXPECT_EQ(problem, VOICE_NOT_SOUND) << size;
        } else if (size >= dataBody) {
            // From offset 62 on, the data header is whole. The limit is the number of data bytes
            // present, e.g. 100 - 62 = 38 for size 100.
            EXPECT_EQ(problem, VOICE_WAVE_DATA_CUT) << size;
            EXPECT_EQ(fault.value, 64u);
            EXPECT_EQ(fault.limit, size - dataBody);
        } else {
            // Before the data body, a cut may fall inside fmt, inside LIST, or leave the data
            // chunk's header missing. Any of those three problems is accepted.
            EXPECT_TRUE(problem == VOICE_WAVE_NO_FORMAT || problem == VOICE_WAVE_CHUNK_CUT ||
                        problem == VOICE_WAVE_NO_DATA)
                << size << ": " << problem;
        }
    }
}

TEST(WaveFile, DamagedFilesAreReadOrRefusedWithoutReadingOutsideThem)
{
    // Bytes of a small file changed at random (a fixed sequence): whatever the header then
    // says, a clip comes out of the samples there are, or a problem. Run under the sanitizers
    // (scripts/build.sh asan) this shows no read outside the file image.
    std::vector<uint8_t> whole = RiffImage({Raw("LIST", 5), FmtChunk({1, 2, 22050, 16, true}), Raw("data", 96)});
    // A fixed seed and linear congruential steps give the same damage on every run.
    uint32_t x = 2024;
    int fine = 0;
    for (int round = 0; round < 4000; ++round) {
        std::vector<uint8_t> image = whole;
        // One to three bytes are changed per round, in turn.
        for (int k = 0; k < 1 + round % 3; ++k) {
            x = x * 1103515245u + 12345u;
            // The RIFF header, LIST (5 + 1 pad), the 40-byte extensible fmt and the data chunk's
            // tag fill bytes 0 to 77. Offsets below 80 also reach the first two bytes of the data
            // size.
            size_t at = (x >> 8) % 80;  // the headers
            x = x * 1103515245u + 12345u;
            image[at] = (uint8_t)(x >> 16);
        }
        VoiceClip clip;
        VoiceFault fault;
        if (LoadVoice(image.data(), image.size(), &clip, &fault) == VOICE_FINE) {
            ++fine;
            // A readable clip must hold the count ResampledCount gives for its source frames and
            // rate at VOICE_RATE.
            EXPECT_EQ(clip.samples.size(), ResampledCount(clip.source.frames, clip.source.rate, VOICE_RATE));
            // The frames the reader reports, times the bytes per frame, must fit inside the image.
            EXPECT_LE(clip.source.frames * clip.source.channels * clip.source.bits / 8, image.size());
        }
    }
    // This guards against the test passing only because every damaged image is refused.
    EXPECT_GT(fine, 100);  // changes that leave the file readable were made too
}

// ------------------------------------------------------------------ taken as it is

TEST(WaveFile, TheLaunchersFormatIsTakenAsItIsAndItsExactLayoutTold)
{
    const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
    std::vector<uint8_t> pcm;
    // The expected samples as little-endian 16-bit PCM, used as the data body in the built images.
    for (int16_t s : samples) PutLe(&pcm, (uint16_t)s, 2);
    const WaveSpec launcher = {1, 1, 44100, 16, false};
    RiffChunk fmt18 = FmtChunk(launcher);
    // Two zero bytes make the fmt body 18 bytes long.
    fmt18.body.insert(fmt18.body.end(), {0, 0});  // cbSize 0, as some writers add
    std::vector<uint8_t> trailing = LauncherWaveBytes(samples.data(), samples.size());
    trailing.insert(trailing.end(), {0, 0});
    std::vector<uint8_t> riffSize = LauncherWaveBytes(samples.data(), samples.size());
    // Adds 2 to the low byte of the RIFF size.
    riffSize[4] += 2;
    std::vector<uint8_t> longData = RiffImage({FmtChunk(launcher), Chunk("data", pcm)});
    // Offset 40 is the data size: 12 + fmt 8 + 16, then the 4-byte tag. It now declares 14 bytes
    // where 12 are present.
    longData[40] += 2;  // declares more than there is

    const struct {
        const char* name;
        std::vector<uint8_t> image;
        bool asIs, exact;
    } CASES[] = {
        {"the launcher's layout", LauncherWaveBytes(samples.data(), samples.size()), true, true},
        {"built chunk by chunk", RiffImage({FmtChunk(launcher), Chunk("data", pcm)}), true, true},
        {"a chunk before the data", RiffImage({FmtChunk(launcher), Raw("LIST", 5), Chunk("data", pcm)}), true, false},
        {"a chunk after the data", RiffImage({FmtChunk(launcher), Chunk("data", pcm), Raw("LIST", 4)}), true, false},
        {"bytes after the data", trailing, true, false},
        {"a wrong RIFF size", riffSize, true, false},
        {"an 18-byte fmt", RiffImage({fmt18, Chunk("data", pcm)}), true, false},
        {"stereo", RiffImage({FmtChunk({1, 2, 44100, 16, false}), Chunk("data", pcm)}), false, false},
        {"48 kHz", RiffImage({FmtChunk({1, 1, 48000, 16, false}), Chunk("data", pcm)}), false, false},
        {"extensible", RiffImage({FmtChunk({1, 1, 44100, 16, true}), Chunk("data", pcm)}), false, false},
        {"data before fmt", RiffImage({Chunk("data", pcm), FmtChunk(launcher)}), false, false},
        {"an odd data size", RiffImage({FmtChunk(launcher), Raw("data", 5)}), false, false},
        {"data cut short", longData, false, false},
    };
    for (const auto& c : CASES) {
        const uint8_t* data = NULL;
        size_t size = 0;
        bool exact = false;
        // LauncherPcm must accept exactly the layouts LoadVoice takes as they are. Only its
        // `exact` output is checked below.
        ASSERT_EQ(LauncherPcm(c.image.data(), c.image.size(), &data, &size, &exact), c.asIs) << c.name;
        VoiceClip clip;
        VoiceFault fault;
        VoiceProblem problem = LoadVoice(c.image.data(), c.image.size(), &clip, &fault);
        EXPECT_EQ(clip.asIs, c.asIs) << c.name;
        if (!c.asIs) continue;
        EXPECT_EQ(exact, c.exact) << c.name;
        EXPECT_EQ(clip.exactLayout, c.exact) << c.name;
        ASSERT_EQ(problem, VOICE_FINE) << c.name;
        EXPECT_EQ(clip.samples, samples) << c.name;
        // The -32768 sample gives the peak of 32768, and nothing is clipped.
        EXPECT_EQ(clip.peak, 32768) << c.name;
        EXPECT_EQ(clip.clipped, 0u) << c.name;
    }
}

TEST(WaveFile, TheLaunchersFormatInAnotherLayoutIsConvertedToTheSameSamples)
{
    // Not taken as it is, but mono 16-bit at the launcher's rate comes through the conversion
    // unchanged all the same.
    std::vector<double> tone;
    for (int i = 0; i < 2000; ++i) tone.push_back(((i * 7919) % 65536 - 32768) / 32768.0);
    const WaveSpec launcher = {1, 1, 44100, 16, false};
    const RiffChunk data = DataChunk(launcher, tone);
    // Mono 16-bit at 44100 Hz, but in an extensible fmt or with data before fmt, so neither is
    // taken as it is.
    for (const auto& image : {RiffImage({FmtChunk({1, 1, 44100, 16, true}), data}),
                              RiffImage({data, FmtChunk(launcher)})}) {
        VoiceClip clip;
        VoiceFault fault;
        ASSERT_EQ(LoadVoice(image.data(), image.size(), &clip, &fault), VOICE_FINE);
        EXPECT_FALSE(clip.asIs);
        ASSERT_EQ(clip.samples.size(), tone.size());
        for (size_t i = 0; i < tone.size(); ++i) ASSERT_EQ(clip.samples[i], (int16_t)(tone[i] * 32768)) << i;
        EXPECT_EQ(clip.clipped, 0u);
    }
}

TEST(WaveFile, TheSampleBrandsVoicesAreTakenAsTheyAreAndWrittenBackByteForByte)
{
    for (const char* name : {"voice01.wav", "voice02.wav"}) {
        std::vector<uint8_t> file = ReadFileBytes(std::string(SOURCE_DIR) + "/brands/sample/voices/" + name);
        // An empty result fails here, before anything is loaded.
        ASSERT_FALSE(file.empty()) << name;
        VoiceClip clip;
        VoiceFault fault;
        ASSERT_EQ(LoadVoice(file.data(), file.size(), &clip, &fault), VOICE_FINE) << name;
        EXPECT_TRUE(clip.asIs && clip.exactLayout) << name;
        // Writing the loaded samples back must give the file's bytes exactly.
        EXPECT_EQ(LauncherWaveBytes(clip.samples.data(), clip.samples.size()), file) << name;
    }
}

// ------------------------------------------------------------------ writing

TEST(WaveFile, TheLaunchersLayoutIsWrittenFieldByField)
{
    const int16_t samples[] = {1, -2, 32767, -32768};
    const uint8_t expected[] = {'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 0x01, 0,
                                2, 0, 16, 0, 'd', 'a', 't', 'a', 8, 0, 0, 0,
                                1, 0, 0xFE, 0xFF, 0xFF, 0x7F, 0x00, 0x80};
    // Checks the whole header and the data field by field, against the sample values written
    // little-endian.
    EXPECT_EQ(LauncherWaveBytes(samples, 4), std::vector<uint8_t>(expected, expected + sizeof(expected)));
    // With no samples, only the 44-byte header remains.
    EXPECT_EQ(LauncherWaveBytes(NULL, 0).size(), 44u);
}

}  // namespace
