// What the launcher works out from its program folder and its installer.ini, for the checker:
// the same path functions and buffer widths, applied to a program folder given by the user.
#pragma once
#include <stddef.h>

#include <string>

#include "config/program_folder.h"
#include "handoff/product_check.h"

#include "config/settings.h"

// The launcher's file name assumed when the length of its own path is judged.
extern const char LAUNCHER_FILE_NAME[];
// The message pieces of the string table and the message caption, in code page 932.
extern const char TEXT_ALREADY[];
extern const char TEXT_INSTALLED_TAIL[];
extern const char TEXT_SEE_GUIDE[];
extern const char TEXT_DEFAULT_TITLE[];
extern const char TEXT_CAPTION[];

const CheckStrings* LauncherStrings();

struct LauncherPaths {
    std::string programFolder;  // with its trailing separator
    bool folderOk;              // the own path fits 255 bytes and splits
    PathParts parts;
    bool iniFirstOk;            // drive + dir + "\installer.ini" fits 255 bytes
    std::string iniFirst;
    bool iniSecondOk;           // the composed form fits 259 bytes
    std::string iniSecond;
    bool installerOk;           // drive + dir + "\setup\setup.exe" fits 255 bytes
    std::string installer;
};

// `programFolder` gets a trailing backslash when it has none.
void ComputeLauncherPaths(const char* programFolder, LauncherPaths* paths);

// The [SSS] and [SWITCH] program paths as the launcher builds them, in their buffer widths.
// False (and an empty path) when they do not fit.
bool PreparatoryPathOf(const PathParts* parts, const char* launchPath, const char* launchExe,
                       std::string* path);
bool SwitchPathOf(const PathParts* parts, const char* launchPath, const char* launchExe,
                  std::string* path);

// A start by the launcher's replace-and-exit operation: the path it is given, the file it would
// start and the command line.
struct StartPlan {
    std::string path;
    bool built;        // the path fits its buffer
    bool found;        // the file exists (with the extension trials)
    bool isFolder;     // what was found is a folder: its start fails
    std::string resolved;
    std::string commandLine;
};

// Fills the file and command-line parts of `plan` (whose path is set) for the argument list.
void PlanStart(const char* const* args, int count, StartPlan* plan);
