// Reading a brand's files and writing the tool's output on Windows. Paths come in UTF-8 and go to
// the system as UTF-16, so that no character is lost to the ANSI code page.
#include <windows.h>

#include <string.h>

#include "brand/files/brand_files.h"
#include "brand/files/output_files.h"
#include "console/wide_text_win.h"

namespace {

// Paths reach here as the tool's own UTF-8 (arguments arrive as UTF-16 and brand.toml is checked
// UTF-8), and the system's names are UTF-16: both convert whole.
std::wstring Wide(const std::string& utf8)
{
    // Whatever Utf8ToWide leaves in `wide` is returned as a fresh string; every path handed to a
    // system call in this file goes through here first.
    std::wstring wide;
    Utf8ToWide(utf8, &wide);
    return wide;
}

std::string Narrow(const std::wstring& wide)
{
    // The way back for every name the system hands out (handle paths, folder entries, the module
    // and current-folder names) before callers see it as UTF-8.
    std::string utf8;
    WideToUtf8(wide.data(), wide.size(), &utf8);
    return utf8;
}

// The system's words for an error, in the user's language, as UTF-8.
std::string Reason(DWORD error)
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the pointer passed in, hence the cast of `&text`; that buffer is released with
    // LocalFree below. Language 0 lets the system choose the language.
    wchar_t* text = NULL;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             NULL, error, 0, (wchar_t*)&text, 0, NULL);
    // `n` is the count of characters written; when it is zero no text was made, and the reason
    // stays empty.
    std::wstring reason = n && text ? std::wstring(text, n) : L"";
    if (text) LocalFree(text);
    // System messages end with a full stop and CRLF; trimming newlines, spaces, full stops and
    // U+3002 (the ideographic full stop) lets callers set the reason inside their own sentence,
    // e.g. "Access is denied.\r\n" becomes "Access is denied".
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                               reason.back() == L' ' || reason.back() == L'.' ||
                               reason.back() == 0x3002))
        reason.pop_back();
    // A code the system has no words for is still named by its number, e.g. 1234 gives "Windows
    // error 1234".
    if (reason.empty()) {
        char code[32];
        wsprintfA(code, "Windows error %lu", error);
        return code;
    }
    return Narrow(reason);
}

// The system accepts both separators, and brand.toml names use "/", so every path split here tests
// for either.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A path the system gave with its \\?\ prefix, without it.
std::wstring WithoutLongPrefix(const std::wstring& path)
{
    // The UNC form is tested first, since it also begins with the shorter prefix:
    // "\\?\UNC\srv\share\a" gives "\\srv\share\a", and "\\?\C:\a" gives "C:\a".
    if (path.compare(0, 8, L"\\\\?\\UNC\\") == 0) return L"\\\\" + path.substr(8);
    if (path.compare(0, 4, L"\\\\?\\") == 0) return path.substr(4);
    return path;
}

// "." and ".." taken away by name; separators made backslashes.
std::string LexicallyNormal(const std::string& path)
{
    // A drive ("C:") or the first of two leading separators is kept as a prefix; the rest is split
    // into parts. Example: "C:/a/./b/../c" keeps "C:", leaves parts a and c, and gives "C:\a\c".
    std::string prefix;
    size_t at = 0;
    if (path.size() >= 2 && path[1] == ':') {
        prefix = path.substr(0, 2);
        at = 2;
    } else if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // With `at` at 1, the second leading separator yields an empty part that is skipped, so
        // "\\srv\share" comes back as "\" + "\srv" + "\share".
        prefix = "\\";
        at = 1;
    }
    std::vector<std::string> parts;
    // `<=` takes the part after the last separator too; a trailing separator yields an empty part,
    // which is dropped, and ".." with nothing before it is dropped rather than kept.
    while (at <= path.size()) {
        size_t end = path.find_first_of("\\/", at);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(at, end - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string out = prefix;
    for (const std::string& part : parts) out += "\\" + part;
    // Empty only without a prefix or parts, e.g. "." or "/..", which give "\".
    return out.empty() ? "\\" : out;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // CompareStringOrdinal with TRUE compares code point by code point with letter case ignored,
    // independent of the user's locale.
    std::wstring wa = Wide(a), wb = Wide(b);
    return CompareStringOrdinal(wa.data(), (int)wa.size(), wb.data(), (int)wb.size(), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace

namespace {

// Why CreateFileW failed, as a problem.
void OpenFailed(DWORD error, FileResult* result)
{
    // A name the system cannot parse and a network path that cannot be reached both name no file
    // the tool can use, so they read as not found.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
        error == ERROR_BAD_NETPATH) {
        result->problem = FILE_NOT_FOUND;
    } else if (error == ERROR_PIPE_BUSY) {
        // The system gives this for a named pipe whose instances are all in use.
        result->problem = FILE_IS_PIPE;
    } else {
        result->problem = FILE_UNREADABLE;
        result->reason = Reason(error);
    }
}

// What the open file is, from the handle: true when it is a file on a disk of at most `limit`
// bytes (its size in `*size`); else false with `result` saying why and the file closed.
bool JudgeOpenFile(HANDLE file, size_t limit, FileResult* result, size_t* size)
{
    // The type comes from the handle, so a device or pipe is caught whatever name led to it.
    DWORD type = GetFileType(file);
    LARGE_INTEGER large;
    if (type == FILE_TYPE_PIPE) {
        result->problem = FILE_IS_PIPE;
    } else if (type != FILE_TYPE_DISK) {
        result->problem = FILE_IS_DEVICE;  // NUL, CON, COM1 and the like, wherever they are named
    } else if (!GetFileSizeEx(file, &large)) {
        result->problem = FILE_UNREADABLE;
        result->reason = Reason(GetLastError());
    } else if ((uint64_t)large.QuadPart > limit) {
        result->problem = FILE_TOO_LARGE;
        result->size = (uint64_t)large.QuadPart;
    } else {
        *size = (size_t)large.QuadPart;
        // On true the handle stays open for the caller; on every false path it is closed here, so
        // callers close only after true.
        return true;
    }
    CloseHandle(file);
    return false;
}

// Opens `path` for reading, shared with readers only (nobody writes it while it is open), and
// looks at it through the handle: INVALID_HANDLE_VALUE with `result` saying why unless it is a
// file on a disk of at most `limit` bytes.
HANDLE OpenRegularFile(const std::string& path, size_t limit, FileResult* result, size_t* size)
{
    // Set first so that every report, a folder or a missing file included, carries the limit.
    result->limit = limit;
    std::wstring wide = Wide(path);
    // CreateFileW without backup semantics does not open a folder, so a folder is recognised by
    // its attributes first and reported as a folder rather than as unreadable.
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        result->problem = FILE_IS_FOLDER;
        return INVALID_HANDLE_VALUE;
    }
    // Sharing with readers only: if another process already holds the file open for writing, the
    // open fails with a sharing violation and is reported as unreadable with the system's reason.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        OpenFailed(GetLastError(), result);
        return INVALID_HANDLE_VALUE;
    }
    return JudgeOpenFile(file, limit, result, size) ? file : INVALID_HANDLE_VALUE;
}

// The bytes of the open file (closed here): `size` as it said, at most `limit`.
void ReadOpenFile(HANDLE file, size_t size, size_t limit, FileResult* result, std::vector<uint8_t>* data)
{
    // Read to the end, whatever the size said: the file may have changed since. The buffer is
    // the size the file gave, exactly (a 32-bit process has little room for doubling).
    data->resize(size);
    // Trace: the handle said 10 bytes; the first read fills all 10; `full` then turns true and
    // reads go to `more`; a read of 0 ends the loop, while 3 new bytes are appended when 13 stays
    // within the limit.
    size_t got = 0;
    for (;;) {
        uint8_t more[4096];
        bool full = got == data->size();
        DWORD n = 0;
        BOOL ok = full ? ReadFile(file, more, sizeof(more), &n, NULL)
                       : ReadFile(file, data->data() + got, (DWORD)(data->size() - got), &n, NULL);
        if (!ok) {
            result->problem = FILE_UNREADABLE;
            result->reason = Reason(GetLastError());
            break;
        }
        // ReadFile succeeds with 0 bytes at the end of the file.
        if (n == 0) break;
        if (full) {
            // Here `got` equals `data->size()`, so this is the total read so far plus the new
            // chunk.
            if (data->size() + n > limit) {
                result->problem = FILE_TOO_LARGE;
                result->size = data->size() + n;
                break;
            }
            data->insert(data->end(), more, more + n);
        }
        got += n;
    }
    CloseHandle(file);
    // The buffer shrinks to `got` when the file turned out shorter than it said; on any problem no
    // partial bytes are left beside the error.
    if (result->problem == FILE_FINE) data->resize(got);
    else data->clear();
}

// The path the system gives an open handle, without its \\?\ prefix; empty when it gives none.
std::string HandlePath(HANDLE handle)
{
    // 32768 characters hold the longest path the system allows in its long form.
    std::wstring name(32768, L'\0');
    // Normalized names after every link has been followed, in drive-letter form; ReadFileBelow
    // compares this exact text against the name it built.
    DWORD n = GetFinalPathNameByHandleW(handle, &name[0], (DWORD)name.size(),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    // When the buffer is too small the return is the size needed, not a length, so both zero and
    // an oversized count give no path.
    if (n == 0 || n >= name.size()) return "";
    name.resize(n);
    return Narrow(WithoutLongPrefix(name));
}

}  // namespace

bool operator==(const FileIdentity& a, const FileIdentity& b)
{
    return a.device == b.device && a.number == b.number;
}

// Orders by volume, then by index within it, so identities can key sorted containers; two
// identities are equal exactly when neither is less than the other.
bool operator<(const FileIdentity& a, const FileIdentity& b)
{
    return a.device != b.device ? a.device < b.device : a.number < b.number;
}

// `data` is emptied first so that a failed read leaves it empty; the open follows links, unlike
// ReadFileBelow.
FileResult ReadLimitedFile(const std::string& path, size_t limit, std::vector<uint8_t>* data)
{
    FileResult result;
    data->clear();
    size_t size = 0;
    HANDLE file = OpenRegularFile(path, limit, &result, &size);
    if (file == INVALID_HANDLE_VALUE) return result;
    ReadOpenFile(file, size, limit, &result, data);
    return result;
}

FileResult ReadFileBelow(const std::string& folder, const std::string& name, size_t limit,
                         std::vector<uint8_t>* data)
{
    FileResult result;
    result.limit = limit;
    if (data != nullptr) data->clear();
    // The base is resolved through any links so that it has the same form as the handle path
    // compared at the end.
    std::string base = RealPath(folder);
    if (base.empty()) {
        result.problem = FILE_NOT_FOUND;
        return result;
    }
    // A drive root resolves to "C:\"; dropping its separator makes `base.size()` index the
    // separator that JoinPath adds. Example: base "C:\brand" and name "img/a.png" give
    // "C:\brand\img\a.png".
    if (IsSeparator(base.back())) base.pop_back();
    std::string path = JoinPath(base, name);
    // No folder on the way may be a reparse point (a link or a junction); the handle's own path
    // below tells in the end whatever happens to them meanwhile.
    for (size_t cut = path.find('\\', base.size() + 1); cut != std::string::npos; cut = path.find('\\', cut + 1)) {
        DWORD attributes = GetFileAttributesW(Wide(path.substr(0, cut)).c_str());
        // A missing step, or one that is not a folder, means the named file is not there.
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            result.problem = FILE_NOT_FOUND;
            return result;
        }
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            result.problem = FILE_IS_LINK;
            return result;
        }
    }
    std::wstring wide = Wide(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    // The final name itself must not be a link or junction either.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        result.problem = FILE_IS_LINK;
        return result;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        result.problem = FILE_IS_FOLDER;
        return result;
    }
    // The link itself, should it be one by now, rather than what it leads to.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, NULL);
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link that appeared after the check as itself, so the
    // test below can catch it.
    if (file == INVALID_HANDLE_VALUE) {
        OpenFailed(GetLastError(), &result);
        return result;
    }
    BY_HANDLE_FILE_INFORMATION info;
    // When the handle gives no file information, its type decides between pipe, device and
    // unreadable.
    if (!GetFileInformationByHandle(file, &info)) {
        DWORD type = GetFileType(file);
        result.problem = type == FILE_TYPE_PIPE ? FILE_IS_PIPE : type != FILE_TYPE_DISK ? FILE_IS_DEVICE : FILE_UNREADABLE;
        if (result.problem == FILE_UNREADABLE) result.reason = Reason(GetLastError());
        CloseHandle(file);
        return result;
    }
    // Checked again through the handle, which catches a link that took the name between the
    // attribute check and the open.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        result.problem = FILE_IS_LINK;
        CloseHandle(file);
        return result;
    }
    // Where the system found the file: under the folder, by this very name (not another letter
    // case, a short name, or through a link).
    std::string found = HandlePath(file);
    // An exact byte comparison, so a different letter case, a short name or a route through a link
    // all count as a mismatch.
    if (found != path) {
        // The separator right after the base keeps "C:\brandX\a" from passing as below "C:\brand".
        // Example: asked for "Logo.png" but stored as "logo.png" gives FILE_OTHER_NAME with the
        // reason "logo.png"; a file found on "D:\x" gives FILE_OUTSIDE with that whole path.
        bool below = found.size() > base.size() && IsSeparator(found[base.size()]) &&
                     SameIgnoringCase(found.substr(0, base.size()), base);
        result.problem = below ? FILE_OTHER_NAME : FILE_OUTSIDE;
        result.reason = below ? found.substr(base.size() + 1) : found;
        // A name below the base gets "/" separators to match how brand.toml writes names; a path
        // outside stays as the system gave it.
        for (char& c : result.reason)
            if (below && c == '\\') c = '/';
        CloseHandle(file);
        return result;
    }
    size_t size = 0;
    // JudgeOpenFile closes the handle itself when it refuses the file.
    if (!JudgeOpenFile(file, limit, &result, &size)) return result;
    result.identity.device = info.dwVolumeSerialNumber;
    // The 64-bit index is built from its two 32-bit halves, e.g. high 1 and low 5 give 4294967301.
    result.identity.number = ((uint64_t)info.nFileIndexHigh << 32) | info.nFileIndexLow;
    result.links = info.nNumberOfLinks;
    // A file with more than one name is reachable from another path as well, so it is reported
    // instead of read.
    if (info.nNumberOfLinks > 1) {
        CloseHandle(file);
        result.problem = FILE_HARD_LINKED;
        return result;
    }
    // With no buffer the caller wants only the checks, the identity and the link count.
    if (data == nullptr) {
        CloseHandle(file);
        return result;
    }
    ReadOpenFile(file, size, limit, &result, data);
    return result;
}

bool FileIdentityOf(const std::string& path, FileIdentity* identity)
{
    // No access rights and full sharing: only metadata is read, so files other processes hold open
    // still give an identity; backup semantics let folders open. The identity is formed as in
    // ReadFileBelow, so the two compare.
    HANDLE handle = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                NULL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    bool ok = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    if (!ok) return false;
    identity->device = info.dwVolumeSerialNumber;
    identity->number = ((uint64_t)info.nFileIndexHigh << 32) | info.nFileIndexLow;
    return true;
}

FileResult MapToolFile(const std::string& path, size_t limit, MappedFile* file)
{
    FileResult result;
    size_t size = 0;
    HANDLE handle = OpenRegularFile(path, limit, &result, &size);
    if (handle == INVALID_HANDLE_VALUE) return result;
    // A file mapping cannot be made for an empty file, so an empty file is left unmapped and the
    // result stays fine with nothing in `file`.
    if (size > 0) {
        // While a view is mapped the file cannot be cut short.
        HANDLE mapping = CreateFileMappingW(handle, NULL, PAGE_READONLY, 0, 0, NULL);
        void* view = mapping != NULL ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, size) : NULL;
        if (view == NULL) {
            result.problem = FILE_UNREADABLE;
            result.reason = Reason(GetLastError());
        } else {
            file->view = view;
            file->data = (const uint8_t*)view;
            file->size = size;
        }
        // The view keeps the mapping alive on its own, so the mapping handle can be closed at
        // once.
        if (mapping != NULL) CloseHandle(mapping);
    }
    // Likewise the view outlives the file handle; it stays valid until the destructor unmaps it.
    CloseHandle(handle);
    return result;
}

MappedFile::~MappedFile()
{
    if (view != nullptr) UnmapViewOfFile(view);
}

std::string RealPath(const std::string& path)
{
    // Backup semantics open folders too; the handle names the place every link led to.
    HANDLE handle = CreateFileW(Wide(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    // Anything the system will not open, missing or locked, gives an empty path.
    if (handle == INVALID_HANDLE_VALUE) return "";
    std::string real = HandlePath(handle);
    CloseHandle(handle);
    return real;
}

std::string ResolvedPath(const std::string& path)
{
    std::string real = RealPath(path);
    if (!real.empty()) return real;
    // Trace: for "C:\out\new\f.bin" with only "C:\out" present, `rest` grows to "\f.bin" and then
    // "\new\f.bin" until "C:\out" resolves, giving "C:\out\new\f.bin" in resolved form.
    std::string existing = AbsolutePath(path), rest;
    while (real.empty()) {
        size_t cut = existing.find_last_of("\\/");
        if (cut == std::string::npos) break;
        rest = "\\" + existing.substr(cut + 1) + rest;
        existing = existing.substr(0, cut);
        // "C:" alone means the current folder on that drive, so the root gets its backslash.
        if (existing.size() == 2 && existing[1] == ':') existing += "\\";
        real = RealPath(existing);
        // A drive root, or anything shorter, is as far as the search goes.
        if (existing.size() <= 3) break;
    }
    // With nothing on the way there, the path is judged by its names alone.
    if (real.empty()) return LexicallyNormal(AbsolutePath(path));
    return LexicallyNormal(real + rest);
}

std::string JoinPath(const std::string& folder, const std::string& relative)
{
    // brand.toml names files with "/" on every system; a path shown to a Windows user reads in
    // backslashes throughout, not half in each.
    std::string tail = relative;
    for (char& c : tail)
        if (c == '/') c = '\\';
    if (folder.empty()) return tail;
    // A root such as "C:\" already ends in a separator, so none is added twice.
    if (IsSeparator(folder.back())) return folder + tail;
    return folder + "\\" + tail;
}

std::string ProgramFolder()
{
    std::wstring name(32768, L'\0');
    DWORD n = GetModuleFileNameW(NULL, &name[0], (DWORD)name.size());
    // With a null module the name is that of the running program; a count equal to the buffer size
    // means the name was cut short and is treated as a failure.
    if (n == 0 || n >= name.size()) return ".";
    name.resize(n);
    return ParentFolder(Narrow(name));
}

bool IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool PathExists(const std::string& path)
{
    // Any kind of entry counts, folders and links included.
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsLink(const std::string& path)
{
    DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    // True for any reparse point, symbolic links and junctions alike.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool ListFolder(const std::string& path, std::vector<std::string>* names)
{
    names->clear();
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(JoinPath(path, "*")).c_str(), &found);
    // A search that finds nothing counts as an empty listing; any other failure, such as a missing
    // folder, gives false.
    if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        if (wcscmp(found.cFileName, L".") != 0 && wcscmp(found.cFileName, L"..") != 0)
            names->push_back(Narrow(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

std::string MakeFolders(const std::string& path)
{
    if (path.empty() || IsFolder(path)) return "";
    std::string parent = ParentFolder(path);
    // Parents are made first, and the recursion stops at a drive, a root or ".". Trace for
    // "C:\a\b": parent "C:\a", whose parent "C:\" is already a folder.
    if (parent != path && !parent.empty() && parent != "." && !(parent.size() == 2 && parent[1] == ':')) {
        std::string problem = MakeFolders(parent);
        if (!problem.empty()) return problem;
    }
    // Another process may make the folder in between; IsFolder then decides, since a file with
    // that name gives the same error.
    if (!CreateDirectoryW(Wide(path).c_str(), NULL) && GetLastError() != ERROR_ALREADY_EXISTS)
        return Reason(GetLastError());
    return IsFolder(path) ? "" : Reason(ERROR_DIRECTORY);
}

std::string MakeFolderBeside(const std::string& parent, const std::string& prefix, std::string* made)
{
    static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Names are six characters from 36, stepped by a linear congruential sequence seeded from the
    // tick count and process id; a name that exists makes the loop try the next one, up to 100
    // times.
    unsigned seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i) {
            seed = seed * 1103515245u + 12345u;
            name += LETTERS[(seed >> 16) % 36];
        }
        std::string path = JoinPath(parent, name);
        if (CreateDirectoryW(Wide(path).c_str(), NULL)) {
            *made = path;
            return "";
        }
        // Any failure other than a taken name ends the attempts at once.
        if (GetLastError() != ERROR_ALREADY_EXISTS) return Reason(GetLastError());
    }
    return Reason(ERROR_ALREADY_EXISTS);
}

std::string WriteNewFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::wstring wide = Wide(path);
    // CREATE_NEW refuses a name that exists, so nothing is overwritten, and no one else may open
    // the file while it is written.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return Reason(GetLastError());
    std::string problem;
    size_t put = 0;
    while (put < size && problem.empty()) {
        // Chunks are at most 16 MiB so that the count fits a DWORD, e.g. 40 MiB goes out as 16, 16
        // and 8.
        DWORD chunk = (DWORD)((size - put) > (1u << 24) ? (1u << 24) : (size - put)), n = 0;
        // A write of zero bytes counts as failure, so the loop cannot spin without progress.
        if (!WriteFile(file, data + put, chunk, &n, NULL) || n == 0) problem = Reason(GetLastError());
        put += n;
    }
    if (!CloseHandle(file) && problem.empty()) problem = Reason(GetLastError());
    // A partly written file is removed, so a failure leaves no file behind under that name.
    if (!problem.empty()) DeleteFileW(wide.c_str());
    return problem;
}

std::string WriteNewFileBeside(const std::string& path, const uint8_t* data, size_t size,
                               std::string* made)
{
    static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For example "out.png" gives a name like "out.png.k3x9qa.brand-tmp".
        std::string name = path + ".";
        for (int i = 0; i < 6; ++i) {
            seed = seed * 1103515245u + 12345u;
            name += LETTERS[(seed >> 16) % 36];
        }
        name += ".brand-tmp";
        std::string problem = WriteNewFile(name, data, size);
        if (problem.empty()) {
            *made = name;
            return "";
        }
        // WriteNewFile removes its own failed file, so a name still present belongs to someone
        // else and the next is tried; when it is absent the failure had another cause and is
        // returned.
        if (GetFileAttributesW(Wide(name).c_str()) == INVALID_FILE_ATTRIBUTES) return problem;
    }
    return Reason(ERROR_ALREADY_EXISTS);
}

std::string RenameNoReplace(const std::string& from, const std::string& to)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists; write-through returns
    // only once the move has been flushed to disk.
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH) ? ""
                                                                                   : Reason(GetLastError());
}

std::string RemoveFile(const std::string& path)
{
    std::wstring wide = Wide(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    // A real folder is refused; a junction or a link to a folder is removed by RemoveDirectoryW,
    // which removes the link, not what it leads to.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return Reason(ERROR_DIRECTORY);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return RemoveDirectoryW(wide.c_str()) ? "" : Reason(GetLastError());
    return DeleteFileW(wide.c_str()) ? "" : Reason(GetLastError());
}

std::string RemoveEmptyFolder(const std::string& path)
{
    return RemoveDirectoryW(Wide(path).c_str()) ? "" : Reason(GetLastError());
}

std::string RenamePath(const std::string& from, const std::string& to)
{
    // A file replaces any file named `to`; a folder moves only when `to` is free.
    DWORD flags = IsFolder(from) ? 0 : MOVEFILE_REPLACE_EXISTING;
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), flags | MOVEFILE_WRITE_THROUGH)
               ? ""
               : Reason(GetLastError());
}

void RemoveTree(const std::string& path)
{
    std::wstring wide = Wide(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    // A junction or a link to a folder is removed as itself, never entered.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        std::vector<std::string> names;
        ListFolder(path, &names);
        for (const std::string& name : names) RemoveTree(JoinPath(path, name));
        // Best effort: errors are ignored, so anything left inside keeps its folder in place.
        RemoveDirectoryW(wide.c_str());
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveDirectoryW(wide.c_str());
    } else {
        // DeleteFileW refuses read-only files, so that attribute is cleared first.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
        DeleteFileW(wide.c_str());
    }
}

std::string CurrentFolder()
{
    std::wstring name(32768, L'\0');
    DWORD n = GetCurrentDirectoryW((DWORD)name.size(), &name[0]);
    // The count excludes the terminator; a count as large as the buffer is the size it would need,
    // treated as failure.
    if (n == 0 || n >= name.size()) return ".";
    name.resize(n);
    return Narrow(name);
}

std::string ParentFolder(const std::string& path)
{
    size_t cut = path.find_last_of("\\/");
    // "C:file" gives "C:", a bare "name" gives ".".
    if (cut == std::string::npos) return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    // "\x" gives "\", keeping the root.
    if (cut == 0) return path.substr(0, 1);
    // "C:\x" gives "C:\", keeping the root separator after the drive.
    if (cut == 2 && path[1] == ':') return path.substr(0, 3);
    return path.substr(0, cut);
}

std::string BaseName(const std::string& path)
{
    size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string AbsolutePath(const std::string& path)
{
    std::wstring wide = Wide(path);
    std::wstring full(32768, L'\0');
    // Resolved against the current folder and drive by names alone, without the path having to
    // exist; on failure the input comes back unchanged.
    DWORD n = GetFullPathNameW(wide.c_str(), (DWORD)full.size(), &full[0], NULL);
    if (n == 0 || n >= full.size()) return path;
    full.resize(n);
    return Narrow(full);
}
