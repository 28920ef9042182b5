// The user's language on Linux: the locale that decides every program's messages.
#include <stdlib.h>

#include "console/ui_language.h"

Language UserLanguage()
{
    return LanguageOfLocale(getenv("LC_ALL"), getenv("LC_MESSAGES"), getenv("LANG"));
}
