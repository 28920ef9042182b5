// The checker's system services on Windows: the ANSI file functions, which the launcher uses
// too, paths between them and the UTF-8 of the command line, and the system's verification of
// a program's signature.
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "checker/host.h"
#include "console/wide_text_win.h"
#include "launcher/system_library_win.h"

const char HOST_SEPARATOR = '\\';

HostReadResult HostReadFileUpTo(const char* path, size_t limit, std::string* data)
{
    WIN32_FILE_ATTRIBUTE_DATA about;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &about) ||
        (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return HOST_READ_FAILED;
    // The size comes in two 32-bit halves: nFileSizeHigh 1 and nFileSizeLow 0 make 4 GiB.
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

// One attribute query on the joined path: the returned path keeps the caller's spelling, not the
// spelling on disk, unlike the POSIX side.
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
    // GetFullPathNameA returns the size it needs when the buffer is too small, so `n >=
    // sizeof(full)` means the path did not fit and comes back unchanged.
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
    // WC_NO_BEST_FIT_CHARS keeps the system from putting a look-alike in place of a missing
    // character, so such a character sets `usedDefault` instead; the first call only measures, the
    // second writes.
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
    // A length of -1 converts the terminating zero as well; the final resize to strlen removes it
    // again.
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

bool HostListFolder(const char* dir, std::vector<HostEntry>* entries)
{
    entries->clear();
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((std::string(dir) + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // A reparse point, such as a link or a junction, is listed as `other` and never as a
        // folder, as lstat does on the POSIX side.
        bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entries->push_back(HostEntry{name, folder && !link, link});
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return true;
}

static std::string SystemReason(DWORD code)
{
    char text[512];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0, text,
                             sizeof(text), NULL);
    // Trailing line ends, blanks and the final period of the system's message are dropped; with no
    // message text the code is given as "error N".
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ' || text[n - 1] == '.'))
        --n;
    char number[32];
    snprintf(number, sizeof(number), "error %lu", (unsigned long)code);
    return n > 0 ? HostPathToUtf8(std::string(text, n)) : std::string(number);
}

bool HostWriteFile(const char* path, const std::string& data, std::string* reason)
{
    std::string temporary = std::string(path) + ".launcher-check-tmp";
    // CREATE_ALWAYS overwrites a temporary file left from an earlier attempt; share mode 0 keeps
    // others from opening it during the write.
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        *reason = SystemReason(GetLastError());
        return false;
    }
    DWORD written = 0;
    bool ok = WriteFile(file, data.data(), (DWORD)data.size(), &written, NULL) && written == data.size();
    // Taken before CloseHandle, which may change the last error, so a failed write reports its own
    // reason.
    DWORD code = GetLastError();
    CloseHandle(file);
    // MOVEFILE_REPLACE_EXISTING lets the new file take the place of an existing target.
    if (ok && MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING))
        return true;
    *reason = SystemReason(ok ? GetLastError() : code);
    DeleteFileA(temporary.c_str());
    return false;
}

// WinVerifyTrust's own declarations, so that wintrust.dll is loaded from the system folder when
// a signature is to be verified rather than imported by name from wherever the checker lies.
namespace {

// Field for field the layout of the system's structure, which WinVerifyTrust reads by position;
// `cbStruct` carries the size.
struct TrustFileInfo {
    DWORD cbStruct;
    LPCWSTR pcwszFilePath;
    HANDLE hFile;
    GUID* pgKnownSubject;
};

// The system's structure in the same field order; fields not set below stay zero.
struct TrustData {
    DWORD cbStruct;
    LPVOID pPolicyCallbackData;
    LPVOID pSIPClientData;
    DWORD dwUIChoice;
    DWORD fdwRevocationChecks;
    DWORD dwUnionChoice;
    TrustFileInfo* pFile;
    DWORD dwStateAction;
    HANDLE hWVTStateData;
    LPWSTR pwszURLReference;
    DWORD dwProvFlags;
    DWORD dwUIContext;
    LPVOID pSignatureSettings;
};

typedef LONG(WINAPI* WinVerifyTrustFunction)(HWND, GUID*, LPVOID);

// WINTRUST_ACTION_GENERIC_VERIFY_V2: Authenticode.
GUID GENERIC_VERIFY_V2 = {0xaac56b, 0xcd44, 0x11d0, {0x8c, 0xc2, 0x0, 0xc0, 0x4f, 0xc2, 0x95, 0xee}};
const DWORD WTD_UI_NONE_VALUE = 2, WTD_REVOKE_NONE_VALUE = 0, WTD_CHOICE_FILE_VALUE = 1,
            WTD_STATEACTION_VERIFY_VALUE = 1, WTD_STATEACTION_CLOSE_VALUE = 2,
            WTD_CACHE_ONLY_URL_RETRIEVAL_VALUE = 0x1000;
const LONG TRUST_E_BAD_DIGEST_VALUE = (LONG)0x80096010, TRUST_E_NOSIGNATURE_VALUE = (LONG)0x800B0100,
           TRUST_E_SUBJECT_FORM_UNKNOWN_VALUE = (LONG)0x800B0003, CRYPT_E_FILE_ERROR_VALUE = (LONG)0x80092003;

}  // namespace

void HostVerifySignature(const char* path, const std::string&, HostSignature* signature)
{
    *signature = HostSignature();
    HMODULE wintrust = LoadSystemLibrary("wintrust.dll");
    WinVerifyTrustFunction verify =
        wintrust ? (WinVerifyTrustFunction)(void*)GetProcAddress(wintrust, "WinVerifyTrust") : NULL;
    // No wintrust.dll or no WinVerifyTrust in it: the signature is reported as unverified, not as
    // broken.
    if (verify == NULL) {
        signature->verdict = SIGNATURE_UNVERIFIED;
        return;
    }
    signature->verifier = "WinVerifyTrust";
    std::wstring wide;
    // The path is in the ANSI code page; the file info takes UTF-16, so it goes through UTF-8
    // first.
    Utf8ToWide(HostPathToUtf8(path), &wide);
    // No file handle, so WinVerifyTrust opens the file by its path.
    TrustFileInfo file = {sizeof(TrustFileInfo), wide.c_str(), NULL, NULL};
    TrustData data;
    memset(&data, 0, sizeof(data));
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE_VALUE;
    // Offline: revocation would need the network, which a build machine may lack.
    data.fdwRevocationChecks = WTD_REVOKE_NONE_VALUE;
    data.dwUnionChoice = WTD_CHOICE_FILE_VALUE;
    data.pFile = &file;
    data.dwStateAction = WTD_STATEACTION_VERIFY_VALUE;
    // Cache-only retrieval keeps the check offline, like the revocation setting above.
    data.dwProvFlags = WTD_CACHE_ONLY_URL_RETRIEVAL_VALUE;
    // INVALID_HANDLE_VALUE as the window, together with WTD_UI_NONE, means no dialog is shown.
    LONG result = verify((HWND)INVALID_HANDLE_VALUE, &GENERIC_VERIFY_V2, &data);
    data.dwStateAction = WTD_STATEACTION_CLOSE_VALUE;
    // The second call, with the close action, releases the state the verifying call kept in
    // hWVTStateData; its result is ignored.
    verify((HWND)INVALID_HANDLE_VALUE, &GENERIC_VERIFY_V2, &data);
    char code[16];
    snprintf(code, sizeof(code), "0x%08lX", (unsigned long)result);
    // The detail is the result in hexadecimal, such as 0x800B0100 for a file without a signature.
    signature->detail = code;
    if (result == 0)
        signature->verdict = SIGNATURE_VERIFIED;
    else if (result == TRUST_E_BAD_DIGEST_VALUE || result == TRUST_E_NOSIGNATURE_VALUE ||
             result == TRUST_E_SUBJECT_FORM_UNKNOWN_VALUE || result == CRYPT_E_FILE_ERROR_VALUE)
        signature->verdict = SIGNATURE_BROKEN;
    else
        signature->verdict = SIGNATURE_UNTRUSTED;
}
