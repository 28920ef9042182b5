// The brand folders opened last, newest first, kept per user (the window keeps them in the
// user's registry hive): the rule that orders them, and their form as a list of texts.
#pragma once
#include <string>
#include <vector>

enum { RECENT_FOLDERS_KEPT = 8 };

// `folder` first, then the others as they were without it, at most RECENT_FOLDERS_KEPT. Two
// names of one folder differ only in letter case on Windows (`ignoreCase`), or in a separator
// at the end.
std::vector<std::string> RememberFolder(const std::vector<std::string>& recent, const std::string& folder,
                                        bool ignoreCase);

// The texts of a list stored as one value (NUL after each, one more at the end: REG_MULTI_SZ),
// empty ones left out; and the value of a list.
std::vector<std::string> SplitFolderList(const std::u16string& stored);
std::u16string JoinFolderList(const std::vector<std::string>& folders);
