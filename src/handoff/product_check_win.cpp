// Carrying out the installed-product check's decision.
#include <windows.h>
#include <string.h>
#include "config/program_folder_win.h"
#include "handoff/installer_win.h"
#include "handoff/product_check.h"
#include "handoff/product_check_win.h"
#include "launcher/instance_win.h"
#include "resource.h"

// "確認" in code page 932: the caption of every message box of the launcher.
static const char CONFIRM_CAPTION[] = "\x8a\x6d\x94\x46";

// Loads the message texts from resources, asks DecideInstalledProducts for one outcome and carries
// it out: a message box, a started command line or program, or destroying the window. A normal run
// leaves the window alone.
static void StartCommandLine(char* commandLine)
{
    STARTUPINFOA si;
    PROCESS_INFORMATION pi;
    memset(&si, 0, sizeof(si));
    si.cb = sizeof(si);
    memset(&pi, 0, sizeof(pi));
    // No application name is given, so the program is the first token of `commandLine`. The buffer
    // is passed writable, as CreateProcessA's LPSTR parameter requires, and the launcher does not
    // wait for the program.
    CreateProcessA(NULL, commandLine, NULL, NULL, FALSE, NORMAL_PRIORITY_CLASS, NULL, NULL, &si,
                   &pi);
    // `pi` was zeroed, so after a failed start nothing is closed.
    if (pi.hProcess != NULL) CloseHandle(pi.hProcess);
    if (pi.hThread != NULL) CloseHandle(pi.hThread);
}

void CheckInstalledProducts(HWND window)
{
    char already[INSTALLED_MSG_WIDTH] = "";
    char installedTail[INSTALLED_MSG_WIDTH] = "";
    char seeGuide[INSTALLED_MSG_WIDTH] = "";
    LoadStringA(g_hInst, IDS_ALREADY, already, sizeof(already));
    LoadStringA(g_hInst, IDS_INSTALLED_TAIL, installedTail, sizeof(installedTail));
    LoadStringA(g_hInst, IDS_SEE_GUIDE, seeGuide, sizeof(seeGuide));
    CheckStrings strings = {already, installedTail, seeGuide};

    PathParts folder;
    char shellName[INI_PATH_WIDTH] = "";
    bool haveFolder = ReadProgramFolder(&folder);
    if (haveFolder) BuildIniPathFirstForm(&folder, shellName, sizeof(shellName));

    // Being static keeps the outcome's buffers off the stack; DecideInstalledProducts clears it on
    // each call.
    static CheckOutcome outcome;  // large; one check per run
    DecideInstalledProducts(shellName, haveFolder ? &folder : NULL, &strings, &outcome);

    switch (outcome.kind) {
    case CHECK_SHOW_MESSAGE:
        MessageBoxA(window, outcome.text, CONFIRM_CAPTION, MB_OK | MB_ICONINFORMATION);
        DestroyWindow(window);
        break;
    case CHECK_LAUNCH_COMMAND:
        StartCommandLine(outcome.text);
        DestroyWindow(window);
        break;
    case CHECK_INSTALLED_MESSAGE:
        // Only a box the user has seen closes the launcher.
        if (MessageBoxA(window, outcome.text, CONFIRM_CAPTION, MB_OK | MB_ICONINFORMATION) == IDOK)
            DestroyWindow(window);
        break;
    case CHECK_SWITCH_LAUNCH: {
        const char* args[1] = {outcome.program};
        // StartAndExit ends the process when the start succeeds, so the window is destroyed only
        // after a failure, including an empty LAUNCHEXE, which it refuses.
        StartAndExit(outcome.path, args, 1);
        DestroyWindow(window);
        break;
    }
    case CHECK_CLOSE:
        DestroyWindow(window);
        break;
    default:
        break;
    }
}
