// A console tool started from Explorer by a double click: Windows gives it a console of its own,
// which closes the moment the tool ends, so a usage message would flash and vanish. The tools
// say instead that they are command-line programs and how to start them, and hold the console
// until the person has read it.
#pragma once
#include <string>

// The decision, on what the system tells: no arguments, a console no other program shares, and
// Explorer as the program that started it (its file name, any letter case).
bool LooksDoubleClicked(size_t argumentCount, unsigned consoleProcesses, const std::string& parentName);

// True when this process was started so (double_click_win.cpp; false elsewhere).
bool StartedByDoubleClick(size_t argumentCount);

// Shows `utf8` on the console and waits for Enter.
void HoldConsole(const std::string& utf8);
