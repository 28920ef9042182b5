// The files of a brand folder, read as untrusted input: only regular files with one name, never
// more than a limit, and only inside the folder, opened by their names below it with no link
// followed and judged on the open handle (what is read is what was checked), so that a brand
// from outside cannot make the tool read the build machine's own files into a launcher, hang on
// a pipe or read a device until memory runs out, or swap a file while it is converted. Paths are
// UTF-8; brand_files_posix.cpp and brand_files_win.cpp hold the system calls.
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
    FILE_UNREADABLE,   // `reason` says why, as the system says it
    // A file of a brand folder (ReadFileBelow, ReadFolderFile):
    FILE_BAD_NAME,     // its name breaks a rule of brand_paths.h (`name` says which, `reason`
                       // the part at fault)
    FILE_OUTSIDE,      // its name, or where the system found it, is outside the folder
    FILE_IS_LINK,      // it, or a folder on its way, is a link (`reason`: where it leads, when
                       // known)
    FILE_OTHER_NAME,   // the system found it under another name than the one given (another
                       // letter case, a short name; `reason`: the name it has)
    FILE_HARD_LINKED,  // a regular file with `links` names: another name may lie outside
    FILE_CHANGED       // read again, it was another file or held other bytes than before
};

// A file as its system knows it, whatever name it was opened by: its volume or device and its
// number there.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t number = 0;
};
bool operator==(const FileIdentity& a, const FileIdentity& b);
bool operator<(const FileIdentity& a, const FileIdentity& b);

struct FileResult {
    FileProblem problem = FILE_FINE;
    uint64_t size = 0;   // FILE_TOO_LARGE: the file's size
    uint64_t limit = 0;  // and the limit it passed
    std::string reason;
    int name = 0;        // FILE_BAD_NAME: the NameProblem (brand_paths.h)
    uint64_t links = 0;  // FILE_HARD_LINKED: how many names the file has
    FileIdentity identity;  // of the file opened (ReadFileBelow)
};

// The bytes of the regular file `path`, at most `limit` of them. The file is opened without
// waiting (a pipe would block an ordinary open until a writer comes) and looked at through the
// open handle, so what is read is what was checked.
FileResult ReadLimitedFile(const std::string& path, size_t limit, std::vector<uint8_t>* data);

// The regular file `name` (in NormalBrandName's form, "art/logo.png") below the folder `folder`:
// opened with no link followed on the way or at its end (Windows: no reparse point, and the
// open handle's own path must be the folder's with that very name below it), judged on the
// open handle (a regular file with one name, at most `limit` bytes) and read whole into `*data`;
// with `data` null, only judged.
// The folder itself is taken as the system finds it, links and all: the user named it.
FileResult ReadFileBelow(const std::string& folder, const std::string& name, size_t limit,
                         std::vector<uint8_t>* data);

// The identity of what `path` names (links followed); false when nothing is there.
bool FileIdentityOf(const std::string& path, FileIdentity* identity);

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

// `path` as the system would reach it: absolute, with every link followed as far as it exists,
// and the rest (which does not exist yet) taken by its names ("." and ".." taken away, no
// separator at the end). For an output that is checked before it is written.
std::string ResolvedPath(const std::string& path);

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
