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
    // Joined index by index, so each language keeps its own text.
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
        const char* open = strchr(p, '{');
        // The closing brace is the first one after the opening brace, so in "{a{b}" the name read
        // is "a{b", which stays whole unless an argument has that name.
        const char* close = open ? strchr(open, '}') : 0;
        if (open == 0 || close == 0) {
            // Without another brace pair, the rest of the template goes out unchanged, a lone
            // brace included.
            out += p;
            break;
        }
        out.append(p, static_cast<size_t>(open - p));
        std::string name(open + 1, static_cast<size_t>(close - open - 1));
        const MessageArg* found = 0;
        for (size_t i = 0; i < count; ++i) {
            if (name == args[i].name)
                found = &args[i];
        }
        if (found)
            out += found->value.In(language);
        else
            out.append(open, static_cast<size_t>(close - open + 1));
        // Scanning resumes in the template after the closing brace, never in the value just
        // appended.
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
    // Index i stands for the Language of that value, so the templates must come in enum order:
    // English, then Japanese.
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        phrase.text[i] = FillTemplate(templates[i], static_cast<Language>(i), args, count);
    return phrase;
}
