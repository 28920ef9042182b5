// Building the command line of a started program and finding the file to start.
#pragma once
#include <stddef.h>

enum {
    COMMAND_LINE_WIDTH = 1024,  // "setup.exe" + " " + a 255-byte link value fits with room
    RESOLVED_PATH_WIDTH = 260   // a 255-byte path plus one of the tried extensions
};

// Arguments in order, separated by single spaces, nothing quoted or escaped. An empty last
// argument adds nothing, so no trailing space is left. False and empty when it does not fit.
bool JoinCommandLine(const char* const* args, int count, char* out, size_t width);

typedef bool (*FileExistsFn)(const char* path);

// The path to start: when the part after the last separator holds a dot the path itself, which
// must exist; otherwise the first of path + ".com", ".exe", ".bat", ".cmd" that exists.
// False when nothing exists or the result would not fit `width`.
bool ResolveProgramPath(const char* path, FileExistsFn exists, char* out, size_t width);

// True when the part of `path` after its last separator holds a dot: such a program is looked
// for as named, any other with the extensions added.
bool FileNameHasDot(const char* path);
