// UTF-8 and UTF-16 conversions: every code point both ways, and broken input found where it is
// (strict) or shown as U+FFFD the way Windows shows it (replacing).
#include "console/utf16.h"

#include <gtest/gtest.h>

#include <string>

#include "console/utf8.h"

namespace {

// Every scalar value goes into one string, with surrogates skipped since UTF-8 can't hold them.
// That is 1,112,064 values, of which 1,048,576 lie beyond U+FFFF and need a surrogate pair, so
// 2,160,640 UTF-16 units are expected.
TEST(Utf16, EveryCodePointBothWays)
{
    std::string utf8;
    size_t scalarValues = 0, beyondBmp = 0;
    for (unsigned cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        AppendUtf8(&utf8, cp);
        ++scalarValues;
        beyondBmp += cp >= 0x10000;
    }
    std::u16string utf16;
    ASSERT_TRUE(Utf8ToUtf16(utf8, &utf16));
    EXPECT_EQ(scalarValues + beyondBmp, utf16.size());
    std::string back;
    ASSERT_TRUE(Utf16ToUtf8(utf16, &back));
    EXPECT_EQ(utf8, back);
    // On valid input the replacing conversions must give the same results as the strict ones.
    EXPECT_EQ(utf16, Utf8ToUtf16Replacing(utf8));
    EXPECT_EQ(utf8, Utf16ToUtf8Replacing(utf16));
}

TEST(Utf16, KnownUnits)
{
    std::u16string utf16;
    // é and あ take one unit each, while U+1F600 becomes the pair D83D DE00.
    ASSERT_TRUE(Utf8ToUtf16("A\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", &utf16));  // A é あ 😀
    EXPECT_EQ(std::u16string({0x41, 0xE9, 0x3042, 0xD83D, 0xDE00}), utf16);
    ASSERT_TRUE(Utf8ToUtf16("\xF4\x8F\xBF\xBF", &utf16));  // U+10FFFF, the last
    EXPECT_EQ(std::u16string({0xDBFF, 0xDFFF}), utf16);
}

// badOffset is the byte offset where the strict conversion stops. replaced is the whole result of
// the replacing conversion.
struct BrokenUtf8 {
    const char* name;
    std::string bytes;
    size_t badOffset;
    std::u16string replaced;
};

TEST(Utf16, BrokenUtf8IsFoundAndReplaced)
{
    const char16_t R = 0xFFFD;
    // A valid start of a sequence that is cut short becomes one U+FFFD, as with E3 81 at the end
    // or F0 9F 98 before 'z'. A byte that can never start a sequence or continue it gets a U+FFFD
    // of its own, such as C0 and then AF, or ED, A0 and 80.
    const BrokenUtf8 cases[] = {
        {"stray continuation byte", "a\x80z", 1, {'a', R, 'z'}},
        {"overlong two-byte form", "a\xC0\xAFz", 1, {'a', R, R, 'z'}},
        {"overlong three-byte form", "\xE0\x80\xAF", 0, {R, R, R}},
        {"encoded high surrogate", "x\xED\xA0\x80", 1, {'x', R, R, R}},
        {"encoded low surrogate", "\xED\xBF\xBF", 0, {R, R, R}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, {R, R, R, R}},
        {"byte that starts nothing", "\xF5\x80", 0, {R, R}},
        {"cut short at the end", "ab\xE3\x81", 2, {'a', 'b', R}},
        {"cut short by a letter", "\xF0\x9F\x98z", 0, {R, 'z'}},
        {"NUL inside is a character", std::string("a\0\xFF", 3), 2, {'a', 0, R}},
    };
    for (const BrokenUtf8& c : cases) {
        // The values "old" and 99 show that both the output and the offset are written on failure.
        // The output must then hold exactly the conversion of the bytes before the offset.
        std::u16string utf16 = u"old";
        size_t badOffset = 99;
        EXPECT_FALSE(Utf8ToUtf16(c.bytes, &utf16, &badOffset)) << c.name;
        EXPECT_EQ(c.badOffset, badOffset) << c.name;
        // What came before the broken sequence, converted.
        std::u16string before;
        ASSERT_TRUE(Utf8ToUtf16(c.bytes.substr(0, c.badOffset), &before)) << c.name;
        EXPECT_EQ(before, utf16) << c.name;
        EXPECT_EQ(c.replaced, Utf8ToUtf16Replacing(c.bytes)) << c.name;
        // None of the broken inputs may pass for UTF-8.
        EXPECT_FALSE(LooksLikeUtf8(c.bytes.data(), c.bytes.size())) << c.name;
    }
}

struct BrokenUtf16 {
    const char* name;
    std::u16string units;
    size_t badIndex;
    std::string replaced;
};

TEST(Utf16, LoneSurrogatesAreFoundAndReplaced)
{
    // A high surrogate must be followed at once by a low one. Of two high surrogates only the
    // first is lone, and the second pairs with DE00 into F0 9F 98 80; a low surrogate coming first
    // is lone too.
    const BrokenUtf16 cases[] = {
        {"high surrogate at the end", {'a', 0xD83D}, 1, "a\xEF\xBF\xBD"},
        {"high surrogate before a letter", {0xD83D, 'b'}, 0, "\xEF\xBF\xBD" "b"},
        {"two high surrogates", {0xD83D, 0xD83D, 0xDE00}, 0, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {"low surrogate alone", {'c', 0xDE00, 'd'}, 1, "c\xEF\xBF\xBD" "d"},
        {"pair in the wrong order", {0xDE00, 0xD83D}, 0, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const BrokenUtf16& c : cases) {
        std::string utf8 = "old";
        size_t badIndex = 99;
        EXPECT_FALSE(Utf16ToUtf8(c.units, &utf8, &badIndex)) << c.name;
        EXPECT_EQ(c.badIndex, badIndex) << c.name;
        std::string before;
        ASSERT_TRUE(Utf16ToUtf8(c.units.substr(0, c.badIndex), &before)) << c.name;
        EXPECT_EQ(before, utf8) << c.name;
        EXPECT_EQ(c.replaced, Utf16ToUtf8Replacing(c.units)) << c.name;
    }
}

// Pure ASCII and empty text are not taken for UTF-8, and 82 A0 fails because 0x82 is a
// continuation byte with nothing before it. CodePointName writes upper-case hex after "U+".
TEST(Utf8, LooksLikeUtf8NeedsACharacterBeyondAscii)
{
    EXPECT_FALSE(LooksLikeUtf8("plain ASCII", 11));
    EXPECT_FALSE(LooksLikeUtf8("", 0));
    EXPECT_TRUE(LooksLikeUtf8("\xE3\x81\x82", 3));
    EXPECT_FALSE(LooksLikeUtf8("\x82\xA0", 2));  // あ in code page 932
    EXPECT_EQ("U+3042", CodePointName(0x3042));
    EXPECT_EQ("U+1F600", CodePointName(0x1F600));
}

}  // namespace
