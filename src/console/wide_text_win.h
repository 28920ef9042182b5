// Windows' wide (UTF-16) text and the tools' UTF-8: the program's arguments, and names and
// texts handed to the system's wide functions.
#pragma once
#include <stddef.h>
#include <wchar.h>

#include <string>
#include <vector>

// The program's arguments in UTF-8, the program's name first, from wmain's UTF-16 (so that a
// name with characters outside the ANSI code page arrives whole). A surrogate that is not half
// of a pair becomes U+FFFD; `*firstBroken` (when not null) is the index of the first argument
// that held one, or -1.
std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv, int* firstBroken = nullptr);

// UTF-8 text as the system's wide functions take it. False when it is not UTF-8; `*wide` then
// holds it with U+FFFD for each broken sequence.
bool Utf8ToWide(const std::string& utf8, std::wstring* wide);

// Wide text the system gave, in UTF-8. False on a lone surrogate; `*utf8` then holds it with
// U+FFFD in its place.
bool WideToUtf8(const wchar_t* wide, size_t length, std::string* utf8);
