// A trial on Linux: the launcher is a Windows program, so the run is made inside Wine, by the
// stand-in program in its runner's part (trial_runner_win.cpp), which the launcher and the
// record file are named to in its environment, as paths relative to the folder it starts in.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "brand/files/brand_files.h"
#include "brand/files/output_files.h"
#include "brand/messages/brand_messages.h"
#include "brand/trial/trial.h"
#include "brand/trial/trial_record.h"
#include "console/cp932.h"

namespace {

// Wine's own output, kept for when Wine itself fails.
const char WINE_LOG[] = "wine.log";

bool Executable(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Wine's loader: the one WINE names, as Wine's own tools take it, else "wine" on the PATH.
bool FindWine(std::string* wine, Phrase* error)
{
    const char* named = getenv("WINE");
    if (named != nullptr && named[0] != '\0') {
        *wine = named;
        if (wine->find('/') == std::string::npos) {
            // A bare name is looked for on the PATH below.
        } else if (Executable(*wine)) {
            return true;
        } else {
            *error = Say(MSG_TRY_WINE_UNUSABLE, {{"program", *wine}});
            return false;
        }
    } else {
        *wine = "wine";
    }
    const char* path = getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t at = 0;
    while (at <= folders.size()) {
        size_t end = folders.find(':', at);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(at, end - at);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + *wine;
        if (Executable(candidate)) {
            *wine = candidate;
            return true;
        }
        at = end + 1;
    }
    *error = named != nullptr && named[0] != '\0' ? Say(MSG_TRY_WINE_UNUSABLE, {{"program", *wine}})
                                                  : Say(MSG_TRY_NO_WINE);
    return false;
}

std::string LogTail(const std::string& root)
{
    std::vector<uint8_t> data;
    ReadLimitedFile(JoinPath(root, WINE_LOG), 1024 * 1024, &data);
    std::string text(data.begin(), data.end());
    if (text.size() > 1500) text = "..." + text.substr(text.size() - 1500);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

std::string TrialTemporaryFolder()
{
    const char* tmp = getenv("TMPDIR");
    return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

std::string TrialProgramFolder(const std::string& localFolder)
{
    // Wine's drive Z: is the root of the Unix file system, as a new prefix sets it up.
    std::string real = RealPath(localFolder);
    std::string windows = "Z:";
    for (char c : real.empty() ? AbsolutePath(localFolder) : real) windows += c == '/' ? '\\' : c;
    std::string cp932;
    std::vector<unsigned> unmapped;
    Utf8ToCp932Listing(windows, &cp932, &unmapped);
    return cp932 + "\\";
}

bool RunTrialLauncher(const std::string& root, const std::string& standIn, Phrase* error)
{
    std::string wine;
    if (!FindWine(&wine, error)) return false;
    const char* display = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    if ((display == nullptr || display[0] == '\0') && (wayland == nullptr || wayland[0] == '\0')) {
        *error = Say(MSG_TRY_NO_DISPLAY);
        return false;
    }
    std::string runner = AbsolutePath(standIn);
    std::string log = JoinPath(root, WINE_LOG);
    pid_t child = fork();
    if (child < 0) {
        *error = Say(MSG_TRY_WINE_FAILED, {{"program", wine}, {"output", "fork"}});
        return false;
    }
    if (child == 0) {
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0 || chdir(root.c_str()) != 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        setenv(TRIAL_RUN_VARIABLE, "dist\\launcher.exe", 1);
        setenv(TRIAL_RECORD_VARIABLE, "record.txt", 1);
        setenv("WINEDEBUG", getenv("WINEDEBUG") ? getenv("WINEDEBUG") : "-all", 1);
        // The launcher is made for code page 932: Wine takes it from the locale.
        setenv("LANG", "ja_JP.UTF-8", 1);
        setenv("LC_ALL", "ja_JP.UTF-8", 1);
        const char* argv[] = {wine.c_str(), runner.c_str(), nullptr};
        execv(wine.c_str(), const_cast<char* const*>(argv));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (code == TRIAL_RUNNER_RAN || code == TRIAL_RUNNER_COULD_NOT_START) return true;
    *error = Say(MSG_TRY_WINE_FAILED, {{"program", wine}, {"output", LogTail(root)}});
    return false;
}
