// The checker's system services on Windows: ANSI file functions and the system's code page 932
// tables, with UTF-8 output on the console.
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "checker/host.h"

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

void HostPrepareConsole()
{
    SetConsoleOutputCP(CP_UTF8);
}

bool HostArgumentToCp932(const char* argument, std::string* cp932)
{
    *cp932 = argument;
    return true;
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
