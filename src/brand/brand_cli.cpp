// launcher-brand's commands. The command line is read here rather than by a library, so that
// every word the tool shows (its usage, its errors) comes from the catalogue in the user's
// language; the English reads as the earlier tool's did.
#include "brand/brand_cli.h"

#include <string.h>

#include <algorithm>

#include "brand/brand_actions.h"
#include "brand/files/brand_files.h"
#include "brand/files/output_files.h"
#include "brand/starter.h"
#include "console/command_word.h"

namespace {


enum OptionKind { OPTION_FLAG, OPTION_VALUE, OPTION_LIST };

// Filled in by Parse. After a successful Parse, brand holds the single positional word, bits is
// empty, "32" or "64", and allowSample holds single kind names split at commas rather than the
// values as typed.
struct Arguments {
    std::string command;
    bool help = false;
    std::string brand;
    std::string out, exe, baseRes, ini, bits;
    bool noRes = false, noPreview = false, quiet = false, warningsAsErrors = false, keep = false;
    bool forbidSample = false;
    std::vector<std::string> allowSample;
    // Names, not values: each use adds one entry, so the same option given twice is warned about
    // twice. --include is recorded as "-I".
    std::vector<std::string> unused;  // options of the earlier tool that no longer do anything
};

// An option is known only to the commands in its list. The same name given to another command
// counts as unrecognized, so init, which no entry lists, takes no options at all.
struct OptionSpec {
    const char* name;
    OptionKind kind;
    const char* commands;  // the commands that take it, space-separated
};

// A flag refuses a value. A value option keeps the last one given. A list option keeps every value
// in order (only --allow-sample is ever read back).
const OptionSpec OPTIONS[] = {
    {"--allow-sample", OPTION_LIST, "check build apply try"},
    {"--forbid-sample", OPTION_FLAG, "check build apply try"},
    {"--warnings-as-errors", OPTION_FLAG, "check build apply try"},
    {"--out", OPTION_VALUE, "build apply"},
    {"--no-res", OPTION_FLAG, "build"},
    {"--no-preview", OPTION_FLAG, "build"},
    {"--quiet", OPTION_FLAG, "build"},
    {"--base-res", OPTION_VALUE, "build"},
    {"--exe", OPTION_VALUE, "apply try"},
    {"--ini", OPTION_VALUE, "try"},
    {"--bits", OPTION_VALUE, "try"},
    {"--keep", OPTION_FLAG, "try"},
    // The earlier tool's: a resource compiler, its include folders, a separate program for apply.
    {"--windres", OPTION_VALUE, "build apply"},
    {"-I", OPTION_LIST, "build"},
    {"--include", OPTION_LIST, "build"},
    {"--apply-program", OPTION_VALUE, "apply"},
};

// Both the list and the command are padded with spaces, so only a whole word matches. For example,
// "try" against "build apply" searches " build apply " for " try " and fails.
bool TakesOption(const OptionSpec& spec, const std::string& command)
{
    std::string list = std::string(" ") + spec.commands + " ";
    return list.find(" " + command + " ") != std::string::npos;
}

// The first entry with this name that the command takes, or nullptr when the name is unknown or
// belongs only to other commands.
const OptionSpec* FindOption(const std::string& name, const std::string& command)
{
    for (const OptionSpec& spec : OPTIONS) {
        if (name == spec.name && TakesOption(spec, command)) return &spec;
    }
    return nullptr;
}

// The command chooses which usage text is printed. The message follows "launcher-brand <command>"
// on the error line.
struct UsageError {
    std::string command;  // empty: the tool's own usage
    Phrase message;
};

// The system is borrowed, not owned. language and encoding start as the system's and may be
// replaced by --lang and --encoding before anything else is said.
struct Tool {
    const ToolSystem* system;
    Language language;
    ToolEncoding encoding;

    // stream is 1 for standard output and 2 for standard error.
    void Write(int stream, const std::string& text) { system->write(stream, text, encoding); }
    // The tool as the person started it, ready to be typed again.
    std::string Program() { return CommandWord(system->programName, system->windowsCommands); }
    // A command of this tool, each word quoted as the shell needs it.
    std::string Command(std::initializer_list<std::string> words)
    {
        std::string command = Program();
        for (const std::string& word : words) command += " " + CommandWord(word, system->windowsCommands);
        return command;
    }
    // Renders the phrase in the tool's current language and ends it with a newline.
    void Line(int stream, const Phrase& phrase) { Write(stream, phrase.In(language) + "\n"); }
    void Error(const Phrase& phrase) { Line(2, Say(MSG_LEVEL_ERROR) + Same(": ") + phrase); }
    void Warning(const Phrase& phrase) { Line(2, Say(MSG_LEVEL_WARNING) + Same(": ") + phrase); }

    // An empty or unknown command falls back to the tool's main usage. Help is chosen the same
    // way.
    BrandMessageId UsageId(const std::string& command)
    {
        if (command == "init") return MSG_CLI_USAGE_INIT;
        if (command == "check") return MSG_CLI_USAGE_CHECK;
        if (command == "build") return MSG_CLI_USAGE_BUILD;
        if (command == "apply") return MSG_CLI_USAGE_APPLY;
        if (command == "try") return MSG_CLI_USAGE_TRY;
        return MSG_CLI_USAGE_MAIN;
    }

    BrandMessageId HelpId(const std::string& command)
    {
        if (command == "init") return MSG_CLI_HELP_INIT;
        if (command == "check") return MSG_CLI_HELP_CHECK;
        if (command == "build") return MSG_CLI_HELP_BUILD;
        if (command == "apply") return MSG_CLI_HELP_APPLY;
        if (command == "try") return MSG_CLI_HELP_TRY;
        return MSG_CLI_HELP_MAIN;
    }

    // The usage text is written as it stands, without an added newline. The error line after it
    // names the program as "launcher-brand", not as it was started. This is always EXIT_USAGE.
    int Usage(const UsageError& e)
    {
        Write(2, Say(UsageId(e.command)).In(language));
        std::string program = "launcher-brand" + (e.command.empty() ? "" : " " + e.command);
        Line(2, Say(MSG_CLI_ERROR, {{"program", program}, {"message", e.message}}));
        return EXIT_USAGE;
    }

    // Problem lines go to standard error, already formatted in the tool's language.
    void PrintProblems(const Problems& problems)
    {
        for (const std::string& line : ProblemLines(problems, language)) Write(2, line + "\n");
    }

    // Unknown sample kinds are skipped here without a word, because Parse has already refused
    // them.
    ConvertOptions Options(const Arguments& args)
    {
        ConvertOptions options;
        options.sampleDir = system->sampleDir;
        options.fontRegular = system->fontRegular;
        options.fontBold = system->fontBold;
        options.forbidSample = args.forbidSample;
        for (const std::string& name : args.allowSample) {
            SampleKind kind;
            if (SampleKindNamed(name, &kind)) options.allowedSample[kind] = true;
        }
        return options;
    }

    // The sample brand and the fonts the tool takes beside itself; false, said, when one is
    // missing (an unpacked bundle without its folders).
    bool ToolFilesPresent()
    {
        // Checked in order: the sample folder, the regular font, the bold font. Only the first
        // missing one is said, with the same message whichever path it is.
        for (const std::string* path : {&system->sampleDir, &system->fontRegular, &system->fontBold}) {
            if (!PathExists(*path)) {
                Error(Say(MSG_TOOL_NO_SAMPLE, {{"folder", *path}}));
                return false;
            }
        }
        return true;
    }

    void WarnUnused(const Arguments& args)
    {
        for (const std::string& option : args.unused)
            Warning(Say(MSG_CLI_OPTION_UNUSED, {{"option", option}}));
    }

    // ------------------------------------------------------------ the commands

    int Init(const Arguments& args)
    {
        // WriteStarter's problem chooses the exit code. A starter that exists, or a brand path
        // that is not a folder, is a usage error (2). Any other failure is EXIT_TOOL (3), with its
        // reason.
        StarterResult result = WriteStarter(args.brand, language);
        switch (result.problem) {
        case STARTER_FINE:
            Line(1, Say(MSG_INIT_WRITTEN, {{"file", result.file}, {"command", Command({"check", args.brand})},
                                            {"art", JoinPath(args.brand, "art")},
                                            {"voices", JoinPath(args.brand, "voices")}}));
            return EXIT_DONE;
        case STARTER_EXISTS:
            Error(Say(MSG_INIT_EXISTS, {{"file", result.file}}));
            return EXIT_USAGE;
        case STARTER_NOT_FOLDER:
            Error(Say(MSG_INIT_NOT_FOLDER, {{"file", args.brand}}));
            return EXIT_USAGE;
        default:
            Error(Say(MSG_OUTPUT_WRITE_FAILED, {{"file", result.file}, {"reason", result.reason}}));
            return EXIT_TOOL;
        }
    }

    // The report is printed only when the conversion succeeded. Problems and the summary are
    // printed either way. Strict applies only when warnings are treated as errors and there is at
    // least one warning. For example, 0 errors and 2 warnings with --warnings-as-errors give the
    // strict summary and EXIT_BRAND.
    int Check(const Arguments& args)
    {
        Problems problems;
        Conversion conversion;
        if (ConvertBrand(args.brand, Options(args), &problems, &conversion)) {
            for (const Phrase& line : conversion.report) Line(1, line);
        }
        PrintProblems(problems);
        bool strict = args.warningsAsErrors && problems.warnings;
        Line(1, Say(strict ? MSG_SUMMARY_CHECKED_STRICT : MSG_SUMMARY_CHECKED,
                         {{"errors", std::to_string(problems.errors)},
                          {"warnings", std::to_string(problems.warnings)}}));
        return problems.errors || strict ? EXIT_BRAND : EXIT_DONE;
    }

    // What build and apply say, as the command line prints it.
    static void SayLine(void* context, int stream, const Phrase& line)
    {
        // context is the Tool that Build or Apply put into the ActionSink. The sink lives only for
        // that call, so the pointer stays valid.
        Tool* tool = (Tool*)context;
        tool->Line(stream, line);
    }

    int Build(const Arguments& args)
    {
        // Warnings for options that no longer do anything come before anything the build says.
        WarnUnused(args);
        BuildRequest request;
        request.brand = args.brand;
        request.out = args.out;
        request.convert = Options(args);
        request.output.res = !args.noRes;
        request.output.preview = !args.noPreview;
        request.output.baseRes = args.baseRes;
        request.output.language = language;
        request.output.sheetFont = system->fontRegular;
        request.warningsAsErrors = args.warningsAsErrors;
        request.quiet = args.quiet;
        ActionSink sink = {this, SayLine};
        return BuildBrand(request, &sink);
    }

    // Shared by Apply and Try. exe may be empty here, which only Try fills in afterwards.
    ApplyRequest Request(const Arguments& args, const std::string& exe)
    {
        ApplyRequest request;
        request.brand = args.brand;
        request.exe = exe;
        request.out = args.out;
        request.convert = Options(args);
        request.warningsAsErrors = args.warningsAsErrors;
        request.verifyWithSystem = system->verifyWithSystem;
        return request;
    }

    int Apply(const Arguments& args)
    {
        WarnUnused(args);
        ApplyRequest request = Request(args, args.exe);
        // The suggested try command names the output as the user typed it, with each word quoted
        // for the shell.
        request.tryCommand = Command({"try", args.out});
        ActionSink sink = {this, SayLine};
        return ApplyBrand(request, &sink);
    }

    // ------------------------------------------------------------ try

    int Try(const Arguments& args)
    {
        WarnUnused(args);
        TryRequest request;
        // An existing path that is not a folder is taken as a launcher branded already. A folder,
        // or a path that does not exist, goes to the apply branch, where TryBrand will report it.
        bool given = PathExists(args.brand) && !IsFolder(args.brand);
        if (given) {
            request.launcher = args.brand;  // a launcher that is branded already
        } else {
            request.apply = Request(args, args.exe);
            // Without --exe, the tool's own launcher is chosen by --bits. Anything but "64",
            // including no --bits, gives the 32-bit one, and bitsChosen records which.
            if (request.apply.exe.empty()) {
                request.apply.exe = args.bits == "64" ? system->launcher64 : system->launcher32;
                request.bitsChosen = args.bits == "64" ? 64 : 32;
            }
        }
        request.ini = args.ini;
        request.iniTemplate = system->iniTemplate;
        request.templateIsSource = system->templateIsSource;
        request.standIn32 = system->standIn32;
        request.standIn64 = system->standIn64;
        request.keep = args.keep;
        // The sample and fonts matter only when branding here, and only once the launcher exists.
        // A missing launcher is left for TryBrand to say. RunBrandTool sends try here before its
        // general check for the tool files.
        if (!given && !request.apply.exe.empty() && PathExists(request.apply.exe) && !ToolFilesPresent())
            return EXIT_TOOL;
        ActionSink sink = {this, SayLine};
        return TryBrand(request, &sink);
    }

    // ------------------------------------------------------------ the command line

    bool Parse(std::vector<std::string> argv, Arguments* args, UsageError* error)
    {
        // Everything before the command must be help or the command itself. Help given here leaves
        // the command empty, which selects the main help.
        size_t i = 0;
        while (i < argv.size() && args->command.empty()) {
            const std::string& arg = argv[i];
            if (arg == "-h" || arg == "--help") {
                args->help = true;
                return true;
            }
            // Any dash word other than "-" before the command ends parsing. It is reported
            // together with every word after it.
            if (arg.size() > 1 && arg[0] == '-') {
                std::string rest;
                for (size_t k = i; k < argv.size(); ++k) rest += (rest.empty() ? "" : " ") + argv[k];
                *error = {"", Say(MSG_CLI_UNRECOGNIZED, {{"arguments", rest}})};
                return false;
            }
            if (arg != "init" && arg != "check" && arg != "build" && arg != "apply" && arg != "try") {
                *error = {"", Say(MSG_CLI_BAD_COMMAND, {{"value", arg}})};
                return false;
            }
            args->command = arg;
            ++i;
        }
        if (args->command.empty()) {
            *error = {"", Say(MSG_CLI_REQUIRED, {{"names", "COMMAND"}})};
            return false;
        }
        const std::string& command = args->command;
        // given holds the option names seen, for the required-option check. unknown collects words
        // that are reported together at the end.
        std::vector<std::string> positional, unknown, given;
        bool onlyPositional = false;
        while (i < argv.size()) {
            std::string arg = argv[i++];
            // "-", an empty word, and everything after "--" are positional.
            if (onlyPositional || arg == "-" || arg.empty() || arg[0] != '-') {
                positional.push_back(arg);
                continue;
            }
            if (arg == "--") {
                onlyPositional = true;
                continue;
            }
            // Help after the command wins even when required arguments are missing, because it
            // returns before they are checked.
            if (arg == "-h" || arg == "--help") {
                args->help = true;
                return true;
            }
            // "--out=dir" is split at the first '='. A word without '=' has no value yet.
            size_t equals = arg.find('=');
            std::string name = equals == std::string::npos ? arg : arg.substr(0, equals);
            bool hasValue = equals != std::string::npos;
            std::string value = hasValue ? arg.substr(equals + 1) : "";
            // The joined form "-Iinc" becomes name "-I" with value "inc". This happens only when
            // the whole word is not an option and the command takes -I (build).
            if (FindOption(name, command) == nullptr && arg.compare(0, 2, "-I") == 0 && FindOption("-I", command)) {
                name = "-I";
                hasValue = true;
                value = arg.substr(2);
            }
            const OptionSpec* spec = FindOption(name, command);
            if (spec == nullptr) {
                unknown.push_back(arg);
                continue;
            }
            // A flag written with "=value" is treated as unrecognized, not as the flag.
            if (spec->kind == OPTION_FLAG) {
                if (hasValue) {
                    unknown.push_back(arg);
                    continue;
                }
            } else if (!hasValue) {
                // The value comes from the next word unless there is none or that word looks like
                // an option: longer than one character and starting with '-'. So "-" alone and an
                // empty word are accepted as values.
                if (i >= argv.size() || (argv[i].size() > 1 && argv[i][0] == '-')) {
                    *error = {command, Say(MSG_CLI_NEEDS_VALUE, {{"option", name}})};
                    return false;
                }
                value = argv[i++];
            }
            given.push_back(name);
            if (name == "--allow-sample") args->allowSample.push_back(value);
            else if (name == "--forbid-sample") args->forbidSample = true;
            else if (name == "--warnings-as-errors") args->warningsAsErrors = true;
            else if (name == "--out") args->out = value;
            else if (name == "--no-res") args->noRes = true;
            else if (name == "--no-preview") args->noPreview = true;
            else if (name == "--quiet") args->quiet = true;
            else if (name == "--base-res") args->baseRes = value;
            else if (name == "--exe") args->exe = value;
            else if (name == "--ini") args->ini = value;
            else if (name == "--bits") args->bits = value;
            else if (name == "--keep") args->keep = true;
            else args->unused.push_back(name == "--include" ? "-I" : name);
        }
        // The brand is required by every command. build also needs --out, and apply needs both
        // --exe and --out. For example, "apply" with nothing else gives "brand, --exe, --out".
        // Missing arguments are reported before unrecognized ones.
        std::string missing;
        if (positional.empty()) missing = "brand";
        for (const char* required : {"--exe", "--out"}) {
            bool needed = (command == "build" && strcmp(required, "--out") == 0) || command == "apply";
            if (needed && std::find(given.begin(), given.end(), required) == given.end())
                missing += (missing.empty() ? "" : ", ") + std::string(required);
        }
        if (!missing.empty()) {
            *error = {command, Say(MSG_CLI_REQUIRED, {{"names", missing}})};
            return false;
        }
        // Positional words after the first are unrecognized.
        for (size_t k = 1; k < positional.size(); ++k) unknown.push_back(positional[k]);
        if (!unknown.empty()) {
            std::string list;
            for (const std::string& u : unknown) list += (list.empty() ? "" : " ") + u;
            *error = {"", Say(MSG_CLI_UNRECOGNIZED, {{"arguments", list}})};
            return false;
        }
        // positional is not empty here, because an empty list made "brand" missing above.
        args->brand = positional[0];
        if (!args->bits.empty() && args->bits != "32" && args->bits != "64") {
            *error = {command, Say(MSG_CLI_BAD_BITS, {{"value", args->bits}})};
            return false;
        }
        // --allow-sample voices,icon or --allow-sample voices --allow-sample icon
        std::vector<std::string> kinds;
        // Values are split at commas and empty pieces are dropped. For example, "voices,,icon,"
        // gives voices and icon, and an empty value gives nothing.
        for (const std::string& value : args->allowSample) {
            size_t at = 0;
            while (at <= value.size()) {
                size_t comma = value.find(',', at);
                if (comma == std::string::npos) comma = value.size();
                if (comma > at) kinds.push_back(value.substr(at, comma - at));
                at = comma + 1;
            }
        }
        args->allowSample = kinds;
        for (const std::string& kind : kinds) {
            SampleKind k;
            // The first unknown kind ends parsing. The message lists every name in
            // SAMPLE_KIND_NAMES, joined by ", ".
            if (!SampleKindNamed(kind, &k)) {
                std::string all;
                for (int n = 0; n < SAMPLE_KIND_COUNT; ++n) all += (n ? ", " : "") + std::string(SAMPLE_KIND_NAMES[n]);
                *error = {command, Say(MSG_CLI_BAD_SAMPLE_KIND, {{"value", kind}, {"kinds", all}})};
                return false;
            }
        }
        return true;
    }
};

// --lang and --encoding, wherever they stand before "--": taken out of the arguments. A wrong
// or missing value is given back for the tool to say so, in the language it speaks by then.
bool TakeOutputOptions(std::vector<std::string>* args, Language* language, ToolEncoding* encoding,
                       std::string* option, std::string* wrong)
{
    // Words that are not --lang or --encoding keep their order. "--" and everything after it are
    // copied untouched.
    std::vector<std::string> rest;
    bool ok = true;
    for (size_t i = 0; i < args->size(); ++i) {
        const std::string& arg = (*args)[i];
        if (arg == "--") {
            rest.insert(rest.end(), args->begin() + (long)i, args->end());
            break;
        }
        // substr up to npos keeps the whole word when it has no '='.
        std::string name = arg.substr(0, arg.find('='));
        if (name != "--lang" && name != "--encoding") {
            rest.push_back(arg);
            continue;
        }
        std::string value;
        if (arg.find('=') != std::string::npos) {
            value = arg.substr(arg.find('=') + 1);
        } else if (i + 1 < args->size() && ((*args)[i + 1].empty() || (*args)[i + 1][0] != '-')) {
            value = (*args)[++i];
        }
        // Settings apply only until the first wrong one, and later ones are removed but ignored.
        // So with "--lang ja --encoding x" the error is said in Japanese, but with "--encoding x
        // --lang ja" it is not.
        if (ok && name == "--lang" && (value == "ja" || value == "en")) {
            *language = value == "ja" ? LANG_JA : LANG_EN;
        } else if (ok && name == "--encoding" && (value == "cp932" || value == "utf-8")) {
            *encoding = value == "cp932" ? TOOL_CP932 : TOOL_UTF8;
        } else if (ok) {
            // An empty wrong value, whether missing or written as "--lang=", makes RunBrandTool
            // say the option needs a value.
            ok = false;
            *option = name;
            *wrong = value;
        }
    }
    *args = rest;
    return ok;
}

}  // namespace

int RunBrandTool(const std::vector<std::string>& argv, const ToolSystem& system)
{
    // The tool starts in the system's language and encoding, so an error about --lang itself is
    // said in the language set so far.
    Tool tool = {&system, system.language, system.encoding};
    std::vector<std::string> args = argv;
    std::string option, wrong;
    if (!TakeOutputOptions(&args, &tool.language, &tool.encoding, &option, &wrong)) {
        if (wrong.empty()) return tool.Usage({"", Say(MSG_CLI_NEEDS_VALUE, {{"option", option}})});
        return tool.Usage({"", Say(option == "--lang" ? MSG_CLI_BAD_LANG : MSG_CLI_BAD_ENCODING,
                                        {{"value", wrong}})});
    }
    Arguments parsed;
    UsageError error;
    if (!tool.Parse(args, &parsed, &error)) return tool.Usage(error);
    // Help writes the usage and then the help text to standard output, and succeeds.
    if (parsed.help) {
        tool.Write(1, Say(tool.UsageId(parsed.command)).In(tool.language) +
                          Say(tool.HelpId(parsed.command)).In(tool.language));
        return EXIT_DONE;
    }
    // init needs none of the tool's files, and try checks them only when it brands. The other
    // commands need them before they start.
    if (parsed.command == "init") return tool.Init(parsed);
    if (parsed.command == "try") return tool.Try(parsed);
    if (!tool.ToolFilesPresent()) return EXIT_TOOL;
    if (parsed.command == "check") return tool.Check(parsed);
    if (parsed.command == "build") return tool.Build(parsed);
    // Parse accepts only five command names, so the remaining one is apply.
    return tool.Apply(parsed);
}

void FindTrialFiles(const std::string& programFolder, const std::string& builtTemplate, ToolSystem* system)
{
    std::string above = ParentFolder(programFolder);
    std::string bundleStandIn = JoinPath(programFolder, "try-stand-in.exe");
    if (PathExists(bundleStandIn)) {
        // The release bundle: one stand-in, 32-bit, serves both launchers.
        system->standIn32 = system->standIn64 = bundleStandIn;
        system->launcher32 = JoinPath(JoinPath(above, "32bit-for-all-windows"), "launcher.exe");
        system->launcher64 = JoinPath(JoinPath(above, "64bit-for-64bit-windows-only"), "launcher.exe");
        system->iniTemplate = JoinPath(above, "installer.ini");
        system->templateIsSource = false;
        return;
    }
    // The build: the Windows trees beside this one (build/native, build/win32, build/win64).
    system->standIn32 = JoinPath(JoinPath(above, "win32"), "try-stand-in.exe");
    system->standIn64 = JoinPath(JoinPath(above, "win64"), "try-stand-in.exe");
    system->launcher32 = JoinPath(JoinPath(above, "win32"), "launcher.exe");
    system->launcher64 = JoinPath(JoinPath(above, "win64"), "launcher.exe");
    // A template given at build time is that template's source. Without one, the installer.ini
    // above is used as the bundle would ship it.
    system->iniTemplate = builtTemplate.empty() ? JoinPath(above, "installer.ini") : builtTemplate;
    system->templateIsSource = !builtTemplate.empty();
}

void FindToolFiles(const std::string& programFolder, const std::string& builtSample,
                   const std::string& builtFontFolder, ToolSystem* system)
{
    std::string besideSample = JoinPath(programFolder, "sample");
    std::string besideFonts = JoinPath(programFolder, "fonts");
    // Folders beside the program are preferred. The built-in paths are used only when the folder
    // beside is missing and a built path was given; otherwise the path beside is kept, and
    // ToolFilesPresent reports it if missing.
    system->sampleDir = IsFolder(besideSample) || builtSample.empty() ? besideSample : builtSample;
    std::string fonts = IsFolder(besideFonts) || builtFontFolder.empty() ? besideFonts : builtFontFolder;
    system->fontRegular = JoinPath(fonts, "NotoSansCJK-Regular.ttc");
    system->fontBold = JoinPath(fonts, "NotoSansCJK-Bold.ttc");
}
