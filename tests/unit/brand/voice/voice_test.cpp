// Voice clips from end to end: tones in every encoding, rate and channel count the tool reads
// keep their frequency, level and length through the conversion; silence stays silence;
// clipping is counted; Ogg Vorbis files cut, damaged or out of the limits are refused.
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <functional>

#include <string>
#include <vector>

#include "brand/voice/resample.h"
#include "brand/voice/voice.h"
#include "brand/voice/wave_file.h"
#include "support/file_bytes.h"
#include "tone_fit.h"
#include "wave_builder.h"

namespace {

std::vector<uint8_t> Fixture(const char* name)
{
    return ReadFileBytes(std::string(SOURCE_DIR) + "/tests/unit/brand/voice/voices/" + name);
}

// `seconds` of a tone of `freq` Hz at `level` in every channel, interleaved.
std::vector<double> Tone(uint32_t rate, uint32_t channels, double seconds, double freq, double level)
{
    size_t frames = (size_t)(rate * seconds);
    std::vector<double> out(frames * channels);
    for (size_t n = 0; n < frames; ++n)
        for (uint32_t c = 0; c < channels; ++c) out[n * channels + c] = level * sin(2 * M_PI * freq * (double)n / rate);
    return out;
}

VoiceProblem Load(const std::vector<uint8_t>& image, VoiceClip* clip, VoiceFault* fault)
{
    return LoadVoice(image.data(), image.size(), clip, fault);
}

// ------------------------------------------------------------------ tones

struct ToneCase {
    const char* name;
    std::vector<uint8_t> image;
    std::vector<double> freqs;  // the tones in the mono mix
    double level;               // of each
    double levelTolerance;      // dB
    double noiseFloor;          // dB under the tones that what is left must stay: two 16-bit
                                // roundings of a tone at -6 dBFS leave -89 dB, one -92 dB
};

TEST(Voice, TonesKeepTheirFrequencyLevelAndLengthFromEverySource)
{
    // 997 Hz does not divide any of the rates, so the sources' own rounding is noise, not a
    // distortion locked to the tone that would bias its level.
    const double F = 997, L = 0.5;
    const ToneCase CASES[] = {
        {"48 kHz stereo 16-bit", WaveImage({1, 2, 48000, 16, false}, Tone(48000, 2, 1, F, L)), {F}, L, 0.01, -88},
        {"22,050 Hz mono 16-bit", WaveImage({1, 1, 22050, 16, false}, Tone(22050, 1, 1, F, L)), {F}, L, 0.01, -88},
        {"96 kHz float", WaveImage({3, 1, 96000, 32, false}, Tone(96000, 1, 1, F, L)), {F}, L, 0.01, -91},
        {"16 kHz 8-bit", WaveImage({1, 1, 16000, 8, false}, Tone(16000, 1, 1, F, L)), {F}, L, 0.01, -42},
        {"88.2 kHz stereo 24-bit", WaveImage({1, 2, 88200, 24, false}, Tone(88200, 2, 1, F, L)), {F}, L, 0.01, -91},
        {"32 kHz 3 channels float 64", WaveImage({3, 3, 32000, 64, false}, Tone(32000, 3, 1, F, L)), {F}, L, 0.01,
         -91},
        {"192 kHz 6 channels 24-bit extensible", WaveImage({1, 6, 192000, 24, true}, Tone(192000, 6, 1, F, L)), {F},
         L, 0.01, -92},
        {"8 kHz 32-bit", WaveImage({1, 1, 8000, 32, false}, Tone(8000, 1, 1, F, L)), {F}, L, 0.01, -91},
        {"44,099 Hz (the interpolated kernel)", WaveImage({1, 1, 44099, 16, false}, Tone(44099, 1, 1, F, L)), {F}, L,
         0.01, -88},
        // Made with sox at its default quality: 1,000 Hz left and 1,500 Hz right at half level (a
        // quarter each mixed), and 440 Hz. Vorbis codes pure tones with noise (sox's own decoder
        // leaves the same -31.6 and -43.3 dB): the floor here only shows the decoding is whole.
        {"Ogg Vorbis 48 kHz stereo", Fixture("tone_48k_stereo.ogg"), {1000, 1500}, 0.25, 0.1, -30},
        {"Ogg Vorbis 44.1 kHz mono", Fixture("tone_44k_mono.ogg"), {440}, 0.5, 0.1, -42},
    };
    for (const ToneCase& c : CASES) {
        ASSERT_FALSE(c.image.empty()) << c.name;
        VoiceClip clip;
        VoiceFault fault;
        ASSERT_EQ(Load(c.image, &clip, &fault), VOICE_FINE) << c.name;
        // The length: the source's, rounded to the nearest sample at 44,100 Hz.
        double exact = (double)clip.source.frames * 44100 / clip.source.rate;
        EXPECT_LE(fabs((double)clip.samples.size() - exact), 0.5) << c.name;
        std::vector<double> y = ToUnit(clip.samples);
        size_t edge = 2205, window = (y.size() - 2 * edge) / 3;
        ToneFit fit = FitTones(y, 44100, c.freqs, edge, y.size() - 2 * edge);
        for (size_t t = 0; t < c.freqs.size(); ++t) {
            EXPECT_NEAR(Decibels(fit.amplitude[t] / c.level), 0.0, c.levelTolerance) << c.name << ", " << c.freqs[t];
            EXPECT_NEAR(MeasureFrequency(y, 44100, c.freqs, t, edge, window, 2 * window), c.freqs[t], 0.002)
                << c.name;
        }
        double floor = Decibels(fit.residual / (c.level / sqrt(2.0)));
        EXPECT_LT(floor, c.noiseFloor) << c.name;
        EXPECT_EQ(clip.clipped, 0u) << c.name;
        printf("  %-40s level %+.4f dB, left over %.1f dB\n", c.name, Decibels(fit.amplitude[0] / c.level), floor);
    }
}

TEST(Voice, TheSourceIsDescribedForTheReport)
{
    VoiceClip clip;
    VoiceFault fault;
    ASSERT_EQ(Load(WaveImage({3, 2, 96000, 32, true}, Tone(96000, 2, 0.1, 440, 0.1)), &clip, &fault), VOICE_FINE);
    EXPECT_EQ(clip.source.kind, VOICE_KIND_WAVE);
    EXPECT_EQ(clip.source.encoding, VOICE_ENCODING_FLOAT);
    EXPECT_EQ(clip.source.rate, 96000u);
    EXPECT_EQ(clip.source.channels, 2u);
    EXPECT_EQ(clip.source.bits, 32u);
    EXPECT_EQ(clip.source.frames, 9600u);
    EXPECT_FALSE(clip.asIs);
    ASSERT_EQ(Load(Fixture("tone_48k_stereo.ogg"), &clip, &fault), VOICE_FINE);
    EXPECT_EQ(clip.source.kind, VOICE_KIND_OGG_VORBIS);
    EXPECT_EQ(clip.source.encoding, VOICE_ENCODING_VORBIS);
    EXPECT_EQ(clip.source.rate, 48000u);
    EXPECT_EQ(clip.source.channels, 2u);
    EXPECT_EQ(clip.source.bits, 0u);
    EXPECT_EQ(clip.source.frames, 48000u);
    EXPECT_EQ(clip.samples.size(), 44100u);
    EXPECT_DOUBLE_EQ(VoiceSeconds(clip), 1.0);
}

// ------------------------------------------------------------------ silence and clipping

TEST(Voice, SilenceStaysSilence)
{
    const std::vector<uint8_t> CASES[] = {
        WaveImage({1, 2, 48000, 16, false}, std::vector<double>(9600)),
        WaveImage({1, 1, 22050, 8, false}, std::vector<double>(2205)),  // 128, the 8-bit zero
        WaveImage({3, 1, 96000, 64, false}, std::vector<double>(9600)),
        WaveImage({1, 1, 44100, 16, false}, std::vector<double>(4410)),
    };
    for (const auto& image : CASES) {
        VoiceClip clip;
        VoiceFault fault;
        ASSERT_EQ(Load(image, &clip, &fault), VOICE_FINE);
        EXPECT_FALSE(clip.samples.empty());
        EXPECT_EQ(clip.peak, 0);
        EXPECT_EQ(clip.clipped, 0u);
        for (int16_t s : clip.samples) ASSERT_EQ(s, 0);
    }
}

std::vector<double> Square(uint32_t channels, size_t frames, size_t half, double level)
{
    std::vector<double> out(frames * channels);
    for (size_t i = 0; i < out.size(); ++i) out[i] = (i / channels / half) % 2 ? -level : level;
    return out;
}

TEST(Voice, ClippedSamplesAreHeldAtTheEndsAndCounted)
{
    VoiceClip clip;
    VoiceFault fault;
    // Twice full scale at the launcher's rate: no filter, every sample held.
    ASSERT_EQ(Load(WaveImage({3, 2, 44100, 32, false}, Square(2, 4410, 50, 2.0)), &clip, &fault), VOICE_FINE);
    EXPECT_EQ(clip.clipped, 4410u);
    for (size_t i = 0; i < clip.samples.size(); ++i) ASSERT_EQ(clip.samples[i], (i / 50) % 2 ? -32768 : 32767);
    // Full-scale 16-bit at the launcher's rate converts to itself: nothing clips.
    ASSERT_EQ(Load(WaveImage({1, 2, 44100, 16, false}, Square(2, 4410, 50, 1.0)), &clip, &fault), VOICE_FINE);
    EXPECT_EQ(clip.clipped, 0u);
    EXPECT_EQ(clip.peak, 32768);
    // Float 1.0 is one step past 32767.
    ASSERT_EQ(Load(WaveImage({3, 1, 44100, 32, false}, {1.0, 0.5, -1.0}), &clip, &fault), VOICE_FINE);
    EXPECT_EQ(clip.clipped, 1u);
    EXPECT_EQ(clip.samples, (std::vector<int16_t>{32767, 16384, -32768}));
    // A square resampled overshoots at its edges (band-limited, it rings: its peak is 1.25 times
    // its level): at 0.95 that clips, exactly the samples held at the ends; at 0.75 nothing does.
    ASSERT_EQ(Load(WaveImage({1, 1, 48000, 16, false}, Square(1, 48000, 240, 0.95)), &clip, &fault), VOICE_FINE);
    size_t atEnds = 0;
    for (int16_t s : clip.samples) atEnds += (s == 32767 || s == -32768) ? 1 : 0;
    EXPECT_GT(clip.clipped, 100u);
    EXPECT_EQ(clip.clipped, atEnds);
    EXPECT_EQ(clip.peak, 32768);
    ASSERT_EQ(Load(WaveImage({1, 1, 48000, 16, false}, Square(1, 48000, 240, 0.75)), &clip, &fault), VOICE_FINE);
    EXPECT_EQ(clip.clipped, 0u);
    EXPECT_GT(clip.peak, 30000);
}

TEST(Voice, NotANumberAndInfinityInAFloatFileDoNotSpreadNoise)
{
    std::vector<double> samples(4800, 0.0);
    samples[100] = NAN;
    samples[2000] = INFINITY;
    samples[3000] = -INFINITY;
    VoiceClip clip;
    VoiceFault fault;
    ASSERT_EQ(Load(WaveImage({3, 1, 48000, 64, false}, samples), &clip, &fault), VOICE_FINE);
    // The not-a-number is silence; the infinities are held as very loud clicks that clip
    // around where they are, and the rest stays silent.
    for (size_t i = 0; i < 1500; ++i) ASSERT_EQ(clip.samples[i], 0) << i;
    EXPECT_GT(clip.clipped, 0u);
    EXPECT_EQ(clip.samples.back(), 0);
}

// ------------------------------------------------------------------ Ogg Vorbis refused

struct OggPage {
    size_t at, length;
};

std::vector<OggPage> Pages(const std::vector<uint8_t>& f)
{
    std::vector<OggPage> pages;
    size_t at = 0;
    while (at + 27 <= f.size()) {
        size_t length = 27 + f[at + 26];
        for (size_t i = 0; i < f[at + 26]; ++i) length += f[at + 27 + i];
        pages.push_back({at, length});
        at += length;
    }
    return pages;
}

// A page's checksum made right again after a change (the polynomial bit by bit, unlike the
// tool's table).
void Reseal(std::vector<uint8_t>* f, const OggPage& p)
{
    for (int i = 22; i < 26; ++i) (*f)[p.at + i] = 0;
    uint32_t crc = 0;
    for (size_t i = 0; i < p.length; ++i) {
        crc ^= (uint32_t)(*f)[p.at + i] << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) (*f)[p.at + 22 + i] = (uint8_t)(crc >> (8 * i));
}

TEST(Voice, OggCutAnywhereIsRefusedAsCut)
{
    const std::vector<uint8_t> whole = Fixture("tone_48k_stereo.ogg");
    std::vector<OggPage> pages = Pages(whole);
    ASSERT_GE(pages.size(), 4u);
    std::vector<size_t> cuts;
    for (const OggPage& p : pages) cuts.insert(cuts.end(), {p.at, p.at + 13, p.at + p.length - 1});
    for (size_t cut : cuts) {
        if (cut < 40) continue;  // the first page's codec must be there to know it is Vorbis
        std::vector<uint8_t> image(whole.begin(), whole.begin() + (long)cut);
        VoiceClip clip;
        VoiceFault fault;
        EXPECT_EQ(Load(image, &clip, &fault), VOICE_OGG_CUT) << cut;
        EXPECT_EQ(fault.kind, VOICE_KIND_OGG_VORBIS);
    }
}

TEST(Voice, OggWithADamagedPageIsRefusedAndWhatFollowsItsEndIsNotRead)
{
    const std::vector<uint8_t> whole = Fixture("tone_48k_stereo.ogg");
    VoiceClip clean, clip;
    VoiceFault fault;
    ASSERT_EQ(Load(whole, &clean, &fault), VOICE_FINE);
    for (const OggPage& p : Pages(whole)) {
        std::vector<uint8_t> image = whole;
        image[p.at + p.length - 1] ^= 0x10;
        EXPECT_EQ(Load(image, &clip, &fault), VOICE_OGG_PAGE_DAMAGED) << p.at;
        EXPECT_EQ(fault.value, p.at);
    }
    std::vector<uint8_t> junk = whole;
    junk.insert(junk.end(), whole.begin(), whole.begin() + 100);  // another stream's start
    ASSERT_EQ(Load(junk, &clip, &fault), VOICE_FINE);
    EXPECT_EQ(clip.samples, clean.samples);
    std::vector<uint8_t> gap = whole;
    gap.insert(gap.begin() + (long)Pages(whole)[2].at, {'x', 'y'});  // bytes between two pages
    EXPECT_EQ(Load(gap, &clip, &fault), VOICE_OGG_PAGE_DAMAGED);
}

TEST(Voice, OggIsHeldToTheLimitsBeforeItIsDecoded)
{
    const std::vector<uint8_t> whole = Fixture("tone_44k_mono.ogg");
    std::vector<OggPage> pages = Pages(whole);
    const size_t ident = pages[0].at + 27 + whole[pages[0].at + 26];  // "\x01vorbis", version, ...
    VoiceClip clip;
    VoiceFault fault;

    // The last page's granule position says 61 s.
    std::vector<uint8_t> longer = whole;
    uint64_t granule = 61ull * 44100;
    for (int i = 0; i < 8; ++i) longer[pages.back().at + 6 + i] = (uint8_t)(granule >> (8 * i));
    Reseal(&longer, pages.back());
    ASSERT_EQ(Load(longer, &clip, &fault), VOICE_TOO_LONG);
    EXPECT_EQ(fault.kind, VOICE_KIND_OGG_VORBIS);
    EXPECT_EQ(fault.value, granule);
    EXPECT_DOUBLE_EQ(fault.seconds, 61.0);

    // The identification header says 200,000 Hz, or 4,000 Hz.
    for (uint32_t rate : {200000u, 4000u}) {
        std::vector<uint8_t> image = whole;
        for (int i = 0; i < 4; ++i) image[ident + 12 + i] = (uint8_t)(rate >> (8 * i));
        Reseal(&image, pages[0]);
        ASSERT_EQ(Load(image, &clip, &fault), VOICE_RATE_RANGE) << rate;
        EXPECT_EQ(fault.value, rate);
    }
}

// The offset of `text` inside page `p`, or 0.
size_t Find(const std::vector<uint8_t>& f, const OggPage& p, const char* text, size_t length)
{
    for (size_t i = p.at; i + length <= p.at + p.length; ++i)
        if (memcmp(&f[i], text, length) == 0) return i;
    return 0;
}

void Put32(std::vector<uint8_t>* f, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) (*f)[at + i] = (uint8_t)(v >> (8 * i));
}

TEST(Voice, OggThatVorbisCannotDecodeIsDamaged)
{
    const std::vector<uint8_t> whole = Fixture("tone_44k_mono.ogg");
    std::vector<OggPage> pages = Pages(whole);
    const size_t ident = pages[0].at + 27 + whole[pages[0].at + 26];
    const size_t comments = Find(whole, pages[1], "\x03vorbis", 7);
    ASSERT_NE(comments, 0u);
    const uint32_t vendor = whole[comments + 7] | whole[comments + 8] << 8;  // "Xiph.Org libVorbis ..."
    // Checksums right, contents wrong. The lengths in the comment header are what stb_vorbis
    // would follow out of its buffers.
    std::vector<uint8_t> noChannels = whole, setup = whole, longVendor = whole, manyComments = whole,
                                     longComment = whole, cutComments = whole;
    noChannels[ident + 11] = 0;
    Reseal(&noChannels, pages[0]);
    setup[Find(whole, pages[1], "\x05vorbis", 7) + 6] = 'z';
    Reseal(&setup, pages[1]);
    Put32(&longVendor, comments + 7, 0x7FFFFFFF);
    Reseal(&longVendor, pages[1]);
    Put32(&manyComments, comments + 11 + vendor, 0x40000000);
    Reseal(&manyComments, pages[1]);
    Put32(&longComment, comments + 11 + vendor, 1);
    Put32(&longComment, comments + 15 + vendor, 0xFFFFFFFF);
    Reseal(&longComment, pages[1]);
    Put32(&cutComments, comments + 11 + vendor, 2);  // sox wrote one
    Reseal(&cutComments, pages[1]);
    const struct {
        const char* name;
        std::vector<uint8_t> image;
    } CASES[] = {{"no channels", noChannels},
                 {"the setup header's name spoilt", setup},
                 {"a vendor longer than the packet", longVendor},
                 {"more comments than the packet holds", manyComments},
                 {"a comment of 4 GB", longComment},
                 {"the packet ends in a comment's length", cutComments}};
    for (const auto& c : CASES) {
        VoiceClip clip;
        VoiceFault fault;
        EXPECT_EQ(Load(c.image, &clip, &fault), VOICE_VORBIS_DAMAGED) << c.name;
        EXPECT_EQ(fault.kind, VOICE_KIND_OGG_VORBIS) << c.name;
        EXPECT_NE(fault.value, 0u) << c.name;  // stb_vorbis's reason
    }
}

}  // namespace

// ------------------------------------------------------------------ FLAC

namespace {

// A FLAC fixture's STREAMINFO (the first metadata block, right after "fLaC" and its header).
const size_t STREAMINFO = 8;

void SetRate(std::vector<uint8_t>* flac, uint32_t rate)
{
    uint8_t* p = flac->data() + STREAMINFO + 10;  // 20 bits of rate, then channels and bits
    p[0] = (uint8_t)(rate >> 12);
    p[1] = (uint8_t)(rate >> 4);
    p[2] = (uint8_t)((p[2] & 0x0F) | (rate & 0x0F) << 4);
}

void SetTotalSamples(std::vector<uint8_t>* flac, uint64_t total)
{
    uint8_t* p = flac->data() + STREAMINFO + 13;  // the low 4 bits, then four bytes
    p[0] = (uint8_t)((p[0] & 0xF0) | ((total >> 32) & 0x0F));
    for (int i = 0; i < 4; ++i) p[1 + i] = (uint8_t)(total >> (24 - 8 * i));
}

void ClearSignature(std::vector<uint8_t>* flac) { memset(flac->data() + STREAMINFO + 18, 0, 16); }

}  // namespace

TEST(Voice, FlacGivesTheSamplesItsWaveGives)
{
    // The same sound saved by sox as WAV and as FLAC: lossless, so the clips are one and the same.
    for (const char* name : {"tone_48k_stereo_24", "tone_44k_mono_16"}) {
        std::vector<uint8_t> wave = Fixture((std::string(name) + ".wav").c_str());
        std::vector<uint8_t> flac = Fixture((std::string(name) + ".flac").c_str());
        ASSERT_FALSE(wave.empty() || flac.empty()) << name;
        VoiceClip fromWave, fromFlac;
        VoiceFault fault;
        ASSERT_EQ(Load(wave, &fromWave, &fault), VOICE_FINE) << name;
        ASSERT_EQ(Load(flac, &fromFlac, &fault), VOICE_FINE) << name;
        EXPECT_EQ(fromFlac.samples, fromWave.samples) << name;
        EXPECT_EQ(fromFlac.source.kind, VOICE_KIND_FLAC);
        EXPECT_EQ(fromFlac.source.encoding, VOICE_ENCODING_FLAC);
        EXPECT_EQ(fromFlac.source.rate, fromWave.source.rate);
        EXPECT_EQ(fromFlac.source.channels, fromWave.source.channels);
        EXPECT_EQ(fromFlac.source.bits, fromWave.source.bits);
        EXPECT_EQ(fromFlac.source.frames, fromWave.source.frames);
        EXPECT_FALSE(fromFlac.asIs);
    }
}

TEST(Voice, FlacThatIsDamagedCutOrUnlikeItsSignatureIsRefused)
{
    const std::vector<uint8_t> whole = Fixture("tone_48k_stereo_24.flac");
    ASSERT_FALSE(whole.empty());
    const struct {
        const char* name;
        std::function<void(std::vector<uint8_t>*)> change;
    } CASES[] = {
        {"a byte of sound changed (its frame's checksum)", [](std::vector<uint8_t>* d) { (*d)[d->size() - 100] ^= 0x10; }},
        {"a byte of sound changed, with no signature or length to tell",
         [](std::vector<uint8_t>* d) {
             ClearSignature(d);
             SetTotalSamples(d, 0);
             (*d)[d->size() - 100] ^= 0x10;
         }},
        {"cut in its last frame", [](std::vector<uint8_t>* d) { d->resize(d->size() - 50); }},
        {"cut in its header", [](std::vector<uint8_t>* d) { d->resize(20); }},
        {"a signature of other sound", [](std::vector<uint8_t>* d) { (*d)[STREAMINFO + 20] ^= 0x01; }},
        {"longer than its header says", [](std::vector<uint8_t>* d) { SetTotalSamples(d, 4000); }},
        {"only the magic", [](std::vector<uint8_t>* d) { d->resize(4); }},
    };
    for (const auto& c : CASES) {
        std::vector<uint8_t> image = whole;
        c.change(&image);
        VoiceClip clip;
        VoiceFault fault;
        EXPECT_EQ(Load(image, &clip, &fault), VOICE_FLAC_DAMAGED) << c.name;
        EXPECT_EQ(fault.kind, VOICE_KIND_FLAC) << c.name;
    }
}

TEST(Voice, FlacIsHeldToTheLimitsBeforeItIsDecoded)
{
    std::vector<uint8_t> image = Fixture("tone_44k_mono_16.flac");
    ASSERT_FALSE(image.empty());
    VoiceClip clip;
    VoiceFault fault;
    // A length past the limit, as its header declares it.
    std::vector<uint8_t> declared = image;
    SetTotalSamples(&declared, 61ull * 44100);
    ASSERT_EQ(Load(declared, &clip, &fault), VOICE_TOO_LONG);
    EXPECT_DOUBLE_EQ(fault.seconds, 61.0);
    // A rate the tool does not take.
    std::vector<uint8_t> slow = image;
    SetRate(&slow, 4000);
    ASSERT_EQ(Load(slow, &clip, &fault), VOICE_RATE_RANGE);
    EXPECT_EQ(fault.value, 4000u);
    // 61 seconds that its header does not count: decoding stops past the limit.
    std::vector<uint8_t> silence = Fixture("silence_61s_8k.flac");
    ASSERT_FALSE(silence.empty());
    SetTotalSamples(&silence, 0);
    ClearSignature(&silence);
    ASSERT_EQ(Load(silence, &clip, &fault), VOICE_TOO_LONG);
    EXPECT_GT(fault.seconds, 60.0);
    EXPECT_LE(fault.seconds, 61.0);
}
