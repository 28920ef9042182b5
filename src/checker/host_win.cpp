// The checker's system services on Windows: ANSI file functions and the system's code page 932
// tables; arguments read as UTF-16; output through the console's Unicode interface, or in code
// page 932 or UTF-8 to a file or a pipe.
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "checker/host.h"
#include "console/console_write_win.h"

const char HOST_SEPARATOR = '\\';

bool HostReadFile(const char* path, std::string* data)
{
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    FILE* file = fopen(path, "rb");
    if (!file)
        return false;
    data->clear();
    char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), file)) > 0)
        data->append(chunk, n);
    bool ok = !ferror(file);
    fclose(file);
    return ok;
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

bool HostCp932ToUnicode(const unsigned char* bytes, size_t length, unsigned* codePoint)
{
    WCHAR wide[2];
    int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, (LPCSTR)bytes, (int)length, wide, 2);
    if (n != 1)
        return false;
    *codePoint = wide[0];
    return true;
}

bool HostUnicodeToCp932(unsigned codePoint, char* out, size_t* length)
{
    WCHAR wide[2];
    int units = 1;
    if (codePoint >= 0x10000) {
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
    if (n < 1 || n > 2 || usedDefault)
        return false;
    memcpy(out, buffer, (size_t)n);
    *length = (size_t)n;
    return true;
}

static std::wstring Utf8ToWide(const std::string& utf8)
{
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), NULL, 0);
    if (units <= 0)
        return std::wstring();
    std::wstring wide((size_t)units, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), &wide[0], units);
    return wide;
}

// `wide` in code page `codePage`, with '?' for a character the code page lacks (no look-alike:
// a path shown with another letter would mislead).
static std::string WideToBytes(const std::wstring& wide, UINT codePage)
{
    if (wide.empty())
        return std::string();
    bool utf8 = codePage == CP_UTF8;
    DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* fallback = utf8 ? NULL : "?";
    int n = WideCharToMultiByte(codePage, flags, wide.data(), (int)wide.size(), NULL, 0, fallback, NULL);
    if (n <= 0)
        return std::string();
    std::string bytes((size_t)n, '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), (int)wide.size(), &bytes[0], n, fallback, NULL);
    return bytes;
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

std::vector<std::string> HostWideArguments(int argc, wchar_t** argv)
{
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
        args.push_back(WideToBytes(argv[i], CP_UTF8));
    return args;
}

bool HostLocalPath(const std::string& utf8, std::string* local)
{
    std::wstring wide = Utf8ToWide(utf8);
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

Language HostUserLanguage()
{
    return LanguageOfLangId(GetUserDefaultUILanguage());
}

OutputEncoding HostDefaultEncoding() { return OUTPUT_CP932; }

void HostWrite(int stream, const std::string& utf8, OutputEncoding encoding)
{
    WriteToStandardStream(stream == 2, utf8.data(), utf8.size(),
                          encoding == OUTPUT_UTF8 ? REDIRECT_UTF8 : REDIRECT_CP932);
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
