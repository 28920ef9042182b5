// launcher-check's message catalogue: every message in both languages with the same
// placeholders, Japanese that code page 932 can carry, and the filling of its placeholders.
#include "checker/messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/cp932.h"

namespace {

// The placeholder names of a template; `*wellFormed` is false when a brace is left unpaired.
std::multiset<std::string> Placeholders(const std::string& text, bool* wellFormed)
{
    std::multiset<std::string> names;
    *wellFormed = true;
    size_t at = 0;
    while ((at = text.find_first_of("{}", at)) != std::string::npos) {
        size_t close = text.find('}', at);
        size_t nextOpen = text.find('{', at + 1);
        if (text[at] == '}' || close == std::string::npos || (nextOpen != std::string::npos && nextOpen < close)) {
            *wellFormed = false;
            return names;
        }
        std::string name = text.substr(at + 1, close - at - 1);
        for (char c : name)
            *wellFormed = *wellFormed && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
        names.insert(name);
        at = close + 1;
    }
    return names;
}

std::set<std::string> Distinct(const std::multiset<std::string>& names)
{
    return std::set<std::string>(names.begin(), names.end());
}

TEST(MessageCatalogue, EveryMessageHasBothLanguagesWithTheSamePlaceholders)
{
    for (int i = 0; i < MESSAGE_COUNT; ++i) {
        MessageId id = static_cast<MessageId>(i);
        SCOPED_TRACE(MessageName(id));
        std::string english = MessageTemplate(id, LANG_EN);
        std::string japanese = MessageTemplate(id, LANG_JA);
        ASSERT_FALSE(english.empty());
        ASSERT_FALSE(japanese.empty());
        bool englishWellFormed = false, japaneseWellFormed = false;
        std::multiset<std::string> inEnglish = Placeholders(english, &englishWellFormed);
        std::multiset<std::string> inJapanese = Placeholders(japanese, &japaneseWellFormed);
        EXPECT_TRUE(englishWellFormed) << english;
        EXPECT_TRUE(japaneseWellFormed) << japanese;
        // A placeholder may be used twice in one language and once in the other; none may be
        // missing from either.
        EXPECT_EQ(Distinct(inEnglish), Distinct(inJapanese));
    }
}

TEST(MessageCatalogue, JapaneseIsTranslatedAndFitsCodePage932)
{
    for (int i = 0; i < MESSAGE_COUNT; ++i) {
        MessageId id = static_cast<MessageId>(i);
        SCOPED_TRACE(MessageName(id));
        std::string japanese = MessageTemplate(id, LANG_JA);
        // Not the English text left in place: every Japanese text has a character beyond ASCII.
        bool beyondAscii = false;
        for (unsigned char c : japanese)
            beyondAscii = beyondAscii || c >= 0x80;
        EXPECT_TRUE(beyondAscii) << japanese;
        EXPECT_NE(std::string(MessageTemplate(id, LANG_EN)), japanese);
        // Written to a file or a console in code page 932 without a '?' in place of a character.
        std::string cp932;
        EXPECT_TRUE(Utf8ToCp932(japanese, &cp932)) << japanese;
    }
}

TEST(MessageCatalogue, EnglishIsAscii)
{
    for (int i = 0; i < MESSAGE_COUNT; ++i) {
        MessageId id = static_cast<MessageId>(i);
        for (const char* p = MessageTemplate(id, LANG_EN); *p != '\0'; ++p)
            EXPECT_LT(static_cast<unsigned char>(*p), 0x80) << MessageName(id);
    }
}

TEST(MessageFill, PlaceholdersTakeTheirValueInEachLanguage)
{
    Phrase said = Say(MSG_LINT_SUMMARY,
                      {{"errors", Say(MSG_ERRORS_ONE, {{"count", "1"}})},
                       {"warnings", Say(MSG_WARNINGS_MANY, {{"count", "2"}})},
                       {"folder", "C:\\dist\\"}});
    EXPECT_EQ("1 error, 2 warnings (program folder C:\\dist\\)", said.In(LANG_EN));
    EXPECT_EQ("エラー 1 件、警告 2 件（ランチャーのフォルダー: C:\\dist\\）", said.In(LANG_JA));
}

TEST(MessageFill, ValuesAreNotFilledAgainAndMissingOnesShow)
{
    // A folder named with braces keeps them; a placeholder without a value stays visible.
    Phrase said = Say(MSG_ERR_NOT_FOLDER_OR_FILE, {{"target", "C:\\{folder}\\"}});
    EXPECT_EQ("C:\\{folder}\\ is neither a folder nor a readable file", said.In(LANG_EN));
    EXPECT_EQ("{target} is neither a folder nor a readable file", Say(MSG_ERR_NOT_FOLDER_OR_FILE).In(LANG_EN));
}

}  // namespace
