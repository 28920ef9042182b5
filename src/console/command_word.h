// The commands the tools print for a person to type: each word quoted as the shell the person
// types into takes it.
#pragma once
#include <string>

// `word` as a shell takes it: in double quotation marks for cmd, in single ones for a POSIX
// shell, when it holds a blank or a character the shell would take otherwise.
std::string CommandWord(const std::string& word, bool windows);
