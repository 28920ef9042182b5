// Libraries the launcher loads at run time, from the system folder only.
#pragma once
#include <windows.h>

// Keep the loader away from the program's own folder: a DLL planted beside the launcher on a
// download folder or removable medium must never be loaded. Call first thing. False where the
// system has no way to limit the search (SetDefaultDllDirectories missing: Vista, and 7 without
// its 2011 loader update).
bool RestrictDllSearch();

// The same, with the loader controls that `kernel` exports; for RestrictDllSearch and its tests.
bool RestrictDllSearchWith(HMODULE kernel);

// `fileName` (say "winmm.dll") from the system folder and nowhere else; NULL when it cannot be
// loaded from there, and always NULL where the search could not be limited: a library loaded
// by its full path still loads the libraries it needs by name (winmm its audio drivers, while
// the first clip starts), and those would be looked for beside the launcher first.
HMODULE LoadSystemLibrary(const char* fileName);
