// Code page 932 on Windows: the system's own table, the one the launcher's ANSI functions use,
// without best fits (a look-alike is not the character).
#include <windows.h>

#include "brand/text_checks.h"

bool CodePointToCp932(uint32_t codePoint, std::string* bytes)
{
    wchar_t wide[2];
    int units = 1;
    if (codePoint >= 0x10000) {
        wide[0] = (wchar_t)(0xD800 + ((codePoint - 0x10000) >> 10));
        wide[1] = (wchar_t)(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        units = 2;
    } else {
        wide[0] = (wchar_t)codePoint;
    }
    char out[8];
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, units, out, sizeof(out), NULL,
                                &usedDefault);
    if (n <= 0 || n > 2 || usedDefault) return false;
    wchar_t back[2];
    int m = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, out, n, back, 2);
    if (m != units || back[0] != wide[0] || (units == 2 && back[1] != wide[1])) return false;
    bytes->assign(out, (size_t)n);
    return true;
}
