// Telling sound files apart by their first bytes: the formats the brand tool reads, those it
// names as not read, and files that are no sound at all, including ones cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brand/voice/voice.h"
#include "brand/voice/voice_kind.h"

namespace {

// Copies every char, embedded NULs included, because std::string carries its own length.
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A string literal with the NULs inside it.
template <size_t N>
std::string Lit(const char (&s)[N])
{
    // N - 1 drops only the literal's closing NUL and keeps the inner ones. Lit("OggS\0\x02") is 6
    // bytes, where std::string(const char*) would stop at 4.
    return std::string(s, N - 1);
}

// An Ogg page header of one segment whose packet begins with `packet`.
std::string OggStart(const std::string& packet)
{
    // Capture pattern, version, first-page flag, granule, serial, sequence and checksum, then
    // one segment.
    return Lit("OggS\0\x02") + std::string(20, '\0') + Lit("\x01") + std::string(1, (char)packet.size()) + packet;
}

// name labels failures, head is the file's first bytes, and kind is what sniffing must report.
struct KindCase {
    const char* name;
    std::string head;
    VoiceKind kind;
};

// Only the first bytes are given. Rows cut short, an empty head, and a RIFF whose form type is no
// wave must come out as unknown or as the container's other kind, never as a readable format.
TEST(VoiceKind, IsToldByTheFirstBytes)
{
    // An ID3 tag header followed by a frame id, so the kind has to be decided by what comes after
    // the tag.
    const std::string id3 = Lit("ID3\x04\x00\x00\x00\x00\x00\x05") + Lit("TIT2\0");
    // Rows with the same leading bytes differ only in later bytes. Two frame heads with sync bits
    // are still unknown, so a frame is judged by more than its sync.
    const KindCase CASES[] = {
        {"wave", Lit("RIFF\x24\0\0\0WAVEfmt "), VOICE_KIND_WAVE},
        {"big-endian wave", Lit("RIFX\0\0\0\x24WAVEfmt "), VOICE_KIND_WAVE_OTHER},
        {"64-bit wave", Lit("RF64\xff\xff\xff\xffWAVEds64"), VOICE_KIND_WAVE_OTHER},
        {"avi, a RIFF that is no wave", Lit("RIFF\x24\0\0\0AVI LIST"), VOICE_KIND_UNKNOWN},
        {"ogg vorbis", OggStart("\x01vorbis\0\0\0\0"), VOICE_KIND_OGG_VORBIS},
        {"ogg opus", OggStart("OpusHead\x01\x02"), VOICE_KIND_OPUS},
        {"ogg flac", OggStart("\x7f" "FLAC\x01\0"), VOICE_KIND_OGG_FLAC},
        {"ogg theora", OggStart("\x80theora"), VOICE_KIND_OGG_OTHER},
        {"ogg cut in its first header", Lit("OggS\0\x02"), VOICE_KIND_OGG_OTHER},
        {"flac", Lit("fLaC\0\0\0\x22"), VOICE_KIND_FLAC},
        {"flac after an id3 tag", id3 + "fLaC\0", VOICE_KIND_FLAC},
        {"mp3 after an id3 tag", id3 + "\xff\xfb\x90\x00", VOICE_KIND_MP3},
        {"mp3 with a footer flag", Lit("ID3\x04\x00\x10\x00\x00\x00\x00"), VOICE_KIND_MP3},
        {"mpeg-1 layer 3 frame", Lit("\xff\xfb\x90\x64"), VOICE_KIND_MP3},
        {"mpeg-2 layer 2 frame", Lit("\xff\xf4\x50\x00"), VOICE_KIND_MP3},
        {"sync bits with a reserved layer", Lit("\xff\xf9\x90\x64"), VOICE_KIND_UNKNOWN},
        {"sync bits with a reserved rate", Lit("\xff\xfb\x9c\x64"), VOICE_KIND_UNKNOWN},
        {"aiff", Lit("FORM\0\0\0\x20" "AIFFCOMM"), VOICE_KIND_AIFF},
        {"aiff-c", Lit("FORM\0\0\0\x20" "AIFCFVER"), VOICE_KIND_AIFF},
        {"png", Lit("\x89PNG\r\n\x1a\n"), VOICE_KIND_UNKNOWN},
        {"text", Lit("voice01 = hello"), VOICE_KIND_UNKNOWN},
        {"a cut RIFF", Lit("RIFF\x24\0"), VOICE_KIND_UNKNOWN},
        {"empty", Lit(""), VOICE_KIND_UNKNOWN},
    };
    // Each head is passed as pointer and length, which keeps its NULs and its exact size.
    for (const KindCase& c : CASES) {
        std::vector<uint8_t> data = Bytes(c.head);
        EXPECT_EQ(SniffVoiceKind(data.data(), data.size()), c.kind) << c.name;
    }
}

// A format that is recognised but not read must fail with VOICE_FORMAT_NOT_READ and name its kind
// in fault.kind. A head that is no sound fails with VOICE_NOT_SOUND.
TEST(VoiceKind, FormatsNotReadAreNamedAndOtherFilesAreNoSound)
{
    const KindCase CASES[] = {
        {"ogg flac", OggStart("\x7f" "FLAC\x01\0"), VOICE_KIND_OGG_FLAC},
        {"mp3", Lit("\xff\xfb\x90\x64"), VOICE_KIND_MP3},
        {"opus", OggStart("OpusHead\x01\x02"), VOICE_KIND_OPUS},
        {"aiff", Lit("FORM\0\0\0\x20" "AIFFCOMM"), VOICE_KIND_AIFF},
        {"rf64", Lit("RF64\xff\xff\xff\xffWAVEds64"), VOICE_KIND_WAVE_OTHER},
    };
    for (const KindCase& c : CASES) {
        std::vector<uint8_t> data = Bytes(c.head);
        VoiceClip clip;
        VoiceFault fault;
        // These heads are only first bytes, so the refusal comes from the kind alone, not from a
        // cut or damaged stream.
        EXPECT_EQ(LoadVoice(data.data(), data.size(), &clip, &fault), VOICE_FORMAT_NOT_READ) << c.name;
        EXPECT_EQ(fault.kind, c.kind) << c.name;
    }
    // The empty, PNG and AVI heads all sniff as unknown in the test above.
    for (const std::string& other : {Lit(""), Lit("\x89PNG\r\n\x1a\n"), Lit("RIFF\x24\0\0\0AVI LIST")}) {
        std::vector<uint8_t> data = Bytes(other);
        VoiceClip clip;
        VoiceFault fault;
        EXPECT_EQ(LoadVoice(data.data(), data.size(), &clip, &fault), VOICE_NOT_SOUND) << other;
    }
}

}  // namespace
