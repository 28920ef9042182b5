// A trial on Windows: the run is made in this process (trial_runner_win.cpp).
#include <windows.h>

#include <vector>

#include "brand/files/brand_files.h"
#include "brand/messages/brand_messages.h"
#include "brand/trial/trial.h"
#include "brand/trial/trial_runner_win.h"
#include "config/program_folder_win.h"
#include "console/wide_text_win.h"

namespace {

std::wstring Wide(const std::string& utf8)
{
    std::wstring wide;
    Utf8ToWide(utf8, &wide);
    return wide;
}

}  // namespace

std::string TrialTemporaryFolder()
{
    WCHAR path[MAX_PATH + 1];
    DWORD got = GetTempPathW(MAX_PATH + 1, path);
    std::string utf8;
    // A return above MAX_PATH means the buffer was too small. In that case, or on a failed call or
    // conversion, "." is used. Trailing separators are trimmed, but a drive root such as "C:\"
    // keeps its backslash.
    if (got == 0 || got > MAX_PATH || !WideToUtf8(path, got, &utf8)) return ".";
    while (utf8.size() > 3 && (utf8.back() == '\\' || utf8.back() == '/')) utf8.pop_back();
    return utf8;
}

std::string TrialProgramFolder(const std::string& localFolder)
{
    std::wstring wide = Wide(localFolder);
    std::vector<char> ansi(wide.size() * 2 + 8);
    bool lossless = false;
    WideToCodePage(CP_ACP, wide.c_str(), ansi.data(), (int)ansi.size(), &lossless);
    std::string folder = ansi.data();
    // If the ANSI code page lacks a character of the path, its short form is used; if that fails,
    // the lossy conversion stands.
    if (!lossless) {
        WCHAR shortPath[MAX_PATH];
        DWORD got = GetShortPathNameW(wide.c_str(), shortPath, MAX_PATH);
        if (got > 0 && got < MAX_PATH) {
            WideToCodePage(CP_ACP, shortPath, ansi.data(), (int)ansi.size(), &lossless);
            folder = ansi.data();
        }
    }
    return folder + "\\";
}

bool RunTrialLauncher(const std::string& root, const std::string&, Phrase* error)
{
    DWORD code = 0;
    if (RunLauncherInJob(Wide(JoinPath(JoinPath(root, "dist"), "launcher.exe")).c_str(),
                         Wide(JoinPath(root, "record.txt")).c_str(), &code))
        return true;
    *error = TrialFailurePhrase(code);
    return false;
}
