// Command line and program file of a started program, on plain text.
#include "handoff/command_line.h"

#include "config/program_folder.h"
#include "config/text.h"

bool JoinCommandLine(const char* const* args, int count, char* out, size_t width)
{
    if (out == 0 || width == 0) {
        return false;
    }
    out[0] = '\0';
    for (int i = 0; i < count; ++i) {
        const char* arg = (args != 0 && args[i] != 0) ? args[i] : "";
        // An empty link value must not leave "setup.exe " behind: the installer would see a
        // different command line than the one it documents.
        if (i > 0 && i == count - 1 && arg[0] == '\0') {
            break;
        }
        if (i > 0 && !AppendText(out, width, " ")) {
            out[0] = '\0';
            return false;
        }
        if (!AppendText(out, width, arg)) {
            out[0] = '\0';
            return false;
        }
    }
    return true;
}

// True when the file part holds a dot. A dot byte is never the trail byte of a double-byte
// character, but stepping by characters keeps this in line with the separator search.
static bool FilePartHasDot(const char* filePart)
{
    for (const char* p = filePart; *p != '\0'; p += AnsiCharLength(p)) {
        if (*p == '.') {
            return true;
        }
    }
    return false;
}

bool FileNameHasDot(const char* path)
{
    const char* separator = FindLastSeparator(path);
    return FilePartHasDot(separator != 0 ? separator + 1 : path);
}

bool ResolveProgramPath(const char* path, FileExistsFn exists, char* out, size_t width)
{
    if (out == 0 || width == 0) {
        return false;
    }
    out[0] = '\0';
    if (path == 0 || path[0] == '\0' || exists == 0) {
        return false;
    }

    if (FileNameHasDot(path)) {
        if (!CopyText(out, width, path)) {
            return false;
        }
        if (!exists(out)) {
            out[0] = '\0';
            return false;
        }
        return true;
    }

    // The order in which the command interpreter looks for a program without an extension.
    static const char* const extensions[] = {".com", ".exe", ".bat", ".cmd"};
    for (const char* extension : extensions) {
        // A path cut to fit would name some other file; give up instead.
        if (!JoinText(out, width, path, extension)) {
            out[0] = '\0';
            return false;
        }
        if (exists(out)) {
            return true;
        }
    }
    out[0] = '\0';
    return false;
}
