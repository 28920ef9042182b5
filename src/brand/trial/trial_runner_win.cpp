// The launcher run in a job, and the record of what it decided and started.
#include "brand/trial/trial_runner_win.h"

#include <string.h>

#include <string>
#include <vector>

#include "brand/trial/trial_record.h"
#include "config/program_folder.h"
#include "config/program_folder_win.h"
#include "handoff/product_check.h"
#include "resource.h"

namespace {

std::wstring Wide(const char* ascii)
{
    return std::wstring(ascii, ascii + strlen(ascii));
}

std::wstring FullPath(const WCHAR* path)
{
    DWORD size = GetFullPathNameW(path, 0, NULL, NULL);
    std::vector<WCHAR> full(size + 1);
    DWORD got = GetFullPathNameW(path, size + 1, full.data(), NULL);
    return got == 0 || got > size ? std::wstring(path) : std::wstring(full.data());
}

// The path as the launcher names it, in the ANSI code page: as it is, or its short form when
// the code page lacks one of its characters (what the launcher itself falls back to).
std::string AnsiPath(const std::wstring& path)
{
    std::vector<char> ansi(path.size() * 2 + 8);
    bool lossless = false;
    if (WideToCodePage(CP_ACP, path.c_str(), ansi.data(), (int)ansi.size(), &lossless) && lossless)
        return ansi.data();
    WCHAR shortPath[MAX_PATH];
    DWORD got = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    if (got == 0 || got >= MAX_PATH) return ansi.data();
    WideToCodePage(CP_ACP, shortPath, ansi.data(), (int)ansi.size(), &lossless);
    return ansi.data();
}

// What the launcher decides before its window shows, on this machine: its own decision, with
// its own strings read from it as it loads them.
std::string DecisionLine(const std::wstring& launcher, const std::string& ansiLauncher)
{
    static char already[INSTALLED_MSG_WIDTH], installedTail[INSTALLED_MSG_WIDTH], seeGuide[INSTALLED_MSG_WIDTH];
    already[0] = installedTail[0] = seeGuide[0] = '\0';
    HMODULE module = LoadLibraryExW(launcher.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (module != NULL) {
        LoadStringA(module, IDS_ALREADY, already, sizeof(already));
        LoadStringA(module, IDS_INSTALLED_TAIL, installedTail, sizeof(installedTail));
        LoadStringA(module, IDS_SEE_GUIDE, seeGuide, sizeof(seeGuide));
        FreeLibrary(module);
    }
    CheckStrings strings = {already, installedTail, seeGuide};
    PathParts folder;
    char iniPath[INI_PATH_WIDTH] = "";
    bool haveFolder = SplitProgramPath(ansiLauncher.c_str(), &folder);
    if (haveFolder) BuildIniPathFirstForm(&folder, iniPath, sizeof(iniPath));
    static CheckOutcome outcome;  // large
    DecideInstalledProducts(iniPath, haveFolder ? &folder : NULL, &strings, &outcome);
    return TrialDecisionLine(outcome.kind, outcome.rule, outcome.text, outcome.path, outcome.program);
}

// An environment variable set for the programs this one starts, and put back afterwards: the
// run may be made in-process by a program that goes on.
struct ScopedVariable {
    std::wstring name;
    bool had = false;
    std::vector<WCHAR> old;
    ScopedVariable(const std::wstring& variable, const std::wstring& value) : name(variable)
    {
        DWORD size = GetEnvironmentVariableW(name.c_str(), NULL, 0);
        if (size > 0) {
            old.resize(size);
            had = GetEnvironmentVariableW(name.c_str(), old.data(), size) < size;
        }
        SetEnvironmentVariableW(name.c_str(), value.c_str());
    }
    ~ScopedVariable() { SetEnvironmentVariableW(name.c_str(), had ? old.data() : NULL); }
};

}  // namespace

void AppendTrialRecord(const WCHAR* record, const char* line)
{
    // One line by one write, so that the lines of programs running side by side never mix;
    // another writer may hold the file for a moment.
    for (int attempt = 0; attempt < 500; ++attempt) {
        HANDLE file = CreateFileW(record, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(file, line, (DWORD)strlen(line), &written, NULL);
            CloseHandle(file);
            return;
        }
        Sleep(10);
    }
}

bool RunLauncherInJob(const WCHAR* launcherPath, const WCHAR* recordPath, DWORD* error)
{
    *error = 0;
    std::wstring launcher = FullPath(launcherPath);
    std::wstring record = FullPath(recordPath);
    std::wstring folder = launcher.substr(0, launcher.find_last_of(L"\\/") + 1);
    std::string ansiLauncher = AnsiPath(launcher);
    std::string ansiFolder = ansiLauncher.substr(0, ansiLauncher.find_last_of('\\') + 1);
    AppendTrialRecord(record.c_str(), TrialFolderLine(ansiFolder).c_str());
    AppendTrialRecord(record.c_str(), DecisionLine(launcher, ansiLauncher).c_str());

    // The desktop exists before the launcher's first window asks for it: Wine starts the
    // program that draws it (explorer.exe) from the first process of a session that needs it,
    // and in the job that program would run on after the run, which would never end.
    GetDesktopWindow();

    // Every program of the run is in the job, and goes with it should this process end first.
    HANDLE job = CreateJobObjectW(NULL, NULL);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits;
    memset(&limits, 0, sizeof(limits));
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job == NULL || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits))) {
        *error = GetLastError();
        if (job != NULL) CloseHandle(job);
        AppendTrialRecord(record.c_str(), TrialFailedLine("job", *error).c_str());
        return false;
    }

    // The launcher asks for administrator rights in its manifest, for the installer's sake; a
    // trial starts stand-ins only, so it runs with the rights of the person trying it.
    ScopedVariable recordVariable(Wide(TRIAL_RECORD_VARIABLE), record);
    ScopedVariable asInvoker(L"__COMPAT_LAYER", L"RunAsInvoker");
    std::wstring commandLine = L"\"" + launcher + L"\"";
    STARTUPINFOW si;
    memset(&si, 0, sizeof(si));
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi;
    memset(&pi, 0, sizeof(pi));
    if (!CreateProcessW(launcher.c_str(), &commandLine[0], NULL, NULL, FALSE, CREATE_SUSPENDED, NULL,
                        folder.c_str(), &si, &pi)) {
        *error = GetLastError();
        CloseHandle(job);
        AppendTrialRecord(record.c_str(), TrialFailedLine("launcher", *error).c_str());
        return false;
    }
    if (!AssignProcessToJobObject(job, pi.hProcess)) {
        *error = GetLastError();
        TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        CloseHandle(job);
        AppendTrialRecord(record.c_str(), TrialFailedLine("job", *error).c_str());
        return false;
    }
    ResumeThread(pi.hThread);
    CloseHandle(pi.hThread);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(pi.hProcess, &exitCode);
    CloseHandle(pi.hProcess);

    // The programs the launcher started run on after it: the run is over when none is left.
    // The job holds them from their start on, before they could write a line.
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info;
    for (;;) {
        memset(&info, 0, sizeof(info));
        if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof(info), NULL) ||
            info.ActiveProcesses == 0)
            break;
        Sleep(50);
    }
    CloseHandle(job);
    AppendTrialRecord(record.c_str(), TrialEndedLine(exitCode, info.TotalProcesses).c_str());
    return true;
}
