// Writing the tools' messages to a console, a file or a pipe.
#include <windows.h>

#include <string>

#include "console/console_write_win.h"

static void WriteAll(HANDLE handle, const char* bytes, size_t size)
{
    size_t at = 0;
    while (at < size) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes + at, (DWORD)(size - at), &written, NULL) || written == 0)
            return;
        at += written;
    }
}

void WriteToStandardStream(bool toErrorOutput, const char* text, size_t length,
                           RedirectEncoding encoding)
{
    HANDLE handle = GetStdHandle(toErrorOutput ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle == NULL || handle == INVALID_HANDLE_VALUE || length == 0)
        return;
    int units = MultiByteToWideChar(CP_UTF8, 0, text, (int)length, NULL, 0);
    if (units <= 0)
        return;
    std::wstring wide((size_t)units, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, (int)length, &wide[0], units);

    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        // Written in pieces, since older consoles refuse very long writes; a piece never ends
        // between the two halves of a surrogate pair.
        const size_t PIECE = 4096;
        size_t at = 0;
        while (at < wide.size()) {
            size_t n = wide.size() - at < PIECE ? wide.size() - at : PIECE;
            if (at + n < wide.size() && wide[at + n - 1] >= 0xD800 && wide[at + n - 1] <= 0xDBFF)
                --n;
            DWORD written = 0;
            if (!WriteConsoleW(handle, wide.data() + at, (DWORD)n, &written, NULL) || written == 0)
                return;
            at += written;
        }
        return;
    }

    std::wstring lines;
    lines.reserve(wide.size() + wide.size() / 8);
    for (wchar_t c : wide) {
        if (c == L'\n')
            lines += L'\r';
        lines += c;
    }
    // A character code page 932 lacks becomes '?', never a look-alike: a path shown with another
    // letter would mislead.
    const UINT CP_JAPANESE = 932;
    bool utf8 = encoding == REDIRECT_UTF8;
    UINT codePage = utf8 ? CP_UTF8 : CP_JAPANESE;
    DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* fallback = utf8 ? NULL : "?";
    int size = WideCharToMultiByte(codePage, flags, lines.data(), (int)lines.size(), NULL, 0,
                                   fallback, NULL);
    if (size <= 0)
        return;
    std::string bytes((size_t)size, '\0');
    WideCharToMultiByte(codePage, flags, lines.data(), (int)lines.size(), &bytes[0], size, fallback,
                        NULL);
    WriteAll(handle, bytes.data(), bytes.size());
}
