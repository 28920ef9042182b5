// Libraries the launcher loads at run time, from the system folder only.
#pragma once
#include <windows.h>

// Keep the loader away from the program's own folder: a DLL planted beside the launcher on a
// download folder or removable medium must never be loaded. Call first thing.
void RestrictDllSearch();

// `fileName` (say "winmm.dll") from the system folder and nowhere else; NULL when it cannot be
// loaded from there.
HMODULE LoadSystemLibrary(const char* fileName);
