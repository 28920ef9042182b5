// Tells the tests how the system in the Wine prefix spells a path in the ANSI code page, in the
// two forms a launcher in an awkward folder meets:
//
//   path_forms short HEX   the short form (8.3 names), as the launcher asks for it: the Unicode
//                          short form converted without best fits
//   path_forms ansi HEX    the long path as the ANSI functions give it (GetModuleFileNameA and
//                          the like): characters the code page lacks become a look-alike or '?'
//
// HEX is the path in UTF-16 LE as hex digits, so that no character is lost on the way in. The
// answer is "ok BYTES LOSSLESS" (BYTES as hex; LOSSLESS 1 when the code page had every
// character) or "err CODE".
#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <wchar.h>

enum { WIDE_WIDTH = 32768 + 8 };

static WCHAR g_path[WIDE_WIDTH];
static WCHAR g_short[WIDE_WIDTH];
static char g_ansi[3 * WIDE_WIDTH];

static int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

static bool ReadHexPath(const char* hex, WCHAR* out, size_t width)
{
    size_t length = strlen(hex);
    if (length % 4 != 0 || length / 4 >= width) return false;
    size_t at = 0;
    for (const char* p = hex; *p; p += 4) {
        int d[4];
        for (int i = 0; i < 4; ++i) {
            d[i] = HexValue(p[i]);
            if (d[i] < 0) return false;
        }
        out[at++] = (WCHAR)((d[0] << 4 | d[1]) | (d[2] << 12 | d[3] << 8));
    }
    out[at] = 0;
    return true;
}

static int Answer(const WCHAR* path, DWORD flags)
{
    BOOL usedDefault = FALSE;
    if (WideCharToMultiByte(CP_ACP, flags, path, -1, g_ansi, sizeof g_ansi, NULL,
                            &usedDefault) <= 0) {
        printf("err %lu\n", (unsigned long)GetLastError());
        return 1;
    }
    printf("ok ");
    for (const unsigned char* b = (const unsigned char*)g_ansi; *b; ++b) printf("%02x", *b);
    printf(" %d\n", usedDefault ? 0 : 1);
    return 0;
}

int main(int argc, char** argv)
{
    // Paths longer than MAX_PATH are looked at only behind the \\?\ prefix.
    wcscpy(g_path, L"\\\\?\\");
    if (argc != 3 || !ReadHexPath(argv[2], g_path + 4, WIDE_WIDTH - 4)) {
        printf("usage: path_forms short|ansi HEX-OF-UTF16LE\n");
        return 2;
    }
    if (strcmp(argv[1], "ansi") == 0) return Answer(g_path + 4, 0);
    if (strcmp(argv[1], "short") != 0) {
        printf("usage: path_forms short|ansi HEX-OF-UTF16LE\n");
        return 2;
    }
    DWORD length = GetShortPathNameW(g_path, g_short, WIDE_WIDTH);
    if (length == 0 || length >= WIDE_WIDTH) {
        printf("err %lu\n", (unsigned long)GetLastError());
        return 1;
    }
    return Answer(wcsncmp(g_short, L"\\\\?\\", 4) == 0 ? g_short + 4 : g_short,
                  WC_NO_BEST_FIT_CHARS);
}
