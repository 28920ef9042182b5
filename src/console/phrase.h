// A text in every language the tools speak, and the filling of a message's placeholders. Names,
// numbers, paths and values are not translated: they go into the placeholders as they are.
#pragma once
#include <stddef.h>

#include <initializer_list>
#include <string>

#include "console/ui_language.h"

// One text in every language (UTF-8).
struct Phrase {
    std::string text[LANGUAGE_COUNT];
    const std::string& In(Language language) const { return text[language]; }
};

// A text that reads the same in every language: a name, a number, a path, a value.
Phrase Same(const std::string& text);

// Both texts joined, language by language.
Phrase operator+(const Phrase& a, const Phrase& b);

// A placeholder's value: `{name}` in a message is replaced by it, in each language by the
// value's text in that language.
struct MessageArg {
    const char* name;
    Phrase value;
    MessageArg(const char* argName, const Phrase& argValue) : name(argName), value(argValue) {}
    MessageArg(const char* argName, const std::string& argValue) : name(argName), value(Same(argValue)) {}
    MessageArg(const char* argName, const char* argValue) : name(argName), value(Same(argValue)) {}
};

// `templateText` with each {name} replaced by the value in `language` of the argument of that
// name (the last one, if two have it). A placeholder without a value stays as written, braces
// and all, so that the tests of the output see it, and so does every other brace: a catalogue
// writes a brace it shows as it is, with no doubling. Values are not scanned again, so a brace
// in a value (a path, a name) is shown as it is.
std::string FillTemplate(const char* templateText, Language language, const MessageArg* args,
                         size_t count);
std::string FillTemplate(const char* templateText, Language language,
                         std::initializer_list<MessageArg> args);

// A pair of templates (English, Japanese) filled, each in its language.
Phrase FillTemplates(const char* const templates[LANGUAGE_COUNT], const MessageArg* args,
                     size_t count);
