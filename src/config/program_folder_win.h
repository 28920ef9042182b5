// The program folder of the running launcher.
#pragma once
#include <windows.h>
#include "config/program_folder.h"
#include "config/program_folder_form.h"

// Read the own path and split the form the launcher works from (ProgramFolderForm): the path as
// the system gives it, or its short form when that cannot name the folder. Parts are empty when
// the result is FOLDER_UNUSABLE.
int ReadProgramFolderForm(PathParts* parts);

// The same, true unless the folder is unusable: a path the system had to cut, or one with
// characters the code page lacks, is never used.
bool ReadProgramFolder(PathParts* parts);

// Before anything else of a run: true when the launcher can work from its folder; otherwise it
// shows the message that says why it cannot and what to do, and gives false.
bool CheckProgramFolder();

// The first form of the installer.ini path, or an empty text when it cannot be built, which
// the readers take as a missing file.
void BuildIniPath(char* out, size_t width);

// `wide` in `codePage` (the ANSI code page, for the launcher), whole. `*lossless` is false when
// some character had no bytes of its own there: it became the default character, or a look-alike
// (a best fit) that may even be a separator, such as the yen sign taken as the backslash; in
// UTF-8, when half of a surrogate pair (which no file name on disk can match) was found.
bool WideToCodePage(UINT codePage, const WCHAR* wide, char* out, int width, bool* lossless);
