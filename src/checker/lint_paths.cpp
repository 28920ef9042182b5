// The lint's family of paths and programs: what the launcher builds from the program folder and
// the [SSS] and [SWITCH] keys, and whether the programs it looks for are in the folder.
#include <stdio.h>
#include <string.h>

#include "checker/encoding.h"
#include "checker/folder_map.h"
#include "checker/lint_checks.h"
#include "config/program_folder.h"

// The program the launcher looks for, as every finding about it names it: the path exactly as
// the launcher builds it and, for a start that tries extensions, the extensions it adds.
static std::string LookedFor(const std::string& path, bool triesExtensions)
{
    const char* last = FindLastSeparator(path.c_str());
    bool hasDot = strchr(last ? last : path.c_str(), '.') != 0;
    return QuotedUtf8(path) + (triesExtensions && !hasDot ? " with .com, .exe, .bat or .cmd added" : "");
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
    std::string message = "LAUNCHPATH " + QuotedUtf8(launchPath) + " does not end in a backslash. The "
                          "launcher puts LAUNCHEXE straight after it";
    if (ProgramPathOf(lint, section, &path))
        message += ", so it looks for " + LookedFor(path, !prep);
    if (isFolder)
        message += ", not for a file in the sub-folder " + QuotedUtf8(launchPath) + ". Write " +
                   QuotedUtf8(launchPath + "\\") + ".";
    else
        message += ". If it names a sub-folder, write " + QuotedUtf8(launchPath + "\\") + ".";
    AddFinding(lint, isFolder ? SEVERITY_ERROR : SEVERITY_WARNING, LineOf(lint, section, "LAUNCHPATH"),
        "launchpath-backslash", section, "LAUNCHPATH", message);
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
    std::string folder = Cp932ToUtf8(paths.programFolder);
    if (!paths.folderOk || !paths.iniFirstOk || !paths.installerOk || !paths.iniSecondOk) {
        // The launcher then derives every path from the folder's short form, which only the
        // user's volume knows: nothing below can be judged from here.
        AddFinding(lint, SEVERITY_ERROR, 0, "path-too-long", "", "",
            "the program folder " + QuotedUtf8(paths.programFolder) + " is " +
                DecimalText(paths.programFolder.size()) + " bytes; the launcher builds "
                "setup\\setup.exe from it within 255 bytes, so the folder may have at most 239 (and "
                "the launcher's own path, with " + LAUNCHER_FILE_NAME + ", at most 255). It then works "
                "from the folder's short form (8.3 names) where the user's volume keeps one that fits, "
                "and otherwise shows a notice and starts nothing: choose a shorter folder, such as one "
                "directly under C:\\.");
        return;
    }
    if (!LocalPathExists(paths.installer.c_str())) {
        AddFinding(lint, SEVERITY_ERROR, 0, "missing-installer", "", "",
            "setup\\setup.exe is missing from the folder: Start now, Custom install and the end of "
            "the countdown start nothing, and the launcher closes without a message.");
    } else if (LocalPathIsFolder(paths.installer.c_str())) {
        AddFinding(lint, SEVERITY_ERROR, 0, "missing-installer", "", "",
            "setup\\setup.exe is a folder, not a program: the launcher cannot start it and closes "
            "without a message.");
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
                "the preparatory program's path (program folder, LAUNCHPATH, LAUNCHEXE) passes 259 "
                "bytes, so the launcher never runs it.");
        } else if (!LocalPathExists(path.c_str())) {
            AddFinding(lint, SEVERITY_ERROR, line, "missing-preparatory", "SSS", "LAUNCH",
                "the preparatory program " + QuotedUtf8(launchPath + launchExe) + " is not in the folder "
                "(the launcher looks for " + LookedFor(path, false) + "): it is skipped without a "
                "message.");
        } else if (LocalPathIsFolder(path.c_str())) {
            AddFinding(lint, SEVERITY_ERROR, line, "missing-preparatory", "SSS", "LAUNCH",
                "the preparatory program " + QuotedUtf8(launchPath + launchExe) + " is a folder: the "
                "launcher hides its window, fails to start it and goes on with the installer.");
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
            "LAUNCH", "LAUNCH is never read while MSGBOX is on: the launcher shows the "
            "already-installed message and starts nothing.");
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
            "LAUNCH is on but LAUNCHEXE is empty: when a rule finds the product installed, nothing "
            "is started and the launcher closes.");
    } else if (!ProgramPathOf(lint, "SWITCH", &path)) {
        AddFinding(lint, SEVERITY_ERROR, line, "path-too-long", "SWITCH", "LAUNCH",
            "the path of the [SWITCH] program (program folder, a backslash, LAUNCHPATH, LAUNCHEXE) "
            "passes 255 bytes, so the launcher never starts it and closes instead.");
    } else {
        StartPlan plan;
        plan.path = path;
        plan.built = true;
        const char* args[1] = {launchExe.c_str()};
        PlanStart(args, 1, &plan);
        if (plan.isFolder)
            AddFinding(lint, SEVERITY_ERROR, line, "missing-switch-program", "SWITCH", "LAUNCH",
                "the [SWITCH] program " + QuotedUtf8(launchPath + launchExe) + " is a folder: when a "
                "rule finds the product installed, its start fails and the launcher closes.");
        else if (!plan.found)
            AddFinding(lint, SEVERITY_ERROR, line, "missing-switch-program", "SWITCH", "LAUNCH",
                "the [SWITCH] program " + QuotedUtf8(launchPath + launchExe) + " is not in the folder "
                "(the launcher looks for " + LookedFor(path, true) + "): when a rule finds the "
                "product installed, nothing is started and the launcher closes.");
    }
}
