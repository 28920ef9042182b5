// The Windows side of a trial run: the launcher started in a job of its own, so that every
// program it starts (the installer, the preparatory program, a rule's program) belongs to the
// run and the run is over only when all of them have ended. launcher-brand.exe runs it
// in-process; on Linux the stand-in program runs it inside Wine for the native tool.
#pragma once
#include <windows.h>

// Runs the launcher at `launcher` (a full or relative path) with its own folder as the current
// folder and waits for the run to end. Before the start it writes to the record file `record`
// the folder as the launcher names it and the launcher's own installed-product decision on this
// machine (its installer.ini, this registry); after the end, the launcher's exit code and the
// count of programs the run started. The programs of the run find the record file through the
// environment (TRIAL_RECORD_VARIABLE). False, with a failed line written, when the launcher
// could not be started; `*error` is the system's error code then.
bool RunLauncherInJob(const WCHAR* launcher, const WCHAR* record, DWORD* error);

// Appends `line` to the record file `record`, whole: the programs of a run may write at once.
void AppendTrialRecord(const WCHAR* record, const char* line);
