// The texts a launcher takes from its own string table rather than from installer.ini: the
// default caption (string 106) and the last line of the already-installed message (string 105).
// A brand replaces both, so the checker reads them from the launcher it is shown, the way the
// launcher loads them, and falls back to the sample's texts when it has no launcher to read.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "checker/messages.h"

// Why a launcher gave no texts.
enum LauncherTextsProblem {
    LAUNCHER_TEXTS_READ = 0,    // read from the launcher (or none asked for: the built-in texts)
    LAUNCHER_FILE_MISSING,      // no such file, a folder, or it cannot be opened
    LAUNCHER_FILE_TOO_BIG,      // larger than any launcher (LAUNCHER_MAX_BYTES)
    LAUNCHER_NOT_PROGRAM,       // not a Windows program file
    LAUNCHER_DAMAGED,           // a program file whose headers or resources cannot be read
    LAUNCHER_NO_STRINGS         // a program file without strings 105 and 106
};

// The largest file read as a launcher: a launcher is a few hundred kilobytes.
enum { LAUNCHER_MAX_BYTES = 64 * 1024 * 1024 };

struct LauncherTexts {
    std::string defaultTitle;  // code page 932, as the window takes it (TITLE_WIDTH)
    std::string seeGuide;      // code page 932, as the installed message takes it
                               // (INSTALLED_MSG_WIDTH)
    std::string file;          // the launcher named or found (local path); empty when none
    int problem;               // LauncherTextsProblem: when not read, the texts are built in
};

// The sample launcher's texts, for a folder without a launcher.
LauncherTexts BuiltInLauncherTexts();

// A string resource as LoadStringA gives it into a buffer of `width` bytes: each UTF-16 unit on
// its own to the ANSI code page 932 (a unit it lacks, each half of a surrogate pair included,
// becomes '?'), at most width - 1 bytes, and a double-byte character that would not fit
// whole is left out with the rest.
std::string LoadedString(const std::u16string& text, size_t width);

// The texts of the launcher whose bytes these are. False (and `*texts` untouched but for
// `problem`) when they cannot be read.
bool LauncherTextsFromImage(const uint8_t* image, size_t size, LauncherTexts* texts);

// The texts of the launcher at `path` (a local path), read within LAUNCHER_MAX_BYTES; when it
// cannot be read, the built-in texts, with `file` and `problem` saying why.
LauncherTexts ReadLauncherTexts(const std::string& path);

// The name of a problem for scripts (JSON), "" for LAUNCHER_TEXTS_READ.
const char* LauncherProblemName(int problem);

// What the author is told when the texts could not be read: the file, why, and what to do.
Phrase LauncherProblemPhrase(const LauncherTexts& texts);
