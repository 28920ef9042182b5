// What the checker needs from the system it runs on: files, folders, code page 932 tables, its
// arguments, the user's language and the console. host_posix.cpp serves Linux, host_win.cpp the
// Windows console program.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

#include "checker/messages.h"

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

// Directory separator of local paths.
extern const char HOST_SEPARATOR;

// The program's arguments in UTF-8, the program's name first. Windows gives them as UTF-16
// (wmain), so that a folder name with characters outside the ANSI code page arrives whole.
std::vector<std::string> HostWideArguments(int argc, wchar_t** argv);

// A path given on the command line (UTF-8) as the local functions take it: itself on Linux, the
// ANSI code page on Windows, or there its short form when the code page lacks a character of it.
// False when neither will do.
bool HostLocalPath(const std::string& utf8, std::string* local);

// The user's language: the locale on Linux, the user's UI language on Windows.
Language HostUserLanguage();

enum OutputEncoding { OUTPUT_CP932 = 0, OUTPUT_UTF8 = 1 };

// What output to a file or a pipe is written in unless --encoding says otherwise: code page 932
// on Windows, what Japanese Windows tools write and read; UTF-8 on Linux.
OutputEncoding HostDefaultEncoding();

// Writes UTF-8 text to standard output (stream 1) or standard error (2). A console or terminal
// is given characters it shows correctly whatever its code page (Windows: its Unicode interface,
// which leaves the console's code page alone); a file or a pipe gets bytes in `encoding`, with
// CR LF line ends on Windows. A character code page 932 lacks becomes '?'.
void HostWrite(int stream, const std::string& utf8, OutputEncoding encoding);

// A local path for display: UTF-8 (Windows gives it in the ANSI code page).
std::string HostPathToUtf8(const std::string& path);
