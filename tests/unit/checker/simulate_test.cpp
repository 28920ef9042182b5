// The dry run, case by case: a distribution folder and a registry export, and what the launcher
// would do with them (the rule walk, the outcome with its text, the programs it would start).
#include "checker/simulate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/host.h"
#include "checker/reg_file.h"
#include "checker_files.h"
#include "support/fake_registry.h"

namespace {

// One dry-run case: the distribution folder's entries, the installer.ini text, the registry export
// and the program folder go in, and the rule verdicts, the outcome and the starts are expected
// out. The verdicts, kind and rule are compared in every case; text, switchStart, startNow, custom
// and prep are compared only when not "".
struct SimCase {
    const char* name;
    const char* ini;        // UTF-8; null: no installer.ini
    const char* reg;        // a REGEDIT4 export in UTF-8, or "@name" for a fixture file; "" none
    // Entries made inside the temporary distribution folder before the run, written with forward
    // slashes; whether a start ends in "+" or "-" depends on them, so an empty list makes the
    // installer start "-".
    std::vector<std::string> files;
    // Passed to SimulateRun as written and put in front of the expected start paths, so "C:\dist\"
    // gives "C:\dist\\setup\setup.exe" with the doubled backslash kept; a drive root and a network
    // folder are taken the same way.
    const char* programFolder;
    // Compared with the letters built from "EKALDM"[verdict], so the letters must follow the order
    // of the verdict numbers.
    const char* verdicts;   // a letter per rule walked: E end, K key absent, A value absent,
                            // L too long, D differs, M matched
    int kind;
    // The rule the outcome names; the cases give 0 when the walk ended without a match, and 1 for
    // a matched rule that still leads to a normal run.
    int rule;
    const char* text;       // UTF-8; message text or command line of the outcome
    // The starts that follow, for the outcome or the normal run: "path|command line|found"
    // where found is "+" or "-"; "" to skip.
    const char* switchStart;
    // In the cases this is the installer start carrying LINK's INSTALL text after setup.exe.
    const char* startNow;
    // In the cases this is the installer start carrying LINK's CUSTUM text, or no arguments when
    // there is none.
    const char* custom;
    // LAUNCHPATH and LAUNCHEXE are joined as written, so LAUNCHPATH=tools with LAUNCHEXE=prep.exe
    // gives "C:\dist\toolsprep.exe", which is then not found.
    const char* prep;       // "path|+" (" folder" added for a folder) or "none"
};

// GoogleTest calls this to print a parameter in its messages, so only the case name appears
// instead of the struct's bytes.
void PrintTo(const SimCase& c, std::ostream* os) { *os << c.name; }

// Used by most cases. Product holds values for the value tests: Version "1.00" differs from
// VALUE=1.0, Number is a dword, and Long is 280 characters long. Old holds no values, so a rule
// can match it only by the key being present. value_tests_in_turn reads these in order as D, D, A,
// L, M.
const char kReg[] =
    "REGEDIT4\n\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Product]\n"
    "\"DisplayName\"=\"Product X\"\n"
    "\"Version\"=\"1.00\"\n"
    "\"Exact\"=\"1.0\"\n"
    "\"Number\"=dword:00000001\n"
    "\"Long\"=\"" "0123456789012345678901234567890123456789012345678901234567890123456789"
    "0123456789012345678901234567890123456789012345678901234567890123456789"
    "0123456789012345678901234567890123456789012345678901234567890123456789"
    "0123456789012345678901234567890123456789012345678901234567890123456789\"\n\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Old]\n";

const std::vector<std::string> kSetup = {"setup/setup.exe"};

// A program folder of 242 bytes: "C:", a backslash, 238 letters and a backslash.
const std::string kFolder242 = "C:\\" + std::string(238, 'a') + "\\";

// The simulation's texts and paths are in code page 932; converting them lets every expectation be
// a UTF-8 literal.
std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

// Formats a planned start as "path|command line|found" so that it can be compared with a case's
// expected string.
std::string Describe(const StartPlan& plan)
{
    return Utf8(plan.resolved.empty() ? plan.path : plan.resolved) + "|" + Utf8(plan.commandLine) + "|" +
           (plan.found ? "+" : "-");
}

// The parsed export loaded into the unit tests' registry, with the keys above each key.
void LoadRegistry(const RegSnapshot& snapshot)
{
    // Starts from an empty registry, so keys left by an earlier case cannot make a rule match.
    FakeRegistryReset();
    for (const RegKey& key : snapshot.keys) {
        // Each prefix of the key path that ends before a backslash is added before the key itself,
        // so opening a parent succeeds. "SOFTWARE\Maker\Old" adds "SOFTWARE", then
        // "SOFTWARE\Maker", then the key.
        for (size_t i = 0; i < key.path.size(); ++i) {
            if (key.path[i] == '\\')
                FakeRegistryAddKey(key.path.substr(0, i));
        }
        FakeRegistryAddKey(key.path);
        // Values are set only after their key exists, with the data as the parser gave it.
        for (const RegValue& value : key.values)
            FakeRegistrySetValue(key.path, value.name, value.data);
    }
}

class CheckerSimulate : public ::testing::TestWithParam<SimCase> {};

// Makes the case's folder and installer.ini, loads the registry, runs SimulateRun once, and
// compares each part the case gives.
TEST_P(CheckerSimulate, ShowsWhatTheLauncherWouldDo)
{
    const SimCase& c = GetParam();
    std::string folder = MakeTempFolder("simulate");
    for (const std::string& file : c.files)
        MakeEntry(folder, file);
    std::string iniPath;
    // With a null ini no file is written, and SimulateRun gets an empty path.
    if (c.ini != nullptr) {
        iniPath = folder + "/installer.ini";
        WriteBytes(iniPath, IniCp932(c.ini));
    }
    // The reset happens even without an export, so a case with reg "" sees no keys at all.
    FakeRegistryReset();
    if (c.reg[0] != '\0') {
        std::string data;
        // After "@" comes a file name under tests/checker/fixtures/registry. That file's bytes are
        // parsed as read, while an inline export goes through IniCp932 first.
        if (c.reg[0] == '@') {
            ASSERT_TRUE(HostReadFile((std::string(SOURCE_DIR) + "/tests/checker/fixtures/registry/" +
                                      (c.reg + 1)).c_str(), &data));
        } else {
            data = IniCp932(c.reg);
        }
        RegSnapshot snapshot;
        Phrase error;
        // A parse failure stops the case and prints the parser's English message.
        ASSERT_TRUE(ParseRegFile(data.data(), data.size(), &snapshot, &error)) << error.In(LANG_EN);
        LoadRegistry(snapshot);
    }

    // Declared static, so this one object is written by every case in turn.
    static Simulation sim;
    // BuiltInLauncherTexts supplies the message texts, such as the installed message that
    // kInstalledX expects.
    SimulateRun(folder.c_str(), iniPath.c_str(), c.programFolder, BuiltInLauncherTexts(), &sim);

    std::string verdicts;
    // The verdict is used as an index into "EKALDM", so it must lie in 0..5.
    for (const RuleTrace& r : sim.rules)
        verdicts += "EKALDM"[r.verdict];
    EXPECT_EQ(c.verdicts, verdicts);
    // Every case, whatever its outcome, expects sim.agrees to be true.
    EXPECT_TRUE(sim.agrees);
    EXPECT_EQ(c.kind, sim.outcome.kind);
    EXPECT_EQ(c.rule, sim.outcome.rule);
    if (c.text[0] != '\0') {
        EXPECT_EQ(c.text, Utf8(sim.outcome.text));
    }
    if (c.switchStart[0] != '\0') {
        EXPECT_EQ(c.switchStart, Describe(sim.switchStart));
    }
    // Checked in every case: normalRun must be set exactly when the outcome is CHECK_NORMAL_RUN.
    EXPECT_EQ(c.kind == CHECK_NORMAL_RUN, sim.normalRun);
    if (c.startNow[0] != '\0') {
        EXPECT_EQ(c.startNow, Describe(sim.startNow));
    }
    if (c.custom[0] != '\0') {
        EXPECT_EQ(c.custom, Describe(sim.custom));
    }
    if (c.prep[0] != '\0') {
        // A prepLaunch of 0 reads as "none". Otherwise the path and its found flag are shown, plus
        // " folder" when the path names a folder, as LAUNCHEXE=setup beside a setup folder gives
        // "C:\dist\setup|+ folder".
        EXPECT_EQ(c.prep, sim.prepLaunch == 0 ? std::string("none")
                                              : Utf8(sim.prepPath) + "|" + (sim.prepFound ? "+" : "-") +
                                                    (sim.prepIsFolder ? " folder" : ""));
    }
    // The fake registry counts open handles, so any key the simulation opens must also be closed
    // before it returns.
    EXPECT_EQ(0, FakeRegistryOpenHandles()) << "a registry key was left open";
    RemoveTree(folder);
}

// The installed message for Product when MSGBOX=1 and there is no MSG: the DisplayName sits on its
// own line between the fixed lines. A case with MSG=a\b shows that MSG replaces only the last
// line.
const char kInstalledX[] =
    "すでに\nProduct X\nがインストールされています。\nご不明な点は「スタートガイド」をご覧ください。";

// The lambda names each generated test after its case, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Checker, CheckerSimulate,
    ::testing::Values(
        SimCase{"no_installer_ini", nullptr, "", kSetup, "C:\\dist\\", "E", CHECK_NORMAL_RUN, 0, "", "",
                "C:\\dist\\\\setup\\setup.exe|setup.exe|+", "C:\\dist\\\\setup\\setup.exe|setup.exe|+",
                "none"},
        SimCase{"absent_key_skipped_and_key_alone_decides",
                "[APP1]\nKEY=SOFTWARE\\Maker\\None\nACTION=MSG\nPARAM=no\n"
                "[APP2]\nKEY=software\\maker\\old\nACTION=MSG\nPARAM=First line\\Second line\n",
                kReg, kSetup, "C:\\dist\\", "KM", CHECK_SHOW_MESSAGE, 2, "First line\nSecond line", "", "",
                "", ""},
        SimCase{"rule_behind_a_gap_never_read",
                "[APP1]\nKEY=SOFTWARE\\Maker\\None\n[APP3]\nKEY=SOFTWARE\\Maker\\Old\nACTION=MSG\n", kReg,
                kSetup, "C:\\dist\\", "KE", CHECK_NORMAL_RUN, 0, "", "", "", "", ""},
        SimCase{"value_tests_in_turn",
                "[APP1]\nKEY=SOFTWARE\\Maker\\Product\nNAME=Version\nVALUE=1.0\n"
                "[APP2]\nKEY=SOFTWARE\\Maker\\Product\nNAME=Number\nVALUE=1\n"
                "[APP3]\nKEY=SOFTWARE\\Maker\\Product\nNAME=Missing\nVALUE=1\n"
                "[APP4]\nKEY=SOFTWARE\\Maker\\Product\nNAME=Long\nVALUE=0123\n"
                "[APP5]\nKEY=SOFTWARE\\Maker\\Product\nNAME=Exact\nVALUE=1.0\nACTION=LAUNCH\n"
                "PARAM=\"C:\\Program Files\\Old\\remove.exe\" /quiet\n",
                kReg, kSetup, "C:\\dist\\", "DDALM", CHECK_LAUNCH_COMMAND, 5,
                "\"C:\\Program Files\\Old\\remove.exe\" /quiet", "", "", "", ""},
        SimCase{"lower_case_msg_reports_installed",
                "[APP1]\nKEY=SOFTWARE\\Maker\\Product\nACTION=msg\nPARAM=unused\n[SWITCH]\nMSGBOX=1\n", kReg,
                kSetup, "C:\\dist\\", "M", CHECK_INSTALLED_MESSAGE, 1, kInstalledX, "", "", "", ""},
        SimCase{"installed_message_keeps_the_backslashes_of_its_last_line",
                "[APP1]\nKEY=SOFTWARE\\Maker\\Product\n[SWITCH]\nMSGBOX=1\nMSG=a\\b\n", kReg, kSetup,
                "C:\\dist\\", "M", CHECK_INSTALLED_MESSAGE, 1,
                "すでに\nProduct X\nがインストールされています。\na\\b", "", "", "", ""},
        SimCase{"installed_with_nothing_to_do_runs_normally",
                "[LINK]\nINSTALL=/typical\n[APP1]\nKEY=SOFTWARE\\Maker\\Product\n[SWITCH]\nMSGBOX=0\n",
                kReg, kSetup, "C:\\dist\\", "M", CHECK_NORMAL_RUN, 1, "", "",
                "C:\\dist\\\\setup\\setup.exe|setup.exe /typical|+", "", ""},
        SimCase{"switch_starts_its_program",
                "[APP1]\nKEY=SOFTWARE\\Maker\\Product\n[SWITCH]\nLAUNCH=1\nLAUNCHPATH=tools\\\n"
                "LAUNCHEXE=update.exe\n",
                kReg, {"setup/setup.exe", "tools/update.exe"}, "C:\\dist\\", "M", CHECK_SWITCH_LAUNCH, 1,
                "", "C:\\dist\\\\tools\\update.exe|update.exe|+", "", "", ""},
        SimCase{"switch_program_found_by_extension",
                "[APP1]\nKEY=SOFTWARE\\Maker\\Product\n[SWITCH]\nLAUNCH=1\nLAUNCHEXE=update\n", kReg,
                {"setup/setup.exe", "UPDATE.BAT"}, "C:\\dist\\", "M", CHECK_SWITCH_LAUNCH, 1, "",
                "C:\\dist\\\\update.bat|update|+", "", "", ""},
        SimCase{"switch_without_program_starts_nothing",
                "[APP1]\nKEY=SOFTWARE\\Maker\\Product\n[SWITCH]\nLAUNCH=1\n", kReg, kSetup, "C:\\dist\\",
                "M", CHECK_SWITCH_LAUNCH, 1, "", "C:\\dist\\\\||-", "", "", ""},
        SimCase{"message_keeps_characters_ending_in_5c",
                "[APP1]\nKEY=SOFTWARE\\Maker\\Old\nACTION=MSG\nPARAM=ソフト\\表示\n", kReg, kSetup,
                "C:\\dist\\", "M", CHECK_SHOW_MESSAGE, 1, "ソフト\n表示", "", "", "", ""},
        SimCase{"normal_run_with_preparatory_program",
                "[LINK]\nINSTALL=/typical\nCUSTUM=two words\n[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\\\n"
                "LAUNCHEXE=prepare.exe\n",
                "", {"setup/setup.exe", "tools/prepare.exe"}, "C:\\dist\\", "E", CHECK_NORMAL_RUN, 0, "", "",
                "C:\\dist\\\\setup\\setup.exe|setup.exe /typical|+",
                "C:\\dist\\\\setup\\setup.exe|setup.exe two words|+", "C:\\dist\\tools\\prepare.exe|+"},
        SimCase{"preparatory_program_defaults_to_setup_exe_of_the_folder", "[SSS]\nLAUNCH=1\n", "",
                {"setup/setup.exe", "setup.exe"}, "C:\\dist\\", "E", CHECK_NORMAL_RUN, 0, "", "", "", "",
                "C:\\dist\\setup.exe|+"},
        SimCase{"preparatory_program_that_is_a_folder", "[SSS]\nLAUNCH=1\nLAUNCHEXE=setup\n", "", kSetup,
                "C:\\dist\\", "E", CHECK_NORMAL_RUN, 0, "", "", "", "", "C:\\dist\\setup|+ folder"},
        SimCase{"preparatory_path_without_backslash", "[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\nLAUNCHEXE=prep.exe\n",
                "", {"setup/setup.exe", "tools/prep.exe"}, "C:\\dist\\", "E", CHECK_NORMAL_RUN, 0, "", "", "",
                "", "C:\\dist\\toolsprep.exe|-"},
        SimCase{"installer_missing", "[LINK]\nINSTALL=/x\n", "", {}, "C:\\dist\\", "E", CHECK_NORMAL_RUN, 0,
                "", "", "C:\\dist\\\\setup\\setup.exe|setup.exe /x|-", "", ""},
        SimCase{"root_of_a_drive", nullptr, "", kSetup, "D:\\", "E", CHECK_NORMAL_RUN, 0, "", "",
                "D:\\\\setup\\setup.exe|setup.exe|+", "", ""},
        SimCase{"network_folder", nullptr, "", kSetup, "\\\\server\\share\\dist", "E", CHECK_NORMAL_RUN, 0, "",
                "", "\\\\server\\share\\dist\\\\setup\\setup.exe|setup.exe|+", "", ""},
        // 242 bytes: installer.ini cannot be named, so not even a matching rule is read.
        SimCase{"folder_too_long_to_read_installer_ini",
                "[APP1]\nKEY=SOFTWARE\\Maker\\Old\nACTION=MSG\nPARAM=x\n", kReg, kSetup,
                kFolder242.c_str(),
                "E", CHECK_NORMAL_RUN, 0, "", "", "||-", "", ""},
        SimCase{"wine_export_of_the_32_bit_view",
                "[APP1]\nKEY=Software\\ExampleMaker\\製品ソフト\nNAME=DisplayName\nVALUE=製品ソフト 表示\n"
                "[SWITCH]\nMSGBOX=1\nMSG=ご確認ください。\n",
                "@wine_export_wow6432node.reg", kSetup, "C:\\dist\\", "M", CHECK_INSTALLED_MESSAGE, 1,
                "すでに\n製品ソフト 表示\nがインストールされています。\nご確認ください。", "", "", "", ""}),
    [](const ::testing::TestParamInfo<SimCase>& info) { return std::string(info.param.name); });

// ACTION "LAUNCH" hands the command line to Windows as written: the dry run names the program
// Windows looks for first, and the ones after it, and says when that is not the program meant.
TEST(CheckerSimulateLaunch, NamesTheProgramWindowsLooksForFirst)
{
    std::string folder = MakeTempFolder("simulate_launch");
    MakeEntry(folder, "setup/setup.exe");
    std::string iniPath = folder + "/installer.ini";
    // Only SOFTWARE\Maker\Old and its parents exist, so APP1 matches by the key being present, and
    // ACTION=LAUNCH decides the outcome.
    FakeRegistryReset();
    FakeRegistryAddKey("SOFTWARE");
    FakeRegistryAddKey("SOFTWARE\\Maker");
    FakeRegistryAddKey("SOFTWARE\\Maker\\Old");
    // The same command unquoted and quoted. Unquoted, Windows splits at the blanks and tries
    // "C:\Program.exe" first, three candidates in all. Quoted, the whole path is the only
    // candidate.
    const char* const params[] = {"C:\\Program Files\\Maker\\remove.exe /q",
                                  "\"C:\\Program Files\\Maker\\remove.exe\" /q"};
    // One object is reused for both command lines; each run overwrites the fields checked here.
    static Simulation sim;
    for (const char* param : params) {
        // installer.ini is rewritten for each line, so the second run reads only the quoted one.
        WriteBytes(iniPath, IniCp932(std::string("[APP1]\nKEY=SOFTWARE\\Maker\\Old\nACTION=LAUNCH\nPARAM=") +
                                     param + "\n"));
        SimulateRun(folder.c_str(), iniPath.c_str(), "C:\\dist\\", BuiltInLauncherTexts(), &sim);
        ASSERT_EQ(CHECK_LAUNCH_COMMAND, sim.outcome.kind);
        // Asserted first, because candidates[0] is read below.
        ASSERT_FALSE(sim.launchProgram.candidates.empty());
        bool quoted = param[0] == '"';
        EXPECT_EQ(quoted ? "C:\\Program Files\\Maker\\remove.exe" : "C:\\Program.exe",
                  sim.launchProgram.candidates[0]);
        EXPECT_EQ(quoted ? 1u : 3u, sim.launchProgram.candidates.size());
        // Quotes are reported as needed only for the unquoted line, where the first program
        // Windows tries is not the one meant.
        EXPECT_EQ(!quoted, sim.launchNeedsQuotes);
    }
    RemoveTree(folder);
}

}  // namespace
