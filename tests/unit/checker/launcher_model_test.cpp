// The program folder the user names, turned into the launcher's own paths.
#include "checker/launcher_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FolderCase {
    const char* name;
    std::string given;
    std::string folder;     // as the launcher works it out
    bool iniReadable;       // first form of the installer.ini path fits
    std::string installer;  // empty when it does not fit
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class CheckerProgramFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(CheckerProgramFolder, GivesTheLaunchersPaths)
{
    const FolderCase& c = GetParam();
    LauncherPaths paths;
    ComputeLauncherPaths(c.given.c_str(), &paths);
    EXPECT_EQ(c.folder, paths.programFolder);
    EXPECT_TRUE(paths.folderOk);
    EXPECT_EQ(c.iniReadable, paths.iniFirstOk);
    EXPECT_EQ(!c.installer.empty(), paths.installerOk);
    EXPECT_EQ(c.installer, paths.installer);
}

const std::string kSo = "\x83\x5c";  // ソ: its second byte is the backslash's code

INSTANTIATE_TEST_SUITE_P(
    Checker, CheckerProgramFolder,
    ::testing::Values(
        FolderCase{"with_backslash", "C:\\dist\\", "C:\\dist\\", true, "C:\\dist\\\\setup\\setup.exe"},
        FolderCase{"backslash_added", "C:\\dist", "C:\\dist\\", true, "C:\\dist\\\\setup\\setup.exe"},
        // A folder ending in ソ ends in the byte 0x5C but not in a separator.
        FolderCase{"ending_in_a_trail_byte_5c", "D:\\" + kSo, "D:\\" + kSo + "\\", true,
                   "D:\\" + kSo + "\\\\setup\\setup.exe"},
        FolderCase{"root_of_a_drive", "D:\\", "D:\\", true, "D:\\\\setup\\setup.exe"},
        FolderCase{"239_bytes", "C:\\" + std::string(235, 'a') + "\\", "C:\\" + std::string(235, 'a') + "\\",
                   true, "C:\\" + std::string(235, 'a') + "\\\\setup\\setup.exe"},
        FolderCase{"240_bytes", "C:\\" + std::string(236, 'a') + "\\", "C:\\" + std::string(236, 'a') + "\\",
                   true, ""},
        FolderCase{"242_bytes", "C:\\" + std::string(238, 'a') + "\\", "C:\\" + std::string(238, 'a') + "\\",
                   false, ""}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

}  // namespace
