// The user's language on Windows: the language of the user's Windows, not the system's.
#include <windows.h>

#include "console/ui_language.h"

Language UserLanguage()
{
    return LanguageOfLangId(GetUserDefaultUILanguage());
}
