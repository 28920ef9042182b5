// The messages are kept in UTF-8 and turned into what the reader takes only here: a console
// takes UTF-16 whatever its code page, so its code page is never changed; a redirected file or
// pipe gets code page 932 by default, since the program's users read it on Japanese Windows
// (Notepad, a batch file's log), and UTF-8 on request (launcher-brand reads it so).
#include <windows.h>

#include <string.h>

#include "brand/console_text_win.h"
#include "console/console_write_win.h"

enum { WIDE_WIDTH = 16384 };

void WriteText(bool toErrorOutput, const char* utf8, ApplyEncoding encoding)
{
    WriteToStandardStream(toErrorOutput, utf8, strlen(utf8),
                          encoding == APPLY_UTF8 ? REDIRECT_UTF8 : REDIRECT_CP932);
}

void AnsiToUtf8(const char* ansi, char* out, size_t width)
{
    static wchar_t wide[WIDE_WIDTH];
    if (width == 0) return;
    out[0] = '\0';
    int units = MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide, WIDE_WIDTH);
    if (units <= 0) return;
    // Cut between characters: a surrogate pair is never split.
    int bytes = 0;
    for (int kept = units - 1; kept >= 0; --kept) {
        if (kept > 0 && wide[kept - 1] >= 0xD800 && wide[kept - 1] <= 0xDBFF) continue;
        bytes = WideCharToMultiByte(CP_UTF8, 0, wide, kept, out, (int)width - 1, NULL, NULL);
        if (bytes > 0 || kept == 0) break;
    }
    out[bytes > 0 ? bytes : 0] = '\0';
}
