// Bounded text helpers: nothing written past the width, whole-or-nothing copies of paths, and
// double-byte characters kept whole.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "config/text.h"

namespace {

// Every Buffer byte starts as this value, so a byte at or past the width that differs afterwards
// was written out of bounds by a helper.
const char GUARD = '\xCC';

// A buffer of `width` bytes followed by guard bytes that no helper may touch.
struct Buffer {
    // The initial text and its NUL are copied only when width is above zero, and callers keep that
    // text shorter than width so the guard region stays whole. With width 0, bytes[0] is itself a
    // guard byte.
    explicit Buffer(size_t width, const char* initial = "") : width(width)
    {
        memset(bytes, GUARD, sizeof(bytes));
        if (width > 0)
            memcpy(bytes, initial, strlen(initial) + 1);
    }
    // Checks from width to the end of the 64-byte array, so it only means something for widths
    // below 64.
    bool GuardIntact() const
    {
        for (size_t i = width; i < sizeof(bytes); ++i) {
            if (bytes[i] != GUARD)
                return false;
        }
        return true;
    }
    size_t width;
    char bytes[64];
};

// Each list sits on both sides of the ends of the lead ranges 0x81–0x9F and 0xE0–0xFC. 0x80, 0xA0,
// 0xDF and 0xFD are the neighbours that must stay single bytes.
TEST(Cp932LeadByte, RangeEdges)
{
    const unsigned char lead[] = {0x81, 0x83, 0x9F, 0xE0, 0xEF, 0xFC};
    const unsigned char single[] = {0x00, 0x41, 0x5C, 0x7F, 0x80, 0xA0, 0xB1, 0xDF, 0xFD, 0xFF};
    for (unsigned char c : lead)
        EXPECT_TRUE(IsCp932LeadByte(c)) << std::hex << int(c);
    for (unsigned char c : single)
        EXPECT_FALSE(IsCp932LeadByte(c)) << std::hex << int(c);
}

// A lead byte takes its trail with it even when the trail equals a backslash. A lead byte followed
// by the terminator counts as one byte, so the NUL is never swallowed.
TEST(AnsiCharLength, DoubleByteCharacterIsTwoEvenWithBackslashTrail)
{
    EXPECT_EQ(2u, AnsiCharLength("\x83\x5c"));  // katakana so: its trail byte is 0x5C
    EXPECT_EQ(1u, AnsiCharLength("\\"));
    EXPECT_EQ(1u, AnsiCharLength("\xb1"));  // half-width katakana is a single byte
    EXPECT_EQ(1u, AnsiCharLength("\x83"));  // lead byte cut off by the terminator
}

// "abcd" and its NUL take exactly 5 bytes. "abcde" needs 6, so the copy fails and leaves an empty
// string, neither "abcd" nor the old text. Width 0 writes nothing at all.
TEST(CopyText, WholeOrNothing)
{
    Buffer fits(5);
    EXPECT_TRUE(CopyText(fits.bytes, fits.width, "abcd"));
    EXPECT_STREQ("abcd", fits.bytes);
    EXPECT_TRUE(fits.GuardIntact());

    Buffer tooLong(5, "old");
    EXPECT_FALSE(CopyText(tooLong.bytes, tooLong.width, "abcde"));
    EXPECT_STREQ("", tooLong.bytes);
    EXPECT_TRUE(tooLong.GuardIntact());

    Buffer none(0);
    EXPECT_FALSE(CopyText(none.bytes, 0, ""));
    EXPECT_TRUE(none.GuardIntact());
}

// Seven bytes and the NUL fill width 8 exactly, and one more byte would need 9. Unlike CopyText, a
// failed append keeps the earlier text.
TEST(AppendText, UnchangedWhenItDoesNotFit)
{
    Buffer b(8, "abc");
    EXPECT_TRUE(AppendText(b.bytes, b.width, "defg"));
    EXPECT_STREQ("abcdefg", b.bytes);
    EXPECT_FALSE(AppendText(b.bytes, b.width, "h"));
    EXPECT_STREQ("abcdefg", b.bytes);
    EXPECT_TRUE(b.GuardIntact());
}

// With no NUL inside the width the end of the text can't be found, so even an empty append fails.
// The guard shows that the search stopped at the width.
TEST(AppendText, RefusesUnterminatedBuffer)
{
    Buffer b(4);
    memset(b.bytes, 'x', 4);
    EXPECT_FALSE(AppendText(b.bytes, b.width, ""));
    EXPECT_TRUE(b.GuardIntact());
}

// Cutting keeps width - 1 bytes and a NUL: width 4 gives "abc", width 1 gives "", and width 0
// writes nothing.
TEST(CopyTextCut, CutsToWidthMinusOne)
{
    Buffer b(4);
    CopyTextCut(b.bytes, b.width, "abcdef");
    EXPECT_STREQ("abc", b.bytes);
    EXPECT_TRUE(b.GuardIntact());

    Buffer one(1, "");
    CopyTextCut(one.bytes, one.width, "abc");
    EXPECT_STREQ("", one.bytes);
    EXPECT_TRUE(one.GuardIntact());

    Buffer none(0);
    CopyTextCut(none.bytes, 0, "abc");
    EXPECT_EQ(GUARD, none.bytes[0]);
}

// Null parts are skipped. "C:\dir\x.ini" is 12 bytes, so width 13 fits it exactly, as width 10
// fits the 9-byte join. One more part would need 11 bytes, so the join fails and clears the old
// text.
TEST(JoinText, SkipsNullPartsAndFailsEmpty)
{
    Buffer b(13);
    EXPECT_TRUE(JoinText(b.bytes, b.width, "C:", nullptr, "\\dir\\", "x.ini"));
    EXPECT_STREQ("C:\\dir\\x.ini", b.bytes);
    EXPECT_TRUE(b.GuardIntact());

    Buffer exact(10);
    EXPECT_TRUE(JoinText(exact.bytes, exact.width, "abc", "def", "ghi"));
    EXPECT_STREQ("abcdefghi", exact.bytes);

    Buffer over(10, "old");
    EXPECT_FALSE(JoinText(over.bytes, over.width, "abc", "def", "ghi", "j"));
    EXPECT_STREQ("", over.bytes);
    EXPECT_TRUE(over.GuardIntact());
}

// The result is the longest prefix within the limit that ends on a character boundary. Limits 3
// and 5 would split a double-byte character, so they give 2 and 4; a large limit stops at the
// string's 6 bytes.
TEST(FitAtCharBoundary, NeverSplitsADoubleByteCharacter)
{
    const char* s = "ab\x83\x5c\x83\x74";  // "ab" and two double-byte characters
    EXPECT_EQ(2u, FitAtCharBoundary(s, 3));
    EXPECT_EQ(4u, FitAtCharBoundary(s, 4));
    EXPECT_EQ(4u, FitAtCharBoundary(s, 5));
    EXPECT_EQ(6u, FitAtCharBoundary(s, 100));
    EXPECT_EQ(0u, FitAtCharBoundary("\x83\x5c", 1));
}

}  // namespace
