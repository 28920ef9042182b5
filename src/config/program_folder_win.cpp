// The program folder of the running launcher.
#include <windows.h>
#include <string.h>
#include "config/program_folder_win.h"

enum {
    // The longest path the system knows, in UTF-16 units with the NUL.
    WIDE_PATH_WIDTH = 32768,
    // The same path in the ANSI code page: at most two bytes a unit in a double-byte code page,
    // three in UTF-8.
    WIDE_PATH_ANSI_WIDTH = 3 * WIDE_PATH_WIDTH
};

// "確認" in code page 932: the caption of every message box of the launcher.
static const char CONFIRM_CAPTION[] = "\x8a\x6d\x94\x46";

// One thread, and each reading finishes with the buffers before the next begins; they are too
// big for the stack.
static WCHAR g_widePath[WIDE_PATH_WIDTH];
static char g_fullPath[WIDE_PATH_ANSI_WIDTH];
static WCHAR g_wideShortSource[WIDE_PATH_WIDTH + 8];
static WCHAR g_wideShortPath[WIDE_PATH_WIDTH + 8];
static char g_shortPath[WIDE_PATH_ANSI_WIDTH];

bool WideToCodePage(UINT codePage, const WCHAR* wide, char* out, int width, bool* lossless)
{
    // A UTF-8 code page holds every character, and takes neither the flag nor the question;
    // what it cannot hold is half of a surrogate pair, which it would replace without a word
    // unless told to fail.
    bool utf8 = codePage == CP_UTF8;
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(codePage, utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, wide,
                                -1, out, width, NULL, utf8 ? NULL : &usedDefault);
    *lossless = n > 0 && !usedDefault;
    if (n <= 0) out[0] = '\0';
    return n > 0;
}

// `wide` in the ANSI code page, whole.
static bool ToAnsi(const WCHAR* wide, char* out, int width, bool* lossless)
{
    return WideToCodePage(GetACP(), wide, out, width, lossless);
}

static bool StartsWith(const WCHAR* text, const WCHAR* prefix)
{
    return wcsncmp(text, prefix, wcslen(prefix)) == 0;
}

// The short form of g_widePath. The system looks at paths longer than MAX_PATH only behind the
// \\?\ prefix, so it is always given one, and the answer is taken back without it.
static bool ReadShortForm(const char** path, bool* lossless)
{
    *path = NULL;
    *lossless = false;
    const WCHAR* prefix = L"";
    const WCHAR* rest = g_widePath;
    if (StartsWith(g_widePath, L"\\\\?\\")) {
        // Already in that form.
    } else if (StartsWith(g_widePath, L"\\\\")) {
        prefix = L"\\\\?\\UNC\\";
        rest = g_widePath + 2;
    } else {
        prefix = L"\\\\?\\";
    }
    size_t prefixLength = wcslen(prefix);
    size_t restLength = wcslen(rest);
    if (prefixLength + restLength >= sizeof(g_wideShortSource) / sizeof(WCHAR)) return false;
    memcpy(g_wideShortSource, prefix, prefixLength * sizeof(WCHAR));
    memcpy(g_wideShortSource + prefixLength, rest, (restLength + 1) * sizeof(WCHAR));

    DWORD width = sizeof(g_wideShortPath) / sizeof(WCHAR);
    DWORD length = GetShortPathNameW(g_wideShortSource, g_wideShortPath, width);
    if (length == 0 || length >= width) return false;

    WCHAR* result = g_wideShortPath;
    if (prefixLength != 0 && StartsWith(result, L"\\\\?\\UNC\\")) {
        result += 6;
        result[0] = L'\\';  // \\?\UNC\server\share back to \\server\share
    } else if (prefixLength != 0 && StartsWith(result, L"\\\\?\\")) {
        result += 4;
    }
    if (!ToAnsi(result, g_shortPath, (int)sizeof(g_shortPath), lossless)) return false;
    *path = g_shortPath;
    return true;
}

int ReadProgramFolderForm(PathParts* parts)
{
    OwnPathReadings readings = {NULL, NULL, false};

    char moduleName[MODULE_PATH_WIDTH];
    DWORD length = GetModuleFileNameA(NULL, moduleName, sizeof(moduleName));
    // A result of the full buffer size means the system cut the path.
    if (length > 0 && length < sizeof(moduleName)) {
        moduleName[length] = '\0';
        readings.ansiPath = moduleName;
    }

    DWORD wideLength = GetModuleFileNameW(NULL, g_widePath, WIDE_PATH_WIDTH);
    if (wideLength > 0 && wideLength < WIDE_PATH_WIDTH) {
        g_widePath[wideLength] = L'\0';
        if (ToAnsi(g_widePath, g_fullPath, (int)sizeof(g_fullPath), &readings.fullLossless))
            readings.fullPath = g_fullPath;
    } else {
        g_widePath[0] = L'\0';
    }
    return ChooseProgramFolder(&readings, g_widePath[0] != L'\0' ? ReadShortForm : NULL, parts);
}

bool ReadProgramFolder(PathParts* parts)
{
    return ReadProgramFolderForm(parts) != FOLDER_UNUSABLE;
}

bool CheckProgramFolder()
{
    PathParts parts;
    if (ReadProgramFolderForm(&parts) != FOLDER_UNUSABLE) return true;
    // No window exists yet: the message stands alone, and no countdown follows it.
    MessageBoxA(NULL, PROGRAM_FOLDER_NOTICE, CONFIRM_CAPTION, MB_OK | MB_ICONINFORMATION);
    return false;
}

void BuildIniPath(char* out, size_t width)
{
    PathParts parts;
    if (width == 0) return;
    out[0] = '\0';
    if (ReadProgramFolder(&parts)) BuildIniPathFirstForm(&parts, out, width);
}
