// What the checker needs from the system it runs on: files, folders, code page 932 tables and
// the console. host_posix.cpp serves Linux, host_win.cpp the Windows console program.
#pragma once
#include <stddef.h>

#include <string>

// The whole of the regular file at `path`; false when it is missing, a folder or unreadable.
bool HostReadFile(const char* path, std::string* data);

bool HostIsDirectory(const char* path);

// The entry of folder `dir` named `name` (code page 932 bytes), letter case ignored as Windows
// ignores it; `*path` is its local path. False when the folder holds no such entry.
bool HostFindEntry(const char* dir, const char* name, std::string* path);

// `path` made absolute; the system's initialization-file functions need a full path.
std::string HostFullPath(const char* path);

// One character of code page 932 (1 or 2 bytes) to its Unicode code point.
bool HostCp932ToUnicode(const unsigned char* bytes, size_t length, unsigned* codePoint);

// A Unicode code point to code page 932 (1 or 2 bytes); false when the code page lacks it.
bool HostUnicodeToCp932(unsigned codePoint, char* out, size_t* length);

// Makes the console show UTF-8 output.
void HostPrepareConsole();

// Directory separator of local paths.
extern const char HOST_SEPARATOR;

// A command-line argument as code page 932 bytes: Linux terminals pass UTF-8, the Windows
// console program receives the ANSI code page already. False when it cannot be converted.
bool HostArgumentToCp932(const char* argument, std::string* cp932);

// A local path for display: UTF-8 (Windows gives it in the ANSI code page).
std::string HostPathToUtf8(const std::string& path);
