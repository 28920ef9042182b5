// The lint's family of paths and programs: what the launcher builds from the program folder and
// the [SSS] and [SWITCH] keys, and whether the programs it looks for are in the folder.
#include <stdio.h>
#include <string.h>

#include "checker/folder_map.h"
#include "checker/lint_checks.h"
#include "config/program_folder.h"
#include "console/cp932.h"
#include "handoff/command_line.h"

// The program the launcher looks for, as every finding about it names it: the path exactly as
// the launcher builds it and, for a start that tries extensions, the extensions it adds.
static Phrase LookedFor(const std::string& path, bool triesExtensions)
{
    bool extensionsAdded = triesExtensions && !FileNameHasDot(path.c_str());
    return Say(extensionsAdded ? MSG_LOOKED_FOR_EXTENSIONS : MSG_LOOKED_FOR,
               {{"path", Cp932ToUtf8(path)}});
}

// [SSS] is read by the hand-off with wider buffers than [SWITCH] by the product check.
static size_t LaunchKeyWidth(const char* section)
{
    return strcmp(section, "SSS") == 0 ? static_cast<size_t>(PREP_PATH_WIDTH)
                                       : static_cast<size_t>(RULE_VALUE_WIDTH);
}

// The path the launcher builds for the program of [SSS] or [SWITCH]: false when it builds none
// (the path does not fit, or [SWITCH] has no LAUNCHEXE and nothing is looked for).
static bool ProgramPathOf(const Lint* lint, const char* section, std::string* path)
{
    bool prep = strcmp(section, "SSS") == 0;
    std::string launchPath = ReaderString(lint, section, "LAUNCHPATH", LaunchKeyWidth(section));
    std::string launchExe = ReaderString(lint, section, "LAUNCHEXE", LaunchKeyWidth(section));
    path->clear();
    if (!lint->paths.folderOk)
        return false;
    if (prep)
        return PreparatoryPathOf(&lint->paths.parts, launchPath.c_str(),
                                 launchExe.empty() ? "setup.exe" : launchExe.c_str(), path);
    return !launchExe.empty() &&
           SwitchPathOf(&lint->paths.parts, launchPath.c_str(), launchExe.c_str(), path);
}

static void CheckLaunchPath(Lint* lint, const char* section, const std::string& folderSeparator)
{
    bool prep = strcmp(section, "SSS") == 0;
    std::string launchPath = ReaderString(lint, section, "LAUNCHPATH", LaunchKeyWidth(section));
    if (launchPath.empty() || EndsInSeparator(launchPath))
        return;
    std::string asFolder = lint->paths.programFolder + folderSeparator + launchPath;
    bool isFolder = LocalPathIsFolder(asFolder.c_str());
    std::string path;
    bool built = ProgramPathOf(lint, section, &path);
    MessageId id = isFolder ? (built ? MSG_LAUNCHPATH_FOLDER_LOOKS : MSG_LAUNCHPATH_FOLDER)
                            : (built ? MSG_LAUNCHPATH_LOOKS : MSG_LAUNCHPATH);
    AddFinding(lint, isFolder ? SEVERITY_ERROR : SEVERITY_WARNING, LineOf(lint, section, "LAUNCHPATH"),
               "launchpath-backslash", section, "LAUNCHPATH",
               Say(id, {{"value", Cp932ToUtf8(launchPath)},
                        {"looked_for", built ? LookedFor(path, !prep) : Phrase()},
                        {"fixed", Cp932ToUtf8(launchPath + "\\")}}));
}

void CheckLaunchPaths(Lint* lint)
{
    if (ReaderInt(lint, "SSS", "LAUNCH", 0) != 0)
        CheckLaunchPath(lint, "SSS", "");
    if (ReaderInt(lint, "SWITCH", "MSGBOX", 0) == 0 && ReaderInt(lint, "SWITCH", "LAUNCH", 0) != 0)
        CheckLaunchPath(lint, "SWITCH", "\\");
}

// --- the folder ------------------------------------------------------------------------------

void CheckFolder(Lint* lint, int ruleCount)
{
    const LauncherPaths& paths = lint->paths;
    if (!paths.folderOk || !paths.iniFirstOk || !paths.installerOk || !paths.iniSecondOk) {
        // The launcher then derives every path from the folder's short form, which only the
        // user's volume knows: nothing below can be judged from here.
        AddFinding(lint, SEVERITY_ERROR, 0, "path-too-long", "", "",
                   Say(MSG_FOLDER_TOO_LONG, {{"folder", Cp932ToUtf8(paths.programFolder)},
                                             {"bytes", DecimalText(paths.programFolder.size())},
                                             {"file", LAUNCHER_FILE_NAME}}));
        return;
    }
    if (!LocalPathExists(paths.installer.c_str())) {
        AddFinding(lint, SEVERITY_ERROR, 0, "missing-installer", "", "", Say(MSG_MISSING_INSTALLER));
    } else if (LocalPathIsFolder(paths.installer.c_str())) {
        AddFinding(lint, SEVERITY_ERROR, 0, "missing-installer", "", "", Say(MSG_INSTALLER_IS_FOLDER));
    }

    if (ReaderInt(lint, "SSS", "LAUNCH", 0) != 0) {
        int line = LineOf(lint, "SSS", "LAUNCH");
        std::string launchPath = ReaderString(lint, "SSS", "LAUNCHPATH", PREP_PATH_WIDTH);
        std::string launchExe = ReaderString(lint, "SSS", "LAUNCHEXE", PREP_PATH_WIDTH);
        if (launchExe.empty())
            launchExe = "setup.exe";
        std::string path;
        if (!ProgramPathOf(lint, "SSS", &path)) {
            AddFinding(lint, SEVERITY_ERROR, line, "path-too-long", "SSS", "LAUNCH",
                       Say(MSG_PREP_PATH_TOO_LONG));
        } else if (!LocalPathExists(path.c_str())) {
            AddFinding(lint, SEVERITY_ERROR, line, "missing-preparatory", "SSS", "LAUNCH",
                       Say(MSG_PREP_MISSING, {{"program", Cp932ToUtf8(launchPath + launchExe)},
                                              {"looked_for", LookedFor(path, false)}}));
        } else if (LocalPathIsFolder(path.c_str())) {
            AddFinding(lint, SEVERITY_ERROR, line, "missing-preparatory", "SSS", "LAUNCH",
                       Say(MSG_PREP_IS_FOLDER, {{"program", Cp932ToUtf8(launchPath + launchExe)}}));
        }
    }

    // [SWITCH] matters only once a rule can report the product as installed.
    bool reachable = false;
    for (int n = 1; n <= ruleCount; ++n) {
        char section[32];
        snprintf(section, sizeof(section), "APP%d", n);
        std::string action = ReaderString(lint, section, "ACTION", RULE_VALUE_WIDTH);
        reachable = reachable || (action != "MSG" && action != "LAUNCH");
    }
    if (!reachable)
        return;
    unsigned msgbox = ReaderInt(lint, "SWITCH", "MSGBOX", 0);
    unsigned launch = ReaderInt(lint, "SWITCH", "LAUNCH", 0);
    if (msgbox != 0 && launch != 0) {
        AddFinding(lint, SEVERITY_WARNING, LineOf(lint, "SWITCH", "LAUNCH"), "switch-launch-ignored", "SWITCH",
                   "LAUNCH", Say(MSG_SWITCH_LAUNCH_IGNORED));
        return;
    }
    if (msgbox != 0 || launch == 0)
        return;
    int line = LineOf(lint, "SWITCH", "LAUNCH");
    std::string launchPath = ReaderString(lint, "SWITCH", "LAUNCHPATH", RULE_VALUE_WIDTH);
    std::string launchExe = ReaderString(lint, "SWITCH", "LAUNCHEXE", RULE_VALUE_WIDTH);
    std::string path;
    if (launchExe.empty()) {
        AddFinding(lint, SEVERITY_ERROR, line, "missing-switch-program", "SWITCH", "LAUNCH",
                   Say(MSG_SWITCH_NO_PROGRAM));
    } else if (!ProgramPathOf(lint, "SWITCH", &path)) {
        AddFinding(lint, SEVERITY_ERROR, line, "path-too-long", "SWITCH", "LAUNCH",
                   Say(MSG_SWITCH_PATH_TOO_LONG));
    } else {
        StartPlan plan;
        plan.path = path;
        plan.built = true;
        const char* args[1] = {launchExe.c_str()};
        PlanStart(args, 1, &plan);
        if (plan.isFolder)
            AddFinding(lint, SEVERITY_ERROR, line, "missing-switch-program", "SWITCH", "LAUNCH",
                       Say(MSG_SWITCH_IS_FOLDER, {{"program", Cp932ToUtf8(launchPath + launchExe)}}));
        else if (!plan.found)
            AddFinding(lint, SEVERITY_ERROR, line, "missing-switch-program", "SWITCH", "LAUNCH",
                       Say(MSG_SWITCH_MISSING, {{"program", Cp932ToUtf8(launchPath + launchExe)},
                                                {"looked_for", LookedFor(path, true)}}));
    }
}
