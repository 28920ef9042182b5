// Writing the tool's output whole or not at all: everything goes into a new folder beside the
// output first, and is renamed into place at the end. Paths are UTF-8; output_files_posix.cpp
// and output_files_win.cpp hold the system calls. Each function returns an empty text when it
// succeeded, else the system's reason.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

// `path` and every folder above it that is missing.
std::string MakeFolders(const std::string& path);
// A new, empty folder in `parent` whose name starts with `prefix`; `*made` is its path. Made
// with the permissions the user's umask gives an ordinary folder.
std::string MakeFolderBeside(const std::string& parent, const std::string& prefix, std::string* made);
// A new file (not there before) with these bytes; a file left half-written is removed.
std::string WriteNewFile(const std::string& path, const uint8_t* data, size_t size);
// A new file with these bytes beside `path` (in its folder), under a name of its own that
// nothing had (NAME.XXXXXX.brand-tmp); `*made` is its path. For writing `path` whole: the file
// is renamed over it once complete, and nothing already there is ever removed to make room.
std::string WriteNewFileBeside(const std::string& path, const uint8_t* data, size_t size,
                               std::string* made);
// `from` renamed to `to`, which must not exist (folders) or is replaced (files).
std::string RenamePath(const std::string& from, const std::string& to);
// `from` renamed to `to` only when nothing is there by then; the system's reason otherwise (a
// file that appeared meanwhile is left as it is).
std::string RenameNoReplace(const std::string& from, const std::string& to);
// A folder and everything in it, or a file; links are removed, never followed. Only for what
// the tool itself made in this run.
void RemoveTree(const std::string& path);
// One file (or link), never a folder; an empty text when it went.
std::string RemoveFile(const std::string& path);
// A folder, only when it is empty; an empty text when it went.
std::string RemoveEmptyFolder(const std::string& path);
// The folder the tool runs in.
std::string CurrentFolder();
// The folder of `path` (everything before its last separator; "." when there is none).
std::string ParentFolder(const std::string& path);
// The last part of a path.
std::string BaseName(const std::string& path);
// `path` made absolute from the current folder (nothing else resolved).
std::string AbsolutePath(const std::string& path);
// True when `path` is a link (not followed).
bool IsLink(const std::string& path);
