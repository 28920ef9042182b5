// Which form of its own path the launcher works from: as is, the short form, or neither.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "config/program_folder_form.h"
#include "console/cp932.h"

namespace {

// Folder name "sofuto" in code page 932: its first character is 0x83 0x5C.
#define SOFUTO "\x83\x5c\x83\x74\x83\x67"

// An own path whose folder (drive, directory, last backslash) is `folderLength` bytes long,
// with a file name of `nameLength` bytes.
std::string OwnPathWithFolder(size_t folderLength, size_t nameLength = 12)
{
    return "C:\\" + std::string(folderLength - 4, 'a') + "\\" + std::string(nameLength - 4, 'l') +
           ".exe";
}

// What the short-form reader of a case gives; null: the system has none.
const char* g_shortPath;
bool g_shortLossless;
int g_shortReads;

bool ReadCaseShortForm(const char** path, bool* lossless)
{
    ++g_shortReads;
    *path = g_shortPath;
    *lossless = g_shortLossless;
    return g_shortPath != nullptr;
}

struct FormCase {
    const char* name;
    std::string ansiPath;  // "-": cut by the system
    std::string fullPath;  // "-": unknown
    bool fullLossless;
    std::string shortPath;  // "-": none
    bool shortLossless;
    int form;
    std::string dir;        // the directory worked from
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

const char* OrNull(const std::string& text) { return text == "-" ? nullptr : text.c_str(); }

class ChooseFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(ChooseFormTest, Decides)
{
    const FormCase& c = GetParam();
    OwnPathReadings readings = {OrNull(c.ansiPath), OrNull(c.fullPath), c.fullLossless};
    g_shortPath = OrNull(c.shortPath);
    g_shortLossless = c.shortLossless;
    g_shortReads = 0;
    PathParts parts;
    memset(&parts, 0x5A, sizeof(parts));

    EXPECT_EQ(c.form, ChooseProgramFolder(&readings, ReadCaseShortForm, &parts));
    EXPECT_EQ(c.dir, std::string(parts.dir));
    if (c.form == FOLDER_AS_IS) {
        // The usual case costs no look at the file system.
        EXPECT_EQ(0, g_shortReads);
    }
    if (c.form == FOLDER_UNUSABLE) {
        EXPECT_STREQ("", parts.drive);
        EXPECT_STREQ("", parts.fname);
    }
}

// A lossy path as the system's ANSI function gives it: "Zoë 한국" with '?' for what the code
// page lacks; its short form as Wine makes it up.
const char LOSSY[] = "C:\\Users\\Zo? ??\\dist\\launcher.exe";
const char LOSSY_SHORT[] = "C:\\Users\\ZO__~ZI2\\dist\\launcher.exe";
const std::string FOLDER_239 = OwnPathWithFolder(239);
const std::string FOLDER_240 = OwnPathWithFolder(240);
const std::string OWN_PATH_255 = OwnPathWithFolder(239, 16);
const std::string OWN_PATH_256 = OwnPathWithFolder(239, 17);
const std::string DIR_239 = "\\" + std::string(235, 'a') + "\\";

INSTANTIATE_TEST_SUITE_P(Paths, ChooseFormTest, ::testing::Values(
    // The usual case, byte for byte: also a folder whose name holds a trail byte 0x5C.
    FormCase{"ordinary", "C:\\dist\\launcher.exe", "C:\\dist\\launcher.exe", true, "-", false,
             FOLDER_AS_IS, "\\dist\\"},
    FormCase{"trail_byte_5c", "C:\\" SOFUTO "\\launcher.exe", "C:\\" SOFUTO "\\launcher.exe", true,
             "-", false, FOLDER_AS_IS, "\\" SOFUTO "\\"},
    FormCase{"network_share", "\\\\server\\share\\d\\l.exe", "\\\\server\\share\\d\\l.exe", true, "-",
             false, FOLDER_AS_IS, "\\\\server\\share\\d\\"},
    // At the limits: the folder of 239 bytes and the own path of 255 are the longest kept as is.
    FormCase{"folder_239", FOLDER_239, FOLDER_239, true, "-", false, FOLDER_AS_IS, DIR_239},
    FormCase{"own_path_255", OWN_PATH_255, OWN_PATH_255, true, "-", false, FOLDER_AS_IS, DIR_239},
    // Characters the code page lacks.
    FormCase{"lossy", LOSSY, LOSSY, false, LOSSY_SHORT, true, FOLDER_SHORT_FORM,
             "\\Users\\ZO__~ZI2\\dist\\"},
    // A best fit can even make a separator (the yen sign as 0x5C): the flag alone decides.
    FormCase{"best_fit_separator", "C:\\a\\b\\l.exe", "C:\\a\\b\\l.exe", false, "C:\\A_B~1\\l.exe",
             true, FOLDER_SHORT_FORM, "\\A_B~1\\"},
    // The system's ANSI bytes are used only when they are the lossless conversion itself.
    FormCase{"ansi_bytes_differ", "C:\\x\\l.exe", "C:\\y\\l.exe", true, "C:\\Y\\l.exe", true,
             FOLDER_SHORT_FORM, "\\Y\\"},
    FormCase{"unicode_path_unknown", "C:\\x\\l.exe", "-", false, "C:\\X\\l.exe", true,
             FOLDER_SHORT_FORM, "\\X\\"},
    // Too long as is: the own path cut by the system, or a folder with no room for setup.exe.
    FormCase{"own_path_cut", "-", OWN_PATH_256, true, "C:\\AAAAAA~1\\l.exe", true,
             FOLDER_SHORT_FORM, "\\AAAAAA~1\\"},
    FormCase{"folder_240", FOLDER_240, FOLDER_240, true, "C:\\AAAAAA~1\\LLLLLL~1.EXE", true,
             FOLDER_SHORT_FORM, "\\AAAAAA~1\\"},
    // No usable short form: none at all, one that is lossy too, or one still too long.
    FormCase{"lossy_without_short_form", LOSSY, LOSSY, false, "-", false, FOLDER_UNUSABLE, ""},
    FormCase{"folder_240_without_short_form", FOLDER_240, FOLDER_240, true, "-", false,
             FOLDER_UNUSABLE, ""},
    FormCase{"short_form_lossy", LOSSY, LOSSY, false, LOSSY, false, FOLDER_UNUSABLE, ""},
    FormCase{"short_form_folder_240", LOSSY, LOSSY, false, FOLDER_240, true, FOLDER_UNUSABLE, ""},
    FormCase{"short_form_own_path_256", LOSSY, LOSSY, false, OWN_PATH_256, true, FOLDER_UNUSABLE,
             ""},
    FormCase{"short_form_folder_239", LOSSY, LOSSY, false, FOLDER_239, true, FOLDER_SHORT_FORM,
             DIR_239}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(ChooseProgramFolder, WithoutAReaderNoShortForm)
{
    OwnPathReadings readings = {LOSSY, LOSSY, false};
    PathParts parts;
    EXPECT_EQ(FOLDER_UNUSABLE, ChooseProgramFolder(&readings, nullptr, &parts));
}

// The same limits as the paths built from the folder: one byte more than fits, and every
// spelling of installer.ini and setup\setup.exe has been tried.
TEST(OwnPathFits, EachLimit)
{
    PathParts parts;
    EXPECT_TRUE(OwnPathFits(FOLDER_239.c_str(), &parts));
    EXPECT_FALSE(OwnPathFits(FOLDER_240.c_str(), &parts));
    EXPECT_STREQ("", parts.dir);
    EXPECT_TRUE(OwnPathFits(OWN_PATH_255.c_str(), &parts));
    EXPECT_FALSE(OwnPathFits(OWN_PATH_256.c_str(), &parts));
    EXPECT_FALSE(OwnPathFits("", &parts));
    EXPECT_FALSE(OwnPathFits(nullptr, &parts));
}

// The notice is written as code page 932 bytes: they must spell the text meant, whole.
TEST(ProgramFolderNotice, SpellsTheText)
{
    EXPECT_EQ("このフォルダーの場所（パス）に日本語と半角英数字以外の文字が含まれているか、"
              "場所が深すぎるため、インストールを開始できません。\n"
              "このフォルダーを、日本語と半角英数字だけを使った短い場所（たとえば C:\\ の直下）に"
              "コピーしてから、もう一度実行してください。",
              Cp932ToUtf8(PROGRAM_FOLDER_NOTICE));
}

}  // namespace
