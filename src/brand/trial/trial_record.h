// What a trial run leaves in its record file: the runner's lines (the folder, the launcher's
// own installed-product decision, the end) and one line per stand-in started. One line a fact,
// words separated by single spaces, texts as hex bytes (they are code page 932, as the launcher
// and the stand-in see them), "-" for an empty text. Written by the Windows side
// (trial_run_win.cpp, the stand-in), read here on any system.
#pragma once
#include <string>
#include <vector>

struct TrialStart {
    std::string module;       // the stand-in's own path
    std::string commandLine;  // exactly as it was given
    std::string folder;       // its current folder
};

struct TrialObservation {
    bool haveFolder = false;
    std::string folder;       // the trial's program folder, as the launcher names it
    bool decided = false;     // the launcher's installed-product decision is known
    int outcome = 0;          // CheckOutcomeKind
    int rule = 0;
    std::string text, path, program;  // of the decision (message text or command line, ...)
    std::vector<TrialStart> starts;   // in the order the programs were started
    bool ended = false;       // the launcher and every program of the run have ended
    unsigned long launcherExit = 0;
    unsigned long processes = 0;      // started in the run, the launcher included
    bool failed = false;      // the runner could not start the launcher
    std::string failedStep;   // "launcher" or "job"
    unsigned long failedCode = 0;     // the system's error code
};

// The lines of a record file; lines it does not know are passed over. False when the text
// holds a line that is not well formed.
bool ParseTrialRecord(const std::string& text, TrialObservation* observation);

std::string TrialFolderLine(const std::string& folder);
std::string TrialDecisionLine(int outcome, int rule, const std::string& text, const std::string& path,
                              const std::string& program);
std::string TrialStartLine(const std::string& module, const std::string& commandLine, const std::string& folder);
std::string TrialEndedLine(unsigned long launcherExit, unsigned long processes);
std::string TrialFailedLine(const std::string& step, unsigned long code);

// The environment variables of a trial run. The runner names the record file for the programs
// of the run; the stand-in writes its line there, and shows no box when told not to (tests).
// The stand-in is the runner when told which launcher to run (and then takes that away from
// the programs of the run).
extern const char TRIAL_RECORD_VARIABLE[];  // LAUNCHER_TRY_RECORD
extern const char TRIAL_RUN_VARIABLE[];     // LAUNCHER_TRY_RUN: the launcher the stand-in runs
extern const char TRIAL_NO_BOX_VARIABLE[];  // LAUNCHER_TRY_NO_BOX=1

// The stand-in's exit codes as the runner: it ran the launcher, or could not (the record says
// why).
enum { TRIAL_RUNNER_RAN = 0, TRIAL_RUNNER_COULD_NOT_START = 10 };
