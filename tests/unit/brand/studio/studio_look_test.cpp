// A look at a brand as the studio shows it, against what build writes of the same brand: the
// frames are the preview's own, the clips and the icon as converted, and the version texts as
// Explorer reads them from brand.res.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include "brand/output/brand_output.h"
#include "brand/picture/png_write.h"
#include "brand/studio/studio_look.h"
#include "checker/checker_files.h"
#include "support/file_bytes.h"

namespace {

const char FONTS[] = "/usr/share/fonts/opentype/noto/";

// The same sample folder and Noto fonts the build uses, so the look can match the build's output.
ConvertOptions ToolOptions()
{
    ConvertOptions options;
    options.sampleDir = std::string(SOURCE_DIR) + "/brands/sample";
    options.fontRegular = std::string(FONTS) + "NotoSansCJK-Regular.ttc";
    options.fontBold = std::string(FONTS) + "NotoSansCJK-Bold.ttc";
    return options;
}

// Finds the version row whose English label matches `label` and returns its Japanese value.
// "(none)" shows up in a failure message when no row matches.
std::string Row(const StudioLook& look, BrandMessageId label)
{
    for (const VersionRow& row : look.version) {
        if (row.label.In(LANG_EN) == Say(label).In(LANG_EN)) return row.value.In(LANG_JA);
    }
    return "(none)";
}

}  // namespace

TEST(StudioLook, TheSampleAsBuildWritesIt)
{
    StudioLook look;
    LookAtBrand(std::string(SOURCE_DIR) + "/brands/sample", ToolOptions(), &look);
    EXPECT_EQ(look.problems.errors, 0);
    ASSERT_NE(look.conversion, nullptr);
    // The build converted the same brand into its preview: the frames are those very pictures.
    for (const char* frame : {"20-logo", "16-notice", "10-hint"}) {
        std::vector<uint8_t> written = ReadFileBytes(std::string(BRAND_OUT_DIR) + "/preview/" + frame + ".png");
        ASSERT_FALSE(written.empty()) << frame;
        // atoi reads the leading digits, so "20-logo" asks for frame 20. The PNG encoding must
        // equal the preview file byte for byte.
        EXPECT_TRUE(PngBytes(PreviewFrame(*look.conversion, atoi(frame))) == written) << frame;
    }
    for (int i = 0; i < 2; ++i) {
        // '1' + i gives voice01.wav and then voice02.wav.
        std::vector<uint8_t> wave = ReadFileBytes(std::string(BRAND_OUT_DIR) + "/art/voice0" + (char)('1' + i) + ".wav");
        EXPECT_TRUE(look.voices[i] == wave) << i;
        EXPECT_GT(look.voiceSeconds[i], 1.0);
    }
    ASSERT_EQ(look.icon.size(), 8u);
    // The eight icon images in order: three 4-bit, three 24-bit, then 32 and 48 at 8 bits.
    const int sizes[8] = {48, 32, 16, 48, 32, 16, 32, 48}, bits[8] = {4, 4, 4, 24, 24, 24, 8, 8};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(look.icon[i].size, sizes[i]);
        EXPECT_EQ(look.icon[i].bits, bits[i]);
        EXPECT_EQ(look.icon[i].picture.width, sizes[i]);
    }
    // The look's time includes the conversion, so it can be no shorter.
    EXPECT_GE(look.lookSeconds, look.convertSeconds);
}

TEST(StudioLook, VersionTextsAsExplorerShowsThem)
{
    std::string brand = MakeTempFolder("studio_look_version");
    WriteBytes(brand + "/brand.toml",
               "[version]\ncompany_name = \"会社 A\"\nfile_description = \"説明 B\"\nproduct_name = \"製品 C\"\n"
               "legal_copyright = \"(C) D\"\nproduct_version = \"2.3.4.5\"\n");
    StudioLook look;
    LookAtBrand(brand, ToolOptions(), &look);
    EXPECT_EQ(Row(look, MSG_STUDIO_VERSION_FILE_DESCRIPTION), "説明 B");
    EXPECT_EQ(Row(look, MSG_STUDIO_VERSION_PRODUCT_NAME), "製品 C");
    EXPECT_EQ(Row(look, MSG_STUDIO_VERSION_PRODUCT_VERSION), "2, 3, 4, 5");
    EXPECT_EQ(Row(look, MSG_STUDIO_VERSION_COPYRIGHT), "(C) D");
    EXPECT_EQ(Row(look, MSG_STUDIO_VERSION_COMPANY), "会社 A");
    EXPECT_EQ(Row(look, MSG_STUDIO_VERSION_ORIGINAL_FILENAME), "installe.exe");
    EXPECT_EQ(Row(look, MSG_STUDIO_VERSION_LANGUAGE), "日本語 (日本)");
    // The file version is the launcher's own (VERSION): branding keeps it.
    std::vector<uint8_t> version = ReadFileBytes(std::string(SOURCE_DIR) + "/VERSION");
    std::string own(version.begin(), version.end());
    // Only the first line of VERSION counts, up to either a CR or an LF.
    own = own.substr(0, own.find_first_of("\r\n"));
    EXPECT_EQ(Row(look, MSG_STUDIO_VERSION_FILE_VERSION), Say(MSG_STUDIO_VERSION_KEPT, {{"version", own}}).In(LANG_JA));
    system(("rm -rf '" + brand + "'").c_str());
}

TEST(StudioLook, ABrandWhosePictureCannotBeReadListsItAndDrawsNoFrame)
{
    std::string brand = MakeTempFolder("studio_look");
    // "sloganx" is a misspelt key, which should give a warning, while the unreadable logo gives an
    // error.
    WriteBytes(brand + "/brand.toml", "[parts]\nlogo = \"art/logo.png\"\nsloganx = \"x\"\n");
    mkdir((brand + "/art").c_str(), 0755);
    WriteBytes(brand + "/art/logo.png", "not a picture");
    StudioLook look;
    LookAtBrand(brand, ToolOptions(), &look);
    EXPECT_GE(look.problems.errors, 1);
    EXPECT_EQ(look.conversion, nullptr);
    // With a picture that cannot be read there is no conversion, so no version rows either.
    EXPECT_TRUE(look.version.empty());
    bool logo = false, misspelt = false;
    for (const Problem& p : look.problems.items) {
        logo = logo || (p.error && p.file == brand + "/art/logo.png");
        misspelt = misspelt || (!p.error && p.key == "[parts] sloganx" && p.file == brand + "/brand.toml");
    }
    EXPECT_TRUE(logo);
    EXPECT_TRUE(misspelt);
    system(("rm -rf '" + brand + "'").c_str());
}

TEST(StudioLook, AFolderWithoutBrandTomlSaysSo)
{
    std::string brand = MakeTempFolder("studio_look_empty");
    StudioLook look;
    LookAtBrand(brand, ToolOptions(), &look);
    // The missing brand.toml is the only problem reported; nothing else is checked.
    ASSERT_EQ(look.problems.items.size(), 1u);
    EXPECT_EQ(look.problems.items[0].id, MSG_BRAND_NO_TOML);
    EXPECT_EQ(look.problems.items[0].file, brand + "/brand.toml");
    EXPECT_EQ(look.conversion, nullptr);
    rmdir(brand.c_str());
}
