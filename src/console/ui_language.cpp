// The tools' language rule, kept apart from the system calls so that it is tested natively.
#include "console/ui_language.h"

#include <string.h>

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

bool IsJapaneseLangId(unsigned langId)
{
    const unsigned PRIMARY_MASK = 0x3FF;     // PRIMARYLANGID
    const unsigned PRIMARY_JAPANESE = 0x11;  // LANG_JAPANESE
    return (langId & PRIMARY_MASK) == PRIMARY_JAPANESE;
}

Language LanguageOfLangId(unsigned langId)
{
    return IsJapaneseLangId(langId) ? LANG_JA : LANG_EN;
}
