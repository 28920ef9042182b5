// How Windows finds the program in a command line that comes without a separate program name.
// The launcher starts [APPn] PARAM of ACTION "LAUNCH" that way (CreateProcessA with no
// application name), exactly as written; this is the one place that states the rule, for the
// lint, the dry run and the tests. Plain text in, no system calls.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

enum CommandForm {
    COMMAND_NO_PROGRAM = 0,      // empty, blanks only, or "": nothing to look for
    COMMAND_QUOTED = 1,          // "program" arguments: the quoted text is the program, blanks and all
    COMMAND_UNCLOSED_QUOTE = 2,  // starts with a quotation mark that is never closed
    COMMAND_UNQUOTED = 3         // the program is read up to a blank, then up to the next, ...
};

struct CommandSplit {
    int form;  // CommandForm
    // The files Windows looks for, in the order it tries them. It starts the first that exists
    // and hands it the whole command line.
    std::vector<std::string> candidates;
};

// `commandLine` in the ANSI code page (code page 932), as the launcher passes it.
void SplitCommandLine(const std::string& commandLine, CommandSplit* split);

// Where the program the author meant ends, in bytes from the start of an unquoted command line
// (a guess: Windows' own order is exact, what the author meant is not written down). 0 when the
// command line is not of the unquoted form.
size_t MeantProgramEnd(const std::string& commandLine);

// True when the command line is unquoted and the program meant holds a blank: Windows then
// looks for shorter names first.
bool ProgramNeedsQuotes(const std::string& commandLine);

// The command line with the program meant in quotation marks; unchanged when it is not of the
// unquoted form.
std::string WithProgramQuoted(const std::string& commandLine);
