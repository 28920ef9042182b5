// Where a trial run puts the stand-in program: at every place installer.ini makes the launcher
// start a program inside its folder (setup\setup.exe, the [SSS] preparatory program, the [SWITCH]
// program, the programs of LAUNCH rules), worked out by the launcher's own path functions and
// Windows' own reading of a command line, as launcher-check works them out.
#pragma once
#include <string>
#include <vector>

enum TrialRole {
    ROLE_INSTALLER = 0,    // setup\setup.exe
    ROLE_PREPARATORY = 1,  // [SSS] LAUNCHPATH + LAUNCHEXE
    ROLE_SWITCH = 2,       // [SWITCH] LAUNCHPATH + LAUNCHEXE
    ROLE_RULE = 3          // [APPn] PARAM of ACTION "LAUNCH"
};

struct TrialPlace {
    int role;              // TrialRole
    int rule;              // n of APPn for ROLE_RULE, else 0
    std::string relative;  // inside the folder, code page 932, backslashes between the parts
};

enum TrialNoteKind {
    NOTE_OUTSIDE = 0,   // the program lies outside the folder: the real one runs, if any
    NOTE_TOO_LONG = 1,  // the launcher cannot build the path in this folder: it starts nothing
    NOTE_NO_NAME = 2    // nothing that names a program (an empty or unclosed command line)
};

struct TrialNote {
    int kind;          // TrialNoteKind
    int role;          // TrialRole
    int rule;          // n of APPn for ROLE_RULE
    std::string path;  // the program as the launcher names it (code page 932)
};

struct TrialPlan {
    std::string folder;  // the program folder planned for (code page 932, trailing backslash)
    std::vector<TrialPlace> places;  // one per file, the installer first
    std::vector<TrialNote> notes;
    std::string install, custum;     // [LINK] INSTALL and CUSTUM as the launcher keeps them
};

// `ini` is installer.ini as its bytes lie on disk (code page 932, or UTF-16 with its byte-order
// mark, which Windows reads for the launcher); empty when there is none. `programFolder` is the
// folder the launcher will run from, as the launcher names it (code page 932).
void PlanTrial(const std::string& ini, const std::string& programFolder, TrialPlan* plan);

// The text the launcher reads from those bytes (code page 932).
std::string IniTextAsLauncherReads(const std::string& ini);

// `path` (code page 932) as a path inside `folder` (which ends in a separator): a full path that
// starts with the folder, or a relative one, taken from there; doubled separators and "." count
// as one, ".." as the folder above. False when it leads out of the folder, or holds a part no
// file can be named (a colon, a wildcard).
bool PathInFolder(const std::string& folder, const std::string& path, std::string* relative);
