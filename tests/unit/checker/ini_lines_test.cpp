// The checker's line scan must see each file exactly as the launcher's reader does: the same
// lines, sections, keys and values. Each case is checked against the reader itself.
#include "checker/ini_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScanCase {
    const char* name;
    std::string data;
    std::string kinds;  // one letter per line: B blank, C comment, S section, K key, O other
    // "name=value" for every key line the reader can reach, in order.
    std::vector<std::string> reachable;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class CheckerIniLines : public ::testing::TestWithParam<ScanCase> {};

TEST_P(CheckerIniLines, SeesWhatTheReaderSees)
{
    const ScanCase& c = GetParam();
    std::vector<IniLine> lines;
    ScanIniLines(c.data.data(), c.data.size(), &lines);

    std::string kinds;
    std::vector<std::string> reachable;
    for (const IniLine& line : lines) {
        kinds += "BCSKO"[line.kind];
        if (line.kind == INI_LINE_KEY && line.section >= 0 && line.firstSection && line.firstKey)
            reachable.push_back(IniLineName(c.data.data(), line) + "=" + IniLineValue(c.data.data(), line));
    }
    EXPECT_EQ(c.kinds, kinds);
    EXPECT_EQ(c.reachable, reachable);
    int line = 0;
    EXPECT_TRUE(IniLinesAgreeWithReader(c.data.data(), c.data.size(), lines, &line))
        << "the reader differs on line " << line;
}

INSTANTIATE_TEST_SUITE_P(
    Checker, CheckerIniLines,
    ::testing::Values(
        ScanCase{"every_line_end", "[A]\r\nx=1\ny=2\rz=3", "SKKK", {"x=1", "y=2", "z=3"}},
        ScanCase{"blank_line_ends_in_a_row", "[A]\r\n\r\n\n\rx=1\r\n", "SBBBK", {"x=1"}},
        ScanCase{"blanks_and_quotes",
                 " [ A ] \n\t key \t= \" v \" \nq='x'\nm=\"x'\nn=\"\"\no=\"", "SKKKKK",
                 {"key= v ", "q=x", "m=\"x'", "n=", "o=\""}},
        ScanCase{"bracket_without_close", "[A]\n[B\n[B=c\n", "SOK", {"[B=c"}},
        ScanCase{"comments_and_blank_lines", "; c\n[A]\n  ;k=v\n\n \t \nk=v\n", "CSCBBK", {"k=v"}},
        ScanCase{"first_section_and_first_key_count", "[A]\nk=1\nk=2\n[a]\nk=3\nj=4\n[B]\nk=5\n",
                 "SKKSKKSK", {"k=1", "k=5"}},
        ScanCase{"key_before_any_section", "k=1\n[A]\nk=2\n", "KSK", {"k=2"}},
        ScanCase{"equals_in_the_value", "[A]\nk = a=b \n", "SK", {"k=a=b"}},
        ScanCase{"line_without_equals", "[A]\njust text\n", "SO", {}},
        ScanCase{"double_byte_names_and_values", "[\x83\x5c]\n\x95\x5c=\x83\x5c\x83\x74\n", "SK",
                 {"\x95\x5c=\x83\x5c\x83\x74"}},
        ScanCase{"section_name_with_text_after_the_bracket", "[A] trailing\nk=v\n", "SK", {"k=v"}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(CheckerIniLines, NumbersLinesFromOne)
{
    std::string data = "[A]\r\n\r\nk=v";
    std::vector<IniLine> lines;
    ScanIniLines(data.data(), data.size(), &lines);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(3, lines[2].number);
    EXPECT_EQ(0, lines[2].section);
}

}  // namespace
