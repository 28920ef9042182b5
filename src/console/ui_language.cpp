// The tools' language rule on Windows, kept apart from the system call so it is tested natively.
#include "console/ui_language.h"

bool IsJapaneseLangId(unsigned langId)
{
    const unsigned PRIMARY_MASK = 0x3FF;     // PRIMARYLANGID
    const unsigned PRIMARY_JAPANESE = 0x11;  // LANG_JAPANESE
    return (langId & PRIMARY_MASK) == PRIMARY_JAPANESE;
}
