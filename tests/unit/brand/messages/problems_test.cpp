// A problem keeps the file, key and line its message names, so that a list can show them in
// columns of their own and open the file.
#include <gtest/gtest.h>

#include "brand/messages/problems.h"

TEST(Problems, KeepTheFileKeyAndLineTheirMessageNames)
{
    Problems problems;
    AddWarning(&problems, MSG_BRAND_UNKNOWN_KEY, {{"file", "C:\\b\\brand.toml"}, {"key", "[parts] logoo"}});
    AddError(&problems, MSG_BRAND_TOML_SYNTAX,
             {{"file", "/b/brand.toml"}, {"line", "12"}, {"column", "3"}, {"reason", ""}});
    AddProblem(&problems, true, MSG_BRAND_NO_FOLDER, {{"folder", "/nowhere"}});
    ASSERT_EQ(problems.items.size(), 3u);
    EXPECT_EQ(problems.errors, 2);
    EXPECT_EQ(problems.warnings, 1);
    EXPECT_FALSE(problems.items[0].error);
    EXPECT_EQ(problems.items[0].file, "C:\\b\\brand.toml");
    EXPECT_EQ(problems.items[0].key, "[parts] logoo");
    EXPECT_EQ(problems.items[0].line, "");
    EXPECT_EQ(problems.items[1].file, "/b/brand.toml");
    EXPECT_EQ(problems.items[1].key, "");
    EXPECT_EQ(problems.items[1].line, "12");
    // A message about a folder names no file to open.
    EXPECT_EQ(problems.items[2].file, "");
    EXPECT_NE(problems.items[2].text.In(LANG_JA).find("/nowhere"), std::string::npos);
}
