// The files of a brand folder, read as untrusted input: only regular files, never more than a
// limit, and only inside the folder (by their real paths, links followed), so that a brand from
// outside cannot make the tool read the build machine's own files into a launcher, hang on a
// pipe or read a device until memory runs out. Paths are UTF-8; brand_files_posix.cpp and
// brand_files_win.cpp hold the system calls.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

// The largest file a brand may name (pictures, fonts, voice clips, icon), and brand.toml.
const size_t MAX_FILE_BYTES = 64u * 1024 * 1024;
const size_t MAX_DESCRIPTION_BYTES = 1024u * 1024;

enum FileProblem {
    FILE_FINE = 0,
    FILE_NOT_FOUND,
    FILE_IS_FOLDER,
    FILE_IS_PIPE,      // a pipe or a socket
    FILE_IS_DEVICE,
    FILE_TOO_LARGE,    // `size` bytes, more than the limit
    FILE_UNREADABLE    // `reason` says why, as the system says it
};

struct FileResult {
    FileProblem problem = FILE_FINE;
    uint64_t size = 0;   // FILE_TOO_LARGE: the file's size
    uint64_t limit = 0;  // and the limit it passed
    std::string reason;
};

// The bytes of the regular file `path`, at most `limit` of them. The file is opened without
// waiting (a pipe would block an ordinary open until a writer comes) and looked at through the
// open handle, so what is read is what was checked.
FileResult ReadLimitedFile(const std::string& path, size_t limit, std::vector<uint8_t>* data);

// A file that comes with the tool (its fonts), mapped read-only instead of read: its pages are
// read as they are used, so the two 20 MB faces a brand's text is drawn in cost what the glyphs
// drawn cost. Only for the tool's own files, never a brand's: on Linux a file cut short while
// it is mapped ends the process. Unmapped when it goes.
struct MappedFile {
    const uint8_t* data = nullptr;
    size_t size = 0;
    void* view = nullptr;  // what the system gave, for unmapping
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();
};

// Maps the regular file `path` of at most `limit` bytes, with the checks and problems of
// ReadLimitedFile. An empty file maps to no bytes.
FileResult MapToolFile(const std::string& path, size_t limit, MappedFile* file);

// True when `path`, with every link followed, lies inside the folder `folder` (also followed).
// A path that does not exist is judged by its name alone (".." taken away).
bool PathInsideFolder(const std::string& path, const std::string& folder);

// True for a path that names a place on its own (/x, C:\x, \\server\x, \x).
bool IsAbsolutePath(const std::string& path);

// `relative` below `folder`, joined with the system's separator; on Windows the slashes of
// `relative` (brand.toml's separator) become backslashes as well.
std::string JoinPath(const std::string& folder, const std::string& relative);

// The folder of the running program (with no separator at the end).
std::string ProgramFolder();

bool IsFolder(const std::string& path);
bool PathExists(const std::string& path);  // anything there, a dangling link included
// The same folder, as the system names it at its real place (links followed); empty when it
// does not exist.
std::string RealPath(const std::string& path);
// The names in a folder (not "." and ".."); false when it cannot be read.
bool ListFolder(const std::string& path, std::vector<std::string>* names);
