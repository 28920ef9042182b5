// A dry run of the launcher on a distribution folder and a registry: the installed-product
// check rule by rule, its outcome, and for a normal run the starts of the hand-off. The registry
// is whatever handoff/registry.h is bound to; the decision itself is the launcher's own
// (DecideInstalledProducts), and the walk shown beside it must agree with it.
#pragma once
#include <string>
#include <vector>

#include "checker/command_split.h"
#include "checker/launcher_model.h"
#include "checker/launcher_texts.h"
#include "handoff/product_check.h"

enum RuleVerdict {
    RULE_END_OF_LIST = 0,     // KEY empty or missing: the walk ends here
    RULE_KEY_ABSENT = 1,      // the key cannot be opened
    RULE_VALUE_ABSENT = 2,    // the named value is not in the key
    RULE_VALUE_TOO_LONG = 3,  // its data does not fit the launcher's buffer or has no NUL in it
    RULE_VALUE_DIFFERS = 4,
    RULE_MATCHED = 5          // the key exists and the value test, if any, passed
};

struct RuleTrace {
    int rule;
    int verdict;          // RuleVerdict
    std::string key;      // code page 932 bytes, as read
    std::string name;
    std::string wanted;   // VALUE
    std::string found;    // the registry data read (up to the buffer), for RULE_VALUE_DIFFERS
    size_t foundSize;     // bytes of data in the registry, when known
    std::string action;   // for RULE_MATCHED
};

// What the launcher makes of the folder it will run from, as far as this machine can tell: the
// path as it is, or else its short form (8.3 names), which only the user's volume knows, and
// where that has none or it is still too long, a message in place of the countdown.
struct FolderJudgement {
    bool judged;                      // false: the dry run was given a working folder directly
    int form;                         // FOLDER_AS_IS or FOLDER_SHORT_FORM (ProgramFolderForm)
    std::string given;                // the folder as given, for display (UTF-8)
    std::vector<unsigned> unmapped;   // its characters that code page 932 lacks
    size_t bytes;                     // its length in code page 932 when it has none of those
};

// Stands for the short form in the paths of a dry run, since only the user's volume knows it.
extern const char SHORT_FORM_STAND_IN[];

struct Simulation {
    FolderJudgement folder;
    bool folderAssumed;       // no program folder was given: the default stands for it
    LauncherTexts texts;      // the launcher's own texts the run used, and where from
    LauncherPaths paths;
    std::vector<RuleTrace> rules;
    CheckOutcome outcome;     // the launcher's decision
    bool agrees;              // the walk above ends on the rule the decision names
    unsigned switchMsgbox;    // [SWITCH] as read, when an installed product reached it
    unsigned switchLaunch;
    StartPlan switchStart;    // CHECK_SWITCH_LAUNCH
    CommandSplit launchProgram;  // CHECK_LAUNCH_COMMAND: the names Windows looks for in turn
    bool launchNeedsQuotes;      // and the program meant holds a blank without quotation marks

    bool normalRun;           // the window is shown and the countdown runs
    unsigned width, height;
    std::string title;
    std::string installValue;  // [LINK] INSTALL as the launcher keeps it
    std::string custumValue;
    StartPlan startNow;        // countdown end and Start now
    StartPlan custom;          // Custom install
    unsigned prepLaunch;       // [SSS] LAUNCH
    bool prepIniRead;          // the hand-off could build its installer.ini path
    std::string prepLaunchPath, prepLaunchExe;
    std::string prepPath;      // as built
    bool prepBuilt;            // the path fits 259 bytes
    bool prepFound;            // exists, so the window is hidden and it is started
    bool prepIsFolder;         // it is a folder: its start fails and nothing is waited for
};

// `iniPath` is the local installer.ini (empty or missing: every default), `localFolder` the
// folder that stands for `programFolder`; `texts` are the launcher's own.
void SimulateRun(const char* localFolder, const char* iniPath, const char* programFolder,
                 const LauncherTexts& texts, Simulation* sim);

// Judges the program folder given by the author, then makes the dry run from the folder the
// launcher will work from (SHORT_FORM_STAND_IN for the short form). `given` is the folder as
// typed (UTF-8 for display); `cp932` is its code page 932 form, or null when it has characters
// that code page lacks, which are then listed from `given`.
void SimulateRunInFolder(const char* localFolder, const char* iniPath, const std::string& given,
                         const std::string* cp932, const LauncherTexts& texts, Simulation* sim);
