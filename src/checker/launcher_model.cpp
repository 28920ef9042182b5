// The launcher's paths and fixed texts, worked out for a given program folder.
#include "checker/launcher_model.h"

#include "checker/folder_map.h"
#include "config/text.h"
#include "handoff/command_line.h"

const char LAUNCHER_FILE_NAME[] = "launcher.exe";
const char TEXT_ALREADY[] = "\x82\xb7\x82\xc5\x82\xc9";  // すでに
const char TEXT_INSTALLED_TAIL[] =                         // がインストールされています。
    "\x82\xaa\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b\x82\xb3\x82\xea\x82\xc4\x82\xa2"
    "\x82\xdc\x82\xb7\x81\x42";
const char TEXT_SEE_GUIDE[] =  // ご不明な点は「スタートガイド」をご覧ください。
    "\x82\xb2\x95\x73\x96\xbe\x82\xc8\x93\x5f\x82\xcd\x81\x75\x83\x58\x83\x5e\x81\x5b\x83\x67"
    "\x83\x4b\x83\x43\x83\x68\x81\x76\x82\xf0\x82\xb2\x97\x97\x82\xad\x82\xbe\x82\xb3\x82\xa2"
    "\x81\x42";
const char TEXT_DEFAULT_TITLE[] =  // 自動インストール
    "\x8e\xa9\x93\xae\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b";
const char TEXT_CAPTION[] = "\x8a\x6d\x94\x46";  // 確認

// One function-local static, built on first call, is shared by every caller.
const CheckStrings* LauncherStrings()
{
    static const CheckStrings strings = {TEXT_ALREADY, TEXT_INSTALLED_TAIL, TEXT_SEE_GUIDE};
    return &strings;
}

// `*paths` is reset first, so when the folder check fails every later flag stays false and every
// later string stays empty.
void ComputeLauncherPaths(const char* programFolder, LauncherPaths* paths)
{
    *paths = LauncherPaths();
    paths->programFolder = programFolder;
    const std::string& folder = paths->programFolder;
    // The last character decides, found character by character: a folder ending in ソ ends in
    // the byte 0x5C without ending in a separator.
    const char* last = FindLastSeparator(folder.c_str());
    // A backslash is added when the folder is empty, has no separator, or its last separator is
    // not its last character: "C:\App" becomes "C:\App\", and "" becomes "\".
    if (folder.empty() || last == 0 || last[1] != '\0')
        paths->programFolder += '\\';

    char moduleName[MODULE_PATH_WIDTH];
    // The launcher's own path is the folder plus LAUNCHER_FILE_NAME in the module buffer width; it
    // must both fit and split into parts before any other path is built from those parts.
    paths->folderOk = JoinText(moduleName, sizeof(moduleName), paths->programFolder.c_str(),
                               LAUNCHER_FILE_NAME) &&
                      SplitProgramPath(moduleName, &paths->parts);
    if (!paths->folderOk)
        return;

    char iniFirst[INI_PATH_WIDTH];
    // Each of the three paths is built and flagged on its own, so one that does not fit does not
    // stop the others.
    paths->iniFirstOk = BuildIniPathFirstForm(&paths->parts, iniFirst, sizeof(iniFirst));
    paths->iniFirst = iniFirst;
    char iniSecond[INI_PATH2_WIDTH];
    paths->iniSecondOk = BuildIniPathSecondForm(&paths->parts, iniSecond, sizeof(iniSecond));
    paths->iniSecond = iniSecond;
    char installer[INSTALLER_PATH_WIDTH];
    paths->installerOk = BuildInstallerPath(&paths->parts, installer, sizeof(installer));
    paths->installer = installer;
}

bool PreparatoryPathOf(const PathParts* parts, const char* launchPath, const char* launchExe,
                       std::string* path)
{
    char setupPath[PREP_PATH_WIDTH];
    bool fits = BuildPreparatoryPath(parts, launchPath, launchExe, setupPath, sizeof(setupPath));
    *path = fits ? setupPath : "";
    return fits;
}

bool SwitchPathOf(const PathParts* parts, const char* launchPath, const char* launchExe,
                  std::string* path)
{
    char shellName[SWITCH_PATH_WIDTH];
    bool fits = BuildSwitchPath(parts, launchPath, launchExe, shellName, sizeof(shellName));
    *path = fits ? shellName : "";
    return fits;
}

// The outputs are reset first. With no built path or no non-empty first argument, nothing is
// resolved and the command line stays empty.
void PlanStart(const char* const* args, int count, StartPlan* plan)
{
    plan->found = false;
    plan->isFolder = false;
    plan->resolved.clear();
    plan->commandLine.clear();
    if (!plan->built || plan->path.empty() || count < 1 || args[0] == 0 || args[0][0] == '\0')
        return;
    char resolved[RESOLVED_PATH_WIDTH];
    // Existence is probed through LocalPathExists; `resolved` and `isFolder` are set only when a
    // file is found.
    plan->found = ResolveProgramPath(plan->path.c_str(), LocalPathExists, resolved, sizeof(resolved));
    if (plan->found) {
        plan->resolved = resolved;
        plan->isFolder = LocalPathIsFolder(resolved);
    }
    char commandLine[COMMAND_LINE_WIDTH];
    // The command line is left empty when the joined arguments do not fit COMMAND_LINE_WIDTH.
    if (JoinCommandLine(args, count, commandLine, sizeof(commandLine)))
        plan->commandLine = commandLine;
}
