// The work of build and apply, one core for every way of asking for it (the command line, the
// studio window): the same checks, refusals and writing, and the same lines said in the same
// order, each in every language, with the command line's exit code.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "brand/convert/brand_convert.h"
#include "brand/files/brand_files.h"
#include "brand/output/brand_output.h"
#include "brand/resources/brand_launcher.h"

enum {
    EXIT_DONE = 0,       // done (warnings may have been shown)
    EXIT_BRAND = 1,      // the brand has errors; nothing was written
    EXIT_USAGE = 2,      // wrong arguments; nothing was written
    EXIT_TOOL = 3,       // the tool could not do its work (writing failed); nothing was written
    // try: what the launcher did (EXIT_DONE: it started the installer)
    EXIT_TRY_CLOSED = 4,  // its window was closed without a hand-off
    EXIT_TRY_RULE = 5     // a rule of installer.ini ended the run
};

// Where the lines go: standard output (1) or standard error (2) for the command line, the
// window's account for the studio. Error and warning lines come with their "error: " and
// "warning: " in each language.
struct ActionSink {
    void* context;
    void (*say)(void* context, int stream, const Phrase& line);
};

struct BuildRequest {
    std::string brand;  // the brand folder
    std::string out;    // the output folder
    ConvertOptions convert;
    OutputOptions output;
    bool warningsAsErrors = false;
    bool quiet = false;  // no report and summary after a good build
};

// launcher-brand build: checks the output folder, converts the brand, writes it whole or not at
// all. The exit code.
int BuildBrand(const BuildRequest& request, ActionSink* sink);

// Checks a branded copy written at `path` with the system's own reading of programs; false
// with what differs.
typedef bool (*VerifyWithSystemFunction)(const std::string& path, const std::vector<uint8_t>& expected,
                                         std::string* what);

struct ApplyRequest {
    std::string brand;  // a brand folder, or a converted one holding brand.res
    std::string exe;    // the built launcher.exe
    std::string out;    // the branded copy
    ConvertOptions convert;
    bool warningsAsErrors = false;
    VerifyWithSystemFunction verifyWithSystem = nullptr;  // null where the system has none
    std::string tryCommand;  // the command that tries the copy, said at the end (none: empty)
};

// launcher-brand apply: the brand (converted here, or its brand.res) put into a copy of the
// launcher, checked as written and renamed into place. The exit code.
int ApplyBrand(const ApplyRequest& request, ActionSink* sink);

// A launcher branded in memory, as apply makes it.
struct BrandedLauncher {
    std::vector<uint8_t> bytes;
    BrandLauncherOutcome outcome;
    Phrase resShown;  // where its brand came from, as the messages name it
    int count = 0;    // resources written
};

// The launcher `request.exe` branded with `request.brand` (a brand folder converted and checked
// here, or a converted one whose brand.res is checked again), with every check and refusal of
// apply but nothing written (`out` is not used). EXIT_DONE with `*branded`, or the exit code
// of what was said against it.
int MakeBrandedLauncher(const ApplyRequest& request, ActionSink* sink, BrandedLauncher* branded);

struct TryRequest {
    // What to try: a launcher branded already (`launcher`), or `apply.exe` branded here with
    // `apply.brand` as apply would brand it (nothing is written but the trial's own folder).
    std::string launcher;
    ApplyRequest apply;
    int bitsChosen = 0;        // the launcher is the one of these bits the tool found (0: given)
    std::string ini;           // installer.ini to try with; empty: the template
    std::string iniTemplate;   // the template, as the bundle ships it or as its source
    bool templateIsSource = false;
    std::string standIn32, standIn64;  // the stand-in of each bitness
    bool keep = false;         // leave the trial's folder for a look afterwards
    // Called around the launcher's run, which waits for it and everything it starts: a caller
    // that shares the brand core may let others use it meanwhile (the core is not used then).
    void* context = nullptr;
    void (*running)(void* context, bool started) = nullptr;
};

// launcher-brand try: the branded launcher run in a temporary distribution folder with the
// stand-in wherever it starts a program, and what it did said. The exit code: EXIT_DONE (the
// installer was started), EXIT_TRY_CLOSED, EXIT_TRY_RULE, or that of what stopped it.
int TryBrand(const TryRequest& request, ActionSink* sink);

// Why a file could not be read, and why a program's resources cannot be read or rewritten, as
// the messages say it.
Phrase FileReason(const FileResult& read);
Phrase ProgramReason(PeProblem problem);

// The largest launcher.exe apply reads (a launcher is a few megabytes).
const size_t MAX_PROGRAM_BYTES = 256u * 1024 * 1024;
