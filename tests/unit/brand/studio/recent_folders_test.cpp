// The recent brand folders: the one opened first, each folder once whatever its letter case
// or closing separator on Windows, a few kept, and their stored form read back as written.
#include <gtest/gtest.h>

#include "brand/studio/recent_folders.h"

namespace {

struct RememberCase {
    const char* name;
    std::vector<std::string> before;
    std::string opened;
    bool ignoreCase;
    std::vector<std::string> after;
};

std::vector<std::string> Numbered(int count)
{
    std::vector<std::string> folders;
    for (int i = 0; i < count; ++i) folders.push_back("D:\\brand" + std::to_string(i));
    return folders;
}

}  // namespace

class Remember : public testing::TestWithParam<RememberCase> {};

TEST_P(Remember, PutsTheOpenedFolderFirst)
{
    const RememberCase& c = GetParam();
    EXPECT_EQ(RememberFolder(c.before, c.opened, c.ignoreCase), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, Remember,
    testing::Values(
        RememberCase{"first", {}, "D:\\a", true, {"D:\\a"}},
        RememberCase{"again_moves_to_front", {"D:\\b", "D:\\a", "D:\\c"}, "D:\\a", true, {"D:\\a", "D:\\b", "D:\\c"}},
        RememberCase{"case_on_windows", {"d:\\BRAND", "D:\\x"}, "D:\\brand", true, {"D:\\brand", "D:\\x"}},
        RememberCase{"case_on_linux", {"/b/Brand"}, "/b/brand", false, {"/b/brand", "/b/Brand"}},
        RememberCase{"closing_separator", {"D:\\a\\", "D:\\x"}, "D:\\a", true, {"D:\\a", "D:\\x"}},
        RememberCase{"drive_root_keeps_its_separator", {"D:\\", "D:"}, "D:\\", true, {"D:\\", "D:"}},
        RememberCase{"empty_names_dropped", {"", "D:\\x", ""}, "D:\\a", true, {"D:\\a", "D:\\x"}},
        RememberCase{"duplicates_before_dropped", {"D:\\x", "d:\\X"}, "D:\\a", true, {"D:\\a", "D:\\x"}},
        RememberCase{"at_most_eight", Numbered(8), "D:\\new", true,
                     {"D:\\new", "D:\\brand0", "D:\\brand1", "D:\\brand2", "D:\\brand3", "D:\\brand4",
                      "D:\\brand5", "D:\\brand6"}}),
    [](const testing::TestParamInfo<RememberCase>& info) { return std::string(info.param.name); });

TEST(RecentFolderList, StoredFormReadsBackAsWritten)
{
    std::vector<std::string> folders = {"D:\\ブランド\\ミライ", "\\\\server\\share\\brand", "C:\\a b"};
    std::u16string stored = JoinFolderList(folders);
    // Each text with its NUL, and one more at the end.
    EXPECT_EQ(stored.back(), u'\0');
    EXPECT_EQ(stored[stored.size() - 2], u'\0');
    EXPECT_EQ(SplitFolderList(stored), folders);
    EXPECT_EQ(SplitFolderList(JoinFolderList({})), std::vector<std::string>());
    // A value written by someone else: no closing NULs, empty texts in it.
    EXPECT_EQ(SplitFolderList(std::u16string(u"A\0\0B", 4)), (std::vector<std::string>{"A", "B"}));
}
