// Writing .res files without a resource compiler: brand.res from the sample brand's converted
// parts holds exactly what windres compiled from the launcher's script for the brand (the build's
// brand.res, less the program's manifest and other string block), and the writer's parts refuse
// what they cannot write.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "brand/resources/brand_res.h"
#include "pe/res_file.h"
#include "pe/res_writer.h"
#include "pe/version_info.h"
#include "support/file_bytes.h"
#include "support/reference_res.h"

namespace {

// Reads four bytes at `at` as a little-endian 32-bit value; bytes 0x20 0x00 0x00 0x00 give 32. The
// top byte is cast to uint32_t before the shift because a byte of 0x80 or more shifted by 24 as an
// int would pass the sign bit.
uint32_t Get32(const std::vector<uint8_t>& d, size_t at)
{
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | ((uint32_t)d[at + 3] << 24);
}

// The #define lines of the converted brand's brand.h: name -> the C string's text (the
// resource script's escapes "" and \\ undone), or the rest of the line.
std::map<std::string, std::string> BrandHeader(const std::string& path)
{
    // Splits the file at '\n'. A last line with no newline still ends the loop, because `at`
    // becomes size + 1.
    std::map<std::string, std::string> values;
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    std::string text(bytes.begin(), bytes.end());
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        // Any line not starting with "#define " is skipped, including a shorter line, whose
        // compare simply fails.
        if (line.compare(0, 8, "#define ") != 0) continue;
        size_t space = line.find(' ', 8);
        // The name runs up to the first space after the eight-character prefix, and the value is
        // everything after that space: "LAUNCHER_PRODUCTVERSION 1,1,0,0" gives the value
        // "1,1,0,0".
        std::string name = line.substr(8, space - 8), value = line.substr(space + 1);
        // A quoted value loses its outer quotes: i runs from 1 and stops before the last
        // character. A doubled quote or doubled backslash keeps only one, so "a""b" becomes a"b.
        if (!value.empty() && value[0] == '"') {
            std::string s;
            for (size_t i = 1; i + 1 < value.size(); ++i) {
                if ((value[i] == '"' && value[i + 1] == '"') || (value[i] == '\\' && value[i + 1] == '\\')) ++i;
                s += value[i];
            }
            value = s;
        }
        values[name] = value;
    }
    return values;
}

// The .res file's entries as (type, name) -> the entry's bytes, header and data, walked here
// by the sizes alone.
struct RawEntry {
    std::string key;
    std::vector<uint8_t> bytes;
};

// Each .res entry starts with DataSize and HeaderSize, then the type and the name. Each of these
// is either 0xFFFF and a 16-bit number, or a NUL-ended UTF-16 text. The key joins them as
// "type/name", with numbers in decimal; type 16, name 1 gives "16/1". A text keeps only the low
// byte of each unit, so only ASCII names read back whole.
std::vector<RawEntry> RawEntries(const std::vector<uint8_t>& res)
{
    std::vector<RawEntry> out;
    size_t at = 0;
    // The loop stops when fewer than the two size fields remain.
    while (at + 8 <= res.size()) {
        uint32_t dataSize = Get32(res, at), headerSize = Get32(res, at + 4);
        size_t end = at + headerSize + dataSize;
        std::string key;
        size_t p = at + 8;
        for (int part = 0; part < 2; ++part) {
            if (res[p] == 0xFF && res[p + 1] == 0xFF) {
                key += std::to_string(res[p + 2] | (res[p + 3] << 8));
                p += 4;
            } else {
                for (; res[p] || res[p + 1]; p += 2) key += (char)res[p];
                p += 2;
            }
            key += part == 0 ? "/" : "";
        }
        // The stored bytes cover the header and the data, so the later comparison checks language,
        // flags and every other header field too.
        out.push_back(RawEntry{key, std::vector<uint8_t>(res.begin() + at, res.begin() + end)});
        // The next entry starts at the end rounded up to a multiple of four; an end of 37 gives
        // 40.
        at = (end + 3) & ~(size_t)3;
    }
    return out;
}

// Holds the build's compiled brand.res and the parts a brand converts to: the bitmaps, voices and
// icon from BRAND_OUT_DIR, and the texts and product version from the reference brand.h.
class SampleBrand : public testing::Test {
protected:
    void SetUp() override
    {
        std::string dir = BRAND_OUT_DIR;
        compiled = ReadFileBytes(REFERENCE_RES);
        SKIP_WITHOUT_REFERENCE_RES(compiled);
        for (int i = 0; i < BRAND_BITMAP_COUNT; ++i)
            parts.bitmaps[i] = ReadFileBytes(dir + "/art/" + BRAND_BITMAP_FILES[i].name + ".bmp");
        parts.voices[0] = ReadFileBytes(dir + "/art/voice01.wav");
        parts.voices[1] = ReadFileBytes(dir + "/art/voice02.wav");
        parts.icon = ReadFileBytes(dir + "/art/app.ico");
        // The texts arrive with the script's escapes undone, since BrandHeader strips them.
        std::map<std::string, std::string> h = BrandHeader(std::string(REFERENCE_DIR) + "/brand.h");
        parts.defaultCaption = h["BRAND_DEFAULT_TITLE"];
        parts.installedLastLine = h["BRAND_SEE_GUIDE"];
        parts.companyName = h["BRAND_COMPANY_NAME"];
        parts.fileDescription = h["BRAND_FILE_DESCRIPTION"];
        parts.productName = h["BRAND_PRODUCT_NAME"];
        parts.legalCopyright = h["BRAND_LEGAL_COPYRIGHT"];
        // "%hu" reads each field into an unsigned short, so "1,1,0,0" gives {1, 1, 0, 0}. The
        // assert demands all four fields.
        ASSERT_EQ(sscanf(h["LAUNCHER_PRODUCTVERSION"].c_str(), "%hu,%hu,%hu,%hu", &parts.productVersion[0],
                         &parts.productVersion[1], &parts.productVersion[2], &parts.productVersion[3]),
                  4);
        // The program's own file version, as the build compiled it.
        ResEntry entries[RES_MAX_ENTRIES];
        ResProblem problem;
        // The file version is not part of the brand. It comes from the compiled file's version
        // resource: type 16, name 1, language 1041.
        int count = ParseResFile(&compiled[0], compiled.size(), entries, RES_MAX_ENTRIES, &problem);
        const ResEntry* version = FindResEntry(entries, count, ResNumber(16), ResNumber(1), 1041);
        ASSERT_NE(version, nullptr);
        ASSERT_TRUE(ReadFileVersion(version->data, version->size, parts.fileVersion, nullptr, 0));
    }

    std::vector<uint8_t> compiled;
    BrandParts parts;
};

TEST_F(SampleBrand, BrandResHoldsWhatWindresCompiledForTheBrand)
{
    std::vector<uint8_t> written;
    BrandResProblem problem;
    int which;
    // On failure, the problem and the index of the failing part are printed.
    ASSERT_TRUE(WriteBrandRes(parts, &written, &problem, &which)) << problem << " " << which;
    // The compiled file less the program's own: the manifest and the block of string 162.
    std::vector<RawEntry> expected;
    // Type 24 is the manifest. String block 11 holds ids 160 to 175, since block n holds ids (n -
    // 1) * 16 to n * 16 - 1; 162 lies in it.
    for (const RawEntry& e : RawEntries(compiled))
        if (e.key != "24/1" && e.key != "6/11") expected.push_back(e);
    std::vector<RawEntry> got = RawEntries(written);
    ASSERT_EQ(got.size(), expected.size());
    // The file read raw holds 39 entries. The parsed count below is 38, so ParseResFile leaves the
    // leading empty entry out.
    EXPECT_EQ(got.size(), 1u + 25 + 2 + 8 + 1 + 1 + 1) << "the empty entry and the brand's 38";
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].key, expected[i].key) << i;
        // Entries must match both in order and byte for byte.
        EXPECT_TRUE(got[i].bytes == expected[i].bytes) << "entry " << expected[i].key << " differs";
    }

    // And the plan takes it as it takes the compiled file.
    ResEntry entries[RES_MAX_ENTRIES];
    ResProblem resProblem;
    int count = ParseResFile(&written[0], written.size(), entries, RES_MAX_ENTRIES, &resProblem);
    ASSERT_EQ(count, 38);
    const ResEntry* version = FindResEntry(entries, count, ResNumber(16), ResNumber(1), 1041);
    // String block 7 holds ids 96 to 111, which covers the brand's 105 and 106.
    const ResEntry* strings = FindResEntry(entries, count, ResNumber(6), ResNumber(7), 1041);
    static ApplyPlan plan;
    EXPECT_EQ(PlanBrandUpdate(entries, count, version->data, version->size, strings->data, strings->size, &plan),
              PLAN_OK);
    EXPECT_EQ(plan.count, 38);
}

TEST_F(SampleBrand, PartsThatAreNotWhatTheyClaimAreRefused)
{
    // Each case breaks one part of a copy of the valid sample. `which` names the failing part: its
    // bitmap or voice index, 0 for the icon, the string id for the caption (106) and the last line
    // (105), and 0 for the version texts.
    struct Case {
        const char* what;
        void (*change)(BrandParts*);
        BrandResProblem expected;
        int which;
    } cases[] = {
        {"a bitmap without its file header",
         [](BrandParts* p) { p->bitmaps[3].erase(p->bitmaps[3].begin(), p->bitmaps[3].begin() + 14); },
         BRAND_RES_BAD_BITMAP, 3},
        {"an empty bitmap", [](BrandParts* p) { p->bitmaps[24].clear(); }, BRAND_RES_BAD_BITMAP, 24},
        {"a voice that is no WAVE", [](BrandParts* p) { memcpy(&p->voices[1][8], "AVI ", 4); },
         BRAND_RES_BAD_VOICE, 1},
        {"an icon cut inside an image", [](BrandParts* p) { p->icon.resize(p->icon.size() - 1); },
         BRAND_RES_BAD_ICON, 0},
        {"a caption that is not UTF-8", [](BrandParts* p) { p->defaultCaption = "\xe8\x87"; },
         BRAND_RES_BAD_TEXT, 106},
        {"a line with a NUL", [](BrandParts* p) { p->installedLastLine = std::string("a\0b", 3); },
         BRAND_RES_BAD_TEXT, 105},
        {"a company with an encoded surrogate", [](BrandParts* p) { p->companyName = "\xed\xa0\x80"; },
         BRAND_RES_BAD_TEXT, 0},
        {"a copyright in an overlong form", [](BrandParts* p) { p->legalCopyright = "\xc0\xa9"; },
         BRAND_RES_BAD_TEXT, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so no case sees another case's change.
        BrandParts changed = parts;
        c.change(&changed);
        std::vector<uint8_t> out;
        BrandResProblem problem;
        // Starting at -1 means a writer that never sets `which` fails even the cases that expect
        // 0.
        int which = -1;
        EXPECT_FALSE(WriteBrandRes(changed, &out, &problem, &which)) << c.what;
        EXPECT_EQ(problem, c.expected) << c.what;
        EXPECT_EQ(which, c.which) << c.what;
    }
}

TEST(ResWriter, EntriesReadBackAsWritten)
{
    // The entries cover text and numeric ids, empty data, and 5 bytes of data, which need padding
    // to the next multiple of four.
    std::vector<ResFileEntry> entries = {
        {ResKeyText("WAVE"), ResKeyText("VOICE01"), 1041, 0x1030, {1, 2, 3}},
        {ResKeyNumber(2), ResKeyNumber(129), 1041, 0x1030, {}},
        {ResKeyText("A"), ResKeyText("BC"), 1033, 0x1030, std::vector<uint8_t>(5, 7)},
    };
    std::vector<uint8_t> res;
    ASSERT_TRUE(WriteResFile(entries, &res));
    EXPECT_EQ(res.size() % 4, 0u);
    ResEntry read[8];
    ResProblem problem;
    // Exactly the three given entries come back; the empty entry the writer puts first is not
    // counted.
    ASSERT_EQ(ParseResFile(&res[0], res.size(), read, 8, &problem), 3) << problem;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i].language, entries[i].language);
        EXPECT_EQ(std::vector<uint8_t>(read[i].data, read[i].data + read[i].size), entries[i].data);
    }
    EXPECT_TRUE(ResIdIs(read[0].type, "WAVE") && ResIdIs(read[0].name, "VOICE01"));
    EXPECT_TRUE(ResIdIs(read[1].type, 2) && ResIdIs(read[1].name, 129));
    EXPECT_TRUE(ResIdIs(read[2].type, "A") && ResIdIs(read[2].name, "BC"));

    // Two type names that cannot be written as a NUL-ended text: an empty one, and one with a NUL
    // inside, of length 3. `text` only picks which of the two is used.
    for (const char* text : {"", "A\0B"}) {
        ResKey key = ResKeyText("X");
        key.text = text[0] ? std::u16string(u"A\0B", 3) : std::u16string();
        std::vector<ResFileEntry> bad = {{key, ResKeyNumber(1), 1041, 0, {}}};
        EXPECT_FALSE(WriteResFile(bad, &res)) << "a name that cannot be written: " << (text[0] ? "NUL" : "empty");
    }
}

TEST(ResWriter, StringBlocksAndIconsRefuseWhatTheyCannotHold)
{
    std::vector<uint8_t> out;
    // Block 7 holds ids 96 to 111, so 105 and 111 fit. The block is 16 counts of 2 bytes each (32
    // bytes), then "x" (2 bytes) and "yz" (4 bytes): 38 in all.
    EXPECT_TRUE(BuildStringBlock(7, {{105, u"x"}, {111, u"yz"}}, &out));
    EXPECT_EQ(out.size(), 32u + 2 + 4);
    // Id 112 belongs to block 8.
    EXPECT_FALSE(BuildStringBlock(7, {{112, u"x"}}, &out)) << "outside the block";
    EXPECT_FALSE(BuildStringBlock(7, {{105, u"x"}, {105, u"y"}}, &out)) << "twice";

    // An icon file of two images; the second with no planes or bits, which windres derives
    // from its colour count.
    std::vector<uint8_t> ico = {0, 0, 1, 0, 2, 0};
    // The first image is 16x16, 32 bits, 4 bytes at offset 38 (6 + 2 * 16). The second is 32x32
    // with 16 colours, no planes or bits, 3 bytes at offset 42 (38 + 4).
    uint8_t dir[2][16] = {{16, 16, 0, 0, 1, 0, 32, 0, 4, 0, 0, 0, 38, 0, 0, 0},
                          {32, 32, 16, 0, 0, 0, 0, 0, 3, 0, 0, 0, 42, 0, 0, 0}};
    ico.insert(ico.end(), dir[0], dir[0] + 16);
    ico.insert(ico.end(), dir[1], dir[1] + 16);
    ico.insert(ico.end(), {'a', 'b', 'c', 'd', 'e', 'f', 'g'});
    std::vector<ResFileEntry> entries;
    IconProblem problem;
    ASSERT_TRUE(AddIconResources(&ico[0], ico.size(), 161, 5, 1041, &entries, &problem));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].data, (std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
    EXPECT_EQ(entries[1].data, (std::vector<uint8_t>{'e', 'f', 'g'}));
    EXPECT_TRUE(entries[1].name.isNumber && entries[1].name.number == 6);
    // The group keeps each directory entry, but the last four bytes become a 2-byte id: 5 and then
    // 6, counting up from the 5 passed in. The second entry gets planes 1 and bits 4, since 16
    // colours is 2 to the 4th.
    std::vector<uint8_t> group = {0, 0, 1, 0, 2, 0,
                                  16, 16, 0, 0, 1, 0, 32, 0, 4, 0, 0, 0, 5, 0,
                                  32, 32, 16, 0, 1, 0, 4, 0, 3, 0, 0, 0, 6, 0};
    EXPECT_EQ(entries[2].data, group);
    EXPECT_EQ(entries[2].memoryFlags, 0x1010);

    // `keep` cuts the file to that many bytes, and a nonzero `at` also sets one byte to `value`.
    struct Case {
        const char* what;
        size_t keep;
        size_t at;
        uint8_t value;
        IconProblem expected;
    } cases[] = {{"a cursor file", ico.size(), 2, 2, ICON_BAD_HEADER},
                 {"no image", ico.size(), 4, 0, ICON_BAD_HEADER},
                 {"its list cut", 30, 0, 0, ICON_DIR_CUT},
                 {"an image past the end", ico.size() - 1, 0, 0, ICON_IMAGE_CUT},
                 {"an offset past the end", ico.size(), 6 + 16 + 15, 0x80, ICON_IMAGE_CUT}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bad(ico.begin(), ico.begin() + c.keep);
        if (c.at) bad[c.at] = c.value;
        entries.clear();
        EXPECT_FALSE(AddIconResources(&bad[0], bad.size(), 161, 1, 1041, &entries, &problem)) << c.what;
        EXPECT_EQ(problem, c.expected) << c.what;
        // A refused icon leaves no partial entries behind.
        EXPECT_TRUE(entries.empty()) << c.what;
    }
}

}  // namespace
