// What the checker needs from the system it runs on: files, folders and local paths.
// host_posix.cpp serves Linux, host_win.cpp the Windows console program; the language, the
// code page 932 tables, the arguments and the console are the tools' own (src/console).
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

#include "console/console_output.h"
#include "console/ui_language.h"
#ifdef _WIN32
#include "console/wide_text_win.h"
#endif

// The whole of the regular file at `path`; false when it is missing, a folder or unreadable.
bool HostReadFile(const char* path, std::string* data);

enum HostReadResult { HOST_READ_OK = 0, HOST_READ_FAILED, HOST_READ_TOO_BIG };
// The same for a file that may be of any size: HOST_READ_TOO_BIG when it holds more than
// `limit` bytes (by its size, or, should it grow meanwhile, one chunk past them).
HostReadResult HostReadFileUpTo(const char* path, size_t limit, std::string* data);

bool HostIsDirectory(const char* path);

// The entry of folder `dir` named `name` (code page 932 bytes), letter case ignored as Windows
// ignores it; `*path` is its local path. False when the folder holds no such entry.
bool HostFindEntry(const char* dir, const char* name, std::string* path);

// `path` made absolute; the system's initialization-file functions need a full path.
std::string HostFullPath(const char* path);

// Directory separator of local paths.
extern const char HOST_SEPARATOR;

// A path given on the command line (UTF-8) as the local functions take it: itself on Linux, the
// ANSI code page on Windows, or there its short form when the code page lacks a character of it.
// False when neither will do.
bool HostLocalPath(const std::string& utf8, std::string* local);

// A local path for display: UTF-8 (Windows gives it in the ANSI code page).
std::string HostPathToUtf8(const std::string& path);

// The names in folder `dir` (not "." and ".."), each with whether it is a folder; links and
// anything else that is neither a file nor a folder are listed as `other`. False when the
// folder cannot be read.
struct HostEntry {
    std::string name;  // local form
    bool isFolder;
    bool other;
};
bool HostListFolder(const char* dir, std::vector<HostEntry>* entries);

// Writes `data` to `path` whole: into a new file beside it, then renamed over it. False with the
// system's reason when it could not.
bool HostWriteFile(const char* path, const std::string& data, std::string* reason);

// What the signature of the program file at `path` is worth, as far as this system can tell:
// Windows asks its own verification (WinVerifyTrust); Linux asks osslsigncode when it is
// installed (with `caFile`, when not empty, as the roots to trust), and otherwise says it could
// not verify.
enum HostSignatureVerdict {
    SIGNATURE_VERIFIED = 0,   // intact, and its certificate leads to a trusted root
    SIGNATURE_BROKEN = 1,     // the file changed after it was signed, or the signature is damaged
    SIGNATURE_UNTRUSTED = 2,  // intact, but its certificate is not trusted here (or has expired)
    SIGNATURE_UNVERIFIED = 3  // nothing here can verify it
};
struct HostSignature {
    int verdict;          // HostSignatureVerdict
    std::string verifier; // what verified it: "WinVerifyTrust", "osslsigncode", or empty
    std::string detail;   // the verifier's own words or code, for the message
};
void HostVerifySignature(const char* path, const std::string& caFile, HostSignature* signature);
