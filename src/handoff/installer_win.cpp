// Handing the run over to the installer.
#include <windows.h>
#include <string.h>
#include "config/profile.h"
#include "config/program_folder_win.h"
#include "config/text.h"
#include "handoff/command_line.h"
#include "handoff/installer_win.h"
#include "launcher/sound_win.h"
#include "launcher/system_library_win.h"

typedef BOOL(WINAPI* PathFileExistsAFn)(LPCSTR);

// shlwapi is loaded when a program is about to be started, not imported: importing it would load
// it and the library it brings in before the window is shown, for a test that only the hand-off
// needs.
static bool FileExists(const char* path)
{
    static PathFileExistsAFn pathFileExists = NULL;
    static bool tried = false;
    if (!tried) {
        tried = true;
        HMODULE shlwapi = LoadSystemLibrary("shlwapi.dll");
        if (shlwapi != NULL)
            pathFileExists = (PathFileExistsAFn)(void*)GetProcAddress(shlwapi, "PathFileExistsA");
    }
    if (pathFileExists != NULL) return pathFileExists(path) != FALSE;
    // What that test is, should the library be missing: a file or folder there.
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

int StartAndExit(const char* path, const char* const* args, int count)
{
    if (path == NULL || path[0] == '\0' || count < 1 || args[0] == NULL || args[0][0] == '\0')
        return -1;

    char resolved[RESOLVED_PATH_WIDTH];
    if (!ResolveProgramPath(path, FileExists, resolved, sizeof(resolved))) return -1;
    char commandLine[COMMAND_LINE_WIDTH];
    if (!JoinCommandLine(args, count, commandLine, sizeof(commandLine))) return -1;

    STARTUPINFOA si;
    PROCESS_INFORMATION pi;
    memset(&si, 0, sizeof(si));
    si.cb = sizeof(si);
    memset(&pi, 0, sizeof(pi));
    if (!CreateProcessA(resolved, commandLine, NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi))
        return -1;
    // The started program owns the run from here; the system releases everything of ours.
    ExitProcess(0);
}

// The [SSS] step: a program that must finish before the installer may start.
static void RunPreparatoryProgram(HWND window)
{
    PathParts folder;
    char szIniPath[INI_PATH2_WIDTH] = "";
    if (ReadProgramFolder(&folder)) BuildIniPathSecondForm(&folder, szIniPath, sizeof(szIniPath));
    else memset(&folder, 0, sizeof(folder));

    if (ProfileGetInt("SSS", "LAUNCH", 0, szIniPath) == 0) return;

    char szLaunchPath[PREP_PATH_WIDTH];
    char szLaunchExe[PREP_PATH_WIDTH];
    memset(szLaunchPath, 0, sizeof(szLaunchPath));
    memset(szLaunchExe, 0, sizeof(szLaunchExe));
    ProfileGetString("SSS", "LAUNCHPATH", "", szLaunchPath, sizeof(szLaunchPath), szIniPath);
    ProfileGetString("SSS", "LAUNCHEXE", "", szLaunchExe, sizeof(szLaunchExe), szIniPath);
    if (szLaunchExe[0] == '\0') CopyText(szLaunchExe, sizeof(szLaunchExe), "setup.exe");

    char szSetupPath[PREP_PATH_WIDTH];
    bool fits = BuildPreparatoryPath(&folder, szLaunchPath, szLaunchExe, szSetupPath,
                                     sizeof(szSetupPath));
    // A path that does not fit is never started; the hand-off goes on without it.
    if (!fits || !FileExists(szSetupPath)) return;

    // From here the window stays hidden for the rest of the run.
    ShowWindow(window, SW_HIDE);

    STARTUPINFOA si;
    PROCESS_INFORMATION pi;
    memset(&si, 0, sizeof(si));
    si.cb = sizeof(si);
    memset(&pi, 0, sizeof(pi));
    CreateProcessA(szSetupPath, szSetupPath, NULL, NULL, FALSE, NORMAL_PRIORITY_CLASS, NULL, NULL,
                   &si, &pi);
    if (pi.hProcess != NULL) WaitForSingleObject(pi.hProcess, INFINITE);
    if (pi.hProcess != NULL) CloseHandle(pi.hProcess);
    if (pi.hThread != NULL) CloseHandle(pi.hThread);
}

int RunInstaller(const char* linkValue, HWND window)
{
    StopClips();
    RunPreparatoryProgram(window);

    PathParts folder;
    char shellName[INSTALLER_PATH_WIDTH] = "";
    if (!ReadProgramFolder(&folder)) return -1;
    if (!BuildInstallerPath(&folder, shellName, sizeof(shellName))) return -1;

    const char* args[2] = {"setup.exe", linkValue != NULL ? linkValue : ""};
    return StartAndExit(shellName, args, 2);
}
