// The tools' choice of language and of output encoding from the locale, the Windows UI language
// and the command line.
#include "console/ui_language.h"

#include <gtest/gtest.h>

#include "console/console_output.h"

namespace {

struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
};

TEST(LanguageChoice, PosixLocale)
{
    const LocaleCase cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", LANG_JA},
        {nullptr, nullptr, "ja_JP.eucJP", LANG_JA},
        {nullptr, nullptr, "ja", LANG_JA},
        {nullptr, nullptr, "ja@modifier", LANG_JA},
        {nullptr, nullptr, "en_US.UTF-8", LANG_EN},
        {nullptr, nullptr, nullptr, LANG_EN},
        {nullptr, nullptr, "C", LANG_EN},
        {nullptr, nullptr, "jam_XX", LANG_EN},         // another language whose code begins "ja"
        {"C.UTF-8", nullptr, "ja_JP.UTF-8", LANG_EN},  // LC_ALL wins
        {"", "ja_JP.UTF-8", "en_US.UTF-8", LANG_JA},   // an empty variable counts as unset
        {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", LANG_EN},
    };
    for (const LocaleCase& c : cases) {
        EXPECT_EQ(c.expected, LanguageOfLocale(c.lcAll, c.lcMessages, c.lang))
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(LanguageChoice, WindowsUiLanguage)
{
    EXPECT_EQ(LANG_JA, LanguageOfLangId(0x0411));  // ja-JP
    EXPECT_EQ(LANG_JA, LanguageOfLangId(0x0011));  // Japanese, neutral sublanguage
    EXPECT_EQ(LANG_EN, LanguageOfLangId(0x0409));  // en-US
    EXPECT_EQ(LANG_EN, LanguageOfLangId(0x0412));  // ko-KR
    EXPECT_EQ(LANG_EN, LanguageOfLangId(0x0804));  // zh-CN
    EXPECT_EQ(LANG_JA, LanguageOfLangId(0x0811));  // Japanese, another sublanguage
    EXPECT_EQ(LANG_EN, LanguageOfLangId(0x0211));  // primary 0x211: its low byte alone is Japanese's
}

TEST(LanguageChoice, CommandLineNames)
{
    Language language = LANG_EN;
    EXPECT_TRUE(LanguageNamed("ja", &language));
    EXPECT_EQ(LANG_JA, language);
    EXPECT_TRUE(LanguageNamed("en", &language));
    EXPECT_EQ(LANG_EN, language);
    for (const char* wrong : {"jp", "JA", "ja_JP", "", "english"}) {
        language = LANG_JA;
        EXPECT_FALSE(LanguageNamed(wrong, &language)) << wrong;
        EXPECT_EQ(LANG_JA, language) << wrong;
    }
    EXPECT_STREQ("ja", LanguageCode(LANG_JA));
    EXPECT_STREQ("en", LanguageCode(LANG_EN));
}

TEST(OutputEncodingChoice, CommandLineNames)
{
    OutputEncoding encoding = OUTPUT_UTF8;
    EXPECT_TRUE(OutputEncodingNamed("cp932", &encoding));
    EXPECT_EQ(OUTPUT_CP932, encoding);
    EXPECT_TRUE(OutputEncodingNamed("utf-8", &encoding));
    EXPECT_EQ(OUTPUT_UTF8, encoding);
    for (const char* wrong : {"utf8", "UTF-8", "sjis", "shift_jis", ""}) {
        encoding = OUTPUT_CP932;
        EXPECT_FALSE(OutputEncodingNamed(wrong, &encoding)) << wrong;
        EXPECT_EQ(OUTPUT_CP932, encoding) << wrong;
    }
    EXPECT_EQ(OUTPUT_UTF8, DefaultOutputEncoding());  // on Linux
}

}  // namespace
