// The program folder of the running launcher.
#pragma once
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
