// Windows' reading of a command line without a separate program name, case by case: the names it
// looks for in turn, whether the program the author meant needs quotation marks, and the quoted
// form. The order of names is Windows' own; tests/checker/test_command_split.py shows the
// launcher under Wine starting the first of them that exists.
#include "checker/command_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/cp932.h"

namespace {

struct SplitCase {
    const char* name;
    std::string commandLine;  // UTF-8, converted to code page 932
    int form;
    std::vector<std::string> lookedFor;  // UTF-8
    bool needsQuotes;
    std::string quoted;  // WithProgramQuoted, UTF-8
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

std::string Cp932(const std::string& utf8)
{
    std::string out;
    if (!Utf8ToCp932(utf8, &out))
        abort();
    return out;
}

std::vector<SplitCase> Cases()
{
    const std::string update = "C:\\Program Files\\Velmora\\update.exe";
    return {
        // The finding's own example: the unquoted path is cut at its first blank.
        {"unquoted_with_blanks", update + " /q", COMMAND_UNQUOTED,
         {"C:\\Program.exe", update, update + " /q.exe"}, true, "\"" + update + "\" /q"},
        {"quoted", "\"" + update + "\" /q", COMMAND_QUOTED, {update}, false, "\"" + update + "\" /q"},
        {"quoted_without_extension", "\"C:\\Program Files\\Velmora\\update\" /q", COMMAND_QUOTED,
         {"C:\\Program Files\\Velmora\\update.exe"}, false, "\"C:\\Program Files\\Velmora\\update\" /q"},
        {"no_blanks", "C:\\dist\\tools\\rule.exe", COMMAND_UNQUOTED, {"C:\\dist\\tools\\rule.exe"}, false,
         "\"C:\\dist\\tools\\rule.exe\""},
        // Windows still tries the longer cuts when the program is missing (the slash of /from
        // counts as a folder separator, so .exe is added), but the first name is the program meant.
        {"blank_only_in_the_arguments", "C:\\dist\\tools\\rule.exe /from rule", COMMAND_UNQUOTED,
         {"C:\\dist\\tools\\rule.exe", "C:\\dist\\tools\\rule.exe /from.exe",
          "C:\\dist\\tools\\rule.exe /from rule.exe"},
         false, "\"C:\\dist\\tools\\rule.exe\" /from rule"},
        // The first cut ends in .exe already, so nothing is added, and it runs if it exists.
        {"exe_inside_a_longer_folder_name", "C:\\My.exe Tools\\run.exe", COMMAND_UNQUOTED,
         {"C:\\My.exe", "C:\\My.exe Tools\\run.exe"}, true, "\"C:\\My.exe Tools\\run.exe\""},
        // The order the CreateProcess documentation gives for its own example.
        {"documented_example", "c:\\program files\\sub dir\\program name", COMMAND_UNQUOTED,
         {"c:\\program.exe", "c:\\program files\\sub.exe", "c:\\program files\\sub dir\\program.exe",
          "c:\\program files\\sub dir\\program name.exe"},
         true, "\"c:\\program files\\sub dir\\program\" name"},
        {"program_without_extension_and_blanks", "C:\\Program Files\\App\\run /q /x", COMMAND_UNQUOTED,
         {"C:\\Program.exe", "C:\\Program Files\\App\\run.exe", "C:\\Program Files\\App\\run /q.exe",
          "C:\\Program Files\\App\\run /q /x.exe"},
         true, "\"C:\\Program Files\\App\\run\" /q /x"},
        {"tab_cuts_like_a_blank", "C:\\tools\\run.exe\t/q", COMMAND_UNQUOTED,
         {"C:\\tools\\run.exe", "C:\\tools\\run.exe\t/q.exe"}, false, "\"C:\\tools\\run.exe\"\t/q"},
        {"tab_inside_the_program", "C:\\Program\tFiles\\run.exe", COMMAND_UNQUOTED,
         {"C:\\Program.exe", "C:\\Program\tFiles\\run.exe"}, true, "\"C:\\Program\tFiles\\run.exe\""},
        // An argument that is a full path of its own is not taken for part of the program.
        {"full_path_as_argument", "C:\\tools\\run.exe C:\\Data Files\\in.exe", COMMAND_UNQUOTED,
         {"C:\\tools\\run.exe", "C:\\tools\\run.exe C:\\Data.exe",
          "C:\\tools\\run.exe C:\\Data Files\\in.exe"},
         false, "\"C:\\tools\\run.exe\" C:\\Data Files\\in.exe"},
        {"no_folder", "notepad readme", COMMAND_UNQUOTED, {"notepad.exe", "notepad readme.exe"}, false,
         "\"notepad\" readme"},
        // A trailing dot counts as an extension: nothing is added. The slash of a switch is a
        // folder separator to Windows, so "run. /q" has no extension.
        {"name_ending_in_a_dot", "C:\\tools\\run. /q", COMMAND_UNQUOTED,
         {"C:\\tools\\run.", "C:\\tools\\run. /q.exe"}, false, "\"C:\\tools\\run.\" /q"},
        // ソ ends in the byte 0x5C: the extension here is ".ソ", not a name after a backslash.
        {"extension_whose_last_byte_is_5c", "C:\\ツール\\x.ソ", COMMAND_UNQUOTED, {"C:\\ツール\\x.ソ"}, false,
         "\"C:\\ツール\\x.ソ\""},
        {"double_byte_folder_with_a_blank", "C:\\ソフト 表示\\setup.exe /s", COMMAND_UNQUOTED,
         {"C:\\ソフト.exe", "C:\\ソフト 表示\\setup.exe", "C:\\ソフト 表示\\setup.exe /s.exe"}, true,
         "\"C:\\ソフト 表示\\setup.exe\" /s"},
        {"empty", "", COMMAND_NO_PROGRAM, {}, false, ""},
        {"blanks_only", " \t ", COMMAND_NO_PROGRAM, {}, false, " \t "},
        {"empty_quotes", "\"\" /q", COMMAND_NO_PROGRAM, {}, false, "\"\" /q"},
        {"lone_quote", "\"" + update + " /q", COMMAND_UNCLOSED_QUOTE, {}, false, "\"" + update + " /q"},
    };
}

class CommandSplitTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandSplitTable, NamesInTheOrderWindowsTriesThem)
{
    const SplitCase& c = GetParam();
    std::string line = Cp932(c.commandLine);
    CommandSplit split;
    SplitCommandLine(line, &split);
    EXPECT_EQ(c.form, split.form);
    std::vector<std::string> lookedFor;
    for (const std::string& name : split.candidates)
        lookedFor.push_back(Cp932ToUtf8(name));
    EXPECT_EQ(c.lookedFor, lookedFor);
    EXPECT_EQ(c.needsQuotes, ProgramNeedsQuotes(line));
    std::string quoted = WithProgramQuoted(line);
    EXPECT_EQ(c.quoted, Cp932ToUtf8(quoted));

    // The quoted form is what the advice asks for: Windows then takes the program whole. It is
    // one of the names tried before, but not the first, which is where the danger was.
    if (c.needsQuotes) {
        CommandSplit after;
        SplitCommandLine(quoted, &after);
        EXPECT_EQ(COMMAND_QUOTED, after.form);
        ASSERT_EQ(1u, after.candidates.size());
        std::string program = Cp932ToUtf8(after.candidates[0]);
        EXPECT_NE(lookedFor.end(), std::find(lookedFor.begin() + 1, lookedFor.end(), program));
        EXPECT_FALSE(ProgramNeedsQuotes(quoted));
    }
}

INSTANTIATE_TEST_SUITE_P(Checker, CommandSplitTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SplitCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
