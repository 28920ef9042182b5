// Reading a program file's resources from its bytes: every resource of a directory laid out
// independently of the reader, strings by id, and refusals of damaged and hostile files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pe/pe_resources.h"
#include "pe_fixture.h"

namespace {

using pe_fixture::Get32;
using pe_fixture::Id;
using pe_fixture::Name;
using pe_fixture::Put32;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A string block: the given strings at their places, the rest empty.
std::vector<uint8_t> Block(std::vector<std::pair<int, std::u16string>> strings)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < 16; ++i) {
        std::u16string text;
        for (auto& s : strings)
            if (s.first == i) text = s.second;
        out.push_back((uint8_t)text.size());
        out.push_back((uint8_t)(text.size() >> 8));
        for (char16_t c : text) {
            out.push_back((uint8_t)c);
            out.push_back((uint8_t)(c >> 8));
        }
    }
    return out;
}

std::string Shown(const ResKey& k)
{
    if (k.isNumber) return std::to_string(k.number);
    std::string s;
    for (char16_t c : k.text) s += c < 0x80 ? (char)c : '?';
    return s;
}

pe_fixture::Layout Sample(bool is64)
{
    pe_fixture::Layout l;
    l.is64 = is64;
    l.resources = {
        {Name("WAVE"), Name("VOICE01"), Id(1041), Bytes("RIFF....WAVE")},
        {Id(2), Id(129), Id(1041), Bytes("bitmap 129")},
        {Id(2), Id(129), Id(1033), Bytes("bitmap 129 in English")},
        {Id(6), Id(7), Id(1041), Block({{9, u"\u81ea\u52d5"}, {10, u"Guide"}})},
        {Id(6), Id(7), Id(1033), Block({{10, u"English"}})},
        {Id(16), Id(1), Name("LANG"), Bytes("a language given by name")},
    };
    return l;
}

TEST(PeResources, EveryResourceOfBothKindsOfProgram)
{
    for (bool is64 : {true, false}) {
        pe_fixture::Layout layout = Sample(is64);
        pe_fixture::Built b = pe_fixture::Build(layout);
        std::vector<PeResource> found;
        PeProblem problem;
        ASSERT_TRUE(ReadPeResources(&b.image[0], b.image.size(), &found, &problem)) << problem;
        ASSERT_EQ(found.size(), layout.resources.size());
        for (const pe_fixture::Resource& r : layout.resources) {
            ResKey type = r.type.isNumber ? ResKeyNumber(r.type.number) : ResKeyText(r.type.text.c_str());
            ResKey name = r.name.isNumber ? ResKeyNumber(r.name.number) : ResKeyText(r.name.text.c_str());
            ResKey lang = r.language.isNumber ? ResKeyNumber(r.language.number) : ResKeyText(r.language.text.c_str());
            const PeResource* p = FindPeResource(found, type, name, lang);
            ASSERT_NE(p, nullptr) << Shown(type) << "/" << Shown(name) << "/" << Shown(lang);
            EXPECT_EQ(std::vector<uint8_t>(p->data, p->data + p->size), r.data);
        }
        // Names are found whatever their letter case, as the system finds them.
        EXPECT_NE(FindPeResource(found, ResKeyText("wave"), ResKeyText("Voice01"), ResKeyNumber(1041)), nullptr);
    }
}

TEST(PeResources, StringsByIdInJapaneseFirst)
{
    pe_fixture::Built b = pe_fixture::Build(Sample(true));
    struct Case {
        int id;
        bool found;
        std::u16string text;
    } cases[] = {{105, true, u"\u81ea\u52d5"}, {106, true, u"Guide"}, {107, true, u""}, {96, true, u""},
                 {95, false, u""}, {112, false, u""}};
    for (const Case& c : cases) {
        std::u16string text = u"left over";
        PeProblem problem;
        EXPECT_EQ(ReadProgramString(&b.image[0], b.image.size(), c.id, &text, &problem), c.found) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
        EXPECT_EQ(problem, PE_FINE);
    }

    // Without a Japanese block, the one there is.
    pe_fixture::Layout english = Sample(true);
    english.resources.erase(english.resources.begin() + 3);
    b = pe_fixture::Build(english);
    std::u16string text;
    PeProblem problem;
    EXPECT_TRUE(ReadProgramString(&b.image[0], b.image.size(), 106, &text, &problem));
    EXPECT_EQ(text, u"English");

    // A block cut inside the string asked for: no string, rather than bytes from beyond it.
    pe_fixture::Layout cut = Sample(true);
    cut.resources[3].data.resize(2 * 11 + 3);
    b = pe_fixture::Build(cut);
    EXPECT_TRUE(ReadProgramString(&b.image[0], b.image.size(), 105, &text, &problem));
    EXPECT_FALSE(ReadProgramString(&b.image[0], b.image.size(), 106, &text, &problem));
    EXPECT_EQ(text, u"");
}

TEST(PeResources, AProgramWithoutResourcesHasNone)
{
    pe_fixture::Built b = pe_fixture::Build(Sample(true));
    Put32(&b.image, pe_fixture::DirectoriesAt(b.image) + 8 * 2, 0);
    std::vector<PeResource> found;
    PeProblem problem;
    EXPECT_TRUE(ReadPeResources(&b.image[0], b.image.size(), &found, &problem));
    EXPECT_TRUE(found.empty());
}

// Each case damages a sound image in one place; the reader must refuse it with the reason,
// touching no byte outside the file (AddressSanitizer runs these tests too).
TEST(PeResources, DamagedAndHostileFilesAreRefused)
{
    pe_fixture::Built sound = pe_fixture::Build(Sample(true));
    const std::vector<uint8_t>& d = sound.image;
    size_t dirs = pe_fixture::DirectoriesAt(d);
    size_t rsrcHeader = pe_fixture::SectionHeaderAt(d, 1);
    size_t rsrc = Get32(d, rsrcHeader + 20);
    // The root's first entry (the WAVE type, a name) and the first language table's first entry.
    size_t rootEntry = rsrc + 16;
    uint32_t waveTable = Get32(d, rootEntry + 4) & 0x7FFFFFFF;
    uint32_t voiceTable = Get32(d, rsrc + waveTable + 16 + 4) & 0x7FFFFFFF;
    size_t languageEntry = rsrc + voiceTable + 16;
    uint32_t dataEntry = Get32(d, languageEntry + 4);
    const size_t NONE = (size_t)-1;

    struct Case {
        const char* what;
        size_t keep;  // bytes of the file kept (0: all)
        size_t at;    // a 32-bit field written (NONE: none)
        uint32_t value;
        PeProblem expected;
    } cases[] = {
        {"no MZ", 0, 0, 0x00000000, PE_NOT_PROGRAM},
        {"cut inside the DOS header", 0x30, NONE, 0, PE_NOT_PROGRAM},
        {"cut inside the optional header", 0x80, NONE, 0, PE_BAD_HEADERS},
        {"cut inside the section table", pe_fixture::SectionHeaderAt(d, 1) + 10, NONE, 0, PE_BAD_HEADERS},
        {"PE signature past the end", 0, 0x3C, 0xFFFFFFF0u, PE_NOT_PROGRAM},
        {"resource directory in no section", 0, dirs + 16, 0x00F00000, PE_RESOURCES_OUTSIDE},
        {"resource section past the end of the file", 0, rsrcHeader + 20, 0x7FFFF000, PE_RESOURCES_OUTSIDE},
        {"file cut inside the resources", rsrc + 20, NONE, 0, PE_RESOURCE_TREE_BAD},
        {"root's entry count past the section", 0, rsrc + 12, 0xFFFF0000u, PE_RESOURCE_TREE_BAD},
        {"a name past the section", 0, rootEntry, 0x8FFFFFF0u, PE_RESOURCE_TREE_BAD},
        {"a number above 16 bits", 0, rootEntry, 0x00010002u, PE_RESOURCE_TREE_BAD},
        {"a type pointing at data", 0, rootEntry + 4, dataEntry, PE_RESOURCE_TREE_BAD},
        {"a language pointing at a table", 0, languageEntry + 4, 0x80000000u, PE_RESOURCE_TREE_BAD},
        {"a loop back to the root", 0, rsrc + waveTable + 16 + 4, 0x80000000u, PE_RESOURCE_TREE_BAD},
        {"a data entry past the section", 0, languageEntry + 4, 0x7FFFFFF0u, PE_RESOURCE_TREE_BAD},
        {"data at an address of no section", 0, rsrc + dataEntry, 0x7FFF0000u, PE_RESOURCE_DATA_OUTSIDE},
        {"data running past its section", 0, rsrc + dataEntry + 4, 0x00100000u, PE_RESOURCE_DATA_OUTSIDE},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image = d;
        if (c.keep) image.resize(c.keep);
        if (c.at != NONE) Put32(&image, c.at, c.value);
        std::vector<PeResource> found;
        PeProblem problem = PE_FINE;
        EXPECT_FALSE(ReadPeResources(&image[0], image.size(), &found, &problem)) << c.what;
        EXPECT_EQ(problem, c.expected) << c.what;
        EXPECT_TRUE(found.empty()) << c.what;
    }
}

// A tree that names the same tables over and over stays bounded: 40 types each leading to the
// same table of 40 names, each leading to one table of 40 languages (64000 resources in 1 KB).
TEST(PeResources, ATreeThatRepeatsItselfIsCutShort)
{
    pe_fixture::Built b = pe_fixture::Build(Sample(true));
    std::vector<uint8_t>& d = b.image;
    size_t rsrcHeader = pe_fixture::SectionHeaderAt(d, 1);
    size_t rsrc = Get32(d, rsrcHeader + 20);
    const uint32_t N = 40, TABLE = 16 + 8 * N, DATA = 3 * TABLE;
    std::vector<uint8_t> tree(DATA + 16, 0);
    for (uint32_t level = 0; level < 3; ++level) {
        pe_fixture::Put16(&tree, level * TABLE + 14, N);
        for (uint32_t e = 0; e < N; ++e) {
            Put32(&tree, level * TABLE + 16 + 8 * e, e);
            Put32(&tree, level * TABLE + 16 + 8 * e + 4, level < 2 ? (0x80000000u | (level + 1) * TABLE) : DATA);
        }
    }
    Put32(&tree, DATA, b.resourceRva);
    Put32(&tree, DATA + 4, 4);
    ASSERT_LE(tree.size(), Get32(d, rsrcHeader + 16));
    memcpy(&d[rsrc], &tree[0], tree.size());
    Put32(&d, rsrcHeader + 8, Get32(d, rsrcHeader + 16));
    std::vector<PeResource> found;
    PeProblem problem;
    EXPECT_FALSE(ReadPeResources(&d[0], d.size(), &found, &problem));
    EXPECT_EQ(problem, PE_TOO_MANY_RESOURCES);
}

}  // namespace
