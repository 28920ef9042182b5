// What a double-click on a problem may open: only a file of the brand folder, a picture, sound
// or font in the system's viewer, anything else in Notepad, so that no name a brand gives can
// start a program; and the rows as the list shows them.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "brand/studio/problem_rows.h"
#include "checker/checker_files.h"

namespace {

class BrandFolder : public testing::Test {
protected:
    void SetUp() override
    {
        root = MakeTempFolder("problem_rows");
        brand = root + "/brand";
        mkdir(brand.c_str(), 0755);
        for (const char* name : {"brand.toml", "art/logo.PNG", "art/voice.wav", "art/font.ttc", "art/run.bat",
                                 "art/page.svg", "art/page.htm", "art/noextension", "art.d/x"})
            MakeEntry(brand, name);
        MakeEntry(root, "outside.png");
        symlink((root + "/outside.png").c_str(), (brand + "/art/link.png").c_str());
    }
    void TearDown() override { system(("rm -rf '" + root + "'").c_str()); }

    std::string root, brand;
};

}  // namespace

TEST_F(BrandFolder, OpensOnlyFilesOfTheBrandAndNothingAsAProgram)
{
    struct Case {
        std::string path;
        OpenWith open;
    } cases[] = {
        {brand + "/brand.toml", OPEN_TEXT_EDITOR},
        {brand + "/art/logo.PNG", OPEN_DEFAULT_VIEWER},
        {brand + "/art/voice.wav", OPEN_DEFAULT_VIEWER},
        {brand + "/art/font.ttc", OPEN_DEFAULT_VIEWER},
        // What a system would run or show with scripts in it is only read, in Notepad.
        {brand + "/art/run.bat", OPEN_TEXT_EDITOR},
        {brand + "/art/page.svg", OPEN_TEXT_EDITOR},
        {brand + "/art/page.htm", OPEN_TEXT_EDITOR},
        {brand + "/art.d/x", OPEN_TEXT_EDITOR},
        {brand + "/art/noextension", OPEN_TEXT_EDITOR},
        // Nothing that is not a file there.
        {brand + "/art/missing.png", OPEN_NOTHING},
        {brand + "/art", OPEN_NOTHING},
        {root + "/outside.png", OPEN_NOTHING},
        {brand + "/art/link.png", OPEN_NOTHING},
        {brand + "/../outside.png", OPEN_NOTHING},
        {"art/logo.PNG", OPEN_NOTHING},
        {"", OPEN_NOTHING},
    };
    for (const Case& c : cases) EXPECT_EQ(HowToOpen(c.path, brand), c.open) << c.path;
}

TEST_F(BrandFolder, RowsNameTheFileFromTheBrandFolderAndTheKeyOrLine)
{
    Problems problems;
    AddWarning(&problems, MSG_BRAND_UNKNOWN_KEY, {{"file", brand + "/brand.toml"}, {"key", "[parts] slogon"}});
    AddError(&problems, MSG_BRAND_TOML_SYNTAX,
             {{"file", brand + "/brand.toml"}, {"line", "7"}, {"column", "1"}, {"reason", ""}});
    AddError(&problems, MSG_FILE_MISSING,
             {{"file", brand + "/art/gone.png"}, {"key", "[parts] logo"}, {"toml", brand + "/brand.toml"}});
    AddError(&problems, MSG_FILE_OUTSIDE, {{"file", "../outside.png"}, {"key", "[parts] logo"}, {"folder", brand}});
    AddError(&problems, MSG_BRAND_NO_FOLDER, {{"folder", brand}});
    std::vector<ProblemRow> rows = ProblemRows(problems, brand);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_FALSE(rows[0].error);
    EXPECT_EQ(rows[0].file, "brand.toml");
    EXPECT_EQ(rows[0].key.In(LANG_JA), "[parts] slogon");
    EXPECT_EQ(rows[0].open, OPEN_TEXT_EDITOR);
    EXPECT_EQ(rows[0].path, brand + "/brand.toml");
    // The file has a column of its own: the message goes on from there.
    EXPECT_EQ(brand + "/brand.toml: " + rows[0].text.In(LANG_EN), problems.items[0].text.In(LANG_EN));
    EXPECT_EQ(brand + "/brand.toml: " + rows[0].text.In(LANG_JA), problems.items[0].text.In(LANG_JA));
    EXPECT_EQ(rows[1].key.In(LANG_JA), "7 行目");
    EXPECT_EQ(rows[1].key.In(LANG_EN), "line 7");
    // A file that is not there is named as the brand names it, and opens nothing.
    EXPECT_EQ(rows[2].file, "art/gone.png");
    EXPECT_EQ(rows[2].open, OPEN_NOTHING);
    EXPECT_EQ(rows[2].path, "");
    EXPECT_EQ(rows[3].file, "../outside.png");
    EXPECT_EQ(rows[3].open, OPEN_NOTHING);
    EXPECT_EQ(rows[4].file, "");
    EXPECT_EQ(rows[4].open, OPEN_NOTHING);
}
