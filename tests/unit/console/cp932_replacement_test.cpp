// The replacements suggested for characters code page 932 lacks: each character replaced is one
// the code page cannot hold, and what replaces it always can.
#include <gtest/gtest.h>

#include <string>

#include "console/cp932.h"
#include "console/utf8.h"

namespace {

TEST(Cp932Replacement, ReplacesOnlyWhatTheCodePageLacksWithWhatItHolds)
{
    int found = 0;
    for (unsigned c = 0x80; c < 0x10000; ++c) {
        const char* replacement = Cp932Replacement(c);
        if (replacement == nullptr) continue;
        ++found;
        char bytes[2];
        size_t length = 0;
        EXPECT_FALSE(CodePointToCp932Char(c, bytes, &length)) << std::hex << c;
        std::string cp932;
        EXPECT_TRUE(Utf8ToCp932(replacement, &cp932)) << std::hex << c << " " << replacement;
    }
    EXPECT_GE(found, 10);
}

TEST(Cp932Replacement, TheUsualOnes)
{
    // 〜 ～, − －, ‖ ∥: JIS characters Unicode maps apart from code page 932.
    EXPECT_STREQ("\xEF\xBD\x9E", Cp932Replacement(0x301C));
    EXPECT_STREQ("\xEF\xBC\x8D", Cp932Replacement(0x2212));
    EXPECT_STREQ("\xE2\x88\xA5", Cp932Replacement(0x2016));
    EXPECT_STREQ("(C)", Cp932Replacement(0x00A9));
    // A character the code page holds, and one that has no usual replacement.
    EXPECT_EQ(nullptr, Cp932Replacement(0xFF5E));
    EXPECT_EQ(nullptr, Cp932Replacement(0x1F600));
}

}  // namespace
