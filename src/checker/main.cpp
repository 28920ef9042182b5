// launcher-check: tells the author of a distribution folder what the launcher will make of it.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "checker/encoding.h"
#include "checker/host.h"
#include "checker/lint.h"
#include "checker/memory_registry.h"
#include "checker/reg_file.h"
#include "checker/report.h"
#include "checker/simulate.h"
#include "launcher_version.h"

namespace {

// Exit status when the check itself could not be made (bad arguments, unreadable input).
const int EXIT_CANNOT_CHECK = 3;
const char DEFAULT_PROGRAM_FOLDER[] = "C:\\dist\\";

const char USAGE[] =
    "usage: launcher-check lint FOLDER|INI [--program-folder PATH] [--json]\n"
    "       launcher-check simulate FOLDER|INI [--registry FILE.reg] [--program-folder PATH] [--json]\n"
    "       launcher-check --version | --help\n"
    "\n"
    "FOLDER is the distribution folder (installer.ini, setup\\setup.exe, ...); a path to an\n"
    "installer.ini stands for the folder it lies in. --program-folder is the folder the launcher\n"
    "will run from on the user's machine (default C:\\dist\\); simulate also says how the\n"
    "launcher copes with a folder too deep or named with characters outside code page 932.\n"
    "--registry is an export written by regedit (REGEDIT4 or version 5.00); without it no\n"
    "registry key exists.\n"
    "lint exits with 0 when clean, 1 with warnings only, 2 with errors; both exit with 3 when\n"
    "the check cannot be made. --version prints the launcher version this checker belongs to.\n";

struct Options {
    std::string command;
    std::string target;
    std::string registry;
    std::string programFolder;      // code page 932
    std::string programFolderGiven; // as typed
    bool programFolderLossless;     // code page 932 has every character of it
    bool json;
};

bool ParseOptions(int argc, char** argv, Options* options, std::string* error)
{
    options->json = false;
    options->programFolder = DEFAULT_PROGRAM_FOLDER;
    options->programFolderGiven = DEFAULT_PROGRAM_FOLDER;
    options->programFolderLossless = true;
    if (argc < 2) {
        *error = "no command given";
        return false;
    }
    options->command = argv[1];
    if (options->command != "lint" && options->command != "simulate") {
        *error = "unknown command " + options->command;
        return false;
    }
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--json") {
            options->json = true;
        } else if (arg == "--registry" && options->command == "simulate" && i + 1 < argc) {
            options->registry = argv[++i];
        } else if (arg == "--program-folder" && i + 1 < argc) {
            options->programFolderGiven = argv[++i];
            options->programFolderLossless =
                HostArgumentToCp932(options->programFolderGiven.c_str(), &options->programFolder);
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            *error = "unknown or incomplete option " + arg;
            return false;
        } else if (options->target.empty()) {
            options->target = arg;
        } else {
            *error = "more than one folder given";
            return false;
        }
    }
    if (options->target.empty()) {
        *error = "no folder given";
        return false;
    }
    if (!options->programFolderLossless) {
        std::string replaced;
        std::vector<unsigned> unmapped;
        if (!Utf8ToCp932Listing(options->programFolderGiven, &replaced, &unmapped)) {
            *error = "the program folder is not UTF-8";
            return false;
        }
        // The dry run tells what the launcher does in such a folder; the lint needs its paths.
        if (options->command == "lint") {
            *error = "the program folder has characters code page 932 lacks; launcher-check "
                     "simulate --program-folder tells what the launcher does there";
            return false;
        }
    }
    return true;
}

// The distribution folder and installer.ini a target names. The file may be missing.
bool ResolveTarget(const std::string& target, std::string* folder, std::string* ini)
{
    if (HostIsDirectory(target.c_str())) {
        *folder = target;
        ini->clear();
        FindIniFile(folder->c_str(), ini);
        return true;
    }
    std::string content;
    if (!HostReadFile(target.c_str(), &content))
        return false;
    size_t slash = target.find_last_of(HOST_SEPARATOR == '\\' ? "\\/" : "/");
    *folder = slash == std::string::npos ? "." : slash == 0 ? target.substr(0, 1) : target.substr(0, slash);
    *ini = target;
    return true;
}

void Write(const std::string& text)
{
    fwrite(text.data(), 1, text.size(), stdout);
    fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    HostPrepareConsole();
    Options options;
    std::string error;
    if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        Write(USAGE);
        return 0;
    }
    if (argc == 2 && strcmp(argv[1], "--version") == 0) {
        Write("launcher-check " LAUNCHER_VERSION "\n");
        return 0;
    }
    if (!ParseOptions(argc, argv, &options, &error)) {
        fprintf(stderr, "launcher-check: %s\n\n%s", error.c_str(), USAGE);
        return EXIT_CANNOT_CHECK;
    }
    std::string folder, ini;
    if (!ResolveTarget(options.target, &folder, &ini)) {
        fprintf(stderr, "launcher-check: %s is neither a folder nor a readable file\n",
                options.target.c_str());
        return EXIT_CANNOT_CHECK;
    }

    if (options.command == "lint") {
        LintReport report;
        LintDistribution(folder.c_str(), ini.empty() ? 0 : ini.c_str(), options.programFolder.c_str(),
                         &report);
        Write(options.json ? LintJson(report) : LintText(report));
        return LintExitStatus(report);
    }

    RegSnapshot snapshot;
    bool haveRegistry = !options.registry.empty();
    if (haveRegistry) {
        std::string data;
        if (!HostReadFile(options.registry.c_str(), &data)) {
            fprintf(stderr, "launcher-check: cannot read %s\n", options.registry.c_str());
            return EXIT_CANNOT_CHECK;
        }
        if (!ParseRegFile(data.data(), data.size(), &snapshot, &error)) {
            fprintf(stderr, "launcher-check: %s: %s\n", options.registry.c_str(), error.c_str());
            return EXIT_CANNOT_CHECK;
        }
    }
    MemoryRegistryUse(haveRegistry ? &snapshot : 0);

    // The system's initialization-file reader needs a full path.
    std::string iniPath = ini.empty() ? std::string() : HostFullPath(ini.c_str());
    static Simulation sim;
    SimulateRunInFolder(folder.c_str(), iniPath.c_str(), options.programFolderGiven,
                        options.programFolderLossless ? &options.programFolder : 0, &sim);
    Write(options.json ? SimulationJson(sim, options.registry, haveRegistry ? &snapshot : 0)
                       : SimulationText(sim, options.registry, haveRegistry ? &snapshot : 0));
    if (!sim.agrees || MemoryRegistryOpenKeys() != 0) {
        fprintf(stderr, "launcher-check: the dry run is inconsistent; please report this case\n");
        return EXIT_CANNOT_CHECK;
    }
    return 0;
}
