// Runs the shared table of initialization files through the system's GetPrivateProfileIntA /
// GetPrivateProfileStringA and compares with what the portable reader is tested to give, or,
// for a case marked in the table as differing on the system, with what the table says the
// system gives instead. Exit code 0 when every case gives its value.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "config/ini_cases.h"

static const char GUARD = INI_UNTOUCHED[0];
static const size_t GUARD_SIZE = 16;

// Writes the case's file; false when it cannot be written.
static bool WriteCaseFile(const IniCase& c, const char* path)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    DWORD written = 0;
    if (c.headSize)
        ok = WriteFile(file, c.head, (DWORD)c.headSize, &written, NULL) && written == c.headSize;
    if (ok && c.fillCount) {
        char chunk[65536];
        memset(chunk, c.fill, sizeof(chunk));
        for (size_t left = c.fillCount; ok && left > 0;) {
            DWORD n = (DWORD)(left < sizeof(chunk) ? left : sizeof(chunk));
            ok = WriteFile(file, chunk, n, &written, NULL) && written == n;
            left -= n;
        }
    }
    if (ok && c.tailSize)
        ok = WriteFile(file, c.tail, (DWORD)c.tailSize, &written, NULL) && written == c.tailSize;
    CloseHandle(file);
    return ok;
}

// Prints `len` bytes with everything but printable ASCII escaped; long texts are shortened.
static void PrintBytes(const char* s, size_t len)
{
    const size_t shown = 120;
    putchar('"');
    for (size_t i = 0; i < len && i < shown; ++i) {
        unsigned char b = (unsigned char)s[i];
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\')
            putchar(b);
        else
            printf("\\x%02x", b);
    }
    if (len > shown)
        printf("...(%u bytes)", (unsigned)len);
    putchar('"');
}

// Runs one case against the value expected of the system; prints what was expected and what the
// system gave when they differ.
static bool RunCase(const IniCase& c, const char* path, unsigned expectInt, const char* expectString)
{
    if (c.isInt) {
        UINT got = GetPrivateProfileIntA(c.section, c.key, c.defInt, path);
        if (got == expectInt)
            return true;
        printf("    expected %u, got %u\n", expectInt, got);
        return false;
    }
    char* buf = (char*)malloc(c.width + GUARD_SIZE);
    if (!buf) {
        printf("    out of memory\n");
        return false;
    }
    memset(buf, GUARD, c.width + GUARD_SIZE);
    GetPrivateProfileStringA(c.section, c.key, c.defString, buf, (DWORD)c.width, path);

    bool ok = true;
    const char* nul = (const char*)memchr(buf, '\0', c.width);
    size_t len = nul ? (size_t)(nul - buf) : c.width;
    if (!nul || strcmp(buf, expectString) != 0) {
        printf("    expected ");
        PrintBytes(expectString, strlen(expectString));
        printf(", got ");
        PrintBytes(buf, len);
        printf(nul ? "\n" : " (not terminated within the width)\n");
        ok = false;
    }
    for (size_t i = c.width; i < c.width + GUARD_SIZE; ++i) {
        if (buf[i] != GUARD) {
            printf("    written past the buffer at byte %u\n", (unsigned)i);
            ok = false;
            break;
        }
    }
    free(buf);
    return ok;
}

int main()
{
    UINT acp = GetACP();
    if (acp != 932) {
        printf("ini_api_check: FAILED: the ANSI code page is %u, not 932; run Wine with LANG=ja_JP.UTF-8\n", acp);
        return 2;
    }

    char temp[MAX_PATH];
    char folder[MAX_PATH];
    DWORD n = GetTempPathA(sizeof(temp), temp);
    if (n == 0 || n >= sizeof(temp) ||
        _snprintf(folder, sizeof(folder), "%sini_api_check_%lu", temp, GetCurrentProcessId()) < 0 ||
        !CreateDirectoryA(folder, NULL)) {
        printf("ini_api_check: FAILED: cannot create a temporary folder\n");
        return 2;
    }

    unsigned agree = 0, failed = 0, knownDiffer = 0;
    for (size_t i = 0; i < INI_CASE_COUNT; ++i) {
        const IniCase& c = INI_CASES[i];
        // One file name per case: the system may keep a parsed copy of a file it has read.
        char path[MAX_PATH];
        _snprintf(path, sizeof(path), "%s\\case_%03u.ini", folder, (unsigned)i);
        path[sizeof(path) - 1] = '\0';
        if (c.head && !WriteCaseFile(c, path)) {
            printf("FAIL   %s: cannot write %s\n", c.name, path);
            ++failed;
            continue;
        }
        printf("%s:\n", c.name);
        // A known difference is a value too: the system must give exactly that, not the portable
        // reader's value and not a third one.
        bool differs = c.wineDiffers != nullptr;
        if (differs && !c.isInt && !c.wineString) {
            printf("  FAIL  marked as differing but the table gives no system value\n");
            ++failed;
            continue;
        }
        bool ok = differs ? RunCase(c, path, c.wineInt, c.wineString)
                          : RunCase(c, path, c.expectInt, c.expectString);
        if (c.head)
            DeleteFileA(path);

        if (!ok) {
            ++failed;
            if (differs)
                printf("  FAIL  expected as a known difference: the system %s\n", c.wineDiffers);
            else
                printf("  FAIL\n");
        } else if (differs) {
            ++knownDiffer;
            printf("  ok    the system %s\n", c.wineDiffers);
        } else {
            ++agree;
            printf("  ok\n");
        }
    }
    RemoveDirectoryA(folder);

    printf("ini_api_check: %u cases: %u agree, %u differ as known, %u failed\n",
           (unsigned)INI_CASE_COUNT, agree, knownDiffer, failed);
    return failed ? 1 : 0;
}
