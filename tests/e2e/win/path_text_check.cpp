// A path read in UTF-16 becomes the launcher's bytes only when every character comes through:
// no default character, no look-alike, and in UTF-8 no half of a surrogate pair (which the system
// would otherwise replace with U+FFFD without a word). Exit code 0 when every case holds.
#include <windows.h>

#include <stdio.h>

#include "config/program_folder_win.h"

struct PathTextCase {
    const char* name;
    UINT codePage;
    const WCHAR* path;
    bool lossless;
};

static const PathTextCase CASES[] = {
    {"plain path, UTF-8", CP_UTF8, L"C:\\dist\\launcher.exe", true},
    {"Japanese path, UTF-8", CP_UTF8, L"C:\\\x914d\x5e03\\launcher.exe", true},
    {"pair, UTF-8", CP_UTF8, L"C:\\\xd83d\xde80\\launcher.exe", true},
    {"lone high surrogate, UTF-8", CP_UTF8, L"C:\\\xd83d\\launcher.exe", false},
    {"lone low surrogate, UTF-8", CP_UTF8, L"C:\\a\xde80\\launcher.exe", false},
    {"Japanese path, 932", 932, L"C:\\\x914d\x5e03\\launcher.exe", true},
    {"yen sign, 932 (would be a backslash)", 932, L"C:\\a\x00a5\\launcher.exe", false},
};

int main()
{
    int failures = 0;
    for (const PathTextCase& c : CASES) {
        char out[512];
        bool lossless = true;
        WideToCodePage(c.codePage, c.path, out, (int)sizeof(out), &lossless);
        bool ok = lossless == c.lossless;
        printf("%s: %s\n", ok ? "ok" : "FAILED", c.name);
        if (!ok) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
