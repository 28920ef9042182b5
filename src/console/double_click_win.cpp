// What Windows says of how this console program was started, and the console held open.
#include <windows.h>
#include <tlhelp32.h>

#include "console/console_output.h"
#include "console/double_click.h"
#include "console/wide_text_win.h"

namespace {

// The file name of the process that started this one; empty when it cannot be found.
std::string ParentName()
{
    DWORD own = GetCurrentProcessId(), parent = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return std::string();
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof(entry);
    std::wstring name;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == own) parent = entry.th32ParentProcessID;
    }
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more && parent != 0; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == parent) name = entry.szExeFile;
    }
    CloseHandle(snapshot);
    std::string utf8;
    WideToUtf8(name.c_str(), name.size(), &utf8);
    return utf8;
}

}  // namespace

bool StartedByDoubleClick(size_t argumentCount)
{
    if (argumentCount != 0) return false;
    DWORD list[4];
    DWORD count = GetConsoleProcessList(list, 4);
    return LooksDoubleClicked(argumentCount, count, ParentName());
}

void HoldConsole(const std::string& utf8)
{
    WriteOutput(STANDARD_OUTPUT, utf8, OUTPUT_UTF8);
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    WCHAR buffer[64];
    DWORD read = 0;
    // Returns at Enter (the console's line mode), or at once when the console is gone.
    ReadConsoleW(input, buffer, 64, &read, NULL);
}
