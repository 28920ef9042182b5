// Phrases and the filling of placeholders.
#include "console/phrase.h"

#include <string.h>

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

std::string FillTemplate(const char* templateText, Language language, const MessageArg* args,
                         size_t count)
{
    std::string out;
    const char* p = templateText;
    while (*p != '\0') {
        const char* brace = strpbrk(p, "{}");
        if (brace == 0) {
            out += p;
            break;
        }
        out.append(p, static_cast<size_t>(brace - p));
        if (brace[1] == brace[0]) {
            out += brace[0];
            p = brace + 2;
            continue;
        }
        const char* close = brace[0] == '{' ? strchr(brace, '}') : 0;
        if (close == 0) {
            out += brace[0];
            p = brace + 1;
            continue;
        }
        std::string name(brace + 1, static_cast<size_t>(close - brace - 1));
        const MessageArg* found = 0;
        for (size_t i = 0; i < count; ++i) {
            if (name == args[i].name)
                found = &args[i];
        }
        if (found)
            out += found->value.In(language);
        else
            out.append(brace, static_cast<size_t>(close - brace + 1));
        p = close + 1;
    }
    return out;
}

std::string FillTemplate(const char* templateText, Language language,
                         std::initializer_list<MessageArg> args)
{
    return FillTemplate(templateText, language, args.begin(), args.size());
}

Phrase FillTemplates(const char* const templates[LANGUAGE_COUNT], const MessageArg* args,
                     size_t count)
{
    Phrase phrase;
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        phrase.text[i] = FillTemplate(templates[i], static_cast<Language>(i), args, count);
    return phrase;
}
