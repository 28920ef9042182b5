// Starts a console program as Explorer starts one on a double click: in a console of its own,
// with this program (copied under the name explorer.exe) as its parent. Prints "held" when the
// program is still running after the time given, and ends it; else "ended CODE".
//   explorer.exe MILLISECONDS PROGRAM [ARGUMENT]
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) return 2;
    DWORD wait = (DWORD)wcstoul(argv[1], NULL, 10);
    wchar_t commandLine[4096];
    _snwprintf(commandLine, 4096, L"\"%ls\"%ls%ls", argv[2], argc > 3 ? L" " : L"", argc > 3 ? argv[3] : L"");
    commandLine[4095] = 0;
    STARTUPINFOW si;
    ZeroMemory(&si, sizeof si);
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    if (!CreateProcessW(argv[2], commandLine, NULL, NULL, FALSE, CREATE_NEW_CONSOLE, NULL, NULL, &si, &pi)) {
        printf("failed %lu\n", (unsigned long)GetLastError());
        return 1;
    }
    CloseHandle(pi.hThread);
    if (WaitForSingleObject(pi.hProcess, wait) == WAIT_TIMEOUT) {
        printf("held\n");
        TerminateProcess(pi.hProcess, 0);
    } else {
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        printf("ended %lu\n", (unsigned long)code);
    }
    CloseHandle(pi.hProcess);
    return 0;
}
