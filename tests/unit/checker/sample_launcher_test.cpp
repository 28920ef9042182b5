// What of the sample maker a launcher carries: the checker's table is the sample brand as the
// brand tool converts it, under the kinds the brand tool names; a launcher with the sample's
// resources is found out kind by kind, and one with its own is not.
#include "checker/sample_launcher.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "brand/convert/brand_convert.h"
#include "console/sha256.h"
#include "pe/pe_fixture.h"
#include "pe/res_file.h"
#include "pe/res_writer.h"
#include "support/file_bytes.h"

namespace {

pe_fixture::Key KeyOf(const ResId& id)
{
    return id.isNumber ? pe_fixture::Id(id.number) : pe_fixture::Name(id.text);
}

std::string Digest(const uint8_t* data, size_t size)
{
    uint8_t digest[32];
    Sha256(data, size, digest);
    return Sha256Hex(digest);
}

class SampleLauncher : public testing::Test {
protected:
    void SetUp() override
    {
        // The sample brand as converted for this build (the native tree's brand is the sample).
        res = ReadFileBytes(std::string(BRAND_OUT_DIR) + "/brand.res");
        ResProblem problem;
        count = res.empty() ? -1 : ParseResFile(&res[0], res.size(), entries, RES_MAX_ENTRIES, &problem);
        ASSERT_GT(count, 0) << BRAND_OUT_DIR << "/brand.res";
    }

    // A launcher carrying the sample's resources, with `change` applied to each one's data.
    std::vector<uint8_t> Launcher(void (*change)(const ResEntry&, std::vector<uint8_t>*) = nullptr)
    {
        pe_fixture::Layout layout;
        for (int i = 0; i < count; ++i) {
            const ResEntry& e = entries[i];
            std::vector<uint8_t> data(e.data, e.data + e.size);
            if (change) change(e, &data);
            layout.resources.push_back({KeyOf(e.type), KeyOf(e.name), pe_fixture::Id(e.language), data});
        }
        return pe_fixture::Build(layout).image;
    }

    std::set<std::string> Found(const std::vector<uint8_t>& image)
    {
        std::vector<SampleFinding> found;
        PeProblem problem;
        EXPECT_TRUE(FindSampleContent(image.data(), image.size(), &found, &problem));
        std::set<std::string> names;
        for (const SampleFinding& f : found) names.insert(f.what + " " + SAMPLE_KIND_NAMES[f.kind]);
        return names;
    }

    std::vector<uint8_t> res;
    ResEntry entries[RES_MAX_ENTRIES];
    int count = 0;
};

TEST_F(SampleLauncher, TheTableIsTheSampleAsConverted)
{
    std::multiset<std::string> converted;
    for (int i = 0; i < count; ++i) {
        const ResEntry& e = entries[i];
        std::string name = e.name.isNumber ? std::to_string(e.name.number) : e.name.text;
        converted.insert(std::to_string(e.type.isNumber ? e.type.number : 0) + " " +
                         (ResIdIs(e.type, 3) ? std::string("icon") : name) + " " + Digest(e.data, e.size));
    }
    for (size_t i = 0; i < SAMPLE_RESOURCE_COUNT; ++i) {
        const SampleResource& s = SAMPLE_RESOURCES[i];
        std::string name = s.name ? s.name : s.kind == SAMPLE_ICON ? "icon" : std::to_string(s.id);
        EXPECT_EQ(1u, converted.count(std::to_string(s.type) + " " + name + " " + s.sha256))
            << s.label << ": convert brands/sample again and put its digest here";
    }
}

TEST_F(SampleLauncher, FindsEveryKindInTheSampleLauncher)
{
    EXPECT_EQ((std::set<std::string>{"blank screens", "screen_logo screens", "screen_thanks screens",
                                     "screen_notice screens", "screen_hint screens", "screen_starting screens",
                                     "VOICE01 voices", "VOICE02 voices", "icon icon", "CompanyName version",
                                     "FileDescription version", "ProductName version", "LegalCopyright version"}),
              Found(Launcher()));
}

TEST_F(SampleLauncher, ABrandsOwnResourcesAreNotTheSample)
{
    // One byte of the first voice, of one icon image and of the logo screen, and a company of
    // its own: what stays the sample's is still found.
    std::set<std::string> found = Found(Launcher([](const ResEntry& e, std::vector<uint8_t>* data) {
        if (ResIdIs(e.name, "VOICE01") || (ResIdIs(e.type, 3) && ResIdIs(e.name, 1)) ||
            (ResIdIs(e.type, 2) && ResIdIs(e.name, 175)))
            data->back() ^= 1;
        if (ResIdIs(e.type, 16)) {
            VersionBlockFields f = {{1, 0, 0, 0}, {1, 0, 0, 0}, u"MIRAI SOFT K.K.", u"VELMORA インストーラー",
                                    u"1, 0, 0, 0", u"(C)", u"launcher.exe", u"ミライ", u"1, 0, 0, 0"};
            ASSERT_TRUE(BuildVersionBlock(f, data));
        }
    }));
    EXPECT_EQ(0u, found.count("VOICE01 voices"));
    EXPECT_EQ(0u, found.count("screen_logo screens"));
    EXPECT_EQ(0u, found.count("CompanyName version"));
    EXPECT_EQ(0u, found.count("ProductName version"));
    // Seven of the icon's images are still the sample's.
    EXPECT_EQ(1u, found.count("icon icon"));
    EXPECT_EQ(1u, found.count("VOICE02 voices"));
    EXPECT_EQ(1u, found.count("FileDescription version"));
}

TEST_F(SampleLauncher, ALauncherWithoutResourcesCarriesNothing)
{
    pe_fixture::Layout layout;
    EXPECT_TRUE(Found(pe_fixture::Build(layout).image).empty());
    std::vector<SampleFinding> found;
    PeProblem problem;
    const uint8_t notAProgram[] = "MZ but nothing more";
    EXPECT_FALSE(FindSampleContent(notAProgram, sizeof(notAProgram), &found, &problem));
}

// The kinds of the table are the ones the brand tool warns about when a brand carries the
// sample's files: a copy of the sample brand, converted, is warned about resource by resource.
TEST(SampleKinds, AreTheBrandToolsOwn)
{
    namespace fs = std::filesystem;
    fs::path copy = fs::temp_directory_path() / ("sample-kinds-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(fs::path(SOURCE_DIR) / "brands" / "sample", copy, fs::copy_options::recursive);
    ConvertOptions options;
    options.sampleDir = std::string(SOURCE_DIR) + "/brands/sample";
    options.fontRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    options.fontBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    Problems problems;
    Conversion conversion;
    ASSERT_TRUE(ConvertBrand(copy.string(), options, &problems, &conversion));
    fs::remove_all(copy);
    std::string warned;
    for (const Problem& p : problems.items) warned += p.text.In(LANG_EN) + "\n";
    for (size_t i = 0; i < SAMPLE_RESOURCE_COUNT; ++i) {
        const SampleResource& s = SAMPLE_RESOURCES[i];
        std::string line = std::string(s.label) + " carries the sample maker's";
        size_t at = warned.find("\n" + line) != std::string::npos ? warned.find("\n" + line) + 1 : warned.find(line);
        ASSERT_NE(std::string::npos, at) << s.label << "\n" << warned;
        std::string whole = warned.substr(at, warned.find('\n', at) - at);
        EXPECT_NE(std::string::npos, whole.find(std::string("--allow-sample ") + SAMPLE_KIND_NAMES[s.kind] + "."))
            << whole;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(SAMPLE_VERSION_TEXTS[i].text, conversion.versionTexts[i]);
}

}  // namespace
