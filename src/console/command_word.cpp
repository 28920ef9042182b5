// Quoting a word of a printed command.
#include "console/command_word.h"

std::string CommandWord(const std::string& word, bool windows)
{
    if (windows) {
        // cmd takes these apart, or ends the command at them, outside quotation marks.
        bool plain = !word.empty() && word.find_first_of(" \t&|<>^()%!,;=") == std::string::npos;
        return plain ? word : "\"" + word + "\"";
    }
    bool plain = !word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                         "0123456789_-+=:,./@%") == std::string::npos;
    if (plain) return word;
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
