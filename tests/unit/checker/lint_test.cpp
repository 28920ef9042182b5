// The lint, case by case: each case is a distribution folder and the exact findings it must
// give (kind, line, severity), no more and no fewer.
#include "checker/lint.h"

#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "checker/launcher_model.h"
#include "checker_files.h"
#include "config/ini_reader.h"
#include "console/cp932.h"

namespace {

// Severity strings as the test writes them for each finding: SEVERITY_ERROR becomes error and any
// other severity warning.
const char* const W = "warning";
const char* const E = "error";

// One finding a case must give: its code, the line it is tied to (found through LineOf), and its
// severity.
struct Expected {
    const char* code;
    // The first line of the UTF-8 text that contains this ("" for none; a leading '>' asks for
    // the last occurrence).
    const char* lineText;
    const char* severity;
};

struct LintCase {
    const char* name;
    std::string ini;          // UTF-8 text, saved as code page 932 with CR LF
    std::string rawIni;       // used instead when not empty: the file's bytes as they are
    // When set, no installer.ini is written at all, and ini and rawIni are not used.
    bool noIni;
    // Entries made in the temporary distribution folder by MakeEntry; tools/sub/ in
    // preparatory_program_is_a_folder makes the name LAUNCHEXE gives a folder instead of a
    // program.
    std::vector<std::string> files;
    // The folder the launcher is taken to run from; lengths near 240 bytes decide the
    // path-too-long cases.
    std::string programFolder;
    // Compared after sorting, so the order of this list does not matter, but the count of each
    // finding does.
    std::vector<Expected> expected;
};

// A file that uses every key, with nothing to find.
const std::string kClean =
    "[WINDOW]\n"
    "WIDTH=500\n"
    "HEIGHT=300\n"
    "TITLE=自動インストール\n"
    "[LINK]\n"
    "INSTALL=/typical\n"
    "CUSTUM=/custom\n"
    "[SSS]\n"
    "LAUNCH=1\n"
    "LAUNCHPATH=tools\\\n"
    "LAUNCHEXE=prepare.exe\n"
    "[APP1]\n"
    "KEY=SOFTWARE\\ExampleMaker\\ProductX\n"
    "NAME=DisplayVersion\n"
    "VALUE=2.0\n"
    "ACTION=\n"
    "[APP2]\n"
    "KEY=SOFTWARE\\ExampleMaker\\OldProduct\n"
    "ACTION=MSG\n"
    "PARAM=古い版を先に削除してください。\\それからもう一度始めてください。\n"
    "[SWITCH]\n"
    "MSGBOX=1\n"
    "MSG=\n";

const std::vector<std::string> kCleanFiles = {"setup/setup.exe", "tools/prepare.exe"};

// `text` with its line `line` (found by its whole text) replaced by `replacement`, which may hold
// several lines.
std::string With(std::string text, const std::string& line, const std::string& replacement)
{
    // Only a match that starts a line counts: the loop passes over hits inside a longer line, so a
    // search for LAUNCH=1 cannot land on the tail of a line such as XLAUNCH=1, while a match at
    // the very start of the text is taken as it is.
    size_t at = text.find(line + "\n");
    while (at != std::string::npos && at != 0 && text[at - 1] != '\n')
        at = text.find(line + "\n", at + 1);
    // A line that is not in the text stops the whole test program at once, instead of letting a
    // case test the text unchanged.
    if (at == std::string::npos)
        abort();
    // Only the line's own characters are replaced; its newline stays, so a replacement needs none
    // at its end.
    text.replace(at, line.size(), replacement);
    return text;
}

std::string CleanWith(const std::string& line, const std::string& replacement)
{
    return With(kClean, line, replacement);
}

// Turns UTF-8 into UTF-16 little-endian behind the mark FF FE, decoding one- and two-byte
// sequences, and puts a CR unit before each newline to give CR LF. For é (C3 A9) the code point is
// (0x03 << 6) | 0x29 = 0xE9, written as E9 00.
std::string Utf16Le(const std::string& utf8)
{
    // Enough for the tests: ASCII, CR LF and a few characters below U+0800.
    std::string out = "\xFF\xFE";
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = utf8[i];
        unsigned cp = c;
        if (c >= 0xC0 && c < 0xE0) {
            cp = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            i += 2;
        } else {
            i += 1;
        }
        if (cp == '\n') {
            out += '\r';
            out += '\0';
        }
        out += static_cast<char>(cp & 0xFF);
        out += static_cast<char>(cp >> 8);
    }
    return out;
}

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// A program folder of exactly `length` bytes: C:\ and one long folder name with its backslash.
std::string FolderOfLength(size_t length)
{
    return "C:\\" + std::string(length - 4, 'a') + "\\";
}

std::vector<LintCase> Cases()
{
    std::vector<LintCase> cases;
    auto add = [&](const char* name, const std::string& ini, std::vector<Expected> expected,
                   std::vector<std::string> files = kCleanFiles) {
        LintCase c;
        c.name = name;
        c.ini = ini;
        c.noIni = false;
        c.files = files;
        c.programFolder = "C:\\dist\\";
        c.expected = expected;
        cases.push_back(c);
    };

    add("clean", kClean, {});
    // The letter case of a section name does not matter to the reader, so [link] gives nothing.
    add("names_in_other_letter_case_are_read", CleanWith("[LINK]", "[link]"), {});
    // File names are matched without letter case too: SETUP/Setup.EXE stands for setup\setup.exe.
    add("installer_name_matched_without_case", kClean, {}, {"SETUP/Setup.EXE", "Tools/PREPARE.exe"});

    // Rule sections the walk never reaches.
    add("rule_after_a_missing_number",
        CleanWith("[APP2]", "[APP3]"), {{"rule-gap", "[APP3]", E}});
    // [APP2] loses its KEY, which ends the list of rules there: both [APP2] and the [APP3] after
    // it are reported as never reached.
    add("rule_section_without_key_ends_the_list",
        CleanWith("KEY=SOFTWARE\\ExampleMaker\\OldProduct", "NAME=x") + "[APP3]\nKEY=SOFTWARE\\Y\n",
        {{"rule-gap", "[APP2]", E}, {"rule-gap", "[APP3]", E}});
    // Checked although not read yet: closing the gap would bring the mistake to life.
    add("rule_behind_a_gap_checked_too", CleanWith("[APP2]", "[APP3]") + "[APP4]\nKEY=X\nACTION=Msg\n",
        {{"rule-gap", "[APP3]", E}, {"rule-gap", "[APP4]", E}, {"action-case", "ACTION=Msg", E}});
    // [APP03] follows a complete [APP1] and [APP2], yet it draws its own code, rule-never-read,
    // not rule-gap.
    add("rule_with_leading_zero", kClean + "[APP03]\nKEY=SOFTWARE\\Y\n", {{"rule-never-read", "[APP03]", E}});

    // ACTION spelled almost right.
    add("action_in_lower_case", CleanWith("ACTION=MSG", "ACTION=msg"), {{"action-case", "ACTION=msg", E}});
    // The quotes keep the leading blank in the value, so it reads " LAUNCH" and is reported like a
    // slip in letter case.
    add("action_with_inner_blank", CleanWith("ACTION=MSG", "ACTION=\" LAUNCH\""),
        {{"action-case", "ACTION=\" LAUNCH\"", E}});

    // LAUNCHPATH without its backslash.
    add("launchpath_naming_a_folder_without_backslash", CleanWith("LAUNCHPATH=tools\\", "LAUNCHPATH=tools"),
        {{"launchpath-backslash", "LAUNCHPATH=tools", E}, {"missing-preparatory", "LAUNCH=1", E}});
    // LAUNCHPATH=pre joined to prepare.exe gives preprepare.exe, which exists, so the missing
    // backslash is only a warning and no program is missing; with tools, a real folder, it is an
    // error and the program is missing too.
    add("launchpath_without_backslash_that_names_no_folder",
        CleanWith("LAUNCHPATH=tools\\", "LAUNCHPATH=pre"), {{"launchpath-backslash", "LAUNCHPATH=pre", W}},
        {"setup/setup.exe", "preprepare.exe"});

    // Values longer than their reader keeps.
    add("install_value_of_300_bytes", CleanWith("INSTALL=/typical", "INSTALL=" + std::string(300, 'x')),
        {{"value-too-long", "INSTALL=", E}});
    // A caption too long is a warning, where the 300-byte INSTALL above is an error.
    add("title_of_150_bytes", CleanWith("TITLE=自動インストール", "TITLE=" + std::string(150, 't')),
        {{"value-too-long", "TITLE=", W}});
    // 128 copies of ア are 256 bytes in code page 932, two bytes each, too long for the PARAM
    // buffer; as the name says, the cut falls inside a character.
    add("param_cut_inside_a_double_byte_character",
        CleanWith("PARAM=古い版を先に削除してください。\\それからもう一度始めてください。",
                  "PARAM=" + Repeat("ア", 128)),
        {{"value-too-long", "PARAM=", E}});

    // Encodings.
    {
        LintCase c;
        c.name = "utf8_without_mark";
        // No byte-order mark: the non-ASCII bytes of TITLE are what give the file away, so the
        // finding is tied to the TITLE line.
        c.rawIni = "[WINDOW]\r\nWIDTH=500\r\nTITLE=\xE8\x87\xAA\xE5\x8B\x95\r\n";
        c.noIni = false;
        c.files = kCleanFiles;
        c.programFolder = "C:\\dist\\";
        c.expected = {{"utf8-file", "TITLE=", E}};
        // c is pushed as a copy and then reused; each later case of this block changes only name,
        // rawIni and expected.
        cases.push_back(c);
        c.name = "utf8_with_mark";
        // With its mark, the file is reported on its first line.
        c.rawIni = "\xEF\xBB\xBF[WINDOW]\r\nWIDTH=500\r\n";
        c.expected = {{"utf8-file", "[WINDOW]", E}};
        cases.push_back(c);
        c.name = "utf16_with_a_character_code_page_932_lacks";
        // é has no form in code page 932: the UTF-16 file itself is only a warning, the character
        // an error on its own line.
        c.rawIni = Utf16Le("[WINDOW]\nTITLE=Caf\xC3\xA9\n[LINK]\nINSTALL=/x\n");
        c.expected = {{"utf16-file", "[WINDOW]", W}, {"not-cp932", "TITLE=", E}};
        cases.push_back(c);
        c.name = "bytes_that_are_not_code_page_932";
        // Three faults, one per line: 0x80 in TITLE, the lead byte 0x82 followed by the line end
        // in INSTALL, and 0xFD in CUSTUM; each draws a finding of its own.
        c.rawIni = "[WINDOW]\r\nTITLE=a\x80z\r\n[LINK]\r\nINSTALL=/x\x82\r\nCUSTUM=\xFD\r\n";
        c.expected = {{"not-cp932", "TITLE=", E}, {"not-cp932", "INSTALL=", E}, {"not-cp932", "CUSTUM=", E}};
        cases.push_back(c);
    }

    // Names twice.
    add("section_twice", kClean + "[LINK]\nINSTALL=/other\n", {{"duplicate-section", "[LINK]\nINSTALL=/other", W}});
    // The second CUSTUM is the one reported.
    add("key_twice", CleanWith("CUSTUM=/custom", "CUSTUM=/custom\nCUSTUM=/again"),
        {{"duplicate-key", "CUSTUM=/again", W}});

    // Integers.
    add("integer_with_text_after_the_digits", CleanWith("WIDTH=500", "WIDTH=640px"),
        {{"not-a-number", "WIDTH=640px", W}});
    // tools/prepare.exe is left out of the files, yet no missing-preparatory is expected: only the
    // value LAUNCH=yes is reported.
    add("switch_that_is_not_a_number", CleanWith("LAUNCH=1", "LAUNCH=yes"), {{"not-a-number", "LAUNCH=yes", E}},
        {"setup/setup.exe"});
    // Two edits at once: HEIGHT=0 and MSGBOX=-1 are both reported under not-a-number, as warnings.
    add("size_of_zero_and_negative_switch",
        With(CleanWith("MSGBOX=1", "MSGBOX=-1"), "HEIGHT=300", "HEIGHT=0"),
        {{"not-a-number", "HEIGHT=0", W}, {"not-a-number", "MSGBOX=-1", W}});

    // A message with characters whose second byte is the backslash code.
    add("msg_with_trail_byte_5c",
        CleanWith("PARAM=古い版を先に削除してください。\\それからもう一度始めてください。",
                  "PARAM=ソフトを表示します\\次へ"),
        {{"msg-trail-5c", "PARAM=", W}});

    // Files of the folder.
    add("installer_missing", kClean, {{"missing-installer", "", E}}, {"tools/prepare.exe"});
    // tools/sub/ makes LAUNCHEXE=sub name a folder, which is reported like a missing program, on
    // the LAUNCH=1 line of [SSS].
    add("preparatory_program_is_a_folder", CleanWith("LAUNCHEXE=prepare.exe", "LAUNCHEXE=sub"),
        {{"missing-preparatory", "LAUNCH=1", E}}, {"setup/setup.exe", "tools/sub/"});
    add("preparatory_program_missing", kClean, {{"missing-preparatory", "LAUNCH=1", E}}, {"setup/setup.exe"});
    // Replaces MSGBOX=1 in [SWITCH] so that its LAUNCH is read; LAUNCHEXE update has no extension.
    const std::string switchLaunch = "MSGBOX=0\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=update";
    // tools/update.cmd is enough: as the SamePathCase table below shows, a [SWITCH] program
    // without extension is tried with .com, .exe, .bat and .cmd.
    add("switch_program_found_with_an_added_extension", CleanWith("MSGBOX=1", switchLaunch), {},
        {"setup/setup.exe", "tools/prepare.exe", "tools/update.cmd"});
    // The expected text spans the following lines so that LineOf finds the LAUNCH=1 of [SWITCH],
    // not the earlier one of [SSS].
    add("switch_program_missing", CleanWith("MSGBOX=1", switchLaunch),
        {{"missing-switch-program", "LAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=update", E}});
    // The leading '>' makes LineOf take the last LAUNCH=1, the one under [SWITCH].
    add("switch_program_unnamed", CleanWith("MSGBOX=1", "MSGBOX=0\nLAUNCH=1"),
        {{"missing-switch-program", ">LAUNCH=1", E}});
    add("switch_launch_hidden_by_msgbox", CleanWith("MSGBOX=1", "MSGBOX=1\nLAUNCH=1\nLAUNCHEXE=x.exe"),
        {{"switch-launch-ignored", "LAUNCH=1\nLAUNCHEXE=x.exe", W}});
    // APP1 now launches and APP2 shows a message, so every rule ends the run before [SWITCH] and
    // its unnamed program draws no finding.
    add("switch_unreachable_when_every_rule_ends_the_run",
        With(CleanWith("ACTION=", "ACTION=LAUNCH\nPARAM=x.exe"), "MSGBOX=1", "MSGBOX=0\nLAUNCH=1"),
        {});

    // Lines that carry nothing, names the launcher does not know.
    add("stray_lines_and_unknown_names",
        "TITLE=before\n" + CleanWith("[SWITCH]", "[SWITCH\n[SWITCH]") + "junk\n[EXTRA]\nA=1\n",
        {{"key-outside-section", "TITLE=before", W}, {"stray-line", "[SWITCH\n", W},
         {"stray-line", "junk", W}, {"unknown-section", "[EXTRA]", W}});
    // CUSTOM is not a key the launcher knows; CUSTUM is.
    add("misspelt_key", CleanWith("CUSTUM=/custom", "CUSTOM=/custom"), {{"unknown-key", "CUSTOM=", W}});

    // Rule keys.
    add("key_with_its_root", CleanWith("KEY=SOFTWARE\\ExampleMaker\\ProductX",
                                       "KEY=HKEY_LOCAL_MACHINE\\SOFTWARE\\ExampleMaker\\ProductX"),
        {{"key-has-root", "KEY=HKEY_LOCAL_MACHINE", E}});
    // A leading backslash counts as a root, like HKEY_LOCAL_MACHINE above.
    add("key_with_leading_backslash", CleanWith("KEY=SOFTWARE\\ExampleMaker\\ProductX",
                                                "KEY=\\SOFTWARE\\ExampleMaker\\ProductX"),
        {{"key-has-root", "KEY=\\SOFTWARE", E}});
    // NAME without VALUE: the warning sits on the NAME line.
    add("name_without_value", CleanWith("VALUE=2.0", "VALUE="), {{"half-value-test", "NAME=DisplayVersion", W}});
    add("launch_without_command_line",
        With(CleanWith("PARAM=古い版を先に削除してください。\\それからもう一度始めてください。", "PARAM="),
             "ACTION=MSG", "ACTION=LAUNCH"),
        {{"empty-param", "ACTION=LAUNCH", E}});

    // Command lines that Windows takes apart itself: ACTION LAUNCH passes PARAM as written.
    const std::string oldMessage = "PARAM=古い版を先に削除してください。\\それからもう一度始めてください。";
    // Turns APP2, the only ACTION=MSG rule of kClean, into a LAUNCH rule with the given PARAM.
    auto launching = [&](const std::string& param) {
        return With(CleanWith("ACTION=MSG", "ACTION=LAUNCH"), oldMessage, "PARAM=" + param);
    };
    add("launch_program_path_with_blank_unquoted",
        launching("C:\\Program Files\\Velmora\\update.exe /q"),
        {{"unquoted-program-path", "PARAM=C:", E}});
    add("launch_program_path_quoted", launching("\"C:\\Program Files\\Velmora\\update.exe\" /q"), {});
    // The reader takes away a pair of quotes around the whole value, so the program reaches
    // Windows unquoted and is reported.
    add("launch_quotes_taken_by_the_ini_reader",
        launching("\"C:\\Program Files\\Velmora\\update.exe\""),
        {{"unquoted-program-path", "PARAM=\"C:", E}});
    // Blanks only after the program: no finding.
    add("launch_blank_only_in_the_arguments", launching("C:\\Velmora\\update.exe /q /log x"), {});
    // The first cut, C:\My.exe, already ends in .exe and would run if it existed.
    add("launch_exe_inside_a_longer_folder_name", launching("C:\\My.exe Tools\\run.exe"),
        {{"unquoted-program-path", "PARAM=C:", E}});
    // A tab ends the program as a blank does; here the program itself holds neither.
    add("launch_program_after_a_tab", launching("C:\\Velmora\\update.exe\t/q"), {});
    // Control characters: an escape sequence in a caption, a bell in a command line.
    add("title_with_an_escape_sequence", CleanWith("TITLE=自動インストール", "TITLE=Setup\x1b]0;x\x07"),
        {{"control-character", "TITLE=", W}});
    add("install_with_an_escape_sequence", CleanWith("INSTALL=/typical", "INSTALL=/typical\x1b[2J"),
        {{"control-character", "INSTALL=", W}});
    // An opening quote with no closing one is an error of its own.
    add("launch_with_an_unclosed_quote", launching("\"C:\\Program Files\\Velmora\\update.exe /q"),
        {{"unclosed-quote", "PARAM=\"C:", E}});
    // The PARAM of a MSG rule is text, so its blanks are not checked as a command line.
    add("message_with_blanks_is_no_command_line", CleanWith(oldMessage, "PARAM=C:\\Program Files"), {});
    // A misspelt LAUNCH and its command line in one pass, so that mending one brings no other.
    add("launch_in_lower_case_with_a_path_unquoted",
        With(CleanWith("ACTION=MSG", "ACTION=launch"), oldMessage,
             "PARAM=C:\\Program Files\\Velmora\\update.exe /q"),
        {{"action-case", "ACTION=launch", E}, {"unquoted-program-path", "PARAM=C:", E}});
    // Checked behind a gap too, like every rule.
    add("launch_behind_a_gap",
        CleanWith("[APP2]", "[APP3]") + "[APP4]\nKEY=X\nACTION=LAUNCH\nPARAM=C:\\A B\\c.exe\n",
        {{"rule-gap", "[APP3]", E}, {"rule-gap", "[APP4]", E}, {"unquoted-program-path", "PARAM=C:\\A B", E}});

    // Paths that do not fit the launcher's buffers.
    {
        LintCase c;
        // 240 bytes: the folder fits but the installer path built from it does not.
        c.name = "folder_of_240_bytes_leaves_no_room_for_the_installer";
        c.ini = kClean;
        c.noIni = false;
        c.files = kCleanFiles;
        c.programFolder = FolderOfLength(240);
        c.expected = {{"path-too-long", "", E}};
        cases.push_back(c);
        // 242 bytes: not even the installer.ini path fits.
        c.name = "folder_of_242_bytes_leaves_no_room_for_installer_ini";
        c.programFolder = FolderOfLength(242);
        c.expected = {{"path-too-long", "", E}};
        cases.push_back(c);
        // 250 bytes: too long for the launcher's own path; each of these three findings is tied to
        // no line.
        c.name = "folder_too_long_for_the_launchers_own_path";
        c.programFolder = FolderOfLength(250);
        c.expected = {{"path-too-long", "", E}};
        cases.push_back(c);
        c.name = "preparatory_path_too_long";
        // A 250-letter LAUNCHEXE makes the preparatory path too long; the finding is tied to
        // LAUNCH=1 of [SSS].
        c.ini = CleanWith("LAUNCHEXE=prepare.exe", "LAUNCHEXE=" + std::string(250, 'p') + ".exe");
        // c still holds the 250-byte folder of the case before, so the folder is set back.
        c.programFolder = "C:\\dist\\";
        c.expected = {{"path-too-long", "LAUNCH=1", E}};
        cases.push_back(c);
    }
    {
        LintCase c;
        c.name = "no_installer_ini";
        // No file at all: a single warning tied to no line.
        c.noIni = true;
        c.files = {"setup/setup.exe"};
        c.programFolder = "C:\\dist\\";
        c.expected = {{"no-ini", "", W}};
        cases.push_back(c);
    }
    return cases;
}

void PrintTo(const LintCase& c, std::ostream* os) { *os << c.name; }

int LineOf(const std::string& utf8, const char* text)
{
    if (text[0] == '\0')
        return 0;
    size_t at = text[0] == '>' ? utf8.rfind(text + 1) : utf8.find(text);
    if (at == std::string::npos)
        return -1;
    return 1 + static_cast<int>(std::count(utf8.begin(), utf8.begin() + at, '\n'));
}

class LintTable : public ::testing::TestWithParam<LintCase> {};

TEST_P(LintTable, GivesExactlyTheExpectedFindings)
{
    const LintCase& c = GetParam();
    std::string folder = MakeTempFolder("lint");
    for (const std::string& file : c.files)
        MakeEntry(folder, file);
    // IniCp932 saves the UTF-8 text as code page 932 with CR LF; rawIni goes to disk byte for
    // byte.
    if (!c.noIni)
        WriteBytes(folder + "/installer.ini", c.rawIni.empty() ? IniCp932(c.ini) : c.rawIni);

    LintReport report;
    LintDistribution(folder.c_str(), nullptr, c.programFolder.c_str(), BuiltInLauncherTexts(), &report);

    // Line numbers of the raw files are those of the same text with its bytes decoded.
    std::string lines = c.rawIni.empty() ? c.ini : std::string();
    if (!c.rawIni.empty()) {
        for (char ch : c.rawIni)
            if (ch != '\0' && ch != '\r')
                lines += ch;
    }
    std::vector<std::tuple<std::string, int, std::string>> expected, got;
    for (const Expected& e : c.expected)
        expected.emplace_back(e.code, LineOf(lines, e.lineText), e.severity);
    std::string messages;
    for (const Finding& f : report.findings) {
        // Each finding in the same tuple form as the expected ones, with its message kept to show
        // if the comparison fails.
        got.emplace_back(f.code, f.line, f.severity == SEVERITY_ERROR ? "error" : "warning");
        messages += "  " + std::to_string(f.line) + " " + f.code + ": " + f.message.In(LANG_EN) + "\n";
        // Every finding must carry a message in both languages.
        EXPECT_FALSE(f.message.In(LANG_EN).empty());
        EXPECT_FALSE(f.message.In(LANG_JA).empty());
    }
    // Sorting both sides makes the comparison free of order but not of count.
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(expected, got) << "findings:\n" << messages;

    // The exit status follows the expected findings: 2 if any is an error, 1 if all are warnings,
    // 0 if there are none.
    int errors = 0, warnings = 0;
    for (const auto& e : expected)
        (std::get<2>(e) == "error" ? errors : warnings)++;
    EXPECT_EQ(errors ? 2 : warnings ? 1 : 0, LintExitStatus(report));
    RemoveTree(folder);
}

INSTANTIATE_TEST_SUITE_P(Checker, LintTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LintCase>& info) {
                             return std::string(info.param.name);
                         });

// A finding says what the launcher will do, with the values as the author wrote them.
TEST(CheckerLint, MessagesNameTheValuesInUtf8)
{
    std::string folder = MakeTempFolder("lint_text");
    MakeEntry(folder, "setup/setup.exe");
    // Two faults: a TITLE of 60 double-byte characters and ACTION=msg.
    WriteBytes(folder + "/installer.ini",
               IniCp932("[WINDOW]\nTITLE=" + Repeat("表", 60) + "\n[APP1]\nKEY=A\nACTION=msg\n"));
    LintReport report;
    LintDistribution(folder.c_str(), nullptr, "C:\\dist\\", BuiltInLauncherTexts(), &report);
    // The test expects the TITLE finding first and the ACTION one second.
    ASSERT_EQ(2u, report.findings.size());
    // 120 bytes of 表 in a 100-byte buffer: 99 bytes survive, half a character at the end.
    EXPECT_NE(std::string::npos, report.findings[0].message.In(LANG_EN).find("120 bytes long"));
    EXPECT_NE(std::string::npos, report.findings[0].message.In(LANG_EN).find("first 99 bytes"));
    EXPECT_NE(std::string::npos, report.findings[0].message.In(LANG_EN).find("cutting the last character in half"));
    // The value is quoted as written, msg, against MSG.
    EXPECT_NE(std::string::npos, report.findings[1].message.In(LANG_EN).find("ACTION \"msg\" is not MSG"));
    RemoveTree(folder);
}

// A file in another encoding: the finding names the setting of Notepad that saves Shift_JIS, and
// a character code page 932 lacks is given the one Japanese text writes in its place.
TEST(CheckerLint, AnotherEncodingNamesTheSettingAndTheReplacement)
{
    std::string folder = MakeTempFolder("lint_encoding");
    MakeEntry(folder, "setup/setup.exe");
    // "[WINDOW]\r\nTITLE=9:00〜\r\n" in UTF-16 with its mark: 〜 is U+301C.
    std::string utf16 = "\xFF\xFE";
    // Each ASCII character as one UTF-16 unit, low byte first.
    for (char c : std::string("[WINDOW]\r\nTITLE=9:00")) utf16 += std::string(1, c) + '\0';
    utf16 += "\x1C\x30\r\0\n\0";
    WriteBytes(folder + "/installer.ini", utf16);
    LintReport report;
    LintDistribution(folder.c_str(), nullptr, "C:\\dist\\", BuiltInLauncherTexts(), &report);
    ASSERT_EQ(2u, report.findings.size());
    EXPECT_EQ("utf16-file", report.findings[0].code);
    // The advice names the Encoding: ANSI setting of Notepad in the English text and 「ANSI」 in the
    // Japanese one.
    EXPECT_NE(std::string::npos, report.findings[0].message.In(LANG_EN).find("Encoding: ANSI"));
    EXPECT_NE(std::string::npos, report.findings[0].message.In(LANG_JA).find("「ANSI」"));
    EXPECT_EQ("not-cp932", report.findings[1].code);
    EXPECT_NE(std::string::npos,
              report.findings[1].message.In(LANG_EN).find("U+301C (\xE3\x80\x9C) has no form in code page 932"));
    // The replacement offered is the fullwidth tilde, given here as its UTF-8 bytes.
    EXPECT_NE(std::string::npos, report.findings[1].message.In(LANG_EN).find("writes \xEF\xBD\x9E there"));

    // A UTF-8 file without mark, in the same folder and into the same report; the test expects the
    // report to hold only the new finding.
    WriteBytes(folder + "/installer.ini", "[WINDOW]\r\nTITLE=\xE3\x83\x9F\xE3\x83\xA9\xE3\x82\xA4\r\n");
    LintDistribution(folder.c_str(), nullptr, "C:\\dist\\", BuiltInLauncherTexts(), &report);
    ASSERT_EQ(1u, report.findings.size());
    EXPECT_EQ("utf8-file", report.findings[0].code);
    EXPECT_NE(std::string::npos, report.findings[0].message.In(LANG_EN).find("Encoding: ANSI"));
    RemoveTree(folder);
}

// The LAUNCHPATH finding and the finding about the missing program on the same folder name one
// path: the one the launcher builds (the program folder, LAUNCHPATH, LAUNCHEXE or its default),
// with the extensions the [SWITCH] start tries when LAUNCHEXE has none.
struct SamePathCase {
    const char* name;
    const char* ini;
    std::vector<std::string> files;
    const char* missingCode;  // the finding about the program itself
    const char* lookedFor;    // UTF-8, as both findings must give it after "looks for "
};

void PrintTo(const SamePathCase& c, std::ostream* os) { *os << c.name; }

class LaunchPathWording : public ::testing::TestWithParam<SamePathCase> {};

TEST_P(LaunchPathWording, BothFindingsNameThePathTheLauncherUses)
{
    const SamePathCase& c = GetParam();
    std::string folder = MakeTempFolder("lint_same_path");
    for (const std::string& file : c.files)
        MakeEntry(folder, file);
    WriteBytes(folder + "/installer.ini", IniCp932(c.ini));
    LintReport report;
    LintDistribution(folder.c_str(), nullptr, "C:\\dist\\", BuiltInLauncherTexts(), &report);

    std::vector<std::string> named;
    for (const Finding& f : report.findings) {
        // Each finding must contain "looks for "; the path after it, cut to the length of
        // lookedFor, is what is compared.
        size_t at = f.message.In(LANG_EN).find("looks for ");
        ASSERT_NE(std::string::npos, at) << f.code << ": " << f.message.In(LANG_EN);
        // 10 is the length of "looks for ".
        named.push_back(f.code + ": " + f.message.In(LANG_EN).substr(at + 10, strlen(c.lookedFor)));
    }
    std::sort(named.begin(), named.end());
    // Exactly two findings, the LAUNCHPATH one and the one about the program, both naming the same
    // path.
    EXPECT_EQ((std::vector<std::string>{"launchpath-backslash: " + std::string(c.lookedFor),
                                         std::string(c.missingCode) + ": " + c.lookedFor}),
              named);
    RemoveTree(folder);
}

// The tools/ entry is a folder, yet the path looked for joins tools and the program name directly,
// toolssetup.exe for an empty LAUNCHEXE. The [SWITCH] path has two backslashes after C:\dist where
// the [SSS] paths have one.
INSTANTIATE_TEST_SUITE_P(
    Checker, LaunchPathWording,
    ::testing::Values(
        SamePathCase{"preparatory_program_by_its_default_name",
                     "[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\nLAUNCHEXE=\n", {"setup/setup.exe", "tools/"},
                     "missing-preparatory", "\"C:\\dist\\toolssetup.exe\""},
        SamePathCase{"preparatory_program_without_a_sub_folder",
                     "[SSS]\nLAUNCH=1\nLAUNCHPATH=pre\nLAUNCHEXE=prepare.exe\n", {"setup/setup.exe"},
                     "missing-preparatory", "\"C:\\dist\\preprepare.exe\""},
        SamePathCase{"switch_program_with_the_extensions_tried",
                     "[APP1]\nKEY=A\n[SWITCH]\nLAUNCH=1\nLAUNCHPATH=tools\nLAUNCHEXE=update\n",
                     {"setup/setup.exe", "tools/"}, "missing-switch-program",
                     "\"C:\\dist\\\\toolsupdate\" with .com, .exe, .bat or .cmd added"}),
    [](const ::testing::TestParamInfo<SamePathCase>& info) { return std::string(info.param.name); });

// The advice of a command-line finding, written into the file as given, reaches Windows as the
// command line meant: the launcher's reader turns the value into it, and the lint is then quiet.
struct AdviceCase {
    const char* name;
    const char* param;    // PARAM as first written (UTF-8)
    const char* meant;    // the command line the launcher must read after the advice (UTF-8)
};

void PrintTo(const AdviceCase& c, std::ostream* os) { *os << c.name; }

class CommandLineAdvice : public ::testing::TestWithParam<AdviceCase> {};

// Lints a folder whose installer.ini holds a single LAUNCH rule with the given PARAM, against the
// program folder C:\dist\.
std::vector<Finding> LintOfLaunch(const std::string& folder, const std::string& param)
{
    WriteBytes(folder + "/installer.ini",
               IniCp932("[APP1]\nKEY=SOFTWARE\\Velmora\nACTION=LAUNCH\nPARAM=" + param + "\n"));
    LintReport report;
    LintDistribution(folder.c_str(), nullptr, "C:\\dist\\", BuiltInLauncherTexts(), &report);
    return report.findings;
}

TEST_P(CommandLineAdvice, WrittenAsAdvisedTheLauncherReadsTheCommandLineMeant)
{
    const AdviceCase& c = GetParam();
    std::string folder = MakeTempFolder("lint_advice");
    MakeEntry(folder, "setup/setup.exe");

    std::vector<Finding> findings = LintOfLaunch(folder, c.param);
    // The first lint must give one finding, whose message holds the advice.
    ASSERT_EQ(1u, findings.size());
    const std::string& message = findings[0].message.In(LANG_EN);
    // The advice runs from "Write PARAM=" to ". The outer pair" or, without that sentence, to the
    // message's last character, which is left out.
    size_t begin = message.find("Write PARAM=");
    ASSERT_NE(std::string::npos, begin) << message;
    begin += strlen("Write PARAM=");
    size_t end = message.find(". The outer pair", begin);
    if (end == std::string::npos)
        end = message.size() - 1;
    std::string advised = message.substr(begin, end - begin);

    // Written back as advised, the value draws no finding.
    EXPECT_TRUE(LintOfLaunch(folder, advised).empty()) << "PARAM=" << advised;
    // Read through the launcher's own IniGetString into a buffer of RULE_VALUE_WIDTH bytes, the
    // advised value must come out as the command line meant.
    std::string ini = IniCp932("[APP1]\nPARAM=" + advised + "\n");
    char read[RULE_VALUE_WIDTH];
    IniGetString(ini.data(), ini.size(), "APP1", "PARAM", "", read, sizeof(read));
    EXPECT_EQ(c.meant, Cp932ToUtf8(read)) << "PARAM=" << advised;
    RemoveTree(folder);
}

// Where the program alone is the command line, the reader takes one pair of quotes away, so the
// advice adds a second pair; a whole command line in one pair comes out with the quote closed
// after the program, and an unclosed quote is closed there too.
INSTANTIATE_TEST_SUITE_P(
    Checker, CommandLineAdvice,
    ::testing::Values(
        AdviceCase{"program_and_switch", "C:\\Program Files\\Velmora\\update.exe /q",
                   "\"C:\\Program Files\\Velmora\\update.exe\" /q"},
        AdviceCase{"program_alone_needs_a_second_pair", "C:\\My.exe Tools\\run.exe",
                   "\"C:\\My.exe Tools\\run.exe\""},
        AdviceCase{"quotes_taken_by_the_reader", "\"C:\\Program Files\\Velmora\\update.exe\"",
                   "\"C:\\Program Files\\Velmora\\update.exe\""},
        AdviceCase{"quoted_program_and_quoted_argument",
                   "\"C:\\Program Files\\App\\run.exe\" \"D:\\data file.txt\"",
                   "\"C:\\Program Files\\App\\run.exe\" \"D:\\data file.txt\""},
        AdviceCase{"whole_command_line_quoted", "\"C:\\Program Files\\Velmora\\update.exe /q\"",
                   "\"C:\\Program Files\\Velmora\\update.exe\" /q"},
        AdviceCase{"unclosed_quote", "\"C:\\Program Files\\Velmora\\update.exe /q",
                   "\"C:\\Program Files\\Velmora\\update.exe\" /q"},
        AdviceCase{"double_byte_folder", "C:\\ソフト 表示\\setup.exe /s", "\"C:\\ソフト 表示\\setup.exe\" /s"}),
    [](const ::testing::TestParamInfo<AdviceCase>& info) { return std::string(info.param.name); });

}  // namespace
