// The program folder of the running launcher.
#pragma once
#include "config/program_folder.h"

// Read the own path and split it. False (parts empty) when the path could not be read whole:
// a path the system had to cut is never used.
bool ReadProgramFolder(PathParts* parts);

// The first form of the installer.ini path, or an empty text when it cannot be built, which
// the readers take as a missing file.
void BuildIniPath(char* out, size_t width);
