// Filling placeholders, reading a template's placeholders, and Say() over a catalogue of its own
// beside launcher-check's in the same program.
#include "console/phrase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/catalogue.h"

// A catalogue of the tests' own: the shape every program's catalogue has.
#define TEST_CATALOGUE(MESSAGE)                                                              \
    MESSAGE(TEST_MSG_GREETING, "{who} has {count} file(s)", "{who} のファイルは {count} 件です") \
    MESSAGE(TEST_MSG_BRACES, "write {{maker_name}} for {name}", "{name} には {{maker_name}} と書きます")

#define AS_ID(id, english, japanese) id,
enum TestMessage { TEST_CATALOGUE(AS_ID) TEST_MESSAGE_COUNT };
#undef AS_ID

namespace {

#define AS_ENTRY(id, english, japanese) {#id, {english, japanese}},
const CatalogueEntry TEST_ENTRIES[TEST_MESSAGE_COUNT] = {TEST_CATALOGUE(AS_ENTRY)};
#undef AS_ENTRY

}  // namespace

const CatalogueEntry& CatalogueEntryOf(TestMessage id) { return TEST_ENTRIES[id]; }

namespace {

struct FillCase {
    const char* templateText;
    const char* expected;
};

TEST(FillTemplate, PlaceholdersBracesAndWhatIsLeftAlone)
{
    const FillCase cases[] = {
        {"{file}: {reason}", "a{b}.txt: too big"},   // a value's braces are not filled again
        {"{file} and {file}", "a{b}.txt and a{b}.txt"},
        {"{missing} stays", "{missing} stays"},
        {"{{file}} is written so", "{file} is written so"},
        {"{{{file}}}", "{a{b}.txt}"},
        {"{{{{ or }}}}", "{{ or }}"},
        {"a lone } and a lone { stay", "a lone } and a lone { stay"},
        {"open {file at the end", "open {file at the end"},
        {"{}", "{}"},
        {"", ""},
    };
    const MessageArg args[] = {{"file", "a{b}.txt"}, {"reason", "too big"}};
    for (const FillCase& c : cases)
        EXPECT_EQ(c.expected, FillTemplate(c.templateText, LANG_EN, args, 2)) << c.templateText;
}

TEST(FillTemplate, EachLanguageTakesTheValueInItsLanguageAndTheLastOfAName)
{
    Phrase level = Say(TEST_MSG_GREETING, {{"who", "x"}, {"count", "1"}});
    EXPECT_EQ("x has 1 file(s)", level.In(LANG_EN));
    EXPECT_EQ("x のファイルは 1 件です", level.In(LANG_JA));
    Phrase said = Say(TEST_MSG_BRACES, {{"name", "old"}, {"name", level}});
    EXPECT_EQ("write {maker_name} for x has 1 file(s)", said.In(LANG_EN));
    EXPECT_EQ("x のファイルは 1 件です には {maker_name} と書きます", said.In(LANG_JA));
    // Arguments gathered at run time fill the same way.
    std::vector<MessageArg> args;
    args.push_back(MessageArg("who", Same("y")));
    EXPECT_EQ("y has {count} file(s)", Say(TEST_MSG_GREETING, args).In(LANG_EN));
    EXPECT_STREQ("TEST_MSG_BRACES", MessageName(TEST_MSG_BRACES));
    EXPECT_STREQ("{name} には {{maker_name}} と書きます", MessageTemplate(TEST_MSG_BRACES, LANG_JA));
}

TEST(Phrase, SameAndJoined)
{
    Phrase joined = Same("C:\\dist\\: ") + Say(TEST_MSG_GREETING, {{"who", "z"}, {"count", "0"}});
    EXPECT_EQ("C:\\dist\\: z has 0 file(s)", joined.In(LANG_EN));
    EXPECT_EQ("C:\\dist\\: z のファイルは 0 件です", joined.In(LANG_JA));
}

struct PlaceholderCase {
    const char* templateText;
    bool wellFormed;
    std::vector<std::string> names;
};

TEST(TemplatePlaceholders, NamesInOrderAndUnpairedBraces)
{
    const PlaceholderCase cases[] = {
        {"{file}: {key} holds {found}", true, {"file", "key", "found"}},
        {"{count} and {count}", true, {"count", "count"}},
        {"{{maker_name}} and {{{{ }}}}", true, {}},
        {"{{{name}}}", true, {"name"}},
        {"no placeholder", true, {}},
        {"a lone }", false, {}},
        {"a lone {", false, {}},
        {"{}", false, {}},
        {"{File}", false, {}},
        {"{two words}", false, {}},
        {"{a{b}", false, {}},
    };
    for (const PlaceholderCase& c : cases) {
        std::vector<std::string> names;
        EXPECT_EQ(c.wellFormed, TemplatePlaceholders(c.templateText, &names)) << c.templateText;
        if (c.wellFormed) {
            EXPECT_EQ(c.names, names) << c.templateText;
        }
    }
    // Every template of the tests' catalogue reads the same placeholders in both languages.
    for (int i = 0; i < TEST_MESSAGE_COUNT; ++i) {
        std::vector<std::string> english, japanese;
        EXPECT_TRUE(TemplatePlaceholders(TEST_ENTRIES[i].text[LANG_EN], &english));
        EXPECT_TRUE(TemplatePlaceholders(TEST_ENTRIES[i].text[LANG_JA], &japanese));
        EXPECT_EQ(english, japanese);
    }
}

}  // namespace
