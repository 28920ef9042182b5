// A trial of a branded launcher, in two calls another program can make in-process (the command
// line's try makes them; so may a window that offers the same): a distribution folder laid out
// in a temporary place with the launcher, installer.ini and the stand-in program at every place
// the configuration starts a program; then the launcher run there (through Wine on Linux) until
// it and every program it started have ended, and what happened, explained. The folder is
// removed afterwards unless it is to be kept.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "checker/launcher_starts.h"
#include "brand/trial/trial_record.h"
#include "brand/trial/trial_report.h"
#include "console/phrase.h"

struct TrialSetup {
    std::vector<uint8_t> launcher;  // the launcher.exe to try, branded
    std::vector<uint8_t> ini;       // installer.ini as it ships; empty: the folder has none
    std::string standIn;            // the stand-in program (local path, UTF-8); on Linux it also
                                    // runs the trial inside Wine, so it has the launcher's bitness
    bool keep = false;              // leave the folder for a look afterwards
};

struct TrialResult {
    std::string root;    // the trial's own folder (local path): dist/ and the record in it
    std::string folder;  // dist/: the distribution folder the launcher runs in
    LauncherStarts plan;
    TrialObservation observation;
    TrialExplanation explanation;
    bool removed = false;
};

// Lays the folder out in the system's temporary folder and plans it (result->plan says where
// the stand-ins went). False, with nothing left behind, when it cannot be written.
bool LayOutTrial(const TrialSetup& setup, TrialResult* result, Phrase* error);

// Runs the laid-out launcher, waits, reads the record and explains it; then removes the folder
// unless `setup.keep`. False when the launcher could not be run (`*error` says why; the folder
// is removed all the same, unless kept).
bool RunTrial(const TrialSetup& setup, TrialResult* result, Phrase* error);

// The exit code the command line gives for an outcome: 0 the installer was started, 4 the
// window was closed without a hand-off, 5 a rule ended the run, 3 it could not be run.
int TrialExitCode(int outcome);

// Why the launcher could not be started, from the system's error code.
Phrase TrialFailurePhrase(unsigned long code);

// What the system side provides (trial_run_win.cpp, trial_run_posix.cpp).
// The folder temporary files go in (local path).
std::string TrialTemporaryFolder();
// The folder `localFolder` as the launcher will name it (code page 932, trailing backslash).
std::string TrialProgramFolder(const std::string& localFolder);
// Runs `root`/dist/launcher.exe in a job of its own and waits for it and everything it starts;
// the runner's lines go into `root`/record.txt. False with why, when it could not be run.
bool RunTrialLauncher(const std::string& root, const std::string& standIn, Phrase* error);
