// Findings on a distribution folder: installer.ini read by the launcher's own rules, and the
// files and path lengths the launcher depends on.
#pragma once
#include <string>
#include <vector>

#include "checker/launcher_texts.h"
#include "checker/messages.h"

enum { SEVERITY_WARNING = 1, SEVERITY_ERROR = 2 };

struct Finding {
    int severity;
    int line;              // 0 when the finding concerns no line of the file
    std::string code;      // stable name of the kind of finding, for scripts
    std::string section;   // as written in the file, or empty
    std::string key;
    Phrase message;        // UTF-8, in every language
};

struct LintReport {
    std::string iniPath;        // local path of installer.ini, empty when there is none
    std::string encoding;       // "none", "cp932", "ascii", "utf-8", "utf-8-bom", "utf-16le", "utf-16be"
    std::string programFolder;  // as the launcher will see it
    bool programFolderAssumed = false;  // the default, not a folder the author named
    std::vector<Finding> findings;  // in order of line, folder findings last
    int errors;
    int warnings;
};

// Checks `localFolder` (the distribution folder on this machine) and its installer.ini, or the
// file `iniPath` when one is given. `programFolder` is where the launcher will lie; `texts` are
// the launcher's own, a finding when they could not be read.
void LintDistribution(const char* localFolder, const char* iniPath, const char* programFolder,
                      const LauncherTexts& texts, LintReport* report);

// 0 clean, 1 warnings only, 2 errors.
int LintExitStatus(const LintReport& report);

// The installer.ini of `localFolder`, its name matched without regard to letter case.
bool FindIniFile(const char* localFolder, std::string* path);
