// Reading a catalogue's templates for the tests that keep both languages in step.
#include "console/catalogue.h"

// Collects each placeholder name of a template in order, repeats included, and rejects malformed
// ones. Doubled braces are escapes and are skipped; a lone '}', an empty name, or a character
// other than a-z, 0-9 or '_' before the closing brace (even the end of text) gives false, leaving
// the names read so far. Example: "Copy {src} to {{x}}" gives ["src"].
bool TemplatePlaceholders(const char* templateText, std::vector<std::string>* names)
{
    names->clear();
    const char* p = templateText;
    while (*p != '\0') {
        if ((p[0] == '{' && p[1] == '{') || (p[0] == '}' && p[1] == '}')) {
            p += 2;
            continue;
        }
        if (p[0] == '}')
            return false;
        if (p[0] != '{') {
            ++p;
            continue;
        }
        std::string name;
        for (++p; *p != '}'; ++p) {
            char c = *p;
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
                return false;
            name += c;
        }
        if (name.empty())
            return false;
        names->push_back(name);
        ++p;
    }
    return true;
}
