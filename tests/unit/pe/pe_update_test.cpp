// Rewriting a program file's resources: every resource kept or updated, the relocations moved
// when the resources grow past a page, the headers and checksum right, the same bytes for the
// same resources whatever came before, and refusals where a rewrite would break the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pe/pe_image.h"
#include "pe/pe_resources.h"
#include "pe/pe_update.h"
#include "pe_fixture.h"

namespace {

using pe_fixture::Get32;
using pe_fixture::Id;
using pe_fixture::Name;
using pe_fixture::Put32;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

pe_fixture::Layout Sample(bool is64)
{
    pe_fixture::Layout l;
    l.is64 = is64;
    l.resources = {
        {Name("WAVE"), Name("VOICE01"), Id(1041), Bytes("RIFF....WAVE")},
        {Id(2), Id(129), Id(1041), Bytes("bitmap 129")},
        {Id(2), Id(130), Id(1041), std::vector<uint8_t>(300, 0x30)},
        {Id(6), Id(7), Id(1041), std::vector<uint8_t>(32, 0)},
        {Id(24), Id(1), Id(1041), Bytes("<assembly/>")},
    };
    // This overlay has to survive at the very end of the rewritten file; the first test checks
    // that.
    l.overlay = Bytes("bytes after the last section");
    return l;
}

// The language is always 1041; empty data gives a null pointer, so &data[0] is never taken on an
// empty vector.
PeResourceUpdate Update(const ResKey& type, const ResKey& name, const std::vector<uint8_t>& data)
{
    return PeResourceUpdate{type, name, ResKeyNumber(1041), data.empty() ? nullptr : &data[0],
                            (uint32_t)data.size()};
}

std::vector<uint8_t> Of(const PeResource& r) { return std::vector<uint8_t>(r.data, r.data + r.size); }

// Takes the raw offset from the header field at +20 and the count from the one at +8, so it
// compares the section's contents and not the padding after them.
std::vector<uint8_t> SectionBytes(const std::vector<uint8_t>& d, int i)
{
    size_t h = pe_fixture::SectionHeaderAt(d, i);
    size_t raw = Get32(d, h + 20), size = Get32(d, h + 8);
    return std::vector<uint8_t>(d.begin() + raw, d.begin() + raw + size);
}

TEST(PeUpdate, GrowingPastAPageMovesTheRelocationsAndKeepsEverythingElse)
{
    for (bool is64 : {true, false}) {
        SCOPED_TRACE(is64 ? "PE32+" : "PE32");
        pe_fixture::Layout layout = Sample(is64);
        pe_fixture::Built b = pe_fixture::Build(layout);
        const std::vector<uint8_t>& in = b.image;
        // 0x2345 bytes for the sound grows the resource section past a page, forcing the
        // relocations to move in memory.
        std::vector<uint8_t> voice(0x2345, 0x77), added = Bytes("added");
        std::vector<PeResourceUpdate> updates = {Update(ResKeyText("WAVE"), ResKeyText("VOICE01"), voice),
                                                 Update(ResKeyNumber(10), ResKeyText("extra"), added)};
        std::vector<uint8_t> out;
        PeProblem problem;
        ASSERT_TRUE(UpdatePeResources(&in[0], in.size(), updates, &out, &problem)) << problem;

        std::vector<PeResource> before, after;
        ASSERT_TRUE(ReadPeResources(&in[0], in.size(), &before, &problem));
        ASSERT_TRUE(ReadPeResources(&out[0], out.size(), &after, &problem)) << problem;
        // Replacing WAVE/VOICE01 keeps the count; only the type 10 entry is new.
        ASSERT_EQ(after.size(), before.size() + 1);
        for (const PeResource& r : before) {
            const PeResource* now = FindPeResource(after, r.type, r.name, r.language);
            ASSERT_NE(now, nullptr);
            // Only numbered types are compared byte for byte, because WAVE, the only named type,
            // is the one whose data was replaced.
            if (r.type.isNumber) {
                EXPECT_EQ(Of(*now), Of(r)) << "untouched " << r.type.number << "/" << r.name.number;
            }
        }
        EXPECT_EQ(Of(*FindPeResource(after, ResKeyText("WAVE"), ResKeyText("VOICE01"), ResKeyNumber(1041))), voice);
        const PeResource* extra = FindPeResource(after, ResKeyNumber(10), ResKeyText("EXTRA"), ResKeyNumber(1041));
        ASSERT_NE(extra, nullptr);
        // The name was given as "extra", yet is read back as "EXTRA".
        EXPECT_EQ(extra->name.text, u"EXTRA") << "an added name is stored in capitals";
        EXPECT_EQ(Of(*extra), added);

        // The relocations moved by whole pages, in memory and in the file, and are the same bytes.
        size_t rsrc = pe_fixture::SectionHeaderAt(out, 1), reloc = pe_fixture::SectionHeaderAt(out, 2);
        uint32_t rsrcVa = Get32(out, rsrc + 12), rsrcSize = Get32(out, rsrc + 8);
        uint32_t relocVa = Get32(out, reloc + 12);
        // The relocations start at the first page boundary after the resources end in memory: for
        // example a resource address of 0x2000 and size of 0x2600 put them at 0x5000.
        EXPECT_EQ(relocVa, pe_fixture::AlignUp(rsrcVa + rsrcSize, 0x1000));
        EXPECT_GT(relocVa, b.relocRva);
        // The field at +16 is the raw size; it must be the section size rounded up to 0x1000.
        EXPECT_EQ(Get32(out, rsrc + 16), pe_fixture::AlignUp(rsrcSize, 0x1000));
        // In the file the relocation bytes directly follow the resource section's raw data, with
        // no gap.
        EXPECT_EQ(Get32(out, reloc + 20), Get32(out, rsrc + 20) + Get32(out, rsrc + 16));
        EXPECT_EQ(SectionBytes(out, 2), SectionBytes(in, 2));
        EXPECT_EQ(SectionBytes(out, 0), SectionBytes(in, 0));
        size_t dirs = pe_fixture::DirectoriesAt(out), opt = pe_fixture::OptionalAt(out);
        // Directory 5 is the base relocations and directory 2 the resources; each entry is the
        // address, then the size.
        EXPECT_EQ(Get32(out, dirs + 8 * 5), relocVa) << "relocation directory";
        EXPECT_EQ(Get32(out, dirs + 8 * 2), rsrcVa) << "resource directory";
        EXPECT_EQ(Get32(out, dirs + 8 * 2 + 4), rsrcSize);
        // SizeOfImage sits at +56 in both formats; one page past the relocations means they are
        // the last section and fit in one page.
        EXPECT_EQ(Get32(out, opt + 56), relocVa + 0x1000) << "SizeOfImage";
        // What followed the last section still does.
        EXPECT_TRUE(std::equal(layout.overlay.rbegin(), layout.overlay.rend(), out.rbegin()));
        EXPECT_TRUE(PeChecksumValid(&out[0], out.size()));
        // The checksum field sits at +64 in both formats and must equal the fixture's own
        // computation.
        EXPECT_EQ(Get32(out, opt + 64), pe_fixture::ReferenceChecksum(out));
    }
}

TEST(PeUpdate, WithinThePageOnlyFileOffsetsMove)
{
    pe_fixture::Layout layout = Sample(true);
    // A 0x200 file alignment lets raw sizes grow in 0x200 steps while the sections stay
    // page-aligned in memory.
    layout.fileAlignment = 0x200;
    pe_fixture::Built b = pe_fixture::Build(layout);
    // 0x500 bytes replace the 300-byte bitmap, enough to grow the raw section but not past its
    // page in memory.
    std::vector<uint8_t> bigger(0x500, 0x42);
    std::vector<PeResourceUpdate> updates = {Update(ResKeyNumber(2), ResKeyNumber(130), bigger)};
    std::vector<uint8_t> out;
    PeProblem problem;
    ASSERT_TRUE(UpdatePeResources(&b.image[0], b.image.size(), updates, &out, &problem)) << problem;
    size_t reloc = pe_fixture::SectionHeaderAt(out, 2), rsrc = pe_fixture::SectionHeaderAt(out, 1);
    EXPECT_EQ(Get32(out, reloc + 12), b.relocRva) << "same address";
    EXPECT_EQ(Get32(out, reloc + 20), Get32(out, rsrc + 20) + Get32(out, rsrc + 16));
    // The raw size still keeps the 0x200 alignment.
    EXPECT_EQ(Get32(out, rsrc + 16) % 0x200, 0u);
    EXPECT_EQ(SectionBytes(out, 2), SectionBytes(b.image, 2));
    EXPECT_TRUE(PeChecksumValid(&out[0], out.size()));
}

TEST(PeUpdate, TheSameResourcesGiveTheSameBytesWhateverCameBefore)
{
    pe_fixture::Built b = pe_fixture::Build(Sample(false));
    std::vector<uint8_t> big(0x5000, 1), small = Bytes("small");
    // The names are given in lower case and still replace the existing WAVE/VOICE01 entry.
    auto update = [](const std::vector<uint8_t>& image, const std::vector<uint8_t>& voice) {
        std::vector<uint8_t> out;
        PeProblem problem;
        std::vector<PeResourceUpdate> u = {Update(ResKeyText("wave"), ResKeyText("voice01"), voice)};
        EXPECT_TRUE(UpdatePeResources(&image[0], image.size(), u, &out, &problem)) << problem;
        return out;
    };
    std::vector<uint8_t> direct = update(b.image, small);
    // Growing to 0x5000 bytes and shrinking back must give the same bytes as updating once, so
    // nothing left from the larger layout survives.
    EXPECT_EQ(update(update(b.image, big), small), direct) << "grown, then shrunk again";
    // Applying the same update again changes nothing.
    EXPECT_EQ(update(direct, small), direct);
    EXPECT_LT(direct.size(), update(b.image, big).size());
}

TEST(PeUpdate, TheDirectoryIsOrderedForTheSystemsSearch)
{
    pe_fixture::Layout layout = Sample(true);
    layout.resources.push_back({Name("ZEBRA"), Id(1), Id(1041), Bytes("z")});
    pe_fixture::Built b = pe_fixture::Build(layout);
    std::vector<uint8_t> a = Bytes("a"), c = Bytes("c");
    // "wav" adds a new named type that is a prefix of WAVE, and 3 adds a new number between 2 and
    // 6.
    std::vector<PeResourceUpdate> updates = {Update(ResKeyText("wav"), ResKeyNumber(1), a),
                                             Update(ResKeyNumber(3), ResKeyNumber(1), c)};
    std::vector<uint8_t> out;
    PeProblem problem;
    ASSERT_TRUE(UpdatePeResources(&b.image[0], b.image.size(), updates, &out, &problem));
    std::vector<PeResource> found;
    ASSERT_TRUE(ReadPeResources(&out[0], out.size(), &found, &problem));
    std::vector<std::string> types;
    for (const PeResource& r : found) {
        std::string t = r.type.isNumber ? std::to_string(r.type.number)
                                        : std::string(r.type.text.begin(), r.type.text.end());
        // Resources of one type come out consecutively, so this records each type once in the
        // order read.
        if (types.empty() || types.back() != t) types.push_back(t);
        // Fails when a resource's data starts at a file offset that is not a multiple of 8.
        EXPECT_EQ(r.data != nullptr && (r.data - &out[0]) % 8, 0) << "data on an 8-byte boundary";
    }
    // Names first, a name before a longer one it begins, then numbers in order.
    EXPECT_EQ(types, (std::vector<std::string>{"WAV", "WAVE", "ZEBRA", "2", "3", "6", "24"}));
}

TEST(PeUpdate, RefusedWhereARewriteWouldBreakTheProgram)
{
    // 0x3000 bytes grow the resources past their pages; the single byte keeps them within.
    std::vector<uint8_t> big(0x3000, 9), small = Bytes("x");
    struct Case {
        const char* what;
        // change edits the layout before it is built and patch edits the built bytes; either may
        // be null.
        void (*change)(pe_fixture::Layout*);
        void (*patch)(pe_fixture::Built*);
        const std::vector<uint8_t>* voice;
        PeProblem expected;
    } cases[] = {
        {"signed", nullptr,
         [](pe_fixture::Built* b) {
             // Directory 4 gets a certificate table at the very end of the file, 8 bytes long, so
             // the program counts as signed.
             Put32(&b->image, pe_fixture::DirectoriesAt(b->image) + 8 * 4, (uint32_t)b->image.size());
             Put32(&b->image, pe_fixture::DirectoriesAt(b->image) + 8 * 4 + 4, 8);
         },
         &small, PE_SIGNED},
        {"another section after the resources, which grow",
         [](pe_fixture::Layout* l) { l->after.push_back({".data2", std::vector<uint8_t>(64, 1), 0xC0000040, 0}); },
         nullptr, &big, PE_CANNOT_MOVE},
        {"a relocated address into the resources",
         [](pe_fixture::Layout* l) { l->pointsIntoResources = true; }, nullptr, &small, PE_CANNOT_MOVE},
        {"the imports inside the resource section", nullptr,
         [](pe_fixture::Built* b) {
             // Directory 1 (imports) is pointed 0x20 bytes into the resource section, so rewriting
             // that section would overwrite them.
             Put32(&b->image, pe_fixture::DirectoriesAt(b->image) + 8 * 1, b->resourceRva + 0x20);
             Put32(&b->image, pe_fixture::DirectoriesAt(b->image) + 8 * 1 + 4, 0x20);
         },
         &small, PE_RESOURCES_SHARED},
        {"the resource directory not at a section's start", nullptr,
         [](pe_fixture::Built* b) {
             // An empty table inside the code section, named as the resources.
             std::vector<uint8_t>& d = b->image;
             // Sixteen zero bytes make a directory header with no entries, 0x20 bytes into the
             // code section, and directory 2 is pointed at it.
             size_t text = Get32(d, pe_fixture::SectionHeaderAt(d, 0) + 20);
             std::fill(d.begin() + text + 0x20, d.begin() + text + 0x30, 0);
             Put32(&d, pe_fixture::DirectoriesAt(d) + 8 * 2, b->textRva + 0x20);
         },
         &small, PE_RESOURCES_SHARED},
        {"relocations that would move past 4 GB", nullptr,
         [](pe_fixture::Built* b) {
             // The relocation section and directory 5 are put at 0xFFFFE000, so moving them by the
             // pages the large sound adds would pass 2^32.
             Put32(&b->image, pe_fixture::SectionHeaderAt(b->image, 2) + 12, 0xFFFFE000u);
             Put32(&b->image, pe_fixture::DirectoriesAt(b->image) + 8 * 5, 0xFFFFE000u);
         },
         &big, PE_TOO_LARGE},
        {"the same resource twice, by letter case",
         [](pe_fixture::Layout* l) { l->resources.push_back({Name("wave"), Name("VOICE01"), Id(1041), {1}}); },
         nullptr, &small, PE_DUPLICATE_RESOURCE},
    };
    for (const Case& c : cases) {
        pe_fixture::Layout layout = Sample(true);
        if (c.change) c.change(&layout);
        pe_fixture::Built b = pe_fixture::Build(layout);
        if (c.patch) c.patch(&b);
        // Every case updates the same WAVE/VOICE01 entry; only the data size differs.
        std::vector<PeResourceUpdate> u = {Update(ResKeyText("WAVE"), ResKeyText("VOICE01"), *c.voice)};
        std::vector<uint8_t> out;
        PeProblem problem = PE_FINE;
        EXPECT_FALSE(UpdatePeResources(&b.image[0], b.image.size(), u, &out, &problem)) << c.what;
        EXPECT_EQ(problem, c.expected) << c.what;
        // A refused update must leave the output empty.
        EXPECT_TRUE(out.empty()) << c.what;
    }

    // A section after the resources stays where it is when they do not grow past their pages.
    pe_fixture::Layout layout = Sample(true);
    // The same layout as the refused case, but the one-byte sound keeps the resources within their
    // pages, so the update must succeed.
    layout.after.push_back({".data2", std::vector<uint8_t>(64, 1), 0xC0000040, 0});
    pe_fixture::Built b = pe_fixture::Build(layout);
    std::vector<PeResourceUpdate> u = {Update(ResKeyText("WAVE"), ResKeyText("VOICE01"), small)};
    std::vector<uint8_t> out;
    PeProblem problem;
    EXPECT_TRUE(UpdatePeResources(&b.image[0], b.image.size(), u, &out, &problem)) << problem;
}

TEST(PeChecksum, AsTheSystemComputesIt)
{
    // Odd lengths, carries, and the field itself left out.
    for (size_t extra : {0, 1, 2, 3}) {
        pe_fixture::Layout layout;
        // Overlays of 0x1001 to 0x1004 bytes make both odd and even file lengths.
        layout.overlay.assign(0x1001 + extra, 0xFF);
        pe_fixture::Built b = pe_fixture::Build(layout);
        // A wrong value in the checksum field must make the check fail, and writing must replace
        // it, since the field is left out of the sum.
        Put32(&b.image, pe_fixture::OptionalAt(b.image) + 64, 0xDEADBEEF);
        EXPECT_FALSE(PeChecksumValid(&b.image[0], b.image.size()));
        ASSERT_TRUE(WritePeChecksum(&b.image[0], b.image.size()));
        EXPECT_EQ(Get32(b.image, pe_fixture::OptionalAt(b.image) + 64), pe_fixture::ReferenceChecksum(b.image))
            << extra;
        EXPECT_TRUE(PeChecksumValid(&b.image[0], b.image.size()));
    }
}

}  // namespace
