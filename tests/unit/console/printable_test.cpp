// Texts shown on a terminal as they are: what a terminal would obey is shown escaped instead.
#include <gtest/gtest.h>

#include <string>

#include "console/utf8.h"

namespace {

// name becomes the test's name suffix through the lambda below. text is a std::string so that it
// can hold a NUL.
struct PrintableCase {
    const char* name;
    std::string text;
    std::string shown;
};

class Printable : public testing::TestWithParam<PrintableCase> {};

TEST_P(Printable, ShowsWhatATerminalWouldObey)
{
    EXPECT_EQ(GetParam().shown, PrintableText(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Printable,
    testing::Values(
        PrintableCase{"OrdinaryTextAsItIs", "error: art/ロゴ.png\n", "error: art/ロゴ.png\n"},
        PrintableCase{"ClipboardAndClearScreen", "x\x1b]52;c;QUJD\x07\x1b[2J.png",
                      "x\\x1B]52;c;QUJD\\x07\\x1B[2J.png"},
        PrintableCase{"CarriageReturnTabAndNul", std::string("a\rb\tc\0d", 7), "a\\x0Db\\x09c\\x00d"},
        PrintableCase{"DeleteAndC1ControlSequenceIntroducer", "a\x7f\xc2\x9b" "2J", "a\\x7F\\u009B2J"},
        PrintableCase{"RightToLeftOverrideAndByteOrderMark", "abc\xe2\x80\xaetxt.exe\xef\xbb\xbf",
                      "abc\\u202Etxt.exe\\uFEFF"},
        PrintableCase{"LineSeparatorAndNoncharacters", "a\xe2\x80\xa8" "b\xef\xbf\xbe\xf4\x8f\xbf\xbf",
                      "a\\u2028b\\uFFFE\\U0010FFFF"},
        PrintableCase{"BytesThatAreNoUtf8", "a\xff\x9b" "b", "a\\xFF\\x9Bb"}),
    [](const testing::TestParamInfo<PrintableCase>& info) { return std::string(info.param.name); });

}  // namespace
