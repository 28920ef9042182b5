// A dry run of the launcher on a distribution folder and a registry: the installed-product
// check rule by rule, its outcome, and for a normal run the starts of the hand-off. The registry
// is whatever handoff/registry.h is bound to; the decision itself is the launcher's own
// (DecideInstalledProducts), and the walk shown beside it must agree with it.
#pragma once
#include <string>
#include <vector>

#include "checker/command_split.h"
#include "checker/launcher_model.h"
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

struct Simulation {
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
// folder that stands for `programFolder`.
void SimulateRun(const char* localFolder, const char* iniPath, const char* programFolder,
                 Simulation* sim);
