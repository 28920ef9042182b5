// A stand-in for every program the launcher starts: the installer, the preparatory program and
// the programs named by the product rules. It records how it was started and can be held running.
//
// Each run appends JSON lines to a log: a "start" record with its module path, its exact command
// line, its current directory (all three as hex bytes, since they are in the ANSI code page),
// its pid, its parent's pid, the start time and whether the launcher window was visible at that
// moment; and, when it leaves, an "end" record with the end time.
//
// Environment (inherited through the launcher, which passes its environment on):
//   STANDIN_LOG                  log file; default standin.log beside the program
//   STANDIN_WAIT_FOR[_NAME]      stay running until this file exists
//   STANDIN_SLEEP_MS[_NAME]      stay running this long
//   STANDIN_EXIT_CODE[_NAME]     exit code, default 0
// NAME is the program's own file name without extension, in capitals (SETUP, PREP, UPDATE, ...),
// so that one test can hold the preparatory program while the installer runs through.
#include <windows.h>
#include <tlhelp32.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum {
    PATH_WIDTH = 1024,
    HEX_WIDTH = 8192,
    RECORD_WIDTH = 32768,
    NAME_WIDTH = 128
};

static char g_baseName[NAME_WIDTH];  // own file name without extension, in capitals

static void ToHex(const char* bytes, char* out, size_t width)
{
    static const char digits[] = "0123456789abcdef";
    size_t at = 0;
    for (size_t i = 0; bytes[i] && at + 2 < width; ++i) {
        unsigned char c = (unsigned char)bytes[i];
        out[at++] = digits[c >> 4];
        out[at++] = digits[c & 15];
    }
    out[at] = 0;
}

static unsigned long long NowMs()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER value;
    value.LowPart = now.dwLowDateTime;
    value.HighPart = now.dwHighDateTime;
    // 100 ns units since 1601 to milliseconds since 1970, the clock the test runner reads.
    return value.QuadPart / 10000ULL - 11644473600000ULL;
}

// The variable NAME_<own name> when set, else NAME; empty when neither is set.
static void GetSetting(const char* name, char* out, DWORD width)
{
    char specific[NAME_WIDTH * 2];
    snprintf(specific, sizeof specific, "%s_%s", name, g_baseName);
    out[0] = 0;
    DWORD got = GetEnvironmentVariableA(specific, out, width);
    if (got == 0 || got >= width) {
        got = GetEnvironmentVariableA(name, out, width);
        if (got >= width) out[0] = 0;
    }
}

static void SetBaseName(const char* modulePath)
{
    const char* name = modulePath;
    for (const char* at = modulePath; *at; ++at) {
        if (IsDBCSLeadByte((BYTE)*at) && at[1]) {
            ++at;
            continue;
        }
        if (*at == '\\' || *at == '/') name = at + 1;
    }
    size_t i = 0;
    for (; name[i] && name[i] != '.' && i + 1 < sizeof g_baseName; ++i) {
        char c = name[i];
        g_baseName[i] = (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
    }
    g_baseName[i] = 0;
}

static DWORD ParentPid()
{
    DWORD own = GetCurrentProcessId();
    DWORD parent = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == own) {
            parent = entry.th32ParentProcessID;
            break;
        }
    }
    CloseHandle(snapshot);
    return parent;
}

// "visible", "hidden" or "none": the launcher window as this program finds it on start.
static const char* LauncherWindowState(DWORD* launcherPid)
{
    HWND window = FindWindowA("INSTALLER4_WIN32", NULL);
    *launcherPid = 0;
    if (!window) return "none";
    GetWindowThreadProcessId(window, launcherPid);
    return IsWindowVisible(window) ? "visible" : "hidden";
}

static void LogPath(const char* modulePath, char* out, size_t width)
{
    out[0] = 0;
    DWORD got = GetEnvironmentVariableA("STANDIN_LOG", out, (DWORD)width);
    if (got > 0 && got < width) return;
    // Beside the program: its folder and standin.log.
    snprintf(out, width, "%s", modulePath);
    char* cut = out;
    for (char* at = out; *at; ++at) {
        if (IsDBCSLeadByte((BYTE)*at) && at[1]) {
            ++at;
            continue;
        }
        if (*at == '\\' || *at == '/') cut = at + 1;
    }
    *cut = 0;
    size_t used = strlen(out);
    snprintf(out + used, width - used, "standin.log");
}

// One record is written by one append, so that records of programs running side by side never
// interleave. Another writer may hold the file for a moment; retry then.
static void AppendRecord(const char* logPath, const char* record)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        HANDLE file = CreateFileA(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, 0,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(file, record, (DWORD)strlen(record), &written, 0);
            CloseHandle(file);
            return;
        }
        Sleep(10);
    }
}

int main()
{
    unsigned long long started = NowMs();
    char modulePath[PATH_WIDTH] = "";
    GetModuleFileNameA(NULL, modulePath, sizeof modulePath);
    SetBaseName(modulePath);
    char currentDir[PATH_WIDTH] = "";
    GetCurrentDirectoryA(sizeof currentDir, currentDir);
    const char* commandLine = GetCommandLineA();
    DWORD launcherPid = 0;
    const char* launcherState = LauncherWindowState(&launcherPid);

    static char moduleHex[HEX_WIDTH], commandHex[HEX_WIDTH], dirHex[HEX_WIDTH];
    ToHex(modulePath, moduleHex, sizeof moduleHex);
    ToHex(commandLine, commandHex, sizeof commandHex);
    ToHex(currentDir, dirHex, sizeof dirHex);

    char logPath[PATH_WIDTH];
    LogPath(modulePath, logPath, sizeof logPath);
    static char record[RECORD_WIDTH];
    snprintf(record, sizeof record,
             "{\"event\": \"start\", \"name\": \"%s\", \"pid\": %lu, \"parent\": %lu, "
             "\"time_ms\": %llu, \"module\": \"%s\", \"command_line\": \"%s\", "
             "\"current_dir\": \"%s\", \"launcher_window\": \"%s\", \"launcher_pid\": %lu}\n",
             g_baseName, (unsigned long)GetCurrentProcessId(), (unsigned long)ParentPid(), started,
             moduleHex, commandHex, dirHex, launcherState, (unsigned long)launcherPid);
    AppendRecord(logPath, record);

    char setting[PATH_WIDTH];
    GetSetting("STANDIN_WAIT_FOR", setting, sizeof setting);
    if (setting[0])
        while (GetFileAttributesA(setting) == INVALID_FILE_ATTRIBUTES) Sleep(20);
    GetSetting("STANDIN_SLEEP_MS", setting, sizeof setting);
    if (setting[0]) Sleep((DWORD)strtoul(setting, 0, 10));

    GetSetting("STANDIN_EXIT_CODE", setting, sizeof setting);
    int exitCode = setting[0] ? atoi(setting) : 0;
    const char* endState = LauncherWindowState(&launcherPid);
    snprintf(record, sizeof record,
             "{\"event\": \"end\", \"name\": \"%s\", \"pid\": %lu, \"time_ms\": %llu, "
             "\"launcher_window\": \"%s\", \"exit_code\": %d}\n",
             g_baseName, (unsigned long)GetCurrentProcessId(), NowMs(), endState, exitCode);
    AppendRecord(logPath, record);
    return exitCode;
}
