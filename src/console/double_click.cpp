// Telling a double click from a command line.
#include "console/double_click.h"

bool LooksDoubleClicked(size_t argumentCount, unsigned consoleProcesses, const std::string& parentName)
{
    std::string name;
    for (char c : parentName) name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    // Started from a Command Prompt or a script, the console is shared with the shell.
    return argumentCount == 0 && consoleProcesses == 1 && name == "explorer.exe";
}
