// launcher-check: tells the author of a distribution folder what the launcher will make of it.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "checker/host.h"
#include "checker/lint.h"
#include "checker/memory_registry.h"
#include "checker/messages.h"
#include "checker/reg_file.h"
#include "checker/report.h"
#include "checker/sample_launcher.h"
#include "checker/ship.h"
#include "checker/simulate.h"
#include "console/console_output.h"
#include "console/command_word.h"
#include "console/cp932.h"
#include "console/double_click.h"
#include "launcher_version.h"
#ifdef _WIN32
#include "console/wide_text_win.h"
#include "launcher/system_library_win.h"
#endif

namespace {

// Exit status when the check itself could not be made (bad arguments, unreadable input).
const int EXIT_CANNOT_CHECK = 3;
const char DEFAULT_PROGRAM_FOLDER[] = "C:\\dist\\";

struct Options {
    std::string program;            // as it was started, for the commands it names
    std::string command;
    std::string target;             // as typed (UTF-8)
    std::string registry;           // as typed (UTF-8)
    std::string launcher;           // as typed (UTF-8); empty: launcher.exe beside installer.ini
    std::string programFolder;      // code page 932
    std::string programFolderGiven; // as typed
    bool programFolderLossless;     // code page 932 has every character of it
    bool programFolderAssumed;      // not given: the default stands for it
    bool json;
    bool allowUnsigned;             // ship
    std::vector<std::string> allowSample;
    std::string ca;
    bool sums;
    Language language;
    OutputEncoding encoding;
    bool encodingGiven;
};

#ifdef _WIN32
const bool WINDOWS_COMMANDS = true;
#else
const bool WINDOWS_COMMANDS = false;
#endif

// The folder the launcher will run from, as a person types it: a full path with its drive
// (D:\, C:\dist\) or a network path (\\server\share\). A quotation mark is in no folder's
// name: in cmd it comes from "D:\" typed for D:\, where the backslash keeps the closing mark
// and the rest of the line joins the folder.
bool ProgramFolderProblem(const std::string& folder, Phrase* problem)
{
    if (folder.find('"') != std::string::npos) {
        *problem = Say(MSG_ERR_FOLDER_QUOTE, {{"folder", folder}});
        return true;
    }
    bool drive = folder.size() >= 3 && ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z')) &&
                 folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/');
    bool network = folder.size() >= 3 && (folder[0] == '\\' || folder[0] == '/') && (folder[1] == '\\' || folder[1] == '/') &&
                   folder[2] != '\\' && folder[2] != '/';
    if (!drive && !network) {
        *problem = Say(MSG_ERR_FOLDER_NOT_FULL, {{"folder", folder}});
        return true;
    }
    return false;
}

// The language and encoding of everything the program says, taken before the other arguments
// are looked at, so that even a complaint about them comes in the language asked for.
void ChooseOutput(const std::vector<std::string>& args, Options* options)
{
    options->language = UserLanguage();
    options->encoding = DefaultOutputEncoding();
    options->encodingGiven = false;
    for (size_t i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--lang")
            LanguageNamed(args[i + 1].c_str(), &options->language);
        else if (args[i] == "--encoding" && OutputEncodingNamed(args[i + 1].c_str(), &options->encoding))
            options->encodingGiven = true;
    }
}

bool ParseOptions(const std::vector<std::string>& args, Options* options, Phrase* error)
{
    options->json = false;
    options->allowUnsigned = false;
    options->sums = false;
    options->programFolder = DEFAULT_PROGRAM_FOLDER;
    options->programFolderGiven = DEFAULT_PROGRAM_FOLDER;
    options->programFolderLossless = true;
    options->programFolderAssumed = true;
    if (args.size() < 2) {
        *error = Say(MSG_ERR_NO_COMMAND);
        return false;
    }
    options->command = args[1];
    bool ship = options->command == "ship";
    if (options->command != "lint" && options->command != "simulate" && !ship && options->command != "sums") {
        *error = Say(MSG_ERR_UNKNOWN_COMMAND, {{"command", options->command}});
        return false;
    }
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool hasValue = i + 1 < args.size();
        Language language;
        OutputEncoding encoding;
        if (arg == "--json") {
            options->json = true;
        } else if (arg == "--registry" && (options->command == "simulate" || ship) && hasValue) {
            options->registry = args[++i];
        } else if (arg == "--allow-unsigned" && ship) {
            options->allowUnsigned = true;
        } else if (arg == "--sums" && ship) {
            options->sums = true;
        } else if (arg == "--ca" && ship && hasValue) {
            options->ca = args[++i];
        } else if (arg == "--allow-sample" && ship && hasValue) {
            // Named as the release names them: --allow-sample voices,icon or the option twice.
            std::string value = args[++i];
            size_t at = 0;
            while (at <= value.size()) {
                size_t comma = value.find(',', at);
                if (comma == std::string::npos)
                    comma = value.size();
                std::string kind = value.substr(at, comma - at);
                SampleKind known;
                if (!SampleKindNamed(kind, &known)) {
                    std::string all;
                    for (int n = 0; n < SAMPLE_KIND_COUNT; ++n)
                        all += std::string(n ? ", " : "") + SAMPLE_KIND_NAMES[n];
                    *error = Say(MSG_ERR_BAD_SAMPLE_KIND, {{"value", kind}, {"kinds", all}});
                    return false;
                }
                options->allowSample.push_back(kind);
                at = comma + 1;
            }
        } else if (arg == "--launcher" && hasValue) {
            options->launcher = args[++i];
            if (options->launcher.empty()) {
                *error = Say(MSG_ERR_BAD_OPTION, {{"option", arg}});
                return false;
            }
        } else if (arg == "--program-folder" && options->command != "sums" && hasValue) {
            options->programFolderGiven = args[++i];
            options->programFolderAssumed = false;
            if (ProgramFolderProblem(options->programFolderGiven, error))
                return false;
            options->programFolderLossless =
                Utf8ToCp932(options->programFolderGiven, &options->programFolder);
        } else if (arg == "--lang" && hasValue) {
            if (!LanguageNamed(args[++i].c_str(), &language)) {
                *error = Say(MSG_ERR_BAD_LANGUAGE, {{"value", args[i]}});
                return false;
            }
        } else if (arg == "--encoding" && hasValue) {
            if (!OutputEncodingNamed(args[++i].c_str(), &encoding)) {
                *error = Say(MSG_ERR_BAD_ENCODING, {{"value", args[i]}});
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            *error = Say(MSG_ERR_BAD_OPTION, {{"option", arg}});
            return false;
        } else if (options->target.empty()) {
            options->target = arg;
        } else {
            *error = Say(MSG_ERR_TWO_FOLDERS);
            return false;
        }
    }
    if (options->target.empty()) {
        *error = Say(MSG_ERR_NO_FOLDER);
        return false;
    }
    if (options->json && options->encodingGiven && options->encoding != OUTPUT_UTF8) {
        *error = Say(MSG_ERR_JSON_ENCODING);
        return false;
    }
    if (!options->programFolderLossless) {
        std::string replaced;
        std::vector<unsigned> unmapped;
        if (!Utf8ToCp932Listing(options->programFolderGiven, &replaced, &unmapped)) {
            *error = Say(MSG_ERR_FOLDER_NOT_UTF8);
            return false;
        }
        // The dry run tells what the launcher does in such a folder; the others need its paths.
        if (options->command != "simulate") {
            *error = Say(MSG_ERR_LINT_FOLDER_NOT_CP932, {{"command", CommandWord(options->program, WINDOWS_COMMANDS) +
                                                                           " simulate --program-folder"}});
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

// A complaint on standard error, "launcher-check: " first, and the exit status that goes with it.
int CannotCheck(const Options& options, const Phrase& complaint, bool withUsage)
{
    std::string text = "launcher-check: " + complaint.In(options.language) + "\n";
    if (withUsage)
        text += "\n" + Say(MSG_USAGE).In(options.language);
    WriteOutput(STANDARD_ERROR, text, options.encoding);
    return EXIT_CANNOT_CHECK;
}

// The launcher's own texts: from the launcher named, else from launcher.exe beside installer.ini,
// else the sample's. A launcher named or found that cannot be read gives the sample's texts and
// says why.
LauncherTexts ChooseLauncherTexts(const Options& options, const std::string& folder)
{
    std::string path;
    if (!options.launcher.empty()) {
        if (!HostLocalPath(options.launcher, &path)) {
            LauncherTexts texts = BuiltInLauncherTexts();
            texts.file = options.launcher;
            texts.problem = LAUNCHER_FILE_MISSING;
            return texts;
        }
        return ReadLauncherTexts(path);
    }
    if (HostFindEntry(folder.c_str(), LAUNCHER_FILE_NAME, &path))
        return ReadLauncherTexts(path);
    return BuiltInLauncherTexts();
}

int RunChecker(const std::vector<std::string>& args)
{
    Options options;
    options.program = args.empty() ? "launcher-check" : args[0];
    ChooseOutput(args, &options);
    if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h")) {
        WriteOutput(STANDARD_OUTPUT, Say(MSG_USAGE).In(options.language), options.encoding);
        return 0;
    }
    if (args.size() == 2 && args[1] == "--version") {
        WriteOutput(STANDARD_OUTPUT, "launcher-check " LAUNCHER_VERSION "\n", options.encoding);
        return 0;
    }
    Phrase error;
    if (!ParseOptions(args, &options, &error))
        return CannotCheck(options, error, true);
    OutputEncoding reportEncoding = options.json ? OUTPUT_UTF8 : options.encoding;

    std::string target, folder, ini;
    if (!HostLocalPath(options.target, &target))
        return CannotCheck(options, Say(MSG_ERR_UNNAMEABLE_PATH, {{"path", options.target}}), false);
    if (!ResolveTarget(target, &folder, &ini))
        return CannotCheck(options, Say(MSG_ERR_NOT_FOLDER_OR_FILE, {{"target", options.target}}), false);

    if (options.command == "sums") {
        ShipOptions sums;
        sums.folder = folder;
        sums.folderShown = options.target;
        sums.sums = SUMS_WRITE_OR_VERIFY;
        ShipReport report;
        CheckSums(sums, &report);
        WriteOutput(STANDARD_OUTPUT,
                    options.json ? ShipJson(report, options.language) : ShipText(report, options.language),
                    reportEncoding);
        return ShipExitStatus(report);
    }

    LauncherTexts texts = ChooseLauncherTexts(options, folder);
    if (options.command == "lint") {
        LintReport report;
        LintDistribution(folder.c_str(), ini.empty() ? 0 : ini.c_str(), options.programFolder.c_str(),
                         texts, &report);
        report.programFolderAssumed = options.programFolderAssumed;
        WriteOutput(STANDARD_OUTPUT,
                    options.json ? LintJson(report, options.language) : LintText(report, options.language),
                    reportEncoding);
        return LintExitStatus(report);
    }

    RegSnapshot snapshot;
    bool haveRegistry = !options.registry.empty();
    std::string registry;
    if (haveRegistry) {
        if (!HostLocalPath(options.registry, &registry))
            return CannotCheck(options, Say(MSG_ERR_UNNAMEABLE_PATH, {{"path", options.registry}}), false);
        std::string data;
        if (!HostReadFile(registry.c_str(), &data))
            return CannotCheck(options, Say(MSG_ERR_CANNOT_READ, {{"file", options.registry}}), false);
        if (!ParseRegFile(data.data(), data.size(), &snapshot, &error))
            return CannotCheck(options, Same(options.registry + ": ") + error, false);
    }
    MemoryRegistryUse(haveRegistry ? &snapshot : 0);

    if (options.command == "ship") {
        ShipOptions ship;
        ship.folder = folder;
        ship.folderShown = options.target;
        ship.programFolder = options.programFolder;
        ship.program = options.program;
        ship.windowsCommands = WINDOWS_COMMANDS;
        ship.allowUnsigned = options.allowUnsigned;
        for (const std::string& kind : options.allowSample) {
            SampleKind known;
            if (SampleKindNamed(kind, &known))
                ship.allowedSample[known] = true;
        }
        ship.registry = haveRegistry ? &snapshot : 0;
        ship.registryShown = options.registry;
        if (!options.ca.empty() && !HostLocalPath(options.ca, &ship.ca))
            return CannotCheck(options, Say(MSG_ERR_UNNAMEABLE_PATH, {{"path", options.ca}}), false);
        ship.sums = options.sums ? SUMS_WRITE_OR_VERIFY : SUMS_NONE;
        ShipReport report;
        CheckShipment(ship, &report);
        WriteOutput(STANDARD_OUTPUT,
                    options.json ? ShipJson(report, options.language) : ShipText(report, options.language),
                    reportEncoding);
        return ShipExitStatus(report);
    }

    // The system's initialization-file reader needs a full path.
    std::string iniPath = ini.empty() ? std::string() : HostFullPath(ini.c_str());
    static Simulation sim;
    SimulateRunInFolder(folder.c_str(), iniPath.c_str(), options.programFolderGiven,
                        options.programFolderLossless ? &options.programFolder : 0, texts, &sim);
    sim.folderAssumed = options.programFolderAssumed;
    const RegSnapshot* shown = haveRegistry ? &snapshot : 0;
    WriteOutput(STANDARD_OUTPUT,
                options.json ? SimulationJson(sim, registry, shown, options.language)
                             : SimulationText(sim, registry, shown, options.language),
                reportEncoding);
    if (!sim.agrees || MemoryRegistryOpenKeys() != 0)
        return CannotCheck(options, Say(MSG_ERR_INCONSISTENT), false);
    return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv)
{
    // The checker runs from wherever a publisher unpacked it; it loads wintrust.dll to verify
    // a signature, and that from the system folder only.
    RestrictDllSearch();
    std::vector<std::string> args = Utf8Arguments(argc, argv);
    if (StartedByDoubleClick(args.size() - 1)) {
        HoldConsole(Say(MSG_DOUBLE_CLICKED).In(UserLanguage()));
        return EXIT_CANNOT_CHECK;
    }
    return RunChecker(args);
}
#else
int main(int argc, char** argv)
{
    return RunChecker(std::vector<std::string>(argv, argv + argc));
}
#endif
