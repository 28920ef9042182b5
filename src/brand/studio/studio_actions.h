// The studio's actions (Try, Export, Apply), each run off the window's thread through the core
// the command line runs, and the account the window shows of each: what the core said, in
// order, how it ended, and what to do next.
#pragma once
#include <string>
#include <vector>

#include "brand/brand_actions.h"

enum StudioAction { STUDIO_TRY, STUDIO_BUILD, STUDIO_APPLY };

struct ActionReport {
    StudioAction action = STUDIO_TRY;
    bool ran = true;            // false: the action could not run at all (lines say why)
    int exitCode = EXIT_DONE;
    std::vector<Phrase> lines;  // what the core said, in order
    Phrase next;                // what to do next, when the action wrote something
};

// One launcher to brand, and where its branded copy goes (both chosen by the person).
struct ApplyTarget {
    std::string exe;
    std::string out;
};

// Export: launcher-brand build BRAND --out OUT, with the preview and brand.res.
ActionReport RunBuildAction(const std::string& brandDir, const std::string& out, const ConvertOptions& convert,
                            Language language, const std::string& sheetFont);

// Apply: launcher-brand apply BRAND --exe EXE --out OUT for each target in turn, until one fails.
ActionReport RunApplyAction(const std::string& brandDir, const std::vector<ApplyTarget>& targets,
                            const ConvertOptions& convert, VerifyWithSystemFunction verifyWithSystem);

// The account as the window shows it, in `language`: the lines, how it ended, what next.
std::string ReportText(const ActionReport& report, Language language);

// The action's name, as its button says it without the shortcut.
Phrase ActionName(StudioAction action);
