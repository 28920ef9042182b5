// The messages are kept in UTF-8 and turned into what the reader takes only here: a console
// takes UTF-16 whatever its code page, so its code page is never changed; a redirected file or
// pipe gets code page 932 by default, since the program's users read it on Japanese Windows
// (Notepad, a batch file's log), and UTF-8 on request (launcher-brand reads it so).
#include <windows.h>

#include "brand/console_text_win.h"

enum { WIDE_WIDTH = 16384 };

void WriteText(bool toErrorOutput, const char* utf8, ApplyEncoding encoding)
{
    static wchar_t wide[WIDE_WIDTH];
    static wchar_t lines[2 * WIDE_WIDTH];
    static char bytes[4 * 2 * WIDE_WIDTH];
    HANDLE handle = GetStdHandle(toErrorOutput ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle == NULL || handle == INVALID_HANDLE_VALUE) return;
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, WIDE_WIDTH);
    if (units <= 1) return;
    --units;  // without the terminating NUL
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        int at = 0;
        while (at < units) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, wide + at, (DWORD)(units - at), &written, NULL) || written == 0) return;
            at += (int)written;
        }
        return;
    }
    int n = 0;
    for (int i = 0; i < units; ++i) {
        if (wide[i] == L'\n') lines[n++] = L'\r';
        lines[n++] = wide[i];
    }
    const UINT CODE_PAGE_JAPANESE = 932;
    int size = WideCharToMultiByte(encoding == APPLY_UTF8 ? CP_UTF8 : CODE_PAGE_JAPANESE, 0, lines, n,
                                   bytes, (int)sizeof(bytes), NULL, NULL);
    int at = 0;
    while (at < size) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes + at, (DWORD)(size - at), &written, NULL) || written == 0) return;
        at += (int)written;
    }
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
