// The rules of branding a built launcher on plain data, against the sample brand as the Windows
// resource compiler makes it from a resource script (tests/unit/brand/resources/reference): reading the .res
// file, rebuilding the version block and the string block, and planning what branding writes.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brand/resources/apply_plan.h"
#include "pe/res_file.h"
#include "pe/string_block.h"
#include "pe/version_info.h"
#include "resource.h"
#include "support/file_bytes.h"

namespace {

// Fixture that reads the reference .res once per test and parses it into entries; count holds how
// many entries ParseResFile found, and every helper and test searches only entries[0..count).
class BrandRes : public testing::Test {
protected:
    void SetUp() override
    {
        // An empty result is taken to mean the reference file is absent.
        res = ReadFileBytes(REFERENCE_RES);
        if (res.empty()) {
            // On CI (CI=true) a skip would leave the resources the launcher links untested.
            const char* ci = getenv("CI");
            if (ci != nullptr && strcmp(ci, "true") == 0)
                FAIL() << "no reference .res: the Windows resource compiler is not installed";
            // GTEST_SKIP in SetUp stops the test before its body runs, so no test here touches an
            // unparsed entries array.
            GTEST_SKIP() << "no reference .res: the Windows resource compiler is not installed";
        }
        ResProblem problem = RES_FINE;
        count = ParseResFile(&res[0], res.size(), entries, RES_MAX_ENTRIES, &problem);
        // ParseResFile returns -1 on refusal, as the damaged-file test shows, so a positive count
        // is the only sign of a usable file; the problem code is streamed to say why it failed.
        ASSERT_GT(count, 0) << problem;
    }

    // Looks up a numerically typed and named resource in language 1041 only and copies its bytes;
    // a missing resource comes back as an empty vector, which callers check with empty() or expect
    // to compare unequal.
    std::vector<uint8_t> Entry(uint16_t type, uint16_t name)
    {
        const ResEntry* e = FindResEntry(entries, count, ResNumber(type), ResNumber(name), 1041);
        return e ? std::vector<uint8_t>(e->data, e->data + e->size) : std::vector<uint8_t>();
    }

    std::vector<uint8_t> res;
    ResEntry entries[RES_MAX_ENTRIES];
    int count = 0;
};

// ------------------------------------------------------------------ the .res file

TEST_F(BrandRes, HoldsEveryResourceOfTheScriptInJapanese)
{
    int bitmaps = 0, icons = 0;
    for (int i = 0; i < count; ++i) {
        // Every entry must carry the one language, so a script that leaves a resource in another
        // language fails here.
        EXPECT_EQ(entries[i].language, 1041);
        if (ResIdIs(entries[i].type, 2)) ++bitmaps;
        if (ResIdIs(entries[i].type, 3)) ++icons;
    }
    EXPECT_EQ(bitmaps, 25);
    EXPECT_EQ(icons, 8);
    // The query is lowercase while the assertion message says names match without regard to case,
    // so this lookup also tests case folding.
    const ResEntry* voice = FindResEntry(entries, count, ResText("wave"), ResText("voice02"), 1041);
    ASSERT_NE(voice, nullptr) << "names are found without regard to case";
    // The exact size and the RIFF header show that the wave data is kept whole and unaltered.
    EXPECT_EQ(voice->size, 857532u);
    EXPECT_EQ(memcmp(voice->data, "RIFF", 4), 0);
    EXPECT_FALSE(Entry(24, 1).empty()) << "manifest";
}

// Each cut keeps only the first `keep` bytes of the real file, so each length lands in a different
// stage of parsing and must yield its own problem code besides the -1 result.
TEST_F(BrandRes, DamagedFilesAreRefusedWithAReason)
{
    struct Cut {
        size_t keep;
        const char* what;
        ResProblem expected;
    } cuts[] = {{0, "empty", RES_BAD_START},
                {20, "inside the opening entry", RES_BAD_START},
                {36, "inside the first entry's sizes", RES_ENDS_IN_HEADER},
                {40, "inside the first header", RES_HEADER_CUT},
                {res.size() - 8, "inside the last entry's data", RES_DATA_CUT}};
    for (const Cut& cut : cuts) {
        ResProblem problem = RES_FINE;
        EXPECT_EQ(ParseResFile(&res[0], cut.keep, entries, RES_MAX_ENTRIES, &problem), -1) << cut.what;
        EXPECT_EQ(problem, cut.expected) << cut.what;
    }
    // Sixty-four bytes are enough to hold the opening entry; changing byte 4 shows that its
    // contents are checked, not just its length.
    std::vector<uint8_t> notRes(res.begin(), res.begin() + 64);
    notRes[4] = 0x21;
    ResProblem problem = RES_FINE;
    EXPECT_EQ(ParseResFile(&notRes[0], notRes.size(), entries, RES_MAX_ENTRIES, &problem), -1);
    EXPECT_EQ(problem, RES_BAD_START);
    // With room for only three entries the parser refuses with RES_TOO_MANY and returns -1 instead
    // of a partial list.
    EXPECT_EQ(ParseResFile(&res[0], res.size(), entries, 3, &problem), -1);
    EXPECT_EQ(problem, RES_TOO_MANY);
}

// ------------------------------------------------------------------ version block

// A version block built node by node, independently of the code under test.
struct VNode {
    // Resource key, written out as UTF-16 with a terminating NUL.
    std::string key;
    int type;  // 1: text value
    // For type 1 the value is UTF-16 and its length field counts 16-bit units; for type 0 it is
    // raw bytes and the field counts bytes.
    std::vector<uint8_t> value;
    std::vector<VNode> children;
};

// Little-endian, keeping only the low 16 bits: 0x1234 is written as 0x34 then 0x12.
void PutU16(std::vector<uint8_t>* out, unsigned v)
{
    out->push_back((uint8_t)v);
    out->push_back((uint8_t)(v >> 8));
}

// Widens each byte to one 16-bit unit, which is UTF-16 only for ASCII text; nul appends a zero
// unit.
std::vector<uint8_t> Utf16(const std::string& ascii, bool nul)
{
    std::vector<uint8_t> out;
    for (char c : ascii) PutU16(&out, (uint8_t)c);
    if (nul) PutU16(&out, 0);
    return out;
}

// Writes a zero length placeholder, the value length, the type and the NUL-ended key, pads to four
// bytes, then the value and each child padded to four, and patches the length last so it covers
// every child. Example: Text("A","B") gives 6 header bytes, 4 key bytes to 10, padding to 12 and a
// 4-byte value to 16, so length 16 and value length 2.
void Serialize(const VNode& n, std::vector<uint8_t>* out)
{
    size_t start = out->size();
    // Padding counts from the start of `out`, so alignment holds only when the root begins at
    // offset 0.
    PutU16(out, 0);
    PutU16(out, n.type == 1 ? (unsigned)(n.value.size() / 2) : (unsigned)n.value.size());
    PutU16(out, n.type);
    std::vector<uint8_t> key = Utf16(n.key, true);
    out->insert(out->end(), key.begin(), key.end());
    while (out->size() % 4) out->push_back(0);
    out->insert(out->end(), n.value.begin(), n.value.end());
    for (const VNode& c : n.children) {
        while (out->size() % 4) out->push_back(0);
        Serialize(c, out);
    }
    // Measured after the children, so a parent's length includes them but no padding after the
    // last one.
    size_t length = out->size() - start;
    (*out)[start] = (uint8_t)length;
    (*out)[start + 1] = (uint8_t)(length >> 8);
}

VNode Text(const std::string& key, const std::string& value)
{
    // The NUL goes into the value, so the length field counts it as the resource compiler does for
    // real blocks.
    return VNode{key, 1, Utf16(value, true), {}};
}

// Builds a launcher-side block: the fixed part packs the file version as a<<16|b and c<<16|d, so
// 2,3,4,5 becomes 0x00020003 and 0x00040005, while the FileVersion text is passed separately and
// may disagree with those numbers.
std::vector<uint8_t> OwnBlock(uint16_t a, uint16_t b, uint16_t c, uint16_t d, const std::string& fileVersion)
{
    // Thirteen 32-bit words give the 52-byte fixed part; words left out of the initializer are
    // zero.
    std::vector<uint8_t> fixed(52, 0);
    uint32_t words[13] = {0xFEEF04BD, 0x10000, (uint32_t)a << 16 | b, (uint32_t)c << 16 | d, 0x00090009, 0, 0x17};
    memcpy(&fixed[0], words, sizeof(words));
    // Uses the same table key as the brand's block, yet holds only three strings, so any further
    // strings in a merge must come from the brand.
    VNode table{"041104b0", 1, {}, {Text("CompanyName", "OLD MAKER"), Text("FileVersion", fileVersion),
                                    Text("ProductVersion", "9, 9, 0, 0")}};
    // No VarFileInfo child is written, so the launcher-side block has a StringFileInfo only.
    VNode root{"VS_VERSION_INFO", 0, fixed, {VNode{"StringFileInfo", 1, {}, {table}}}};
    std::vector<uint8_t> out;
    Serialize(root, &out);
    return out;
}

// The UTF-16 value of `key` in a block, found as check_pe.py finds it.
std::string StringValue(const std::vector<uint8_t>& block, const std::string& key)
{
    // Finds the first occurrence of the key with its NUL, skips to the next four-byte boundary
    // from the block's start, and reads units up to a zero unit; a key ending at offset 37 is read
    // from 40.
    std::vector<uint8_t> needle = Utf16(key, true);
    auto it = std::search(block.begin(), block.end(), needle.begin(), needle.end());
    // "?" cannot equal any value the tests expect, so a missing key fails visibly.
    if (it == block.end()) return "?";
    size_t at = (size_t)(it - block.begin()) + needle.size();
    at = (at + 3) & ~(size_t)3;
    std::string out;
    // Keeps only the low byte of each unit, enough for the ASCII values compared here.
    for (; at + 1 < block.size() && (block[at] || block[at + 1]); at += 2) out += (char)block[at];
    return out;
}

TEST_F(BrandRes, VersionBlockOfTheSameProgramIsRebuiltByteForByte)
{
    std::vector<uint8_t> version = Entry(16, 1);
    ASSERT_FALSE(version.empty());
    std::vector<uint8_t> out(VERSION_BLOCK_WIDTH);
    // Merging a block with itself must reproduce it exactly; n is the byte count written into the
    // VERSION_BLOCK_WIDTH buffer and resize trims the rest.
    size_t n = MergeVersionBlock(&version[0], version.size(), &version[0], version.size(), &out[0], out.size());
    out.resize(n);
    EXPECT_EQ(out, version);
    uint16_t numbers[4];
    char text[VERSION_TEXT_WIDTH];
    ASSERT_TRUE(ReadFileVersion(&version[0], version.size(), numbers, text, sizeof(text)));
    EXPECT_EQ(std::vector<uint16_t>(numbers, numbers + 4), (std::vector<uint16_t>{1, 0, 1, 1}));
    EXPECT_STREQ(text, "1, 0, 1, 1");
}

TEST_F(BrandRes, VersionBlockKeepsTheLaunchersOwnFileVersionAndTakesTheRestFromTheBrand)
{
    std::vector<uint8_t> brand = Entry(16, 1);
    struct Case {
        const char* text;
    } cases[] = {{"2, 3, 4, 5"}, {"12, 345, 6789, 10"}, {"7"}};
    for (const Case& c : cases) {
        std::vector<uint8_t> own = OwnBlock(2, 3, 4, 5, c.text);
        std::vector<uint8_t> out(VERSION_BLOCK_WIDTH);
        size_t n = MergeVersionBlock(&brand[0], brand.size(), &own[0], own.size(), &out[0], out.size());
        ASSERT_GT(n, 0u) << c.text;
        out.resize(n);
        // The root's first two bytes, little-endian, must equal the whole merged size.
        EXPECT_EQ(out[0] | (out[1] << 8), (int)n) << "root length";
        uint16_t numbers[4];
        char text[VERSION_TEXT_WIDTH];
        ASSERT_TRUE(ReadFileVersion(&out[0], out.size(), numbers, text, sizeof(text))) << c.text;
        EXPECT_EQ(std::vector<uint16_t>(numbers, numbers + 4), (std::vector<uint16_t>{2, 3, 4, 5}));
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(StringValue(out, "ProductVersion"), "1, 1, 0, 0") << "the brand's";
        EXPECT_EQ(StringValue(out, "CompanyName"), "VELMORA CORPORATION") << "the brand's";
        // OwnBlock has no OriginalFilename, so this value can only have come from the brand.
        EXPECT_EQ(StringValue(out, "OriginalFilename"), "installe.exe");
        // The product version numbers of the fixed part stay the brand's.
        EXPECT_EQ(memcmp(&out[40 + 16], &brand[40 + 16], 8), 0);
    }
}

TEST_F(BrandRes, MalformedVersionBlocksAreRefused)
{
    std::vector<uint8_t> brand = Entry(16, 1);
    std::vector<uint8_t> out(VERSION_BLOCK_WIDTH);
    // Thirty bytes are too few to hold even a complete root header and key, so the launcher-side
    // block is refused with 0.
    std::vector<uint8_t> cut(brand.begin(), brand.begin() + 30);
    EXPECT_EQ(MergeVersionBlock(&brand[0], brand.size(), &cut[0], cut.size(), &out[0], out.size()), 0u);
    std::vector<uint8_t> unsigned_ = brand;
    // The fixed part begins at 40: a 6-byte header plus the 32-byte key VS_VERSION_INFO with its
    // NUL make 38, padded to 40.
    unsigned_[40] = 0;  // the fixed part's signature
    EXPECT_EQ(MergeVersionBlock(&unsigned_[0], unsigned_.size(), &brand[0], brand.size(), &out[0], out.size()), 0u);
    // A 100-byte output is too small, and the merge returns 0 instead of a partial block.
    EXPECT_EQ(MergeVersionBlock(&brand[0], brand.size(), &brand[0], brand.size(), &out[0], 100), 0u)
        << "too small an output";
}

std::string Ascii(const uint16_t* units, int length)
{
    std::string out;
    // Units from 0x80 up become '?', so these comparisons hold only for ASCII texts.
    for (int i = 0; i < length; ++i) out += units[i] < 0x80 ? (char)units[i] : '?';
    return out;
}

TEST_F(BrandRes, VersionStringsAreReadAsTheResourceCompilerWroteThem)
{
    std::vector<uint8_t> version = Entry(16, 1);
    ASSERT_FALSE(version.empty());
    static VersionString strings[VERSION_MAX_STRINGS];
    int count = ReadVersionStrings(&version[0], version.size(), strings, VERSION_MAX_STRINGS);
    // Seven strings in script order; the Translation value is not counted among them.
    ASSERT_EQ(count, 7);
    const char* keys[] = {"CompanyName", "FileDescription", "FileVersion", "LegalCopyright",
                          "OriginalFilename", "ProductName", "ProductVersion"};
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(Ascii(strings[i].key, strings[i].keyLength), keys[i]);
        EXPECT_EQ(Ascii(strings[i].table, strings[i].tableLength), "041104b0");
        // The resource compiler counts the NUL in the value's length; the text is without it.
        EXPECT_GT(strings[i].valueLength, 0);
        // The reported length excludes the NUL, so the last unit counted is a character.
        EXPECT_NE(strings[i].value[strings[i].valueLength - 1], 0);
    }
    EXPECT_EQ(Ascii(strings[0].value, strings[0].valueLength), "VELMORA CORPORATION");
    EXPECT_EQ(Ascii(strings[4].value, strings[4].valueLength), "installe.exe");
    EXPECT_EQ(Ascii(strings[6].value, strings[6].valueLength), "1, 1, 0, 0");
    // VarFileInfo's Translation is no text of a string table.
    EXPECT_EQ(ReadVersionStrings(&version[0], version.size(), strings, 3), 3) << "at most the width";
    // Keeps half the block but restores the root length to the full size, so the declared length
    // runs past the data and reading must fail with -1.
    std::vector<uint8_t> cut(version.begin(), version.begin() + version.size() / 2);
    cut[0] = (uint8_t)version.size();
    cut[1] = (uint8_t)(version.size() >> 8);
    EXPECT_EQ(ReadVersionStrings(&cut[0], cut.size(), strings, VERSION_MAX_STRINGS), -1);
}

// ------------------------------------------------------------------ string block

TEST_F(BrandRes, StringBlockTakesOnlyTheBrandsStrings)
{
    // A string block holds sixteen ids and block N starts at id (N-1)*16, as the loop below
    // computes; block 7 would hold ids 96 to 111.
    int block = StringBlockOf(IDS_DEFAULT_TITLE);
    // Only one block is merged, so both branded ids must share it.
    ASSERT_EQ(block, StringBlockOf(IDS_SEE_GUIDE));
    std::vector<uint8_t> brand = Entry(6, (uint16_t)block);
    ASSERT_FALSE(brand.empty());
    EXPECT_TRUE(StringIs(block, &brand[0], brand.size(), IDS_CLASS_NAME, "INSTALLER4_WIN32"));

    // The launcher's own block with other texts everywhere: 16 strings "s0".."s15".
    std::vector<uint8_t> own;
    // Each string is a 16-bit unit count followed by its units with no NUL, the layout of a string
    // block.
    for (int i = 0; i < 16; ++i) {
        std::vector<uint8_t> text = Utf16("s" + std::to_string(i), false);
        PutU16(&own, (unsigned)text.size() / 2);
        own.insert(own.end(), text.begin(), text.end());
    }
    int ids[] = {IDS_SEE_GUIDE, IDS_DEFAULT_TITLE};
    std::vector<uint8_t> out(4096);
    // Ids listed in `ids` come from the brand's block and all others from the launcher's own.
    size_t n = MergeStringBlock(block, &own[0], own.size(), &brand[0], brand.size(), ids, 2, &out[0], out.size());
    ASSERT_GT(n, 0u);
    out.resize(n);
    int first = (block - 1) * 16;
    // Every id in the block is checked: the two branded ids must no longer read "sN", all others
    // must still.
    for (int id = first; id < first + 16; ++id) {
        bool brands = id == IDS_SEE_GUIDE || id == IDS_DEFAULT_TITLE;
        EXPECT_EQ(StringIs(block, &out[0], out.size(), id, ("s" + std::to_string(id - first)).c_str()), !brands)
            << "string " << id;
    }
    // Merged into the brand's own block, the result is the brand's block as compiled.
    n = MergeStringBlock(block, &brand[0], brand.size(), &brand[0], brand.size(), ids, 2, &out[0], 4096);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + n), brand);

    // An id list naming IDS_ALREADY is refused with 0.
    int outside[] = {IDS_ALREADY};
    EXPECT_EQ(MergeStringBlock(block, &own[0], own.size(), &brand[0], brand.size(), outside, 1, &out[0], 4096), 0u);
    // Seven bytes hold string 0 (a 2-byte count and the 4 bytes of "s0") plus one byte of string
    // 1's count, so the block is cut mid-field and refused.
    EXPECT_EQ(MergeStringBlock(block, &own[0], 7, &brand[0], brand.size(), ids, 2, &out[0], 4096), 0u)
        << "a cut block";
}

// ------------------------------------------------------------------ the plan

TEST_F(BrandRes, PlanWritesTheBrandsResourcesAndNothingElse)
{
    std::vector<uint8_t> version = Entry(16, 1);
    std::vector<uint8_t> strings = Entry(6, (uint16_t)StringBlockOf(IDS_DEFAULT_TITLE));
    static ApplyPlan plan;
    ASSERT_EQ(PlanBrandUpdate(entries, count, &version[0], version.size(), &strings[0], strings.size(), &plan),
              PLAN_OK)
        << plan.problem;
    // The plan must hold exactly 38 updates, and the .res's manifest (type 24) is not among them.
    EXPECT_EQ(plan.count, 25 + 2 + 8 + 1 + 1 + 1);
    for (int i = 0; i < plan.count; ++i) {
        const ApplyUpdate& u = plan.updates[i];
        EXPECT_FALSE(ResIdIs(u.type, 24)) << "the manifest is the program's";
        // Only the string block holding IDS_DEFAULT_TITLE is planned; other blocks in the .res are
        // left alone.
        if (ResIdIs(u.type, 6)) {
            EXPECT_TRUE(ResIdIs(u.name, (uint16_t)StringBlockOf(IDS_DEFAULT_TITLE)));
        }
        // The version and string inputs here are the brand's own compiled resources, so the merged
        // results must match them byte for byte, as in the merge tests above.
        if (u.type.isNumber && (u.type.number == 16 || u.type.number == 6)) {
            // Planned against the same program, the mixed resources are the brand's as compiled.
            std::vector<uint8_t> compiled = Entry(u.type.number, u.name.number);
            EXPECT_EQ(std::vector<uint8_t>(u.data, u.data + u.size), compiled) << "type " << u.type.number;
        }
    }
}

TEST_F(BrandRes, PlanRefusesAnIncompleteBrandAndAProgramThatIsNoLauncher)
{
    std::vector<uint8_t> version = Entry(16, 1);
    std::vector<uint8_t> strings = Entry(6, (uint16_t)StringBlockOf(IDS_DEFAULT_TITLE));
    static ApplyPlan plan;

    // Without the logo screen.
    std::vector<ResEntry> fewer;
    for (int i = 0; i < count; ++i)
        if (!(ResIdIs(entries[i].type, 2) && ResIdIs(entries[i].name, IDB_SCREEN_LOGO))) fewer.push_back(entries[i]);
    EXPECT_EQ(PlanBrandUpdate(&fewer[0], (int)fewer.size(), &version[0], version.size(), &strings[0],
                              strings.size(), &plan),
              PLAN_RES_INCOMPLETE);
    EXPECT_EQ(plan.problem, PLAN_LACKS_BITMAP);
    // problemNumber carries the id of the missing bitmap.
    EXPECT_EQ(plan.problemNumber, 175);

    std::vector<uint8_t> otherClass = strings;
    // In little-endian UTF-16 the unit after 'W' sits two bytes later, so this finds the text "WI"
    // and alters its 'W', making the class name no longer match.
    for (size_t i = 0; i + 1 < otherClass.size(); ++i)
        if (otherClass[i] == 'W' && otherClass[i + 2] == 'I') otherClass[i] = 'X';  // INSTALLER4_XIN32
    EXPECT_EQ(PlanBrandUpdate(entries, count, &version[0], version.size(), &otherClass[0], otherClass.size(), &plan),
              PLAN_NOT_LAUNCHER);
    EXPECT_EQ(plan.problem, PLAN_NO_CLASS_STRING);
    // A missing version block and a missing string block are each reported as PLAN_NOT_LAUNCHER,
    // with the problem telling them apart.
    EXPECT_EQ(PlanBrandUpdate(entries, count, NULL, 0, &strings[0], strings.size(), &plan), PLAN_NOT_LAUNCHER);
    EXPECT_EQ(plan.problem, PLAN_NO_VERSION);
    EXPECT_EQ(PlanBrandUpdate(entries, count, &version[0], version.size(), NULL, 0, &plan), PLAN_NOT_LAUNCHER);
    EXPECT_EQ(plan.problem, PLAN_NO_CLASS_STRING);
}

// A brand whose icon group lists `images` images (the compiled ones over and over): a plan must
// hold every one of them and still the version block and the string block, or refuse.
TEST_F(BrandRes, PlanRefusesAnIconGroupItCannotHoldWhole)
{
    std::vector<uint8_t> version = Entry(16, 1);
    std::vector<uint8_t> strings = Entry(6, (uint16_t)StringBlockOf(IDS_DEFAULT_TITLE));
    std::vector<uint8_t> group = Entry(14, IDI_APP);
    static ApplyPlan plan;
    for (int images : {34, 35, 36, 40}) {
        // Keeps the group's 6-byte header and sets byte 4, the low byte of its image count field.
        std::vector<uint8_t> big(group.begin(), group.begin() + 6);
        big[4] = (uint8_t)images;
        // Each group entry is 14 bytes from offset 6, copied cyclically from the eight compiled
        // ones; with 34 images entry 33 repeats compiled entry 1.
        for (int i = 0; i < images; ++i)
            big.insert(big.end(), group.begin() + 6 + 14 * (i % 8), group.begin() + 20 + 14 * (i % 8));
        std::vector<ResEntry> changed(entries, entries + count);
        // Every icon group entry is redirected to `big`, which stays alive until PlanBrandUpdate
        // has returned.
        for (ResEntry& e : changed)
            if (ResIdIs(e.type, 14)) {
                e.data = &big[0];
                e.size = (uint32_t)big.size();
            }
        ApplyPlanResult result = PlanBrandUpdate(&changed[0], count, &version[0], version.size(), &strings[0],
                                                 strings.size(), &plan);
        // Records whether the version and string updates made it into the plan; on refusal this
        // shows up in the failure message.
        bool planned[2] = {false, false};
        for (int i = 0; i < plan.count; ++i) {
            planned[0] = planned[0] || ResIdIs(plan.updates[i].type, 16);
            planned[1] = planned[1] || ResIdIs(plan.updates[i].type, 6);
        }
        // The four counts straddle APPLY_MAX_ICON_IMAGES; above it the refusal names the image
        // count in problemNumber.
        if (images <= APPLY_MAX_ICON_IMAGES) {
            EXPECT_EQ(result, PLAN_OK) << images;
            EXPECT_TRUE(planned[0] && planned[1]) << images;
        } else {
            EXPECT_EQ(result, PLAN_RES_UNUSABLE) << images << " images, and the version block planned: " << planned[0];
            EXPECT_EQ(plan.problem, PLAN_TOO_MANY_ICON_IMAGES) << images;
            EXPECT_EQ(plan.problemNumber, images);
        }
    }
}

TEST_F(BrandRes, PlanLacksNamesWhatAPlanMisses)
{
    std::vector<uint8_t> version = Entry(16, 1);
    std::vector<uint8_t> strings = Entry(6, (uint16_t)StringBlockOf(IDS_DEFAULT_TITLE));
    static ApplyPlan full;
    ASSERT_EQ(PlanBrandUpdate(entries, count, &version[0], version.size(), &strings[0], strings.size(), &full),
              PLAN_OK);
    int number;
    const char* name;
    // A plan built from the whole brand lacks nothing, so each case below fails only because of
    // the one update it leaves out.
    EXPECT_EQ(PlanLacks(full, &number, &name), PLAN_FINE);
    struct Case {
        uint16_t type, id;  // the update left out (type 0: the WAVE VOICE02)
        PlanProblem expected;
        int number;
    } cases[] = {{2, IDB_SCREEN_LOGO, PLAN_LACKS_BITMAP, IDB_SCREEN_LOGO},
                 {0, 0, PLAN_LACKS_WAVE, 0},
                 {3, 5, PLAN_LACKS_ICON_IMAGE, 5},
                 {14, IDI_APP, PLAN_LACKS_ICON_GROUP, IDI_APP},
                 {16, 1, PLAN_LACKS_VERSION, 0},
                 {6, 7, PLAN_LACKS_STRING_BLOCK, 7}};
    for (const Case& c : cases) {
        static ApplyPlan plan;
        // Copies the full plan, then empties it and refills it with every update but the one left
        // out, keeping the original order.
        plan = full;
        plan.count = 0;
        for (int i = 0; i < full.count; ++i) {
            const ApplyUpdate& u = full.updates[i];
            // Type 0 selects by name alone, so any update named VOICE02 is dropped whatever its
            // type.
            bool out = c.type == 0 ? ResIdIs(u.name, "VOICE02") : ResIdIs(u.type, c.type) && ResIdIs(u.name, c.id);
            if (!out) plan.updates[plan.count++] = u;
        }
        EXPECT_EQ(PlanLacks(plan, &number, &name), c.expected) << c.type << "/" << c.id;
        // The version and wave cases expect 0; the others expect the id of the missing resource.
        EXPECT_EQ(number, c.number) << c.type << "/" << c.id;
        // Only the wave case checks the name, as the wave's name is text rather than a number.
        if (c.type == 0) {
            EXPECT_STREQ(name, "VOICE02");
        }
    }
}


}  // namespace
