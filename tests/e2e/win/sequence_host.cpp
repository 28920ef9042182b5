// Runs the launcher with its countdown in the test's hands, for the Wine tests of the screen
// sequence, the voice clips and the buttons.
//
// The launcher counts down on a one-second timer of its own. A test that steps the countdown
// with WM_TIMER from outside needs that timer out of the way, or a tick of its own could fall
// between a step and the look at the screen, and a click meant for counter 17 could land at 16.
// Only the window's own thread can end the timer, so this program puts hook procedures on that
// thread before the thread runs. They:
//   - end the timer as soon as WM_CREATE has set it, so that only ticks sent from outside count;
//   - after a held tick (a sent WM_TIMER with wParam HELD_TICK) validate the whole window, so
//     that the counter moves on while the screen keeps the last picture until something
//     repaints a part of it. The launcher takes every WM_TIMER for a tick, whatever its wParam;
//   - write every mouse message the thread takes from its queue to the file named by
//     SEQUENCE_INPUT_LOG, one line each ("move X Y", "down X Y", "up X Y", "doubleclick X Y").
//     Real pointer input reaches the window after messages sent to it, so a test waits for
//     these lines before it sends the next tick or looks for what a click did.
//
// Windows runs a hook procedure on another process's thread only from a DLL, which it loads into
// that process. The test programs here are all built as executables, so this program writes a
// copy of itself marked as a DLL and without an entry point (nothing of the C runtime runs in
// the launcher), and hooks with the procedures at the same offsets in that copy. The procedures
// call only system functions, whose imports the loader resolves for a DLL.
//
// Usage:
//   sequence_host.exe run HOOK_COPY SHOW LAUNCHER
//       Start LAUNCHER suspended, with SHOW as its show command (-1: none given, as when a
//       user opens it), hook its thread, let it run and wait for it. The exit code is the
//       launcher's; 200 and above are this program's own failures, explained on stderr.
//   sequence_host.exe show SW
//       ShowWindow(SW) on the launcher window: to show a window started hidden, or to hide one.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char LAUNCHER_CLASS[] = "INSTALLER4_WIN32";
static const UINT_PTR COUNTDOWN_TIMER = 100;
static const UINT_PTR HELD_TICK = 0x4e1d;

enum {
    FAILED_USAGE = 200,
    FAILED_COPY = 201,
    FAILED_LOAD = 202,
    FAILED_START = 203,
    FAILED_HOOK = 204,
    FAILED_WINDOW = 205
};

static bool IsLauncherWindow(HWND window)
{
    char className[64];
    return GetClassNameA(window, className, sizeof className) > 0 &&
           lstrcmpA(className, LAUNCHER_CLASS) == 0;
}

// Runs on the launcher's thread, inside the launcher's process, after its window procedure has
// handled a sent message.
extern "C" LRESULT CALLBACK AfterWindowProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const CWPRETSTRUCT* sent = (const CWPRETSTRUCT*)lParam;
        if (sent->message == WM_CREATE && IsLauncherWindow(sent->hwnd))
            KillTimer(sent->hwnd, COUNTDOWN_TIMER);
        else if (sent->message == WM_TIMER && sent->wParam == HELD_TICK &&
                 IsLauncherWindow(sent->hwnd))
            ValidateRect(sent->hwnd, NULL);
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

// Runs on the launcher's thread for every message it takes from its queue.
extern "C" LRESULT CALLBACK OnGetMessage(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const MSG* taken = (const MSG*)lParam;
        const char* name = NULL;
        if (taken->message == WM_MOUSEMOVE) name = "move";
        else if (taken->message == WM_LBUTTONDOWN) name = "down";
        else if (taken->message == WM_LBUTTONDBLCLK) name = "doubleclick";
        else if (taken->message == WM_LBUTTONUP) name = "up";
        char path[MAX_PATH];
        DWORD length = name ? GetEnvironmentVariableA("SEQUENCE_INPUT_LOG", path, sizeof path) : 0;
        if (length > 0 && length < sizeof path && IsLauncherWindow(taken->hwnd)) {
            char line[64];
            int count = wsprintfA(line, "%s %u %u\n", name, (unsigned)LOWORD(taken->lParam),
                                  (unsigned)HIWORD(taken->lParam));
            HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
            if (file != INVALID_HANDLE_VALUE) {
                DWORD written = 0;
                WriteFile(file, line, (DWORD)count, &written, NULL);
                CloseHandle(file);
            }
        }
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

static bool ReadWholeFile(const char* path, BYTE** data, DWORD* size)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return false;
    *size = GetFileSize(file, NULL);
    *data = (BYTE*)HeapAlloc(GetProcessHeap(), 0, *size);
    DWORD got = 0;
    bool ok = *data && ReadFile(file, *data, *size, &got, NULL) && got == *size;
    CloseHandle(file);
    return ok;
}

// This program's image as a DLL without an entry point. It must keep its relocations: the copy
// cannot load at the executable's preferred address in a process that has its own executable
// there.
static bool WriteHookCopy(const char* target)
{
    char self[MAX_PATH];
    DWORD length = GetModuleFileNameA(NULL, self, sizeof self);
    if (length == 0 || length >= sizeof self) return false;
    BYTE* data = NULL;
    DWORD size = 0;
    if (!ReadWholeFile(self, &data, &size) || size < sizeof(IMAGE_DOS_HEADER)) return false;
    IMAGE_DOS_HEADER* dos = (IMAGE_DOS_HEADER*)data;
    if ((DWORD)dos->e_lfanew + sizeof(IMAGE_NT_HEADERS) > size) return false;
    IMAGE_NT_HEADERS* nt = (IMAGE_NT_HEADERS*)(data + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return false;
    const IMAGE_DATA_DIRECTORY& relocations =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC];
    if ((nt->FileHeader.Characteristics & IMAGE_FILE_RELOCS_STRIPPED) || relocations.Size == 0) {
        fprintf(stderr, "sequence_host: built without relocations; link with --dynamicbase\n");
        return false;
    }
    nt->FileHeader.Characteristics |= IMAGE_FILE_DLL;
    nt->OptionalHeader.AddressOfEntryPoint = 0;
    HANDLE file = CreateFileA(target, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, data, size, &written, NULL) && written == size;
    CloseHandle(file);
    HeapFree(GetProcessHeap(), 0, data);
    return ok;
}

static int Run(const char* hookCopy, int showCommand, const char* launcher)
{
    if (!WriteHookCopy(hookCopy)) {
        fprintf(stderr, "sequence_host: cannot write %s (%lu)\n", hookCopy, GetLastError());
        return FAILED_COPY;
    }
    HMODULE copy = LoadLibraryA(hookCopy);
    if (!copy) {
        fprintf(stderr, "sequence_host: cannot load %s (%lu)\n", hookCopy, GetLastError());
        return FAILED_LOAD;
    }
    BYTE* ownBase = (BYTE*)GetModuleHandleA(NULL);
    HOOKPROC afterWindowProc =
        (HOOKPROC)(void*)((BYTE*)copy + ((BYTE*)(void*)AfterWindowProc - ownBase));
    HOOKPROC onGetMessage = (HOOKPROC)(void*)((BYTE*)copy + ((BYTE*)(void*)OnGetMessage - ownBase));

    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    if (showCommand >= 0) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = (WORD)showCommand;
    }
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);
    char commandLine[MAX_PATH + 3];
    snprintf(commandLine, sizeof commandLine, "\"%s\"", launcher);
    if (!CreateProcessA(launcher, commandLine, NULL, NULL, FALSE, CREATE_SUSPENDED, NULL, NULL,
                        &startup, &process)) {
        fprintf(stderr, "sequence_host: cannot start %s (%lu)\n", launcher, GetLastError());
        return FAILED_START;
    }
    HHOOK afterHook = SetWindowsHookExA(WH_CALLWNDPROCRET, afterWindowProc, copy,
                                        process.dwThreadId);
    HHOOK messageHook = SetWindowsHookExA(WH_GETMESSAGE, onGetMessage, copy, process.dwThreadId);
    if (!afterHook || !messageHook) {
        fprintf(stderr, "sequence_host: cannot hook the launcher (%lu)\n", GetLastError());
        TerminateProcess(process.hProcess, FAILED_HOOK);
        return FAILED_HOOK;
    }
    ResumeThread(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = FAILED_START;
    GetExitCodeProcess(process.hProcess, &exitCode);
    UnhookWindowsHookEx(messageHook);
    UnhookWindowsHookEx(afterHook);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)exitCode;
}

static int Show(int showCommand)
{
    HWND window = FindWindowA(LAUNCHER_CLASS, NULL);
    if (!window) {
        fprintf(stderr, "sequence_host: no launcher window\n");
        return FAILED_WINDOW;
    }
    ShowWindow(window, showCommand);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 5 && strcmp(argv[1], "run") == 0) return Run(argv[2], atoi(argv[3]), argv[4]);
    if (argc == 3 && strcmp(argv[1], "show") == 0) return Show(atoi(argv[2]));
    fprintf(stderr, "usage: sequence_host run HOOK_COPY SHOW LAUNCHER | show SW\n");
    return FAILED_USAGE;
}
