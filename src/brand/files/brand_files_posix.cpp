// Reading a brand's files and writing the tool's output on Linux.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "brand/files/brand_files.h"
#include "brand/files/output_files.h"

namespace {

std::string Reason(int error) { return strerror(error); }

// `path` with "." and ".." taken away by name, for a path that does not exist (yet).
std::string LexicallyNormal(const std::string& path)
{
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(at, end - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    return out.empty() ? "/" : out;
}

}  // namespace

namespace {

// What the open file is, from the handle: `fd` when it is a regular file of at most `limit`
// bytes (its size in `*size`), else -1 with `result` saying why and the file closed.
int JudgeOpenFile(int fd, size_t limit, FileResult* result, size_t* size)
{
    struct stat st;
    if (fstat(fd, &st) != 0) {
        result->problem = FILE_UNREADABLE;
        result->reason = Reason(errno);
    } else if (S_ISDIR(st.st_mode)) {
        result->problem = FILE_IS_FOLDER;
    } else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        result->problem = FILE_IS_PIPE;
    } else if (!S_ISREG(st.st_mode)) {
        result->problem = FILE_IS_DEVICE;
    } else if ((uint64_t)st.st_size > limit) {
        result->problem = FILE_TOO_LARGE;
        result->size = (uint64_t)st.st_size;
    } else {
        result->identity.device = (uint64_t)st.st_dev;
        result->identity.number = (uint64_t)st.st_ino;
        result->links = (uint64_t)st.st_nlink;
        *size = (size_t)st.st_size;
        return fd;
    }
    close(fd);
    return -1;
}

// Why an open failed, as a problem.
void OpenFailed(int error, FileResult* result)
{
    if (error == ENOENT || error == ENOTDIR) {
        result->problem = FILE_NOT_FOUND;
    } else if (error == EISDIR) {
        result->problem = FILE_IS_FOLDER;
    } else {
        result->problem = FILE_UNREADABLE;
        result->reason = Reason(error);
    }
}

// Opens `path` without waiting (a pipe would block an ordinary open until a writer comes) and
// looks at it through the open handle: -1 with `result` saying why unless it is a regular file
// of at most `limit` bytes.
int OpenRegularFile(const std::string& path, size_t limit, FileResult* result, size_t* size)
{
    result->limit = limit;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        OpenFailed(errno, result);
        return -1;
    }
    return JudgeOpenFile(fd, limit, result, size);
}

// The bytes of the open file `fd` (closed here): `size` as it said, at most `limit`.
void ReadOpenFile(int fd, size_t size, size_t limit, FileResult* result, std::vector<uint8_t>* data)
{
    // Read to the end, whatever the size said: the file may have changed since. The buffer is
    // the size the file gave, exactly (a 32-bit process has little room for doubling).
    data->resize(size);
    size_t got = 0;
    for (;;) {
        uint8_t more[4096];
        bool full = got == data->size();
        ssize_t n = full ? read(fd, more, sizeof(more)) : read(fd, data->data() + got, data->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result->problem = FILE_UNREADABLE;
            result->reason = Reason(errno);
            break;
        }
        if (n == 0) break;
        if (full) {
            if (data->size() + (size_t)n > limit) {
                result->problem = FILE_TOO_LARGE;
                result->size = data->size() + (size_t)n;
                break;
            }
            data->insert(data->end(), more, more + n);
        }
        got += (size_t)n;
    }
    close(fd);
    if (result->problem == FILE_FINE) data->resize(got);
    else data->clear();
}

// Where the link `name` in the folder `dir` leads, as it says; empty when it cannot be read.
std::string LinkTarget(int dir, const std::string& name)
{
    char target[PATH_MAX];
    ssize_t n = readlinkat(dir, name.c_str(), target, sizeof(target) - 1);
    return n > 0 ? std::string(target, (size_t)n) : "";
}

// `name` in the folder `dir` is a link (not followed).
bool IsLinkAt(int dir, const std::string& name)
{
    struct stat st;
    return fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

bool operator==(const FileIdentity& a, const FileIdentity& b)
{
    return a.device == b.device && a.number == b.number;
}

bool operator<(const FileIdentity& a, const FileIdentity& b)
{
    return a.device != b.device ? a.device < b.device : a.number < b.number;
}

FileResult ReadLimitedFile(const std::string& path, size_t limit, std::vector<uint8_t>* data)
{
    FileResult result;
    data->clear();
    size_t size = 0;
    int fd = OpenRegularFile(path, limit, &result, &size);
    if (fd < 0) return result;
    ReadOpenFile(fd, size, limit, &result, data);
    return result;
}

FileResult ReadFileBelow(const std::string& folder, const std::string& name, size_t limit,
                         std::vector<uint8_t>* data)
{
    FileResult result;
    result.limit = limit;
    if (data != nullptr) data->clear();
    // Part by part from the folder's own handle, each opened without following a link: no name
    // swapped for a link while the tool works can lead it anywhere else.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        OpenFailed(errno, &result);
        return result;
    }
    size_t at = 0;
    for (;;) {
        size_t slash = name.find('/', at);
        bool last = slash == std::string::npos;
        std::string part = name.substr(at, last ? std::string::npos : slash - at);
        int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK | O_NOCTTY : O_DIRECTORY);
        int next = openat(dir, part.c_str(), flags);
        int error = errno;
        if (next < 0) {
            if (error == ELOOP || IsLinkAt(dir, part)) {
                result.problem = FILE_IS_LINK;
                result.reason = LinkTarget(dir, part);
            } else {
                OpenFailed(error, &result);
            }
            close(dir);
            return result;
        }
        close(dir);
        if (last) {
            size_t size = 0;
            int fd = JudgeOpenFile(next, limit, &result, &size);
            if (fd < 0) return result;
            if (result.links > 1) {
                close(fd);
                result.problem = FILE_HARD_LINKED;
                return result;
            }
            if (data == nullptr) {
                close(fd);
                return result;
            }
            ReadOpenFile(fd, size, limit, &result, data);
            return result;
        }
        dir = next;
        at = slash + 1;
    }
}

bool FileIdentityOf(const std::string& path, FileIdentity* identity)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    identity->device = (uint64_t)st.st_dev;
    identity->number = (uint64_t)st.st_ino;
    return true;
}

FileResult MapToolFile(const std::string& path, size_t limit, MappedFile* file)
{
    FileResult result;
    size_t size = 0;
    int fd = OpenRegularFile(path, limit, &result, &size);
    if (fd < 0) return result;
    if (size > 0) {
        void* view = mmap(NULL, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (view == MAP_FAILED) {
            result.problem = FILE_UNREADABLE;
            result.reason = Reason(errno);
        } else {
            file->view = view;
            file->data = (const uint8_t*)view;
            file->size = size;
        }
    }
    close(fd);
    return result;
}

MappedFile::~MappedFile()
{
    if (view != nullptr) munmap(view, size);
}

std::string RealPath(const std::string& path)
{
    char* real = realpath(path.c_str(), NULL);
    if (real == NULL) return "";
    std::string out = real;
    free(real);
    return out;
}

std::string ResolvedPath(const std::string& path)
{
    // Links are followed where they are: "link/../x" is judged by where the link leads.
    std::string real = RealPath(path);
    if (!real.empty()) return real;
    // Not there: the deepest part that is there decides, the rest is taken by its names.
    std::string existing = AbsolutePath(path), rest;
    while (real.empty() && existing != "/" && existing != ".") {
        size_t slash = existing.rfind('/');
        rest = existing.substr(slash) + rest;
        existing = slash == 0 ? "/" : existing.substr(0, slash);
        real = RealPath(existing);
    }
    return LexicallyNormal(real + rest);
}

std::string JoinPath(const std::string& folder, const std::string& relative)
{
    if (folder.empty()) return relative;
    if (folder.back() == '/') return folder + relative;
    return folder + "/" + relative;
}

std::string ProgramFolder()
{
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return ".";
    buffer[n] = '\0';
    return ParentFolder(buffer);
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool IsLink(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool ListFolder(const std::string& path, std::vector<std::string>* names)
{
    names->clear();
    DIR* dir = opendir(path.c_str());
    if (dir == NULL) return false;
    while (struct dirent* entry = readdir(dir)) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            names->push_back(entry->d_name);
    }
    closedir(dir);
    return true;
}

std::string MakeFolders(const std::string& path)
{
    if (path.empty() || IsFolder(path)) return "";
    std::string parent = ParentFolder(path);
    if (parent != path && !parent.empty() && parent != ".") {
        std::string problem = MakeFolders(parent);
        if (!problem.empty()) return problem;
    }
    if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return Reason(errno);
    return IsFolder(path) ? "" : Reason(ENOTDIR);
}

std::string MakeFolderBeside(const std::string& parent, const std::string& prefix, std::string* made)
{
    std::string pattern = JoinPath(parent, prefix + "XXXXXX");
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == NULL) return Reason(errno);
    *made = name.data();
    // mkdtemp makes the folder for its owner alone; the output is an ordinary folder.
    mode_t mask = umask(0);
    umask(mask);
    if (chmod(made->c_str(), 0777 & ~mask) != 0) return Reason(errno);
    return "";
}

std::string WriteNewFile(const std::string& path, const uint8_t* data, size_t size)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return Reason(errno);
    size_t put = 0;
    std::string problem;
    while (put < size) {
        ssize_t n = write(fd, data + put, size - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            problem = Reason(errno);
            break;
        }
        put += (size_t)n;
    }
    if (close(fd) != 0 && problem.empty()) problem = Reason(errno);
    if (!problem.empty()) unlink(path.c_str());
    return problem;
}

std::string WriteNewFileBeside(const std::string& path, const uint8_t* data, size_t size,
                               std::string* made)
{
    std::vector<char> name(path.begin(), path.end());
    static const char SUFFIX[] = ".XXXXXX.brand-tmp";
    name.insert(name.end(), SUFFIX, SUFFIX + sizeof(SUFFIX));
    int fd = mkstemps(name.data(), (int)strlen(".brand-tmp"));
    if (fd < 0) return Reason(errno);
    *made = name.data();
    // mkstemps makes the file for its owner alone; the output is an ordinary file.
    mode_t mask = umask(0);
    umask(mask);
    std::string problem;
    if (fchmod(fd, 0666 & ~mask) != 0) problem = Reason(errno);
    size_t put = 0;
    while (problem.empty() && put < size) {
        ssize_t n = write(fd, data + put, size - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            problem = Reason(errno);
            break;
        }
        put += (size_t)n;
    }
    if (close(fd) != 0 && problem.empty()) problem = Reason(errno);
    if (!problem.empty()) unlink(made->c_str());
    return problem;
}

std::string RenameNoReplace(const std::string& from, const std::string& to)
{
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return "";
    if (errno != EINVAL && errno != ENOSYS) return Reason(errno);
#endif
    // A file system that cannot rename so: a second name first, which the system refuses when
    // `to` exists; then the first goes.
    if (link(from.c_str(), to.c_str()) != 0) return Reason(errno);
    unlink(from.c_str());
    return "";
}

std::string RemoveFile(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Reason(EISDIR);
    return unlink(path.c_str()) == 0 ? "" : Reason(errno);
}

std::string RemoveEmptyFolder(const std::string& path)
{
    return rmdir(path.c_str()) == 0 ? "" : Reason(errno);
}

std::string RenamePath(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0 ? "" : Reason(errno);
}

void RemoveTree(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        std::vector<std::string> names;
        ListFolder(path, &names);
        for (const std::string& name : names) RemoveTree(JoinPath(path, name));
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

std::string CurrentFolder()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof(buffer)) ? buffer : ".";
}

std::string ParentFolder(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string AbsolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return path;
    return JoinPath(CurrentFolder(), path);
}
