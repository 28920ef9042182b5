// The message catalogue and the filling of its placeholders.
#include "checker/messages.h"

#include <string.h>

#include "console/ui_language.h"

namespace {

struct CatalogueEntry {
    const char* name;
    const char* text[LANGUAGE_COUNT];
};

#define MESSAGE(id, english, japanese) {#id, {english, japanese}},
const CatalogueEntry CATALOGUE[MESSAGE_COUNT] = {
#include "checker/message_catalogue.h"
};
#undef MESSAGE

// `templateText` with each {name} replaced by the value of that argument in `language`. Values
// are not scanned again, so a brace in a value (a path, a name) is shown as it is.
std::string Fill(const char* templateText, Language language,
                 std::initializer_list<MessageArg> args)
{
    std::string out;
    const char* p = templateText;
    while (*p != '\0') {
        const char* open = strchr(p, '{');
        const char* close = open ? strchr(open, '}') : 0;
        if (open == 0 || close == 0) {
            out += p;
            break;
        }
        out.append(p, static_cast<size_t>(open - p));
        std::string name(open + 1, static_cast<size_t>(close - open - 1));
        const MessageArg* found = 0;
        for (const MessageArg& arg : args) {
            if (name == arg.name)
                found = &arg;
        }
        if (found)
            out += found->value.In(language);
        else
            out.append(open, static_cast<size_t>(close - open + 1));
        p = close + 1;
    }
    return out;
}

}  // namespace

Phrase Same(const std::string& text)
{
    Phrase phrase;
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        phrase.text[i] = text;
    return phrase;
}

Phrase operator+(const Phrase& a, const Phrase& b)
{
    Phrase joined;
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        joined.text[i] = a.text[i] + b.text[i];
    return joined;
}

Phrase Say(MessageId id, std::initializer_list<MessageArg> args)
{
    Phrase phrase;
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        phrase.text[i] = Fill(CATALOGUE[id].text[i], static_cast<Language>(i), args);
    return phrase;
}

const char* MessageName(MessageId id) { return CATALOGUE[id].name; }

const char* MessageTemplate(MessageId id, Language language) { return CATALOGUE[id].text[language]; }

bool LanguageNamed(const char* name, Language* language)
{
    if (strcmp(name, "ja") == 0) {
        *language = LANG_JA;
        return true;
    }
    if (strcmp(name, "en") == 0) {
        *language = LANG_EN;
        return true;
    }
    return false;
}

const char* LanguageCode(Language language) { return language == LANG_JA ? "ja" : "en"; }

Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang)
{
    const char* chosen = "";
    const char* const order[] = {lcAll, lcMessages, lang};
    for (const char* value : order) {
        if (value != 0 && value[0] != '\0') {
            chosen = value;
            break;
        }
    }
    // "ja", then the end or what may follow a language code: territory, codeset, modifier.
    bool japanese = strncmp(chosen, "ja", 2) == 0 &&
                    (chosen[2] == '\0' || chosen[2] == '_' || chosen[2] == '.' || chosen[2] == '@');
    return japanese ? LANG_JA : LANG_EN;
}

Language LanguageOfLangId(unsigned langId)
{
    return IsJapaneseLangId(langId) ? LANG_JA : LANG_EN;
}
