// Runs a console program in a console of its own whose output code page is 932, as on Japanese
// Windows, and writes what that console then shows, so that a test can read the characters a
// user would see there rather than the bytes the program wrote.
//
//   console_screen.exe OUTPUT.txt PROGRAM [ARGUMENT...]
//
// OUTPUT.txt (UTF-8) holds a first line "exit N codepage BEFORE AFTER" (the program's exit code
// and the console's output code page before and after it ran), then the console's rows with
// their trailing blanks removed, up to the last row that holds anything.
#include <windows.h>
#include <stdio.h>

#include <string>

namespace {

const SHORT COLUMNS = 500;  // wide enough that no line of the checker wraps
const SHORT ROWS = 400;

// One argument quoted the way the runtime's parser takes it apart again.
std::wstring Quoted(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos)
        return arg;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

std::string Utf8(const std::wstring& wide)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), NULL, 0, NULL, NULL);
    std::string out(n > 0 ? (size_t)n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), &out[0], n, NULL, NULL);
    return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: console_screen OUTPUT.txt PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    FreeConsole();
    if (!AllocConsole()) {
        fprintf(stderr, "console_screen: no console (%lu)\n", GetLastError());
        return 2;
    }
    SetConsoleOutputCP(932);
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                NULL, OPEN_EXISTING, 0, NULL);
    COORD size = {COLUMNS, ROWS};
    SetConsoleScreenBufferSize(screen, size);
    UINT before = GetConsoleOutputCP();

    std::wstring commandLine = Quoted(argv[2]);
    for (int i = 3; i < argc; ++i)
        commandLine += L" " + Quoted(argv[i]);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // No handles given: the program writes to the console it inherits, as from a prompt. On a
    // loaded machine Wine was seen to refuse a start with ERROR_INTERNAL_ERROR, the new console
    // just made; that start is tried again a few times before the harness gives up.
    BOOL started = FALSE;
    DWORD error = 0;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0) Sleep(1000);
        started = CreateProcessW(argv[2], &commandLine[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi);
        error = started ? 0 : GetLastError();
        if (!started && error != ERROR_INTERNAL_ERROR) break;
    }
    if (!started) {
        fprintf(stderr, "console_screen: cannot start the program (%lu)\n", error);
        return 2;
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(pi.hProcess, &exitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    UINT after = GetConsoleOutputCP();

    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(screen, &info);
    std::string text;
    std::string pending;  // empty rows, kept only when something follows them
    for (SHORT y = 0; y < info.dwSize.Y; ++y) {
        std::wstring row((size_t)info.dwSize.X, L' ');
        DWORD read = 0;
        COORD at = {0, y};
        ReadConsoleOutputCharacterW(screen, &row[0], (DWORD)row.size(), at, &read);
        row.resize(read);
        size_t end = row.find_last_not_of(L' ');
        row.resize(end == std::wstring::npos ? 0 : end + 1);
        if (row.empty()) {
            pending += "\n";
            continue;
        }
        text += pending + Utf8(row) + "\n";
        pending.clear();
    }
    FILE* out = _wfopen(argv[1], L"wb");
    if (!out)
        return 2;
    fprintf(out, "exit %lu codepage %u %u\n", exitCode, before, after);
    fwrite(text.data(), 1, text.size(), out);
    fclose(out);
    return 0;
}
