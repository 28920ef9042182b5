// What a trial run showed, said in the user's language: which program the launcher started with
// which command line and folder, or that the run was closed without a hand-off, or that a rule
// of installer.ini ended it, and how. Plain data in, phrases out.
#pragma once
#include <vector>

#include "checker/launcher_starts.h"
#include "brand/trial/trial_record.h"
#include "console/phrase.h"

enum TrialOutcome {
    TRIAL_INSTALLER_STARTED = 0,  // the launcher handed over to setup\setup.exe
    TRIAL_CLOSED = 1,             // the window was closed (Cancel, the close box) without a hand-off
    TRIAL_ENDED_BY_RULE = 2,      // a rule of installer.ini ended the run (a message, a program)
    TRIAL_NOT_RUN = 3             // the launcher could not be started
};

struct TrialExplanation {
    int outcome = TRIAL_NOT_RUN;  // TrialOutcome
    std::vector<Phrase> lines;    // the result, line by line
    std::vector<Phrase> warnings; // what the publisher should mend (an empty DisplayName)
};

void ExplainTrial(const LauncherStarts& plan, const TrialObservation& observation, TrialExplanation* explanation);

// The lines that say what the plan did with installer.ini: where the stand-ins are, and the
// programs it could not stand in for.
std::vector<Phrase> TrialPlanLines(const LauncherStarts& plan);

// The role of a place or note, in words.
Phrase TrialRoleText(int role, int rule);
