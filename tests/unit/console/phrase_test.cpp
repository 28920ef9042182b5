// Filling placeholders, and Say() over a catalogue of the tests' own beside launcher-check's in
// the same program.
#include "console/phrase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/catalogue.h"

// A catalogue of the tests' own, of the shape every program's catalogue has.
#define TEST_CATALOGUE(MESSAGE)                                                              \
    MESSAGE(TEST_MSG_GREETING, "{who} has {count} file(s)", "{who} のファイルは {count} 件です") \
    MESSAGE(TEST_MSG_LITERAL, "{name} may hold {maker_name}; write {{ or }}",                   \
            "{name} に書けるのは {maker_name} です。{{ または }} と書きます")

// Each catalogue row becomes its id, so the ids number the rows in order and TEST_MESSAGE_COUNT is
// the row count.
#define AS_ID(id, english, japanese) id,
enum TestMessage { TEST_CATALOGUE(AS_ID) TEST_MESSAGE_COUNT };
#undef AS_ID

namespace {

// The same rows become {"ID", {english, japanese}}, so TEST_ENTRIES[id] lines up with the enum.
#define AS_ENTRY(id, english, japanese) {#id, {english, japanese}},
const CatalogueEntry TEST_ENTRIES[TEST_MESSAGE_COUNT] = {TEST_CATALOGUE(AS_ENTRY)};
#undef AS_ENTRY

}  // namespace

// Indexes directly by the enum value, so only ids below TEST_MESSAGE_COUNT are valid.
const CatalogueEntry& CatalogueEntryOf(TestMessage id) { return TEST_ENTRIES[id]; }

namespace {

struct FillCase {
    const char* templateText;
    const char* expected;
};

// An inserted value is not scanned again. A name with no argument stays as written, and so do
// doubled braces, lone braces, an unclosed placeholder and "{}".
TEST(FillTemplate, PlaceholdersAndWhatIsLeftAsWritten)
{
    const FillCase cases[] = {
        {"{file}: {reason}", "a{reason}.txt: too big"},  // a value's braces are not filled again
        {"{file} and {file}", "a{reason}.txt and a{reason}.txt"},
        {"{missing} stays", "{missing} stays"},
        {"{{ or }} stay as written", "{{ or }} stay as written"},
        {"a lone } and a lone { stay", "a lone } and a lone { stay"},
        {"open {file at the end", "open {file at the end"},
        {"{}", "{}"},
        {"", ""},
    };
    // Only the first two arguments are passed, matching the count given to FillTemplate.
    const MessageArg args[] = {{"file", "a{reason}.txt"}, {"reason", "too big"}};
    for (const FillCase& c : cases)
        EXPECT_EQ(c.expected, FillTemplate(c.templateText, LANG_EN, args, 2)) << c.templateText;
}

// A Phrase used as a value fills each language with its own text. The later "name" wins over
// "old", and {maker_name} stays because only a whole name matches.
TEST(FillTemplate, EachLanguageTakesTheValueInItsLanguageAndTheLastOfAName)
{
    Phrase files = Say(TEST_MSG_GREETING, {{"who", "x"}, {"count", "1"}});
    EXPECT_EQ("x has 1 file(s)", files.In(LANG_EN));
    EXPECT_EQ("x のファイルは 1 件です", files.In(LANG_JA));
    Phrase said = Say(TEST_MSG_LITERAL, {{"name", "old"}, {"name", files}});
    EXPECT_EQ("x has 1 file(s) may hold {maker_name}; write {{ or }}", said.In(LANG_EN));
    EXPECT_EQ("x のファイルは 1 件です に書けるのは {maker_name} です。{{ または }} と書きます",
              said.In(LANG_JA));
    // Arguments gathered at run time fill the same way.
    std::vector<MessageArg> args;
    // Same gives one text for every language. No count is given, so {count} stays as written.
    args.push_back(MessageArg("who", Same("y")));
    EXPECT_EQ("y has {count} file(s)", Say(TEST_MSG_GREETING, args).In(LANG_EN));
    // MessageName gives the id as spelled in the catalogue, and MessageTemplate gives the unfilled
    // template of one language.
    EXPECT_STREQ("TEST_MSG_LITERAL", MessageName(TEST_MSG_LITERAL));
    EXPECT_STREQ("{who} のファイルは {count} 件です", MessageTemplate(TEST_MSG_GREETING, LANG_JA));
}

TEST(Phrase, SameAndJoined)
{
    // + joins the two phrases language by language.
    Phrase joined = Same("C:\\dist\\: ") + Say(TEST_MSG_GREETING, {{"who", "z"}, {"count", "0"}});
    EXPECT_EQ("C:\\dist\\: z has 0 file(s)", joined.In(LANG_EN));
    EXPECT_EQ("C:\\dist\\: z のファイルは 0 件です", joined.In(LANG_JA));
}

}  // namespace
