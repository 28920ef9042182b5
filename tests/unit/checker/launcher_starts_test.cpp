// The programs installer.ini makes the launcher start inside its folder, at the paths the
// launcher builds; a program outside the folder is noted, never taken for one inside.
#include "checker/launcher_starts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kFolder = "Z:\\tmp\\try\\dist\\";
// Two bytes whose second is 0x5C: trail_byte_5c_is_no_separator expects a folder name ending in
// them to stay whole and inside the folder.
const std::string kSo = "\x83\x5c";  // ソ: its second byte is the backslash's code

// ASCII text as a UTF-16 file with its byte-order mark, as Notepad saves "Unicode".
std::string Utf16File(const std::string& ascii)
{
    // FF FE is the UTF-16 little-endian byte-order mark.
    std::string file = "\xff\xfe";
    // Each character becomes one 16-bit unit, low byte first, so only characters below 0x80 come
    // out right: '[' becomes '[' followed by a zero byte.
    for (char c : ascii) file += std::string(1, c) + '\0';
    return file;
}

// One start plan: the installer.ini text, the programs the launcher is expected to start, and the
// programs noted as lying outside the folder.
struct PlanCase {
    const char* name;
    std::string ini;                    // lines joined with CR LF
    // Relative to kFolder and compared in order; every case of the table expects setup\setup.exe,
    // the installer, first.
    std::vector<std::string> places;    // relative paths, in order
    // Only notes of kind NOTE_OUTSIDE; other notes, such as a path too long, are left out of this
    // comparison.
    std::vector<std::string> outside;   // programs noted as outside the folder
};

// Lets Google Test print a failing case by its name instead of its raw bytes.
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class LauncherStartsPrograms : public ::testing::TestWithParam<PlanCase> {};

TEST_P(LauncherStartsPrograms, AreWhereTheLauncherLooks)
{
    const PlanCase& c = GetParam();
    LauncherStarts plan;
    FindLauncherStarts(c.ini, kFolder, &plan);
    std::vector<std::string> places, outside;
    for (const StartedProgram& place : plan.programs) places.push_back(place.relative);
    for (const StartNote& note : plan.notes) {
        if (note.kind == NOTE_OUTSIDE) outside.push_back(note.path);
    }
    EXPECT_EQ(c.places, places);
    EXPECT_EQ(c.outside, outside);
}

// LAUNCHEXE is joined straight to LAUNCHPATH (tools plus prep.exe gives toolsprep.exe), an absent
// LAUNCHEXE falls back to setup.exe, a preparatory program at the installer's own path is listed
// once, .exe is added to a PARAM without extension, a MSG rule or a rule behind a gap starts
// nothing, and [SWITCH] counts only after a rule finds the product installed and without MSGBOX.
INSTANTIATE_TEST_SUITE_P(
    Checker, LauncherStartsPrograms,
    ::testing::Values(
        PlanCase{"no_ini", "", {"setup\\setup.exe"}, {}},
        PlanCase{"preparatory_in_a_sub_folder", "[SSS]\r\nLAUNCH=1\r\nLAUNCHPATH=tools\\\r\nLAUNCHEXE=prep.exe\r\n",
                 {"setup\\setup.exe", "tools\\prep.exe"}, {}},
        // The launcher puts LAUNCHEXE straight after LAUNCHPATH: no sub-folder without its backslash.
        PlanCase{"launchpath_without_backslash", "[SSS]\r\nLAUNCH=1\r\nLAUNCHPATH=tools\r\nLAUNCHEXE=prep.exe\r\n",
                 {"setup\\setup.exe", "toolsprep.exe"}, {}},
        PlanCase{"preparatory_default_name", "[SSS]\r\nLAUNCH=1\r\n", {"setup\\setup.exe", "setup.exe"}, {}},
        PlanCase{"preparatory_is_the_installer", "[SSS]\r\nLAUNCH=1\r\nLAUNCHPATH=SETUP\\\r\n",
                 {"setup\\setup.exe"}, {}},
        PlanCase{"preparatory_off", "[SSS]\r\nLAUNCH=0\r\nLAUNCHEXE=prep.exe\r\n", {"setup\\setup.exe"}, {}},
        PlanCase{"launch_rule_relative", "[APP1]\r\nKEY=SOFTWARE\\X\r\nACTION=LAUNCH\r\nPARAM=update\\up.exe /q\r\n",
                 {"setup\\setup.exe", "update\\up.exe"}, {}},
        PlanCase{"launch_rule_quoted_with_blank",
                 "[APP1]\r\nKEY=SOFTWARE\\X\r\nACTION=LAUNCH\r\nPARAM=\"tools\\my prog.exe\" /x\r\n",
                 {"setup\\setup.exe", "tools\\my prog.exe"}, {}},
        PlanCase{"launch_rule_without_extension", "[APP1]\r\nKEY=SOFTWARE\\X\r\nACTION=LAUNCH\r\nPARAM=tools\\run\r\n",
                 {"setup\\setup.exe", "tools\\run.exe"}, {}},
        PlanCase{"launch_rule_in_the_folder_by_full_path",
                 "[APP1]\r\nKEY=SOFTWARE\\X\r\nACTION=LAUNCH\r\nPARAM=z:\\TMP\\try\\dist\\up.exe\r\n",
                 {"setup\\setup.exe", "up.exe"}, {}},
        PlanCase{"launch_rule_outside", "[APP1]\r\nKEY=SOFTWARE\\X\r\nACTION=LAUNCH\r\nPARAM=C:\\Windows\\notepad.exe\r\n",
                 {"setup\\setup.exe"}, {"C:\\Windows\\notepad.exe"}},
        // A configuration may lead anywhere; a trial writes only inside its own folder.
        PlanCase{"launch_rule_leading_out", "[APP1]\r\nKEY=SOFTWARE\\X\r\nACTION=LAUNCH\r\nPARAM=..\\..\\evil.exe\r\n",
                 {"setup\\setup.exe"}, {"..\\..\\evil.exe"}},
        PlanCase{"msg_rule_starts_nothing", "[APP1]\r\nKEY=SOFTWARE\\X\r\nACTION=MSG\r\nPARAM=tools\\x.exe\r\n",
                 {"setup\\setup.exe"}, {}},
        // A rule behind a gap is never read, so its program is never started.
        PlanCase{"rule_behind_a_gap", "[APP2]\r\nKEY=SOFTWARE\\X\r\nACTION=LAUNCH\r\nPARAM=up.exe\r\n",
                 {"setup\\setup.exe"}, {}},
        PlanCase{"switch_program_without_extension",
                 "[APP1]\r\nKEY=SOFTWARE\\X\r\n[SWITCH]\r\nLAUNCH=1\r\nLAUNCHPATH=tools\\\r\nLAUNCHEXE=update\r\n",
                 {"setup\\setup.exe", "tools\\update.exe"}, {}},
        // [SWITCH] is read only after a rule finds the product installed, and only without MSGBOX.
        PlanCase{"switch_without_an_installed_rule",
                 "[APP1]\r\nKEY=SOFTWARE\\X\r\nACTION=MSG\r\n[SWITCH]\r\nLAUNCH=1\r\nLAUNCHEXE=update.exe\r\n",
                 {"setup\\setup.exe"}, {}},
        PlanCase{"switch_behind_msgbox",
                 "[APP1]\r\nKEY=SOFTWARE\\X\r\n[SWITCH]\r\nMSGBOX=1\r\nLAUNCH=1\r\nLAUNCHEXE=update.exe\r\n",
                 {"setup\\setup.exe"}, {}},
        // Windows reads a UTF-16 file for the launcher.
        PlanCase{"utf16_file", Utf16File("[SSS]\r\nLAUNCH=1\r\nLAUNCHEXE=p.exe\r\n"),
                 {"setup\\setup.exe", "p.exe"}, {}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(LauncherStarts, KeepsTheLinkTextsAsTheLauncherDoes)
{
    LauncherStarts plan;
    // Section and key are in lower case and the INSTALL value has blanks and an outer pair of
    // quotes; the plan keeps the value with both taken away, and CUSTUM is the key as the launcher
    // spells it.
    FindLauncherStarts("[link]\r\ninstall = \"/typical /lang=ja\" \r\nCUSTUM=/custom\r\n", kFolder, &plan);
    EXPECT_EQ("/typical /lang=ja", plan.install);
    EXPECT_EQ("/custom", plan.custum);
}

TEST(LauncherStarts, NotesAnInstallerPathTooLongForTheLauncher)
{
    LauncherStarts plan;
    FindLauncherStarts("", "C:\\" + std::string(236, 'a') + "\\", &plan);
    EXPECT_TRUE(plan.programs.empty());
    ASSERT_EQ(1u, plan.notes.size());
    EXPECT_EQ(NOTE_TOO_LONG, plan.notes[0].kind);
    EXPECT_EQ(START_INSTALLER, plan.notes[0].role);
}

// A path to test against kFolder: whether it lies inside, and its path relative to kFolder when it
// does.
struct InFolderCase {
    const char* name;
    std::string path;
    bool inside;
    std::string relative;
};

void PrintTo(const InFolderCase& c, std::ostream* os) { *os << c.name; }

class LauncherPathInFolder : public ::testing::TestWithParam<InFolderCase> {};

TEST_P(LauncherPathInFolder, KeepsToTheFolder)
{
    const InFolderCase& c = GetParam();
    std::string relative;
    // The relative path is compared only for paths inside; for the others its value is not
    // checked.
    EXPECT_EQ(c.inside, PathInFolder(kFolder, c.path, &relative));
    if (c.inside) {
        EXPECT_EQ(c.relative, relative);
    }
}

// Dot parts are resolved and slashes turned into backslashes before the comparison; a path that
// climbs above kFolder, names another folder or drive, starts at the drive's root, carries a
// stream name after a colon or a wildcard, or is kFolder itself counts as outside.
INSTANTIATE_TEST_SUITE_P(
    Checker, LauncherPathInFolder,
    ::testing::Values(
        InFolderCase{"doubled_separator", kFolder + "\\setup\\setup.exe", true, "setup\\setup.exe"},
        InFolderCase{"letter_case", "z:\\TMP\\Try\\DIST\\a.exe", true, "a.exe"},
        InFolderCase{"dot_and_dot_dot", "tools\\.\\x\\..\\a.exe", true, "tools\\a.exe"},
        InFolderCase{"slashes", "tools/a.exe", true, "tools\\a.exe"},
        InFolderCase{"trail_byte_5c_is_no_separator", kSo + "\\a.exe", true, kSo + "\\a.exe"},
        InFolderCase{"leading_out", "..\\a.exe", false, ""},
        InFolderCase{"leading_out_after_going_in", "tools\\..\\..\\a.exe", false, ""},
        InFolderCase{"another_folder", "Z:\\tmp\\other\\a.exe", false, ""},
        InFolderCase{"another_drive_relative", "C:a.exe", false, ""},
        InFolderCase{"root_of_the_drive", "\\a.exe", false, ""},
        InFolderCase{"stream_name", "a.exe:hidden", false, ""},
        InFolderCase{"wildcard", "tools\\*.exe", false, ""},
        InFolderCase{"the_folder_itself", kFolder, false, ""}),
    [](const ::testing::TestParamInfo<InFolderCase>& info) { return std::string(info.param.name); });

}  // namespace
