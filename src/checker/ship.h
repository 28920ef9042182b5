// launcher-check ship: a distribution folder checked as it will go out. The launcher is
// readable and carries a brand of its own; it is signed, and the signature holds; installer.ini
// passes the lint; setup\setup.exe and every program the configuration starts inside the
// folder are there and are Windows programs; the product the already-installed message names
// has a name; and the folder's SHA256SUMS is written or verified. One row a check, each naming
// the file and, when it fails, the fix.
#pragma once
#include <string>
#include <vector>

#include "checker/messages.h"
#include "checker/reg_file.h"
#include "checker/sample_launcher.h"

enum ShipLevel { SHIP_PASSED = 0, SHIP_NOTE = 1, SHIP_WARNING = 2, SHIP_FAILED = 3 };

struct ShipRow {
    int level;          // ShipLevel
    std::string code;   // the check, for scripts: launcher, sample, signature, ini, program, ...
    Phrase check;       // the check, for people
    std::string file;   // the file it is about, as the author names it (UTF-8)
    Phrase result;      // what was found, and the fix when it fails
};

struct ShipReport {
    std::string folder;  // as given (UTF-8)
    std::vector<ShipRow> rows;
    int errors = 0;
    int warnings = 0;
};

enum ShipSums { SUMS_NONE = 0, SUMS_WRITE_OR_VERIFY = 1 };

struct ShipOptions {
    std::string folder;          // the distribution folder on this machine (local path)
    std::string folderShown;     // as typed (UTF-8), the start of every file named
    std::string programFolder;   // where the launcher will run from (code page 932)
    std::string program;         // this program as it was started, for the commands the rows name
    bool windowsCommands = false;  // those commands are for cmd
    bool allowUnsigned = false;
    bool allowedSample[SAMPLE_KIND_COUNT] = {};
    const RegSnapshot* registry = nullptr;  // --registry, when given
    std::string registryShown;
    std::string ca;              // --ca: the roots to trust (Linux)
    int sums = SUMS_NONE;
};

void CheckShipment(const ShipOptions& options, ShipReport* report);

// The SHA256SUMS row alone, written whatever else the folder holds (the release bundle's list,
// checked by the one program it carries).
void CheckSums(const ShipOptions& options, ShipReport* report);

// 0 every check passed, 1 warnings only, 2 errors.
int ShipExitStatus(const ShipReport& report);

std::string ShipText(const ShipReport& report, Language language);
std::string ShipJson(const ShipReport& report, Language language);

// SHA256SUMS of a folder, as sha256sum writes it: "digest  path" per file, paths with "/",
// sorted, every file below the folder but SHA256SUMS itself. False when a file cannot be read
// (`*unreadable` names it).
bool FolderSums(const std::string& folder, std::string* sums, std::string* unreadable);

// What differs between the folder and its SHA256SUMS `listed`: files that changed, are missing
// or are not listed (each "path"), at most `limit` of them; `*checked` is the count listed.
struct SumsDifference {
    std::vector<std::string> changed, missing, unlisted;
    bool malformed = false;  // a line is not "digest  path"
    int checked = 0;
};
void CompareSums(const std::string& listed, const std::string& actual, SumsDifference* difference);

// The width a text takes in a console: two columns for a wide (East Asian) character.
size_t DisplayWidth(const std::string& utf8);
