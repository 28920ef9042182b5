// The dry run.
#include "checker/simulate.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "checker/folder_map.h"
#include "config/profile.h"
#include "config/program_folder_form.h"
#include "console/cp932.h"
#include "handoff/registry.h"

// Returns the value cut to width - 1 bytes, as a fixed buffer of `width` bytes in the launcher
// would hold it; a missing file, section or key gives `def`, cut the same way.
static std::string ReadString(const char* section, const char* key, const char* def, size_t width,
                              const char* iniPath)
{
    std::vector<char> buf(width, '\0');
    ProfileGetString(section, key, def, buf.data(), width, iniPath);
    return buf.data();
}

// The walk the launcher makes, step by step, with the reason each rule does or does not match.
static void TraceRules(const char* iniPath, std::vector<RuleTrace>* rules)
{
    // Walks APP1, APP2, … in order and records a trace for every rule it looks at. It returns only
    // after pushing an end-of-list or a matched trace, so `rules` is never empty when this
    // returns.
    for (int n = 1;; ++n) {
        char section[32];
        snprintf(section, sizeof(section), "APP%d", n);
        RuleTrace trace = RuleTrace();
        trace.rule = n;
        trace.key = ReadString(section, "KEY", "", RULE_VALUE_WIDTH, iniPath);
        if (trace.key.empty()) {
            trace.verdict = RULE_END_OF_LIST;
            rules->push_back(trace);
            return;
        }
        RegistryKey key = 0;
        // A key that cannot be opened does not end the walk. The next APPn is tried, and there is
        // no key to close.
        if (!RegistryOpenKey(trace.key.c_str(), &key)) {
            trace.verdict = RULE_KEY_ABSENT;
            rules->push_back(trace);
            continue;
        }
        trace.name = ReadString(section, "NAME", "", RULE_VALUE_WIDTH, iniPath);
        trace.wanted = ReadString(section, "VALUE", "", RULE_VALUE_WIDTH, iniPath);
        trace.verdict = RULE_MATCHED;
        // The value test runs only when both NAME and VALUE are set. Otherwise the key existing is
        // enough for a match.
        if (!trace.name.empty() && !trace.wanted.empty()) {
            char data[REG_VALUE_WIDTH];
            memset(data, 0, sizeof(data));
            size_t size = 0;
            RegistryRead read = RegistryReadValue(key, trace.name.c_str(), data, sizeof(data), &size);
            trace.foundSize = size;
            if (read == REGISTRY_READ_ABSENT) {
                trace.verdict = RULE_VALUE_ABSENT;
            } else if (read == REGISTRY_READ_MORE_DATA) {
                trace.verdict = RULE_VALUE_TOO_LONG;
            } else {
                // Keeps at most the buffer's bytes, even when the reported size is larger.
                trace.found.assign(data, size < sizeof(data) ? size : sizeof(data));
                RegistryDataAsText(data, sizeof(data), size, true);
                // A value that fills the buffer exactly, has no NUL among its raw bytes and comes
                // out of RegistryDataAsText starting with NUL counts as too long rather than being
                // compared. For example, REG_VALUE_WIDTH bytes of 'A' give RULE_VALUE_TOO_LONG,
                // not RULE_VALUE_DIFFERS.
                if (size == sizeof(data) && data[0] == '\0' && memchr(trace.found.data(), '\0', size) == 0)
                    trace.verdict = RULE_VALUE_TOO_LONG;
                else if (strcmp(data, trace.wanted.c_str()) != 0)
                    trace.verdict = RULE_VALUE_DIFFERS;
            }
        }
        // ACTION is read only for the rule that matched.
        if (trace.verdict == RULE_MATCHED)
            trace.action = ReadString(section, "ACTION", "", RULE_VALUE_WIDTH, iniPath);
        // Each key opened above is closed here, before its trace is stored.
        RegistryCloseKey(key);
        rules->push_back(trace);
        // The first match ends the walk, so later rules are never traced.
        if (trace.verdict == RULE_MATCHED)
            return;
    }
}

// The start is only built when both the folder and the installer path could be built. Its
// arguments are "setup.exe" followed by the [LINK] value.
static void PlanInstaller(const LauncherPaths& paths, const std::string& linkValue, StartPlan* plan)
{
    plan->path = paths.installer;
    plan->built = paths.folderOk && paths.installerOk;
    const char* args[2] = {"setup.exe", linkValue.c_str()};
    PlanStart(args, 2, plan);
}

void SimulateRun(const char* localFolder, const char* iniPath, const char* programFolder,
                 const LauncherTexts& texts, Simulation* sim)
{
    *sim = Simulation();
    sim->texts = texts;
    ComputeLauncherPaths(programFolder, &sim->paths);
    const LauncherPaths& paths = sim->paths;
    // Set before anything below reads a file, so every read goes through this mapping from the
    // launcher's program folder to `localFolder`.
    SetFolderMap(paths.programFolder.c_str(), localFolder);

    // A path the launcher cannot build reads as a missing file: every key gives its default.
    std::string firstForm = paths.folderOk && paths.iniFirstOk && iniPath ? iniPath : "";
    std::string secondForm = paths.folderOk && paths.iniSecondOk && iniPath ? iniPath : "";

    // The walk and the launcher's decision both read the first form. `agrees` then compares the
    // two results.
    TraceRules(firstForm.c_str(), &sim->rules);
    CheckStrings strings = *LauncherStrings();
    strings.seeGuide = texts.seeGuide.c_str();
    // The path parts are passed only when the folder could be built.
    DecideInstalledProducts(firstForm.c_str(), paths.folderOk ? &paths.parts : 0, &strings,
                            &sim->outcome);
    // back() always has an element, because TraceRules pushes before it returns. After a match the
    // decision must name that rule; otherwise it must name rule 0.
    const RuleTrace& last = sim->rules.back();
    sim->agrees = last.verdict == RULE_MATCHED ? sim->outcome.rule == last.rule
                                               : sim->outcome.rule == 0;

    const CheckOutcome& outcome = sim->outcome;
    // [SWITCH] is read only when a rule matched and the outcome is neither a message nor a launch
    // command.
    if (outcome.rule != 0 && outcome.kind != CHECK_SHOW_MESSAGE && outcome.kind != CHECK_LAUNCH_COMMAND) {
        sim->switchMsgbox = ProfileGetInt("SWITCH", "MSGBOX", 0, firstForm.c_str());
        // A nonzero MSGBOX wins, and LAUNCH stays 0 without being read.
        sim->switchLaunch = sim->switchMsgbox ? 0 : ProfileGetInt("SWITCH", "LAUNCH", 0, firstForm.c_str());
    }
    if (outcome.kind == CHECK_LAUNCH_COMMAND) {
        SplitCommandLine(outcome.text, &sim->launchProgram);
        sim->launchNeedsQuotes = ProgramNeedsQuotes(outcome.text);
    }
    // The switch start takes the outcome's path as already built, with the program as its single
    // argument.
    if (outcome.kind == CHECK_SWITCH_LAUNCH) {
        sim->switchStart.path = outcome.path;
        sim->switchStart.built = true;
        const char* args[1] = {outcome.program};
        PlanStart(args, 1, &sim->switchStart);
    }

    // Window size, title, [LINK] and [SSS] matter only for a normal run. Every other outcome stops
    // here.
    sim->normalRun = outcome.kind == CHECK_NORMAL_RUN;
    if (!sim->normalRun)
        return;

    sim->width = ClientSizeOrDefault(
        ProfileGetInt("WINDOW", "WIDTH", DEFAULT_CLIENT_WIDTH, firstForm.c_str()), DEFAULT_CLIENT_WIDTH);
    sim->height = ClientSizeOrDefault(
        ProfileGetInt("WINDOW", "HEIGHT", DEFAULT_CLIENT_HEIGHT, firstForm.c_str()), DEFAULT_CLIENT_HEIGHT);
    sim->title = ReadString("WINDOW", "TITLE", texts.defaultTitle.c_str(), TITLE_WIDTH, firstForm.c_str());

    sim->installValue = ReadString("LINK", "INSTALL", "", LINK_VALUE_WIDTH, firstForm.c_str());
    sim->custumValue = ReadString("LINK", "CUSTUM", "", LINK_VALUE_WIDTH, firstForm.c_str());
    PlanInstaller(paths, sim->installValue, &sim->startNow);
    PlanInstaller(paths, sim->custumValue, &sim->custom);

    // The [SSS] reads below use the second form. When it is empty, every key gives its default and
    // LAUNCH reads 0.
    sim->prepIniRead = !secondForm.empty();
    sim->prepLaunch = ProfileGetInt("SSS", "LAUNCH", 0, secondForm.c_str());
    if (sim->prepLaunch != 0) {
        sim->prepLaunchPath = ReadString("SSS", "LAUNCHPATH", "", PREP_PATH_WIDTH, secondForm.c_str());
        sim->prepLaunchExe = ReadString("SSS", "LAUNCHEXE", "", PREP_PATH_WIDTH, secondForm.c_str());
        // An empty LAUNCHEXE falls back to setup.exe. For example, LAUNCHPATH "prep" with no
        // LAUNCHEXE builds its path from "prep" and "setup.exe".
        if (sim->prepLaunchExe.empty())
            sim->prepLaunchExe = "setup.exe";
        sim->prepBuilt = PreparatoryPathOf(&paths.parts, sim->prepLaunchPath.c_str(),
                                              sim->prepLaunchExe.c_str(), &sim->prepPath);
        // Found only when the path was built, and a folder only when it was found.
        sim->prepFound = sim->prepBuilt && LocalPathExists(sim->prepPath.c_str());
        sim->prepIsFolder = sim->prepFound && LocalPathIsFolder(sim->prepPath.c_str());
    }
}

const char SHORT_FORM_STAND_IN[] = "<short form>\\";

void SimulateRunInFolder(const char* localFolder, const char* iniPath, const std::string& given,
                         const std::string* cp932, const LauncherTexts& texts, Simulation* sim)
{
    FolderJudgement folder = FolderJudgement();
    folder.judged = true;
    folder.form = FOLDER_SHORT_FORM;
    std::string working = SHORT_FORM_STAND_IN;
    if (cp932 != 0) {
        folder.given = Cp932ToUtf8(*cp932);
        // The launcher's own decision, on the path it would have there; the short form is left
        // out, since only the user's volume can give it.
        LauncherPaths paths;
        ComputeLauncherPaths(cp932->c_str(), &paths);
        folder.bytes = paths.programFolder.size();
        std::string ownPath = paths.programFolder + LAUNCHER_FILE_NAME;
        OwnPathReadings readings = {ownPath.c_str(), ownPath.c_str(), true};
        PathParts parts;
        if (ChooseProgramFolder(&readings, 0, &parts) == FOLDER_AS_IS) {
            folder.form = FOLDER_AS_IS;
            working = *cp932;
        }
    } else {
        folder.given = given;
        std::string replaced;
        Utf8ToCp932Listing(given, &replaced, &folder.unmapped);
    }
    // The judgement is stored after the run, because SimulateRun starts by resetting the whole of
    // `*sim`.
    SimulateRun(localFolder, iniPath, working.c_str(), texts, sim);
    sim->folder = folder;
}
