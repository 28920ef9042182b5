// Text and JSON output of the lint and the dry run.
#include "checker/report.h"

#include <stdio.h>
#include <string.h>

#include "checker/encoding.h"
#include "checker/host.h"
#include "config/program_folder.h"
#include "config/program_folder_form.h"

namespace {

std::string U(const std::string& cp932) { return Cp932ToUtf8(cp932); }
std::string Q(const std::string& cp932) { return "\"" + U(cp932) + "\""; }

std::string Num(unsigned long long n)
{
    char text[32];
    snprintf(text, sizeof(text), "%llu", n);
    return text;
}

const char* SeverityName(int severity) { return severity == SEVERITY_ERROR ? "error" : "warning"; }

// Registry data for people: a text when it is one, else its bytes.
std::string ShownData(const std::string& data)
{
    size_t nul = data.find('\0');
    bool terminated = nul != std::string::npos && nul + 1 == data.size();
    std::string text = data.substr(0, nul);
    bool printable = nul == std::string::npos || terminated;
    for (unsigned char c : text)
        printable = printable && c >= 0x20;
    if (printable && terminated)
        return Q(text);
    if (printable && !text.empty())
        return Q(text) + " (stored without its NUL)";
    std::string hex;
    for (size_t i = 0; i < data.size() && i < 16; ++i) {
        char b[4];
        snprintf(b, sizeof(b), "%s%02X", i ? " " : "", static_cast<unsigned char>(data[i]));
        hex += b;
    }
    if (data.size() > 16)
        hex += " ...";
    return "the bytes " + hex + ", not a text (a number never equals a text)";
}

const char* VerdictName(int verdict)
{
    switch (verdict) {
    case RULE_END_OF_LIST: return "end-of-list";
    case RULE_KEY_ABSENT: return "key-absent";
    case RULE_VALUE_ABSENT: return "value-absent";
    case RULE_VALUE_TOO_LONG: return "value-too-long";
    case RULE_VALUE_DIFFERS: return "value-differs";
    default: return "matched";
    }
}

const char* OutcomeName(int kind)
{
    switch (kind) {
    case CHECK_SHOW_MESSAGE: return "message";
    case CHECK_LAUNCH_COMMAND: return "launch-command";
    case CHECK_INSTALLED_MESSAGE: return "installed-message";
    case CHECK_SWITCH_LAUNCH: return "switch-launch";
    case CHECK_CLOSE: return "close";
    default: return "normal-run";
    }
}

std::string RuleLine(const RuleTrace& r)
{
    std::string head = "APP" + Num(r.rule) + ": ";
    switch (r.verdict) {
    case RULE_END_OF_LIST:
        return head + "no KEY, so the list of rules ends here.";
    case RULE_KEY_ABSENT:
        return head + "not matched: the key HKEY_LOCAL_MACHINE\\" + U(r.key) + " does not exist.";
    case RULE_VALUE_ABSENT:
        return head + "not matched: the key exists but has no value " + Q(r.name) + ".";
    case RULE_VALUE_TOO_LONG:
        return head + "not matched: the value " + Q(r.name) + " holds " +
               (r.foundSize ? Num(r.foundSize) + " bytes, " : std::string()) +
               "more than the launcher's 260-byte buffer takes with its NUL, so it counts as empty.";
    case RULE_VALUE_DIFFERS:
        return head + "not matched: the value " + Q(r.name) + " holds " + ShownData(r.found) +
               ", the rule wants " + Q(r.wanted) + ".";
    default:
        break;
    }
    std::string line = head + "matches: the key HKEY_LOCAL_MACHINE\\" + U(r.key) + " exists";
    if (!r.name.empty() && !r.wanted.empty())
        line += " and its value " + Q(r.name) + " holds " + Q(r.wanted) + ".";
    else
        line += " (no value test: NAME or VALUE is empty).";
    return line;
}

std::string Indented(const std::string& utf8, const char* prefix)
{
    std::string out = prefix;
    for (char c : utf8) {
        out += c;
        if (c == '\n')
            out += prefix;
    }
    return out + "\n";
}

// True when the file part of a path holds a dot, so that no extensions are tried.
bool HasDot(const std::string& path)
{
    const char* last = FindLastSeparator(path.c_str());
    return strchr(last ? last : path.c_str(), '.') != 0;
}

std::string StartText(const StartPlan& plan, const char* failure)
{
    std::string out;
    if (!plan.built) {
        out += "  program: the path does not fit its buffer: " + std::string(failure) + "\n";
        return out;
    }
    out += "  program: " + U(plan.path);
    if (plan.found && plan.isFolder)
        out += " (a folder, not a program: its start fails, and " + std::string(failure) + ")";
    else if (plan.found && plan.resolved != plan.path)
        out += " (found as " + U(plan.resolved) + ")";
    else if (plan.found)
        out += " (found)";
    else
        out += std::string(HasDot(plan.path) ? "" : " (not found, nor with .com, .exe, .bat or .cmd added: ") +
               (HasDot(plan.path) ? " (not found: " : "") + failure + ")";
    out += "\n";
    if (!plan.commandLine.empty())
        out += "  command line: " + U(plan.commandLine) + "\n";
    return out;
}

// The program of an ACTION "LAUNCH" command line, as Windows finds it.
std::string LaunchProgramText(const Simulation& sim)
{
    const CommandSplit& split = sim.launchProgram;
    if (split.form == COMMAND_NO_PROGRAM)
        return "  program: none; the command line names no program, so nothing is started.\n";
    if (split.form == COMMAND_UNCLOSED_QUOTE)
        return "  program: unclear; the command line opens a quotation mark that is never closed "
               "[unclosed-quote].\n";
    if (split.candidates.size() == 1)
        return "  program: " + U(split.candidates[0]) + "\n";
    std::string out = "  program: Windows looks for " + U(split.candidates[0]) + " first";
    for (size_t i = 1; i < split.candidates.size(); ++i)
        out += ", then " + U(split.candidates[i]);
    out += ", and starts the first that exists.\n";
    if (sim.launchNeedsQuotes)
        out += "  The program's path holds a blank and is not in quotation marks, so a program at "
               "an earlier name runs instead [unquoted-program-path].\n";
    return out;
}

// The program folder, and when the launcher cannot work from it as it is, why, what it does
// instead and what the author can do about it.
std::string FolderText(const Simulation& sim)
{
    const FolderJudgement& f = sim.folder;
    if (!f.judged || f.form == FOLDER_AS_IS)
        return "Program folder: " + U(sim.paths.programFolder) + "\n";
    std::string out = "Program folder: " + f.given + "\n";
    if (!f.unmapped.empty()) {
        out += "  Its name holds characters that code page 932 lacks:";
        for (size_t i = 0; i < f.unmapped.size(); ++i) {
            std::string character;
            AppendUtf8(&character, f.unmapped[i]);
            out += std::string(i ? "," : "") + " \"" + character + "\" (" + CodePointName(f.unmapped[i]) + ")";
        }
        out += ". The launcher's paths are in that code page and cannot name this folder.\n";
    } else {
        out += "  It is " + Num(f.bytes) + " bytes long: the launcher builds setup\\setup.exe from it "
               "within 255 bytes, so the folder may have at most 239, and its own path (with " +
               LAUNCHER_FILE_NAME + ") at most 255.\n";
    }
    out += "  So the launcher works from the folder's short form instead (the 8.3 names Windows keeps "
           "for long and foreign names), which only the user's volume knows; in the paths below it "
           "stands as " + std::string(SHORT_FORM_STAND_IN) + ".\n"
           "  Where the volume keeps no short names, or the short form still passes 239 bytes, the "
           "launcher shows this message before its window, starts nothing and ends:\n"
           "  caption: " + U(TEXT_CAPTION) + "\n  text:\n" + Indented(U(PROGRAM_FOLDER_NOTICE), "  | ") +
           "  What to do: tell users to copy the folder to a short path whose names use only Japanese "
           "and ASCII characters, such as directly under C:\\, before they start the launcher.\n";
    return out;
}

// --- JSON --------------------------------------------------------------------------------------

std::string JB(bool b) { return b ? "true" : "false"; }
std::string JS(const std::string& cp932) { return JsonString(U(cp932)); }

std::string LaunchProgramJson(const Simulation& sim)
{
    static const char* const forms[] = {"none", "quoted", "unclosed-quote", "unquoted"};
    std::string out = "{\"form\": \"" + std::string(forms[sim.launchProgram.form]) +
                      "\", \"looked_for\": [";
    for (size_t i = 0; i < sim.launchProgram.candidates.size(); ++i)
        out += (i ? ", " : "") + JS(sim.launchProgram.candidates[i]);
    return out + "], \"needs_quotes\": " + JB(sim.launchNeedsQuotes) + "}";
}

std::string StartJson(const StartPlan& plan)
{
    return "{\"path\": " + JS(plan.path) + ", \"path_fits\": " + JB(plan.built) +
           ", \"found\": " + JB(plan.found) + ", \"is_folder\": " + JB(plan.isFolder) +
           ", \"resolved\": " + JS(plan.resolved) +
           ", \"command_line\": " + JS(plan.commandLine) + "}";
}

std::string FolderJson(const FolderJudgement& f)
{
    if (!f.judged || f.form == FOLDER_AS_IS)
        return "{\"case\": \"as-is\"}";
    std::string out = "{\"case\": \"short-form\", \"given\": " + JsonString(f.given) +
                      ", \"reason\": \"" + (f.unmapped.empty() ? "too-long" : "characters") + "\"";
    if (f.unmapped.empty()) {
        out += ", \"bytes\": " + Num(f.bytes);
    } else {
        out += ", \"characters\": [";
        for (size_t i = 0; i < f.unmapped.size(); ++i)
            out += std::string(i ? ", " : "") + JsonString(CodePointName(f.unmapped[i]));
        out += "]";
    }
    return out + ", \"stand_in\": " + JsonString(SHORT_FORM_STAND_IN) +
           ", \"without_short_form\": {\"caption\": " + JS(TEXT_CAPTION) + ", \"text\": " +
           JS(PROGRAM_FOLDER_NOTICE) + "}}";
}

}  // namespace

std::string JsonString(const std::string& utf8)
{
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            char esc[8];
            snprintf(esc, sizeof(esc), "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string LintText(const LintReport& report)
{
    std::string out;
    std::string file = report.iniPath.empty() ? "installer.ini" : HostPathToUtf8(report.iniPath);
    for (const Finding& f : report.findings) {
        out += (f.line ? file + ":" + Num(f.line) : std::string("folder")) + ": " +
               SeverityName(f.severity) + ": " + f.message + " [" + f.code + "]\n";
    }
    out += Num(report.errors) + (report.errors == 1 ? " error, " : " errors, ") + Num(report.warnings) +
           (report.warnings == 1 ? " warning" : " warnings") + " (program folder " +
           U(report.programFolder) + ")\n";
    return out;
}

std::string LintJson(const LintReport& report)
{
    std::string out = "{\n  \"file\": " + JsonString(HostPathToUtf8(report.iniPath)) + ",\n  \"encoding\": " +
                      JsonString(report.encoding) + ",\n  \"program_folder\": " +
                      JS(report.programFolder) + ",\n  \"errors\": " + Num(report.errors) +
                      ",\n  \"warnings\": " + Num(report.warnings) + ",\n  \"findings\": [";
    for (size_t i = 0; i < report.findings.size(); ++i) {
        const Finding& f = report.findings[i];
        out += std::string(i ? "," : "") + "\n    {\"severity\": \"" + SeverityName(f.severity) +
               "\", \"line\": " + Num(f.line) + ", \"code\": " + JsonString(f.code) +
               ", \"section\": " + JS(f.section) + ", \"key\": " + JS(f.key) +
               ", \"message\": " + JsonString(f.message) + "}";
    }
    out += report.findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::string SimulationText(const Simulation& sim, const std::string& registryFile,
                           const RegSnapshot* snapshot)
{
    std::string out = FolderText(sim);
    if (snapshot == 0) {
        out += "Registry: none given, so no key exists.\n";
    } else {
        out += "Registry: " + HostPathToUtf8(registryFile) + " (" + snapshot->format + ", " +
               Num(snapshot->keys.size()) + (snapshot->keys.size() == 1 ? " key" : " keys");
        if (snapshot->wow64Export)
            out += "; an export of 64-bit Windows: the 32-bit view is read from Wow6432Node, " +
                   Num(snapshot->sixtyFourBitKeys) + " keys of the 64-bit view left out";
        out += ")\n";
        for (const RegNote& note : snapshot->notes)
            out += "  " + HostPathToUtf8(registryFile) + (note.line ? ":" + Num(note.line) : std::string()) + ": " +
                   note.text + "\n";
    }
    if (!sim.paths.folderOk || !sim.paths.iniFirstOk)
        out += "The launcher cannot build the path of installer.ini from this program folder: it "
               "reads every key as missing.\n";

    out += "\nInstalled-product check:\n";
    for (const RuleTrace& r : sim.rules)
        out += "  " + RuleLine(r) + "\n";
    const RuleTrace& last = sim.rules.back();
    if (last.verdict == RULE_MATCHED)
        out += "  APP" + Num(last.rule + 1) + " and later: not read.\n";
    if (!sim.agrees)
        out += "  CHECKER FAULT: this walk and the launcher's decision (rule " + Num(sim.outcome.rule) +
               ") disagree. Please report it.\n";

    const CheckOutcome& o = sim.outcome;
    std::string rule = "APP" + Num(o.rule);
    out += "\nOutcome: ";
    switch (o.kind) {
    case CHECK_SHOW_MESSAGE:
        out += rule + " has ACTION \"MSG\": a message box, then the launcher closes; its window is "
               "never shown.\n  caption: " + U(TEXT_CAPTION) + "\n  text:\n" + Indented(U(o.text), "  | ");
        break;
    case CHECK_LAUNCH_COMMAND:
        out += rule + " has ACTION \"LAUNCH\": the launcher starts this command line without "
               "waiting, then closes; its window is never shown.\n  command line: " + U(o.text) + "\n" +
               LaunchProgramText(sim);
        break;
    case CHECK_INSTALLED_MESSAGE:
        out += rule + " reports the product as already installed (ACTION " + Q(last.action) +
               "), and [SWITCH] MSGBOX is on: this message box, after which the launcher closes.\n"
               "  caption: " + U(TEXT_CAPTION) + "\n  text:\n" + Indented(U(o.text), "  | ");
        break;
    case CHECK_SWITCH_LAUNCH:
        out += rule + " reports the product as already installed (ACTION " + Q(last.action) +
               "); [SWITCH] MSGBOX is off and LAUNCH on: the launcher hands over to another program "
               "and ends.\n" + StartText(sim.switchStart, "nothing is started and the launcher closes");
        if (sim.switchStart.commandLine.empty())
            out += "  LAUNCHEXE is empty: nothing is started and the launcher closes.\n";
        break;
    case CHECK_CLOSE:
        out += rule + " reports the product as already installed; [SWITCH] LAUNCH is on, but the "
               "program's path passes 255 bytes: nothing is started and the launcher closes.\n";
        break;
    default:
        if (o.rule != 0)
            out += "normal run: " + rule + " reports the product as already installed (ACTION " +
                   Q(last.action) + "), but [SWITCH] MSGBOX and LAUNCH are both off.\n";
        else
            out += "normal run: no rule matched.\n";
        break;
    }
    if (!sim.normalRun)
        return out;

    out += "\nWindow: client area " + Num(sim.width) + " x " + Num(sim.height) + ", caption " +
           Q(sim.title) + "\n";
    out += "\nStart now, and the end of the countdown ([LINK] INSTALL " + Q(sim.installValue) + "):\n" +
           StartText(sim.startNow, "nothing is started and the launcher closes without a message");
    out += "Custom install ([LINK] CUSTUM " + Q(sim.custumValue) + "):\n" +
           StartText(sim.custom, "nothing is started and the launcher closes without a message");
    out += "Preparatory program, before either: ";
    if (!sim.prepIniRead)
        out += "none (the hand-off cannot build the path of installer.ini).\n";
    else if (sim.prepLaunch == 0)
        out += "none ([SSS] LAUNCH is 0).\n";
    else if (!sim.prepBuilt)
        out += "none: its path passes 259 bytes, so it is skipped.\n";
    else if (!sim.prepFound)
        out += U(sim.prepPath) + " is not found, so it is skipped without a message.\n";
    else if (sim.prepIsFolder)
        out += U(sim.prepPath) + " is a folder: the launcher hides its window, the start fails, "
               "and the hand-off goes on at once.\n";
    else
        out += "runs first with its window hidden, and the launcher waits for its end.\n  program: " +
               U(sim.prepPath) + "\n  command line: " + U(sim.prepPath) + "\n";
    return out;
}

std::string SimulationJson(const Simulation& sim, const std::string& registryFile,
                           const RegSnapshot* snapshot)
{
    std::string out = "{\n  \"program_folder\": " + JS(sim.paths.programFolder) + ",\n";
    out += "  \"program_folder_form\": " + FolderJson(sim.folder) + ",\n  \"registry\": ";
    if (snapshot == 0) {
        out += "null";
    } else {
        out += "{\"file\": " + JsonString(HostPathToUtf8(registryFile)) + ", \"format\": " + JsonString(snapshot->format) +
               ", \"keys\": " + Num(snapshot->keys.size()) + ", \"wow64_export\": " +
               JB(snapshot->wow64Export) + ", \"keys_64bit_left_out\": " +
               Num(snapshot->sixtyFourBitKeys) + ", \"notes\": [";
        for (size_t i = 0; i < snapshot->notes.size(); ++i)
            out += std::string(i ? ", " : "") + "{\"line\": " + Num(snapshot->notes[i].line) +
                   ", \"text\": " + JsonString(snapshot->notes[i].text) + "}";
        out += "]}";
    }
    out += ",\n  \"ini_readable\": " + JB(sim.paths.folderOk && sim.paths.iniFirstOk);
    out += ",\n  \"rules\": [";
    for (size_t i = 0; i < sim.rules.size(); ++i) {
        const RuleTrace& r = sim.rules[i];
        out += std::string(i ? "," : "") + "\n    {\"rule\": " + Num(r.rule) + ", \"verdict\": \"" +
               VerdictName(r.verdict) + "\", \"key\": " + JS(r.key) + ", \"name\": " + JS(r.name) +
               ", \"wanted\": " + JS(r.wanted) + ", \"found\": " +
               JS(r.found.substr(0, r.found.find('\0'))) + ", \"found_size\": " + Num(r.foundSize) +
               ", \"action\": " + JS(r.action) + ", \"explanation\": " + JsonString(RuleLine(r)) + "}";
    }
    const CheckOutcome& o = sim.outcome;
    out += "\n  ],\n  \"agrees_with_launcher\": " + JB(sim.agrees) + ",\n  \"outcome\": {\"kind\": \"" +
           OutcomeName(o.kind) + "\", \"rule\": " + Num(o.rule);
    if (o.kind == CHECK_SHOW_MESSAGE || o.kind == CHECK_INSTALLED_MESSAGE)
        out += ", \"caption\": " + JS(TEXT_CAPTION) + ", \"text\": " + JS(o.text);
    if (o.kind == CHECK_LAUNCH_COMMAND)
        out += ", \"command_line\": " + JS(o.text) + ", \"program\": " + LaunchProgramJson(sim);
    if (o.rule != 0 && o.kind != CHECK_SHOW_MESSAGE && o.kind != CHECK_LAUNCH_COMMAND)
        out += ", \"switch_msgbox\": " + Num(sim.switchMsgbox) + ", \"switch_launch\": " +
               Num(sim.switchLaunch);
    if (o.kind == CHECK_SWITCH_LAUNCH)
        out += ", \"start\": " + StartJson(sim.switchStart);
    out += ", \"window_shown\": " + JB(sim.normalRun) + "}";
    if (sim.normalRun) {
        out += ",\n  \"window\": {\"width\": " + Num(sim.width) + ", \"height\": " + Num(sim.height) +
               ", \"title\": " + JS(sim.title) + "}";
        out += ",\n  \"start_now\": {\"link_value\": " + JS(sim.installValue) + ", \"start\": " +
               StartJson(sim.startNow) + "}";
        out += ",\n  \"custom_install\": {\"link_value\": " + JS(sim.custumValue) + ", \"start\": " +
               StartJson(sim.custom) + "}";
        out += ",\n  \"preparatory\": {\"launch\": " + Num(sim.prepLaunch) + ", \"path\": " +
               JS(sim.prepPath) + ", \"path_fits\": " + JB(sim.prepBuilt) + ", \"found\": " +
               JB(sim.prepFound) + ", \"is_folder\": " + JB(sim.prepIsFolder) + ", \"runs\": " +
               JB(sim.prepLaunch != 0 && sim.prepFound && !sim.prepIsFolder) + "}";
    }
    out += "\n}\n";
    return out;
}
