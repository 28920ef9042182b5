// The checker's system services on Windows: the ANSI file functions, which the launcher uses
// too, and paths between them and the UTF-8 of the command line.
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "checker/host.h"
#include "console/wide_text_win.h"

const char HOST_SEPARATOR = '\\';

HostReadResult HostReadFileUpTo(const char* path, size_t limit, std::string* data)
{
    WIN32_FILE_ATTRIBUTE_DATA about;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &about) ||
        (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return HOST_READ_FAILED;
    unsigned long long size = ((unsigned long long)about.nFileSizeHigh << 32) | about.nFileSizeLow;
    if (size > limit)
        return HOST_READ_TOO_BIG;
    FILE* file = fopen(path, "rb");
    if (!file)
        return HOST_READ_FAILED;
    data->clear();
    char chunk[65536];
    size_t n;
    while (data->size() <= limit && (n = fread(chunk, 1, sizeof(chunk), file)) > 0)
        data->append(chunk, n);
    bool ok = !ferror(file);
    fclose(file);
    if (!ok)
        return HOST_READ_FAILED;
    return data->size() > limit ? HOST_READ_TOO_BIG : HOST_READ_OK;
}

bool HostReadFile(const char* path, std::string* data)
{
    return HostReadFileUpTo(path, (size_t)-1 - 1, data) == HOST_READ_OK;
}

bool HostIsDirectory(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool HostFindEntry(const char* dir, const char* name, std::string* path)
{
    // The file system ignores letter case itself.
    std::string candidate = std::string(dir) + "\\" + name;
    if (GetFileAttributesA(candidate.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    *path = candidate;
    return true;
}

std::string HostFullPath(const char* path)
{
    char full[MAX_PATH * 4];
    DWORD n = GetFullPathNameA(path, sizeof(full), full, NULL);
    if (n == 0 || n >= sizeof(full))
        return path;
    return full;
}

// `wide` in code page `codePage`; false when the code page lacks one of its characters.
static bool WideToCodePage(const std::wstring& wide, UINT codePage, std::string* bytes)
{
    bytes->clear();
    if (wide.empty())
        return true;
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), (int)wide.size(), NULL, 0,
                                NULL, &usedDefault);
    if (n <= 0)
        return false;
    bytes->assign((size_t)n, '\0');
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), (int)wide.size(), &(*bytes)[0], n,
                        NULL, &usedDefault);
    return !usedDefault;
}

bool HostLocalPath(const std::string& utf8, std::string* local)
{
    std::wstring wide;
    Utf8ToWide(utf8, &wide);
    if (WideToCodePage(wide, CP_ACP, local))
        return true;
    // The short form (8.3 names) of an existing file or folder has only such characters, where
    // the volume keeps short names.
    DWORD units = GetShortPathNameW(wide.c_str(), NULL, 0);
    if (units == 0)
        return false;
    std::wstring shortForm((size_t)units, L'\0');
    units = GetShortPathNameW(wide.c_str(), &shortForm[0], units);
    if (units == 0 || units >= shortForm.size())
        return false;
    shortForm.resize(units);
    return WideToCodePage(shortForm, CP_ACP, local);
}

std::string HostPathToUtf8(const std::string& path)
{
    int units = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, NULL, 0);
    if (units <= 0)
        return path;
    std::wstring wide((size_t)units, L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], units);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, NULL, 0, NULL, NULL);
    if (bytes <= 0)
        return path;
    std::string utf8((size_t)bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], bytes, NULL, NULL);
    utf8.resize(strlen(utf8.c_str()));
    return utf8;
}
