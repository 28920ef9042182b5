// Splitting the launcher's own path and the paths built from its folder.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "config/program_folder.h"

namespace {

// Folder name "sofuto" in code page 932: its first character is 0x83 0x5C.
#define SOFUTO "\x83\x5c\x83\x74\x83\x67"

// The parts SplitProgramPath should give for path; an empty string marks a part that is absent.
struct SplitCase {
    const char* name;
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
};

// A UNC share gives an empty drive, and its leading backslashes stay in dir. '/' separates like
// '\\'. The extension starts at the last dot of the file name ("setup.tar" and ".gz"), and a dot
// in a folder name ("App.d") does not count. The byte 0x5C that trails 0x83 belongs to its
// character and is not a separator.
const SplitCase SPLIT_CASES[] = {
    {"program_files", "C:\\Program Files\\App\\launcher.exe", "C:", "\\Program Files\\App\\", "launcher", ".exe"},
    {"drive_root", "D:\\launcher.exe", "D:", "\\", "launcher", ".exe"},
    {"network_share", "\\\\server\\share\\dist\\launcher.exe", "", "\\\\server\\share\\dist\\", "launcher", ".exe"},
    {"folder_with_trail_byte_5c", "C:\\" SOFUTO "\\launcher.exe", "C:", "\\" SOFUTO "\\", "launcher", ".exe"},
    {"file_name_with_trail_byte_5c", "C:\\App\\" SOFUTO ".exe", "C:", "\\App\\", SOFUTO, ".exe"},
    {"folder_ending_in_trail_byte_5c", "C:\\App\\\x83\x5c\\a.exe", "C:", "\\App\\\x83\x5c\\", "a", ".exe"},
    {"slashes", "C:/Program Files/App/launcher.exe", "C:", "/Program Files/App/", "launcher", ".exe"},
    {"mixed_separators", "C:\\a/b\\c/launcher.exe", "C:", "\\a/b\\c/", "launcher", ".exe"},
    {"no_separator", "launcher.exe", "", "", "launcher", ".exe"},
    {"drive_without_separator", "C:launcher.exe", "C:", "", "launcher", ".exe"},
    {"no_extension", "C:\\App.d\\launcher", "C:", "\\App.d\\", "launcher", ""},
    {"two_dots", "C:\\App\\setup.tar.gz", "C:", "\\App\\", "setup.tar", ".gz"},
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, Parts)
{
    const SplitCase& c = GetParam();
    PathParts parts;
    ASSERT_TRUE(SplitProgramPath(c.path, &parts));
    EXPECT_STREQ(c.drive, parts.drive);
    EXPECT_STREQ(c.dir, parts.dir);
    EXPECT_STREQ(c.fname, parts.fname);
    EXPECT_STREQ(c.ext, parts.ext);
}

INSTANTIATE_TEST_SUITE_P(Paths, SplitTest, ::testing::ValuesIn(SPLIT_CASES),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// The three paths built from one split. The first form always appends "\\installer.ini", which
// doubles the backslash after a directory ending in one. The second form adds a separator only
// when the directory does not already end in '\\' or '/'. The installer path always appends
// "\\setup\\setup.exe".
struct FormCase {
    const char* name;
    const char* path;
    const char* first;
    const char* second;
    const char* installer;
};

const FormCase FORM_CASES[] = {
    {"folder", "C:\\media\\launcher.exe", "C:\\media\\\\installer.ini", "C:\\media\\installer.ini",
     "C:\\media\\\\setup\\setup.exe"},
    {"drive_root", "D:\\launcher.exe", "D:\\\\installer.ini", "D:\\installer.ini", "D:\\\\setup\\setup.exe"},
    {"network_share", "\\\\server\\share\\dist\\launcher.exe", "\\\\server\\share\\dist\\\\installer.ini",
     "\\\\server\\share\\dist\\installer.ini", "\\\\server\\share\\dist\\\\setup\\setup.exe"},
    {"trail_byte_5c", "C:\\" SOFUTO "\\launcher.exe", "C:\\" SOFUTO "\\\\installer.ini",
     "C:\\" SOFUTO "\\installer.ini", "C:\\" SOFUTO "\\\\setup\\setup.exe"},
    {"slashes", "C:/App/launcher.exe", "C:/App/\\installer.ini", "C:/App/installer.ini", "C:/App/\\setup\\setup.exe"},
    {"no_separator", "launcher.exe", "\\installer.ini", "installer.ini", "\\setup\\setup.exe"},
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class FormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormTest, AllThreePaths)
{
    const FormCase& c = GetParam();
    PathParts parts;
    ASSERT_TRUE(SplitProgramPath(c.path, &parts));
    // Larger than each width passed below.
    char out[300];
    ASSERT_TRUE(BuildIniPathFirstForm(&parts, out, INI_PATH_WIDTH));
    EXPECT_STREQ(c.first, out);
    ASSERT_TRUE(BuildIniPathSecondForm(&parts, out, INI_PATH2_WIDTH));
    EXPECT_STREQ(c.second, out);
    ASSERT_TRUE(BuildInstallerPath(&parts, out, INSTALLER_PATH_WIDTH));
    EXPECT_STREQ(c.installer, out);
}

INSTANTIATE_TEST_SUITE_P(Paths, FormTest, ::testing::ValuesIn(FORM_CASES),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// Zero-initialised, so fname and ext are empty. drive and dir must fit their arrays, because
// strcpy does not check.
PathParts MakeParts(const char* drive, const char* dir)
{
    PathParts parts = {};
    strcpy(parts.drive, drive);
    strcpy(parts.dir, dir);
    return parts;
}

// "\\media" has no separator at its end, so one is added. "\\App\\\x83\x5c" ends in a whole
// two-byte character, and its 0x5C byte still gets a separator after it.
TEST(SecondForm, AddsSeparatorOnlyAfterAWholeCharacter)
{
    char out[INI_PATH2_WIDTH];
    PathParts noSeparator = MakeParts("C:", "\\media");
    ASSERT_TRUE(BuildIniPathSecondForm(&noSeparator, out, sizeof(out)));
    EXPECT_STREQ("C:\\media\\installer.ini", out);

    // The directory ends in katakana so, whose trail byte 0x5C is not a separator.
    PathParts trail = MakeParts("C:", "\\App\\\x83\x5c");
    ASSERT_TRUE(BuildIniPathSecondForm(&trail, out, sizeof(out)));
    EXPECT_STREQ("C:\\App\\\x83\x5c\\installer.ini", out);
}

// A program folder of `length` bytes (drive "C:" and a directory ending in a backslash), split
// from the path of a launcher inside it.
PathParts FolderOfLength(size_t length)
{
    // 2 bytes for "C:", plus 1, plus length - 4, plus 1 gives exactly length; length 10 gives
    // "C:\\aaaaaa\\".
    std::string path = "C:\\" + std::string(length - 4, 'a') + "\\launcher.exe";
    PathParts parts;
    EXPECT_TRUE(SplitProgramPath(path.c_str(), &parts));
    EXPECT_EQ(length, strlen(parts.drive) + strlen(parts.dir));
    return parts;
}

typedef bool (*BuildFn)(const PathParts*, char*, size_t);

struct LimitCase {
    const char* name;
    BuildFn build;
    size_t width;
    size_t longestFolder;
};

// The longest folder plus the appended text fills width - 1 bytes. First form: 241 + 14 = 255.
// Second form: 246 + 13 = 259. Installer: 239 + 16 = 255.
const LimitCase LIMIT_CASES[] = {
    {"first_form", BuildIniPathFirstForm, INI_PATH_WIDTH, 241},
    {"second_form", BuildIniPathSecondForm, INI_PATH2_WIDTH, 246},
    {"installer", BuildInstallerPath, INSTALLER_PATH_WIDTH, 239},
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class LimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitTest, LongestFolderFitsExactlyAndOneMoreFails)
{
    const LimitCase& c = GetParam();
    const char GUARD = '\xCC';
    char out[320];

    memset(out, GUARD, sizeof(out));
    PathParts longest = FolderOfLength(c.longestFolder);
    ASSERT_TRUE(c.build(&longest, out, c.width));
    EXPECT_EQ(c.width - 1, strlen(out));

    // The guard is refilled so this second check sees only what the failing call writes: an empty
    // string in out[0], and nothing from the width on.
    memset(out, GUARD, sizeof(out));
    PathParts tooLong = FolderOfLength(c.longestFolder + 1);
    EXPECT_FALSE(c.build(&tooLong, out, c.width));
    EXPECT_EQ('\0', out[0]);
    for (size_t i = c.width; i < sizeof(out); ++i)
        ASSERT_EQ(GUARD, out[i]) << "written past the buffer at " << i;
}

INSTANTIATE_TEST_SUITE_P(Paths, LimitTest, ::testing::ValuesIn(LIMIT_CASES),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// dir255 is 1 + 253 + 1 = 255 bytes and fits. dir256 is one byte more, so the split fails and
// clears every part. A file name of 256 bytes also fails, and so does an empty path.
TEST(Split, RefusesPartsThatDoNotFit)
{
    PathParts parts;
    // A directory of 255 bytes is the most its buffer holds.
    std::string dir255 = "\\" + std::string(253, 'a') + "\\";
    EXPECT_TRUE(SplitProgramPath(("C:" + dir255 + "x.exe").c_str(), &parts));

    std::string dir256 = "\\" + std::string(254, 'a') + "\\";
    EXPECT_FALSE(SplitProgramPath(("C:" + dir256 + "x.exe").c_str(), &parts));
    EXPECT_STREQ("", parts.drive);
    EXPECT_STREQ("", parts.dir);
    EXPECT_STREQ("", parts.fname);

    std::string name256 = "C:\\" + std::string(256, 'n') + ".exe";
    EXPECT_FALSE(SplitProgramPath(name256.c_str(), &parts));
    EXPECT_STREQ("", parts.dir);

    EXPECT_FALSE(SplitProgramPath("", &parts));
}

TEST(FindLastSeparator, TrailByteIsNotASeparator)
{
    // path + 6 is the backslash after "App". The 0x5C inside SOFUTO trails 0x83 and is skipped,
    // and a string holding only that character has no separator at all.
    const char* path = "C:\\App\\" SOFUTO;
    EXPECT_EQ(path + 6, FindLastSeparator(path));
    EXPECT_EQ(nullptr, FindLastSeparator("\x83\x5c"));
}

}  // namespace

// The programs named in installer.ini: [SSS] puts LAUNCHPATH straight after the folder, [SWITCH]
// puts one more backslash first.
struct ProgramPathCase {
    const char* name;
    const char* launchPath;
    const char* launchExe;
    const char* preparatory;
    const char* switchProgram;
};

// launchPath and launchExe are joined with no separator added, so "tools" and "prep.exe" give
// "toolsprep.exe". The preparatory path is drive + dir + launchPath + launchExe, and the switch
// path puts one extra backslash before launchPath.
const ProgramPathCase PROGRAM_PATH_CASES[] = {
    {"sub_folder", "tools\\", "prep.exe", "C:\\media\\tools\\prep.exe", "C:\\media\\\\tools\\prep.exe"},
    {"no_trailing_backslash", "tools", "prep.exe", "C:\\media\\toolsprep.exe", "C:\\media\\\\toolsprep.exe"},
    {"folder_itself", "", "setup.exe", "C:\\media\\setup.exe", "C:\\media\\\\setup.exe"},
};

void PrintTo(const ProgramPathCase& c, std::ostream* os) { *os << c.name; }

class ProgramPathTest : public ::testing::TestWithParam<ProgramPathCase> {};

TEST_P(ProgramPathTest, PartsJoinedAsWritten)
{
    const ProgramPathCase& c = GetParam();
    PathParts parts = MakeParts("C:", "\\media\\");
    char out[PREP_PATH_WIDTH];
    ASSERT_TRUE(BuildPreparatoryPath(&parts, c.launchPath, c.launchExe, out, PREP_PATH_WIDTH));
    EXPECT_STREQ(c.preparatory, out);
    ASSERT_TRUE(BuildSwitchPath(&parts, c.launchPath, c.launchExe, out, SWITCH_PATH_WIDTH));
    EXPECT_STREQ(c.switchProgram, out);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramPathTest, ::testing::ValuesIn(PROGRAM_PATH_CASES),
                         [](const ::testing::TestParamInfo<ProgramPathCase>& info) {
                             return std::string(info.param.name);
                         });

// A program path that does not fit is refused, not cut, and out is left empty. The folder
// "C:\\media\\" is 9 bytes.
TEST(ProgramPaths, NeverCutAndNeverBuiltWithoutAFolder)
{
    PathParts parts = MakeParts("C:", "\\media\\");
    std::string exe(251, 'x');  // 9 + 251 = 260 bytes: one more than the widest buffer holds
    char out[PREP_PATH_WIDTH];
    EXPECT_FALSE(BuildPreparatoryPath(&parts, "", exe.c_str(), out, PREP_PATH_WIDTH));
    EXPECT_STREQ("", out);
    EXPECT_FALSE(BuildSwitchPath(&parts, "", exe.c_str(), out, SWITCH_PATH_WIDTH));
    EXPECT_STREQ("", out);

    // Empty drive and dir mean the folder is unknown, so no program path is built from them.
    PathParts unknown = MakeParts("", "");
    EXPECT_FALSE(BuildPreparatoryPath(&unknown, "tools\\", "prep.exe", out, PREP_PATH_WIDTH));
}
