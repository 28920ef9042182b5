// brand-apply's command line: the three files with --lang and --encoding anywhere among them,
// and the language of a Windows language identifier.
#include <gtest/gtest.h>

#include <string.h>

#include <initializer_list>
#include <vector>

#include "brand/apply_args.h"

namespace {

// Builds a writable argv as main receives it: program name "b" first, then the words, each
// NUL-ended in its own vector. Three files therefore give argc 4.
struct Line {
    std::vector<char*> argv;
    std::vector<std::vector<char>> storage;
    explicit Line(std::initializer_list<const char*> words)
    {
        storage.push_back(std::vector<char>{'b', '\0'});
        for (const char* w : words) storage.push_back(std::vector<char>(w, w + strlen(w) + 1));
        for (std::vector<char>& s : storage) argv.push_back(&s[0]);
    }
    // The count passed includes the program name entry.
    ApplyArgsResult Parse(ApplyArgs* args) { return ParseApplyArgs((int)argv.size(), &argv[0], args); }
};

TEST(ApplyArgs, FilesWithOptionsAnywhere)
{
    // The first case shows the defaults: without --lang, languageGiven is false and the language
    // is English, and without --encoding the encoding is cp932.
    struct Case {
        std::initializer_list<const char*> words;
        bool languageGiven;
        ApplyLanguage language;
        ApplyEncoding encoding;
    } cases[] = {
        {{"b.res", "l.exe", "o.exe"}, false, APPLY_ENGLISH, APPLY_CP932},
        {{"--lang", "ja", "--encoding", "utf-8", "b.res", "l.exe", "o.exe"}, true, APPLY_JAPANESE, APPLY_UTF8},
        {{"b.res", "--lang=en", "l.exe", "o.exe", "--encoding=cp932"}, true, APPLY_ENGLISH, APPLY_CP932},
        {{"b.res", "l.exe", "o.exe", "--lang", "ja"}, true, APPLY_JAPANESE, APPLY_CP932},
    };
    // Options may come before, between or after the files, written as "--lang ja" or "--lang=en",
    // and the files keep their order either way.
    for (const Case& c : cases) {
        Line line(c.words);
        ApplyArgs args;
        ASSERT_EQ(line.Parse(&args), ARGS_OK);
        EXPECT_STREQ(args.files[0], "b.res");
        EXPECT_STREQ(args.files[1], "l.exe");
        EXPECT_STREQ(args.files[2], "o.exe");
        EXPECT_EQ(args.languageGiven, c.languageGiven);
        EXPECT_EQ(args.language, c.language);
        EXPECT_EQ(args.encoding, c.encoding);
    }
}

TEST(ApplyArgs, HelpWrongArgumentsAndBadValues)
{
    // badValue is "" when nothing is to be reported, which includes a trailing --lang with no
    // value. Values are case-sensitive, so "JA" is refused.
    struct Case {
        std::initializer_list<const char*> words;
        ApplyArgsResult result;
        const char* badValue;
    } cases[] = {
        {{}, ARGS_WRONG, ""},
        {{"b.res", "l.exe"}, ARGS_WRONG, ""},
        {{"b.res", "l.exe", "o.exe", "x"}, ARGS_WRONG, ""},
        {{"--force", "b.res", "l.exe", "o.exe"}, ARGS_WRONG, ""},
        {{"--help"}, ARGS_HELP, ""},
        {{"/?"}, ARGS_HELP, ""},
        {{"--help", "--lang", "ja"}, ARGS_HELP, ""},
        {{"--lang", "fr", "b.res", "l.exe", "o.exe"}, ARGS_BAD_LANGUAGE, "fr"},
        {{"b.res", "l.exe", "o.exe", "--lang"}, ARGS_BAD_LANGUAGE, ""},
        {{"--lang=JA", "b.res", "l.exe", "o.exe"}, ARGS_BAD_LANGUAGE, "JA"},
        {{"--encoding", "shift_jis", "b.res", "l.exe", "o.exe"}, ARGS_BAD_ENCODING, "shift_jis"},
    };
    for (const Case& c : cases) {
        Line line(c.words);
        ApplyArgs args;
        // Prints the argv size so that a failing case can be told apart.
        EXPECT_EQ(line.Parse(&args), c.result) << line.argv.size();
        EXPECT_STREQ(args.badValue, c.badValue);
    }
    // The language is known for the usage even when it comes after --help.
    Line help({"--help", "--lang", "ja"});
    ApplyArgs args;
    // The result is ignored; only the language recorded while parsing is checked.
    help.Parse(&args);
    EXPECT_EQ(args.language, APPLY_JAPANESE);
}

// Both 0x0411 and 0x0011 carry 0x11 in their low bits and are expected to be Japanese. Every other
// identifier tried, including 0, is expected to be English.
TEST(ApplyArgs, LanguageOfLangId)
{
    EXPECT_EQ(ApplyLanguageOfLangId(0x0411), APPLY_JAPANESE);  // ja-JP
    EXPECT_EQ(ApplyLanguageOfLangId(0x0011), APPLY_JAPANESE);  // Japanese, neutral
    EXPECT_EQ(ApplyLanguageOfLangId(0x0409), APPLY_ENGLISH);   // en-US
    EXPECT_EQ(ApplyLanguageOfLangId(0x0804), APPLY_ENGLISH);   // zh-CN
    EXPECT_EQ(ApplyLanguageOfLangId(0x0412), APPLY_ENGLISH);   // ko-KR
    EXPECT_EQ(ApplyLanguageOfLangId(0x0000), APPLY_ENGLISH);
}

}  // namespace
