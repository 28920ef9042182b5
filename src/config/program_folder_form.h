// Which form of its own path the launcher works from. The ANSI functions it builds every path
// with cannot name a folder whose name holds characters the code page lacks, nor one so deep
// that setup\setup.exe no longer fits its buffer; such a folder is reached through its short
// form (the 8.3 names the file system keeps), and when even that will not do, the launcher
// says so instead of running a countdown that can only end in nothing.
#pragma once
#include <stddef.h>

#include "config/program_folder.h"

enum ProgramFolderForm {
    FOLDER_AS_IS = 0,       // the path exactly as GetModuleFileNameA gives it, as always
    FOLDER_SHORT_FORM = 1,  // the short form of the path, converted without loss
    FOLDER_UNUSABLE = 2     // neither: the launcher shows PROGRAM_FOLDER_NOTICE and ends
};

// The own path in the forms the system gives it, all in the ANSI code page.
struct OwnPathReadings {
    const char* ansiPath;   // GetModuleFileNameA's bytes; null when the system had to cut them
    const char* fullPath;   // the Unicode path converted whole, of any length; null when unknown
    bool fullLossless;      // that conversion needed no default character
};

// Gives the short form of the own path converted to the ANSI code page (any length) and whether
// the conversion was lossless; false when the system has no short form for it. Asked only when
// the path as is will not do, since it costs a look at the file system.
typedef bool (*ShortFormReader)(const char** path, bool* lossless);

// True when `path` is a whole own path the launcher can work from: it fits the 255 bytes of the
// own-path buffer, splits, and its folder leaves room for both spellings of installer.ini and
// for setup\setup.exe. `parts` holds the split on success and is cleared otherwise.
bool OwnPathFits(const char* path, PathParts* parts);

// The decision. As is: the system's ANSI bytes, unchanged, when they are the lossless
// conversion of the whole path and fit. Otherwise the short form, when there is one, its
// conversion is lossless and it fits. Otherwise unusable. `parts` holds the folder to work from
// (cleared when unusable).
int ChooseProgramFolder(const OwnPathReadings* readings, ShortFormReader readShortForm,
                        PathParts* parts);

// The text of the message shown when the folder is unusable, in code page 932; its caption is
// that of the launcher's other messages ("確認").
extern const char PROGRAM_FOLDER_NOTICE[];
