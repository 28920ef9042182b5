// The program folder: splitting the launcher's own path, and the paths built from it.
#pragma once
#include <stddef.h>

enum {
    MODULE_PATH_WIDTH = 256,  // own path as read by GetModuleFileNameA (at most 255 bytes)
    DRIVE_WIDTH = 3,
    DIR_WIDTH = 256,
    FNAME_WIDTH = 256,
    EXT_WIDTH = 256,
    INI_PATH_WIDTH = 256,        // "drive + dir + \installer.ini"
    INI_PATH2_WIDTH = 260,       // "drive + dir + installer.ini", single separator
    INSTALLER_PATH_WIDTH = 256,  // "drive + dir + \setup\setup.exe"
    PREP_PATH_WIDTH = 260,       // [SSS] preparatory program
    SWITCH_PATH_WIDTH = 256      // [SWITCH] program
};

struct PathParts {
    char drive[DRIVE_WIDTH];  // "C:" or empty (network path)
    char dir[DIR_WIDTH];      // up to and including the last separator
    char fname[FNAME_WIDTH];
    char ext[EXT_WIDTH];      // with its leading dot, or empty
};

// Last backslash or slash of `path`, found character by character in the ANSI code page, so
// that the trail byte of a double-byte character is never taken for a separator. Null when none.
const char* FindLastSeparator(const char* path);

// Split a full path. False (and every part empty) when the path is empty or a part would not
// fit its buffer.
bool SplitProgramPath(const char* path, PathParts* parts);

// First form: drive + dir + "\installer.ini" (two separators in a row, as the launcher has always
// spelled it). False and empty when it would not fit `width`.
bool BuildIniPathFirstForm(const PathParts* parts, char* out, size_t width);

// Second form, composed like _makepath: drive letter and colon, dir with a separator added only
// when it does not end in one, "installer", ".", "ini". False and empty when it would not fit.
bool BuildIniPathSecondForm(const PathParts* parts, char* out, size_t width);

// drive + dir + "\setup\setup.exe". False and empty when it would not fit.
bool BuildInstallerPath(const PathParts* parts, char* out, size_t width);

// The [SSS] preparatory program: drive + dir + LAUNCHPATH + LAUNCHEXE with nothing put between
// them, so a sub-folder carries its own trailing backslash. False and empty when it would not
// fit, or when the program folder is unknown.
bool BuildPreparatoryPath(const PathParts* parts, const char* launchPath, const char* launchExe,
                          char* out, size_t width);

// The [SWITCH] program: drive + dir + "\" + LAUNCHPATH + LAUNCHEXE (the folder's own separator
// and one more, as installer.ini files have always been written for). False and empty when it
// would not fit.
bool BuildSwitchPath(const PathParts* parts, const char* launchPath, const char* launchExe,
                     char* out, size_t width);
