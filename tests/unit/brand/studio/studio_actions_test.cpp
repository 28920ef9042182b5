// The studio's actions run the command line's core: the same refusals and exit codes, nothing
// written where a refusal says so, and what to do next only after something was written.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include "brand/files/brand_files.h"
#include "brand/studio/studio_actions.h"
#include "brand/studio/try_action.h"
#include "checker/checker_files.h"
#include "support/file_bytes.h"

namespace {

// The tests need the Noto CJK fonts at this path.
const char FONTS[] = "/usr/share/fonts/opentype/noto/";

// Points the conversion at the repository's sample brand and at the regular and bold fonts.
ConvertOptions ToolOptions()
{
    ConvertOptions options;
    options.sampleDir = std::string(SOURCE_DIR) + "/brands/sample";
    options.fontRegular = std::string(FONTS) + "NotoSansCJK-Regular.ttc";
    options.fontBold = std::string(FONTS) + "NotoSansCJK-Bold.ttc";
    return options;
}

// Each test gets a new temporary root with a brand folder whose brand.toml sets only the default
// caption. TearDown removes the whole root.
class Work : public testing::Test {
protected:
    void SetUp() override
    {
        root = MakeTempFolder("studio_actions");
        brand = root + "/brand";
        mkdir(brand.c_str(), 0755);
        WriteBytes(brand + "/brand.toml", "[texts]\ndefault_caption = \"テスト\"\n");
    }
    void TearDown() override { system(("rm -rf '" + root + "'").c_str()); }

    std::string root, brand;
};

// Joins the English text of every report line, one per line, so tests can search it for paths and
// names.
std::string Joined(const ActionReport& report)
{
    std::string all;
    for (const Phrase& line : report.lines) all += line.In(LANG_EN) + "\n";
    return all;
}

}  // namespace

TEST_F(Work, ExportWritesTheBuildAndSaysWhatNext)
{
    // The output folder does not exist yet, so nothing stops the build from creating it.
    std::string out = root + "/out";
    ActionReport report = RunBuildAction(brand, out, ToolOptions(), LANG_JA, ToolOptions().fontRegular);
    EXPECT_EQ(report.exitCode, EXIT_DONE) << Joined(report);
    EXPECT_TRUE(IsFolder(out + "/preview"));
    EXPECT_TRUE(PathExists(out + "/brand.res"));
    // The next step must name the preview folder the build just wrote.
    EXPECT_NE(report.next.In(LANG_EN).find(out + "/preview"), std::string::npos);
    std::string text = ReportText(report, LANG_JA);
    EXPECT_NE(text.find(Say(MSG_STUDIO_DONE, {{"action", Say(MSG_STUDIO_ACTION_BUILD)}}).In(LANG_JA)), std::string::npos);
    EXPECT_NE(text.find(report.next.In(LANG_JA)), std::string::npos);
}

TEST_F(Work, ExportRefusesAFolderOfSomeoneElsesAndWritesNothing)
{
    std::string out = root + "/mine";
    // The folder already holds a file the tool did not write, and the build must leave it alone.
    mkdir(out.c_str(), 0755);
    WriteBytes(out + "/notes.txt", "mine");
    ActionReport report = RunBuildAction(brand, out, ToolOptions(), LANG_EN, ToolOptions().fontRegular);
    EXPECT_EQ(report.exitCode, EXIT_USAGE);
    EXPECT_NE(Joined(report).find(out), std::string::npos);
    EXPECT_EQ(report.next.In(LANG_EN), "");
    EXPECT_EQ(ReadFileBytes(out + "/notes.txt"), std::vector<uint8_t>({'m', 'i', 'n', 'e'}));
    EXPECT_FALSE(PathExists(out + "/preview"));
    // EXIT_USAGE appears in the report text as exit code 2.
    EXPECT_NE(ReportText(report, LANG_EN).find("exit code 2"), std::string::npos);
}

TEST_F(Work, ApplyStopsAtTheFirstLauncherItCannotBrandAndWritesNothingForIt)
{
    WriteBytes(root + "/not-a-launcher.exe", "MZ but nothing more");
    // Both targets name the same bad source, so neither output may appear: the first fails, and
    // the second is never reached.
    std::vector<ApplyTarget> targets = {{root + "/not-a-launcher.exe", root + "/out/one.exe"},
                                        {root + "/not-a-launcher.exe", root + "/out/two.exe"}};
    ActionReport report = RunApplyAction(brand, targets, ToolOptions(), nullptr);
    EXPECT_EQ(report.exitCode, EXIT_USAGE);
    EXPECT_FALSE(PathExists(root + "/out/one.exe"));
    EXPECT_FALSE(PathExists(root + "/out/two.exe"));
    EXPECT_EQ(report.next.In(LANG_EN), "");
}

// Try takes the core in turns with the window: as often as it takes it, it gives it back.
int g_takes = 0, g_gives = 0;
// Counts each take and give, so a test can check that every take of the core was given back.
const CoreTurn COUNTED = {[] { ++g_takes; }, [] { ++g_gives; }};

TEST_F(Work, TryWithoutItsLauncherSaysWhereItLookedAndTriesNothing)
{
    g_takes = g_gives = 0;
    TryFiles files;
    // None of these files exist under the new root.
    files.launcher = root + "/32bit-for-all-windows/launcher.exe";
    files.standIn32 = files.standIn64 = root + "/launcher-brand/try-stand-in.exe";
    files.iniTemplate = root + "/installer.ini";
    ActionReport report = RunTryAction(brand, ToolOptions(), files, COUNTED);
    EXPECT_EQ(report.exitCode, EXIT_TOOL);
    EXPECT_NE(Joined(report).find(files.launcher), std::string::npos);
    EXPECT_EQ(report.next.In(LANG_EN), "");
    // EXIT_TOOL appears as exit code 3, and the report names the launcher path it looked for.
    EXPECT_NE(ReportText(report, LANG_EN).find("exit code 3"), std::string::npos);
    EXPECT_EQ(g_takes, g_gives);
    EXPECT_GE(g_takes, 1);
}

TEST_F(Work, TryOfABrandWithErrorsSaysThemAndRunsNothing)
{
    g_takes = g_gives = 0;
    // The logo names a file that is not there, which is an error in the brand.
    WriteBytes(brand + "/brand.toml", "[parts]\nlogo = \"missing.png\"\n");
    WriteBytes(root + "/launcher.exe", "MZ");
    TryFiles files;
    files.launcher = root + "/launcher.exe";
    files.standIn32 = files.standIn64 = root + "/try-stand-in.exe";
    files.iniTemplate = root + "/installer.ini";
    ActionReport report = RunTryAction(brand, ToolOptions(), files, COUNTED);
    EXPECT_EQ(report.exitCode, EXIT_BRAND);
    EXPECT_NE(Joined(report).find("missing.png"), std::string::npos);
    EXPECT_EQ(Joined(report).find("stand-in"), std::string::npos);
    EXPECT_EQ(report.next.In(LANG_EN), "");
    EXPECT_EQ(g_takes, g_gives);
}
