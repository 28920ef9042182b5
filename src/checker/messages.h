// What launcher-check says, in English and in Japanese. Every text a person reads comes from the
// catalogue (message_catalogue.h) through Say(), so that both languages have every message and
// the same placeholders. Names, numbers, paths and the launcher's own texts are not translated:
// they go into the placeholders as they are.
#pragma once
#include <initializer_list>
#include <string>

enum Language { LANG_EN = 0, LANG_JA = 1, LANGUAGE_COUNT = 2 };

#define MESSAGE(id, english, japanese) id,
enum MessageId {
#include "checker/message_catalogue.h"
    MESSAGE_COUNT
};
#undef MESSAGE

// One text in every language (UTF-8).
struct Phrase {
    std::string text[LANGUAGE_COUNT];
    const std::string& In(Language language) const { return text[language]; }
};

// A text that reads the same in every language: a name, a number, a path, a value.
Phrase Same(const std::string& text);

// Both texts joined, language by language.
Phrase operator+(const Phrase& a, const Phrase& b);

// A placeholder's value: `{name}` in a message is replaced by it.
struct MessageArg {
    const char* name;
    Phrase value;
    MessageArg(const char* argName, const Phrase& argValue) : name(argName), value(argValue) {}
    MessageArg(const char* argName, const std::string& argValue) : name(argName), value(Same(argValue)) {}
    MessageArg(const char* argName, const char* argValue) : name(argName), value(Same(argValue)) {}
};

// The message `id` in every language with its placeholders filled. A placeholder without a
// value stays as written, braces and all, so that the tests of the output see it.
Phrase Say(MessageId id, std::initializer_list<MessageArg> args = {});

// The catalogue as written, for the tests.
const char* MessageName(MessageId id);
const char* MessageTemplate(MessageId id, Language language);

// "ja" or "en", as --lang takes them; false for anything else.
bool LanguageNamed(const char* name, Language* language);
const char* LanguageCode(Language language);

// The language of a POSIX locale: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty decides, as it does for the messages of other programs. Japanese for "ja" and "ja_JP..."
// ("ja_JP.UTF-8", "ja_JP.eucJP", "ja@..."), English otherwise. Null stands for an unset variable.
Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The language of a Windows language identifier (GetUserDefaultUILanguage): Japanese for every
// Japanese sublanguage, English otherwise.
Language LanguageOfLangId(unsigned langId);
