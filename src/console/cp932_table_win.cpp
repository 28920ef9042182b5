// Code page 932's table on Windows: the system's own, which the launcher reads its files with.
#include <windows.h>
#include <string.h>

#include "console/cp932.h"

bool Cp932CharToCodePoint(const unsigned char* bytes, size_t length, unsigned* codePoint)
{
    WCHAR wide[2];
    // MB_ERR_INVALID_CHARS makes a bad byte sequence fail instead of becoming U+FFFD; only a
    // result of exactly one UTF-16 unit is taken as a character.
    int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, (LPCSTR)bytes, (int)length, wide, 2);
    if (n != 1)
        return false;
    *codePoint = wide[0];
    return true;
}

bool CodePointToCp932Char(unsigned codePoint, char* out, size_t* length)
{
    WCHAR wide[2];
    int units = 1;
    if (codePoint >= 0x10000) {
        // A code point past U+FFFF goes in as a surrogate pair: 0x1F600 gives D83D DE00.
        wide[0] = (WCHAR)(0xD800 + ((codePoint - 0x10000) >> 10));
        wide[1] = (WCHAR)(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        units = 2;
    } else {
        wide[0] = (WCHAR)codePoint;
    }
    char buffer[8];
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, units, buffer, sizeof(buffer),
                                NULL, &usedDefault);
    // usedDefault reports that the system put its default character in place of one it lacks.
    if (n < 1 || n > 2 || usedDefault)
        return false;
    WCHAR back[2];
    int m = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, buffer, n, back, 2);
    // Both units must come back as they went, which refuses a look-alike.
    if (m != units || back[0] != wide[0] || (units == 2 && back[1] != wide[1]))
        return false;
    memcpy(out, buffer, (size_t)n);
    *length = (size_t)n;
    return true;
}
