// Handing the run over to the installer, and starting a program in place of the launcher.
#pragma once
#include <windows.h>

// Stop the clips, run and wait for the [SSS] preparatory program when one is configured, then
// start setup\setup.exe with "setup.exe" and `linkValue`. Does not return once the installer
// runs (the process has ended with exit code 0); returns -1 when it could not be started.
int RunInstaller(const char* linkValue, HWND window);

// Start `path` (resolved by extension when it has none) with the arguments joined into its
// command line, then end this process with exit code 0. Returns -1 when nothing started.
int StartAndExit(const char* path, const char* const* args, int count);
