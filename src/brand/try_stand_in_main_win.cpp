// try-stand-in.exe: the small program launcher-brand try puts wherever the configuration makes
// the launcher start a program (setup\setup.exe, the preparatory program, a rule's program).
// Started, it writes what it was given (its own path, its exact command line, its current
// folder) to the trial's record file and shows the same in a box, so that the person trying
// sees the hand-off; OK ends it. Told which launcher to run (on Linux, inside Wine, for the
// native tool), it is the trial's runner instead (trial_runner_win.cpp).
#include <windows.h>

#include <string>

#include "brand/trial/trial_record.h"
#include "brand/trial/trial_runner_win.h"
#include "launcher/system_library_win.h"

namespace {

std::wstring Variable(const char* name)
{
    std::wstring wideName(name, name + strlen(name));
    WCHAR value[32768];
    DWORD got = GetEnvironmentVariableW(wideName.c_str(), value, 32768);
    return got > 0 && got < 32768 ? std::wstring(value, got) : std::wstring();
}

std::wstring FromAnsi(const char* text)
{
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, NULL, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    wide.resize(length - 1);
    return wide;
}

int RunTrial(const std::wstring& launcher)
{
    // The programs of the run are stand-ins, not runners.
    std::wstring variable(TRIAL_RUN_VARIABLE, TRIAL_RUN_VARIABLE + strlen(TRIAL_RUN_VARIABLE));
    SetEnvironmentVariableW(variable.c_str(), NULL);
    DWORD error = 0;
    return RunLauncherInJob(launcher.c_str(), Variable(TRIAL_RECORD_VARIABLE).c_str(), &error)
               ? TRIAL_RUNNER_RAN
               : TRIAL_RUNNER_COULD_NOT_START;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    RestrictDllSearch();
    std::wstring launcher = Variable(TRIAL_RUN_VARIABLE);
    if (!launcher.empty()) return RunTrial(launcher);

    static char module[MAX_PATH * 2];
    static char folder[MAX_PATH * 2];
    GetModuleFileNameA(NULL, module, sizeof(module));
    GetCurrentDirectoryA(sizeof(folder), folder);
    const char* commandLine = GetCommandLineA();
    std::wstring record = Variable(TRIAL_RECORD_VARIABLE);
    if (!record.empty()) AppendTrialRecord(record.c_str(), TrialStartLine(module, commandLine, folder).c_str());
    if (Variable(TRIAL_NO_BOX_VARIABLE) == L"1") return 0;

    std::wstring text =
        L"ランチャーがこのプログラムを起動しました。launcher-brand try が、本物のプログラムの代わりに置いた"
        L"代役のプログラムです。\n\nプログラム: " +
        FromAnsi(module) + L"\nコマンドライン: " + FromAnsi(commandLine) + L"\n作業フォルダー: " +
        FromAnsi(folder) + L"\n\nOK を押すと、このプログラムは終わります。";
    MessageBoxW(NULL, text.c_str(), L"launcher-brand try", MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    return 0;
}
