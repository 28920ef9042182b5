// Every program installer.ini can make the launcher start, and where: setup\setup.exe, the [SSS]
// preparatory program, the [SWITCH] program and the programs of LAUNCH rules, by the launcher's
// own path functions and Windows' own reading of a command line, whichever rule the registry
// lets decide. Those inside the folder are named by their path in it: a shipped folder must
// hold them (launcher-check ship), and a trial puts its stand-in there (launcher-brand try).
#pragma once
#include <string>
#include <vector>

enum StartRole {
    START_INSTALLER = 0,    // setup\setup.exe
    START_PREPARATORY = 1,  // [SSS] LAUNCHPATH + LAUNCHEXE
    START_SWITCH = 2,       // [SWITCH] LAUNCHPATH + LAUNCHEXE
    START_RULE = 3          // [APPn] PARAM of ACTION "LAUNCH"
};

struct StartedProgram {
    int role;              // StartRole
    int rule;              // n of APPn for START_RULE, else 0
    std::string relative;  // inside the folder, code page 932, backslashes between the parts
};

enum StartNoteKind {
    NOTE_OUTSIDE = 0,   // the program lies outside the folder
    NOTE_TOO_LONG = 1,  // the launcher cannot build the path in this folder: it starts nothing
    NOTE_NO_NAME = 2    // nothing that names a program (an empty or unclosed command line)
};

struct StartNote {
    int kind;          // StartNoteKind
    int role;          // StartRole
    int rule;          // n of APPn for START_RULE
    std::string path;  // the program as the launcher names it (code page 932)
};

struct LauncherStarts {
    std::string folder;  // the program folder worked out for (code page 932, trailing backslash)
    std::vector<StartedProgram> programs;  // inside the folder, one per file, the installer first
    std::vector<StartNote> notes;
    std::string install, custum;     // [LINK] INSTALL and CUSTUM as the launcher keeps them
};

// `ini` is installer.ini as its bytes lie on disk (code page 932, or UTF-16 with its byte-order
// mark, which Windows reads for the launcher); empty when there is none. `programFolder` is the
// folder the launcher will run from, as the launcher names it (code page 932).
void FindLauncherStarts(const std::string& ini, const std::string& programFolder, LauncherStarts* plan);

// The text the launcher reads from those bytes (code page 932).
std::string IniTextAsLauncherReads(const std::string& ini);

// `path` (code page 932) as a path inside `folder` (which ends in a separator): a full path that
// starts with the folder, or a relative one, taken from there; doubled separators and "." count
// as one, ".." as the folder above. False when it leads out of the folder, or holds a part no
// file can be named (a colon, a wildcard).
bool PathInFolder(const std::string& folder, const std::string& path, std::string* relative);
