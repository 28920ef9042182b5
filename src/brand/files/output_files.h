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
// `from` renamed to `to`, which must not exist (folders) or is replaced (files).
std::string RenamePath(const std::string& from, const std::string& to);
// A folder and everything in it, or a file; links are removed, never followed.
void RemoveTree(const std::string& path);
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
