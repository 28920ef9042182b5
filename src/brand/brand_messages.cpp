// The brand tool's catalogue and the filling of its placeholders.
#include "brand/brand_messages.h"

#include <string.h>

namespace {

struct BrandCatalogueEntry {
    const char* name;
    const char* text[LANGUAGE_COUNT];
};

#define MESSAGE(id, english, japanese) {#id, {english, japanese}},
const BrandCatalogueEntry CATALOGUE[BRAND_MESSAGE_COUNT] = {
#include "brand/brand_catalogue.h"
};
#undef MESSAGE

// `templateText` with each {name} replaced by the value of that argument in `language`; a
// placeholder without a value stays as written. Values are not scanned again.
std::string Fill(const char* templateText, Language language, std::initializer_list<MessageArg> args)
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
            if (name == arg.name) found = &arg;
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

Phrase BrandSay(BrandMessageId id, std::initializer_list<MessageArg> args)
{
    Phrase phrase;
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        phrase.text[i] = Fill(CATALOGUE[id].text[i], static_cast<Language>(i), args);
    return phrase;
}

const char* BrandMessageName(BrandMessageId id) { return CATALOGUE[id].name; }

const char* BrandMessageTemplate(BrandMessageId id, Language language)
{
    return CATALOGUE[id].text[language];
}
