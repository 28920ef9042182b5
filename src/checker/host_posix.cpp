// The checker's system services on Linux: POSIX files and folders, and osslsigncode for a
// program's signature.
#include "checker/host.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/cp932.h"

const char HOST_SEPARATOR = '/';

// A size by stat already over the limit turns the file down before it is opened. The read loop
// then stops as soon as more than `limit` bytes have come in, which catches a file that grew after
// stat: with a limit of 100, a stat size of 90 and 200 bytes by the time of reading, the first
// chunk brings 200 bytes and the result is HOST_READ_TOO_BIG.
HostReadResult HostReadFileUpTo(const char* path, size_t limit, std::string* data)
{
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return HOST_READ_FAILED;
    if ((unsigned long long)st.st_size > limit)
        return HOST_READ_TOO_BIG;
    FILE* file = fopen(path, "rb");
    if (!file)
        return HOST_READ_FAILED;
    data->clear();
    char chunk[65536];
    size_t n;
    while (data->size() <= limit && (n = fread(chunk, 1, sizeof(chunk), file)) > 0)
        data->append(chunk, n);
    bool ok = !ferror(file);
    fclose(file);
    if (!ok)
        return HOST_READ_FAILED;
    return data->size() > limit ? HOST_READ_TOO_BIG : HOST_READ_OK;
}

bool HostReadFile(const char* path, std::string* data)
{
    // One below the largest size_t, so that `size() > limit` can still be tested; in effect there
    // is no limit.
    return HostReadFileUpTo(path, (size_t)-1 - 1, data) == HOST_READ_OK;
}

bool HostIsDirectory(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

static bool SameNameIgnoringCase(const char* a, const char* b)
{
    // Names are UTF-8 here; folding ASCII letters only never touches a multi-byte sequence.
    return strcasecmp(a, b) == 0;
}

bool HostFindEntry(const char* dir, const char* name, std::string* path)
{
    // The launcher's names are code page 932 bytes, and names on this system are taken to be
    // UTF-8, so the wanted name is converted before comparing.
    std::string wanted = Cp932ToUtf8(name);
    DIR* d = opendir(dir);
    if (!d)
        return false;
    bool found = false;
    // The first match in readdir's order wins; when two entries differ only in letter case, which
    // one is found depends on that order.
    while (struct dirent* entry = readdir(d)) {
        if (SameNameIgnoringCase(entry->d_name, wanted.c_str())) {
            *path = std::string(dir) + "/" + entry->d_name;
            found = true;
            break;
        }
    }
    closedir(d);
    return found;
}

std::string HostFullPath(const char* path)
{
    // realpath needs the path to exist; otherwise the path comes back unchanged, relative if it
    // was relative.
    char* full = realpath(path, 0);
    if (!full)
        return path;
    std::string result = full;
    free(full);
    return result;
}

std::string HostPathToUtf8(const std::string& path)
{
    return path;
}

bool HostLocalPath(const std::string& utf8, std::string* local)
{
    *local = utf8;
    return true;
}

bool HostListFolder(const char* dir, std::vector<HostEntry>* entries)
{
    entries->clear();
    DIR* d = opendir(dir);
    if (!d)
        return false;
    while (struct dirent* entry = readdir(d)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st;
        std::string path = std::string(dir) + "/" + name;
        // lstat rather than stat, so a symbolic link is listed as `other` rather than as what it
        // points to; an entry lstat cannot examine is `other` too.
        bool known = lstat(path.c_str(), &st) == 0;
        bool folder = known && S_ISDIR(st.st_mode);
        entries->push_back(HostEntry{name, folder, !known || (!folder && !S_ISREG(st.st_mode))});
    }
    closedir(d);
    return true;
}

bool HostWriteFile(const char* path, const std::string& data, std::string* reason)
{
    // The new file lies beside the target, so the rename stays on one file system and replaces the
    // target in one step: a reader sees the old contents or the new, never part of them.
    std::string temporary = std::string(path) + ".launcher-check-tmp";
    FILE* file = fopen(temporary.c_str(), "wb");
    bool ok = file != 0 && fwrite(data.data(), 1, data.size(), file) == data.size();
    if (file != 0 && fclose(file) != 0)
        ok = false;
    if (ok && rename(temporary.c_str(), path) == 0)
        return true;
    *reason = strerror(errno);
    remove(temporary.c_str());
    return false;
}

namespace {

// A program on the PATH, by its name; empty when there is none.
std::string ProgramOnPath(const char* name)
{
    const char* path = getenv("PATH");
    // Without PATH, /usr/bin and /bin are searched.
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t at = 0;
    // `<=` rather than `<`, so that a trailing colon still yields its empty last entry.
    while (at <= folders.size()) {
        size_t end = folders.find(':', at);
        if (end == std::string::npos)
            end = folders.size();
        // An empty entry, from a leading, doubled or trailing colon, stands for the current
        // folder, as shells read it: PATH "/opt/bin:" tries "/opt/bin/osslsigncode", then
        // "./osslsigncode".
        std::string candidate = (end > at ? folders.substr(at, end - at) : std::string(".")) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        at = end + 1;
    }
    return std::string();
}

// The program's output and exit code; -1 when it could not be run.
int RunProgram(const std::vector<std::string>& args, std::string* output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return -1;
    }
    if (child == 0) {
        // Standard input comes from /dev/null so the tool cannot wait on the terminal; output and
        // errors share the pipe and form one report.
        int in = open("/dev/null", O_RDONLY);
        if (in >= 0)
            dup2(in, 0);
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(0);
        execv(argv[0], argv.data());
        // 127 when execv fails; _exit leaves the copied parent's stdio buffers and atexit handlers
        // alone, so nothing of the parent's is written twice.
        _exit(127);
    }
    close(pipeEnds[1]);
    char chunk[4096];
    ssize_t n;
    // The pipe is read to its end, retrying after EINTR, so the child is not left blocked on a
    // full pipe; past 1 MiB the output is read and dropped, so the kept text may exceed 1 MiB by
    // at most one chunk.
    while ((n = read(pipeEnds[0], chunk, sizeof(chunk))) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0 && output->size() < 1024 * 1024)
            output->append(chunk, static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal counts as -1, like a tool that could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text after "`label`:" on the first line that has it, blanks trimmed.
std::string Field(const std::string& report, const char* label)
{
    size_t at = report.find(label);
    if (at == std::string::npos)
        return std::string();
    at = report.find(':', at);
    size_t end = report.find('\n', at);
    // The value runs to the end of the line; the trimming below also drops a carriage return, so a
    // report with CR LF line ends gives the same value.
    std::string value = report.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    size_t first = value.find_first_not_of(" \t");
    size_t last = value.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
}

}  // namespace

void HostVerifySignature(const char* path, const std::string& caFile, HostSignature* signature)
{
    *signature = HostSignature();
    std::string verifier = ProgramOnPath("osslsigncode");
    if (verifier.empty()) {
        signature->verdict = SIGNATURE_UNVERIFIED;
        return;
    }
    signature->verifier = "osslsigncode";
    // Offline: a revocation list would have to be fetched, and a build machine may have no
    // network. Older versions have no such option and fetch nothing.
    std::string help;
    // The help text's exit code does not matter; only whether it mentions the option.
    RunProgram({verifier, "verify", "-h"}, &help);
    std::vector<std::string> args = {verifier, "verify"};
    if (help.find("-ignore-crl") != std::string::npos)
        args.push_back("-ignore-crl");
    if (!caFile.empty()) {
        args.push_back("-CAfile");
        args.push_back(caFile);
    }
    args.push_back("-in");
    args.push_back(path);
    std::string report;
    int status = RunProgram(args, &report);
    // The two digests split the failures: equal digests mean the file is intact and the failure
    // lies with trust; different or missing ones mean the signature is broken.
    std::string current = Field(report, "Current message digest");
    std::string calculated = Field(report, "Calculated message digest");
    if (status == 0 && report.find("Signature verification: ok") != std::string::npos) {
        signature->verdict = SIGNATURE_VERIFIED;
    } else if (current.empty() || calculated.compare(0, current.size(), current) != 0) {
        signature->verdict = SIGNATURE_BROKEN;
        // "MISMATCH" when a calculated digest exists to compare with; otherwise the tool's own
        // error line.
        signature->detail = calculated.empty() ? Field(report, "Error") : "MISMATCH";
    } else {
        signature->verdict = SIGNATURE_UNTRUSTED;
        signature->detail = Field(report, "Error");
    }
}
