// The distribution folder on this machine standing in for the program folder the launcher will
// see: paths the launcher builds (Windows paths starting with the program folder) are looked up
// in the local folder, letter case ignored as Windows ignores it.
#pragma once
#include <string>

// `programFolder` is the drive and directory with its trailing separator, as the launcher
// works it out; `localFolder` the folder on this machine.
void SetFolderMap(const char* programFolder, const char* localFolder);

// The local path of `windowsPath`. False when it does not start with the program folder or
// names nothing there. Doubled separators and "." count as one separator, ".." as the parent.
bool MapToLocal(const char* windowsPath, std::string* localPath);

// The existence test of the launcher's path functions (a file or a folder), on the local folder.
bool LocalPathExists(const char* windowsPath);

bool LocalPathIsFolder(const char* windowsPath);
