// Text and JSON output of the lint and the dry run.
#include "checker/report.h"

#include <stdio.h>
#include <string.h>

#include "checker/host.h"
#include "config/program_folder.h"
#include "config/program_folder_form.h"
#include "console/cp932.h"
#include "console/utf8.h"
#include "handoff/command_line.h"

namespace {

// Every registry and installer.ini string reaches the report in code page 932, so it passes
// through this before it goes into a phrase or JSON; host paths and values that are already UTF-8
// do not.
std::string U(const std::string& cp932) { return Cp932ToUtf8(cp932); }

// Formats with %llu. Thirty-two bytes hold the 20 digits of the largest 64-bit value plus the NUL.
std::string Num(unsigned long long n)
{
    char text[32];
    snprintf(text, sizeof(text), "%llu", n);
    return text;
}

const char* SeverityName(int severity) { return severity == SEVERITY_ERROR ? "error" : "warning"; }

// Registry data for people: a text when it is one, else its bytes.
Phrase ShownData(const std::string& data)
{
    // Traced cases: "abc\0" is a terminated text; "abc" is a text without NUL; "a\0b" has a NUL
    // before the end and goes to bytes "61 00 62"; empty data goes to bytes with an empty list;
    // "\0" alone is a terminated empty text.
    size_t nul = data.find('\0');
    bool terminated = nul != std::string::npos && nul + 1 == data.size();
    std::string text = data.substr(0, nul);
    bool printable = nul == std::string::npos || terminated;
    // Only bytes below 0x20 make the data non-printable. Code page 932 lead and trail bytes are
    // 0x80 and above, so Japanese text still counts as a text.
    for (unsigned char c : text)
        printable = printable && c >= 0x20;
    if (printable && terminated)
        return Say(MSG_DATA_TEXT, {{"text", U(text)}});
    if (printable && !text.empty())
        return Say(MSG_DATA_TEXT_WITHOUT_NUL, {{"text", U(text)}});
    std::string hex;
    // At most the first 16 bytes are shown, as two uppercase hex digits each with a space between.
    // The buffer holds " XX" and its NUL.
    for (size_t i = 0; i < data.size() && i < 16; ++i) {
        char b[4];
        snprintf(b, sizeof(b), "%s%02X", i ? " " : "", static_cast<unsigned char>(data[i]));
        hex += b;
    }
    // Data longer than 16 bytes is marked as cut off, so the reader does not take the shown bytes
    // for all of it.
    if (data.size() > 16)
        hex += " ...";
    return Say(MSG_DATA_BYTES, {{"bytes", hex}});
}

// Any verdict not listed here, RULE_MATCHED among them, is named "matched".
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

// Kinds not listed here fall to "normal-run", the same as the default branch of SimulationText.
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

// Builds the one-sentence explanation of a rule trace. It is used for the text report and, in both
// languages, for the JSON "explanation" fields.
Phrase RuleLine(const RuleTrace& r)
{
    std::string rule = Num(r.rule);
    switch (r.verdict) {
    case RULE_END_OF_LIST:
        return Say(MSG_RULE_END_OF_LIST, {{"rule", rule}});
    case RULE_KEY_ABSENT:
        return Say(MSG_RULE_KEY_ABSENT, {{"rule", rule}, {"key", U(r.key)}});
    case RULE_VALUE_ABSENT:
        return Say(MSG_RULE_VALUE_ABSENT, {{"rule", rule}, {"name", U(r.name)}});
    case RULE_VALUE_TOO_LONG:
        // A foundSize of zero means no size was recorded, so the shorter message without a size is
        // used.
        if (r.foundSize)
            return Say(MSG_RULE_VALUE_TOO_LONG_SIZE,
                       {{"rule", rule}, {"name", U(r.name)}, {"size", Num(r.foundSize)}});
        return Say(MSG_RULE_VALUE_TOO_LONG, {{"rule", rule}, {"name", U(r.name)}});
    case RULE_VALUE_DIFFERS:
        return Say(MSG_RULE_VALUE_DIFFERS, {{"rule", rule}, {"name", U(r.name)},
                                            {"found", ShownData(r.found)}, {"wanted", U(r.wanted)}});
    default:
        break;
    }
    // Default case, a match. A rule that names both a value and the data it wants is told as a
    // value match; otherwise only the key is said to exist.
    if (!r.name.empty() && !r.wanted.empty())
        return Say(MSG_RULE_MATCHES_VALUE, {{"rule", rule}, {"key", U(r.key)}, {"name", U(r.name)},
                                            {"wanted", U(r.wanted)}});
    return Say(MSG_RULE_MATCHES_KEY, {{"rule", rule}, {"key", U(r.key)}});
}

// Puts the prefix before the first line and after each newline, then ends with a newline. For
// example, "a\nb" with "  | " gives "  | a\n  | b\n". A text ending in "\n" leaves a last line
// holding only the prefix.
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

// The already-installed message's second line is the matching key's DisplayName: empty when the
// key has none.
bool InstalledNameEmpty(const std::string& text)
{
    // Text "Title\n\nmore" has its first newline at 5 and another at 6, so the result is true. A
    // text without a newline gives false. The compare is in range because first+1 is at most the
    // size.
    size_t first = text.find('\n');
    return first != std::string::npos && text.compare(first + 1, 1, "\n") == 0;
}

// A value from installer.ini in quotation marks; in Japanese an empty one is named so.
Phrase ShownValue(const std::string& cp932)
{
    // The quoted form of an empty value would show only quotation marks, so an empty value gets
    // its own phrase.
    return cp932.empty() ? Say(MSG_VALUE_EMPTY) : Say(MSG_VALUE_QUOTED, {{"value", U(cp932)}});
}

// One line of the report in `language`, indented as the reader expects it.
std::string Line(const Phrase& phrase, Language language, const char* indent = "")
{
    // The indent goes only before the phrase's first line. Multi-line text that must be indented
    // throughout goes through Indented instead.
    return indent + phrase.In(language) + "\n";
}

// The failure phrase is placed inside the not-built, folder and not-found messages, so each caller
// says what the launcher does when the start fails.
std::string StartText(const StartPlan& plan, const Phrase& failure, Language language)
{
    if (!plan.built)
        return Line(Say(MSG_PROGRAM_NOT_BUILT, {{"failure", failure}}), language, "  ");
    std::string path = U(plan.path);
    Phrase program;
    // The cases are checked in order: a found folder, then a found file reached under another
    // name, then a plain find, then not found.
    if (plan.found && plan.isFolder)
        program = Say(MSG_PROGRAM_IS_FOLDER, {{"path", path}, {"failure", failure}});
    else if (plan.found && plan.resolved != plan.path)
        program = Say(MSG_PROGRAM_FOUND_AS, {{"path", path}, {"resolved", U(plan.resolved)}});
    else if (plan.found)
        program = Say(MSG_PROGRAM_FOUND, {{"path", path}});
    else
        program = Say(FileNameHasDot(plan.path.c_str()) ? MSG_PROGRAM_NOT_FOUND
                                                        : MSG_PROGRAM_NOT_FOUND_EXTENSIONS,
                      {{"path", path}, {"failure", failure}});
    std::string out = Line(program, language, "  ");
    if (!plan.commandLine.empty())
        out += Line(Say(MSG_SIM_COMMAND_LINE, {{"command_line", U(plan.commandLine)}}), language, "  ");
    return out;
}

// The program of an ACTION "LAUNCH" command line, as Windows finds it.
std::string LaunchProgramText(const Simulation& sim, Language language)
{
    // Candidates are the names tried for the program, in order.
    const CommandSplit& split = sim.launchProgram;
    if (split.form == COMMAND_NO_PROGRAM)
        return Line(Say(MSG_LAUNCH_NO_PROGRAM), language, "  ");
    if (split.form == COMMAND_UNCLOSED_QUOTE)
        return Line(Say(MSG_LAUNCH_UNCLOSED), language, "  ");
    // A single candidate is shown as the plain program line. The quoting note below is reached
    // only when there are several.
    if (split.candidates.size() == 1)
        return Line(Say(MSG_PROGRAM, {{"path", U(split.candidates[0])}}), language, "  ");
    Phrase then;
    // Each candidate after the first is appended as a "then" phrase. Phrase concatenation keeps
    // them translatable as one sentence.
    for (size_t i = 1; i < split.candidates.size(); ++i)
        then = then + Say(MSG_LAUNCH_THEN, {{"name", U(split.candidates[i])}});
    std::string out = Line(Say(MSG_LAUNCH_LOOKS_FOR, {{"first", U(split.candidates[0])}, {"then", then}}),
                           language, "  ");
    if (sim.launchNeedsQuotes)
        out += Line(Say(MSG_LAUNCH_NEEDS_QUOTES), language, "  ");
    return out;
}

// A message box of the launcher: its caption and its text, as the launcher has them.
std::string MessageBoxText(const std::string& cp932Text, Language language)
{
    // The caption is always TEXT_CAPTION. The body is converted from code page 932 and each of its
    // lines is prefixed "  | ", so a multi-line message stays readable as a block.
    return Line(Say(MSG_SIM_CAPTION, {{"caption", U(TEXT_CAPTION)}}), language, "  ") +
           Line(Say(MSG_SIM_TEXT), language, "  ") + Indented(U(cp932Text), "  | ");
}

// The program folder, and when the launcher cannot work from it as it is, why, what it does
// instead and what the author can do about it.
std::string FolderText(const Simulation& sim, Language language)
{
    const FolderJudgement& f = sim.folder;
    if (!f.judged || f.form == FOLDER_AS_IS)
        return Line(Say(sim.folderAssumed ? MSG_SIM_PROGRAM_FOLDER_ASSUMED : MSG_SIM_PROGRAM_FOLDER,
                        {{"folder", U(sim.paths.programFolder)}}),
                    language);
    // f.given is put in without conversion, as FolderJson does with it, so it is taken to be UTF-8
    // already.
    std::string out = Line(Say(MSG_SIM_PROGRAM_FOLDER, {{"folder", f.given}}), language);
    if (!f.unmapped.empty()) {
        Phrase characters;
        // The first character gets the FIRST phrase and each later one the NEXT phrase. Each shows
        // the glyph re-encoded from its code point and the code point's name.
        for (size_t i = 0; i < f.unmapped.size(); ++i) {
            std::string character;
            AppendUtf8(&character, f.unmapped[i]);
            characters = characters + Say(i ? MSG_SIM_CHARACTER_NEXT : MSG_SIM_CHARACTER_FIRST,
                                          {{"character", character},
                                           {"code", CodePointName(f.unmapped[i])}});
        }
        out += Line(Say(MSG_SIM_UNMAPPED, {{"characters", characters}}), language, "  ");
    } else {
        // An empty unmapped list is the too-long case. It reports the byte count together with the
        // launcher's file name.
        out += Line(Say(MSG_SIM_FOLDER_TOO_LONG, {{"bytes", Num(f.bytes)}, {"file", LAUNCHER_FILE_NAME}}),
                    language, "  ");
    }
    out += Line(Say(MSG_SIM_SHORT_FORM, {{"stand_in", SHORT_FORM_STAND_IN}}), language, "  ");
    out += Line(Say(MSG_SIM_NO_SHORT_FORM), language, "  ");
    out += MessageBoxText(PROGRAM_FOLDER_NOTICE, language);
    out += Line(Say(MSG_SIM_FOLDER_ADVICE), language, "  ");
    return out;
}

// --- JSON --------------------------------------------------------------------------------------

std::string JB(bool b) { return b ? "true" : "false"; }
// Takes code page 932 input. Strings already in UTF-8 (host paths, f.given, codes) call JsonString
// directly and skip the conversion.
std::string JS(const std::string& cp932) { return JsonString(U(cp932)); }

std::string LaunchProgramJson(const Simulation& sim)
{
    // The array is indexed directly by launchProgram.form, so its order must follow the numeric
    // values of the form constants.
    static const char* const forms[] = {"none", "quoted", "unclosed-quote", "unquoted"};
    std::string out = "{\"form\": \"" + std::string(forms[sim.launchProgram.form]) +
                      "\", \"looked_for\": [";
    for (size_t i = 0; i < sim.launchProgram.candidates.size(); ++i)
        out += (i ? ", " : "") + JS(sim.launchProgram.candidates[i]);
    return out + "], \"needs_quotes\": " + JB(sim.launchNeedsQuotes) + "}";
}

// "path_fits" carries plan.built: false when no path could be built.
std::string StartJson(const StartPlan& plan)
{
    return "{\"path\": " + JS(plan.path) + ", \"path_fits\": " + JB(plan.built) +
           ", \"found\": " + JB(plan.found) + ", \"is_folder\": " + JB(plan.isFolder) +
           ", \"resolved\": " + JS(plan.resolved) +
           ", \"command_line\": " + JS(plan.commandLine) + "}";
}

// Mirrors FolderText. The reason is "too-long" with the byte count when no characters are
// unmapped, and "characters" with their code-point names otherwise.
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

// Where the launcher's own texts came from, and what they are.
std::string LauncherTextsJson(const LauncherTexts& texts, Language language)
{
    // The source is "launcher" only when the read succeeded and a file was named. A read status
    // with no file means the built-in texts. The file is still listed when reading it failed.
    bool read = texts.problem == LAUNCHER_TEXTS_READ && !texts.file.empty();
    std::string out = std::string("{\"source\": \"") + (read ? "launcher" : "built-in") + "\"";
    if (!texts.file.empty())
        out += ", \"file\": " + JsonString(HostPathToUtf8(texts.file));
    if (texts.problem != LAUNCHER_TEXTS_READ) {
        Phrase problem = LauncherProblemPhrase(texts);
        // The problem carries a stable reason name, the English message and the message in the
        // report language, so tools can match on the first two.
        out += ", \"problem\": {\"code\": \"launcher-unreadable\", \"reason\": \"" +
               std::string(LauncherProblemName(texts.problem)) + "\", \"message\": " +
               JsonString(problem.In(LANG_EN)) + ", \"localized_message\": " +
               JsonString(problem.In(language)) + "}";
    }
    return out + ", \"default_title\": " + JS(texts.defaultTitle) + ", \"installed_last_line\": " +
           JS(texts.seeGuide) + "}";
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

std::string LintText(const LintReport& report, Language language)
{
    std::string out;
    // With no ini path, the bare name installer.ini stands in the "where" column.
    std::string file = report.iniPath.empty() ? "installer.ini" : HostPathToUtf8(report.iniPath);
    for (const Finding& f : report.findings) {
        Phrase severity = Say(f.severity == SEVERITY_ERROR ? MSG_SEVERITY_ERROR : MSG_SEVERITY_WARNING);
        std::string where = f.line ? file + ":" + Num(f.line) : Say(MSG_WHERE_FOLDER).In(language);
        out += where + ": " + severity.In(language) + ": " + f.message.In(language) + " [" + f.code + "]\n";
    }
    // The singular phrase is used only for exactly 1, so a count of 0 takes the plural.
    Phrase errors = Say(report.errors == 1 ? MSG_ERRORS_ONE : MSG_ERRORS_MANY, {{"count", Num(report.errors)}});
    Phrase warnings =
        Say(report.warnings == 1 ? MSG_WARNINGS_ONE : MSG_WARNINGS_MANY, {{"count", Num(report.warnings)}});
    out += Line(Say(report.programFolderAssumed ? MSG_LINT_SUMMARY_ASSUMED : MSG_LINT_SUMMARY,
                    {{"errors", errors}, {"warnings", warnings}, {"folder", U(report.programFolder)}}),
                language);
    return out;
}

std::string LintJson(const LintReport& report, Language language)
{
    // Unlike the text report, an empty iniPath is written as is (an empty JSON string) rather than
    // replaced by installer.ini.
    std::string out = "{\n  \"file\": " + JsonString(HostPathToUtf8(report.iniPath)) + ",\n  \"encoding\": " +
                      JsonString(report.encoding) + ",\n  \"program_folder\": " +
                      JS(report.programFolder) + ",\n  \"errors\": " + Num(report.errors) +
                      ",\n  \"warnings\": " + Num(report.warnings) + ",\n  \"findings\": [";
    for (size_t i = 0; i < report.findings.size(); ++i) {
        const Finding& f = report.findings[i];
        out += std::string(i ? "," : "") + "\n    {\"severity\": \"" + SeverityName(f.severity) +
               "\", \"line\": " + Num(f.line) + ", \"code\": " + JsonString(f.code) +
               ", \"section\": " + JS(f.section) + ", \"key\": " + JS(f.key) +
               ", \"message\": " + JsonString(f.message.In(LANG_EN)) +
               ", \"localized_message\": " + JsonString(f.message.In(language)) + "}";
    }
    // The closing bracket goes on its own line only after entries, so an empty list prints as
    // "[]".
    out += report.findings.empty() ? "]" : "\n  ]";
    out += ",\n  \"language\": " + JsonString(LanguageCode(language)) + "\n}\n";
    return out;
}

// Sections come in this order: program folder, registry export, ini readability, launcher texts,
// rule trace, outcome. The window, buttons and preparatory program follow only when the launcher
// would open its window.
std::string SimulationText(const Simulation& sim, const std::string& registryFile,
                           const RegSnapshot* snapshot, Language language)
{
    std::string out = FolderText(sim, language);
    // A null snapshot means no export was given.
    if (snapshot == 0) {
        out += Line(Say(MSG_SIM_NO_REGISTRY), language);
    } else {
        size_t keys = RegFileKeyCount(*snapshot);
        // The Wow6432Node remark, with the number of 64-bit-view keys left out, is added only for
        // an export from 64-bit Windows. Otherwise an empty phrase fills the slot.
        Phrase wow64 = snapshot->wow64Export
                           ? Say(MSG_SIM_WOW64, {{"count", Num(snapshot->sixtyFourBitKeys)}})
                           : Phrase();
        out += Line(Say(MSG_SIM_REGISTRY,
                        {{"file", HostPathToUtf8(registryFile)}, {"format", snapshot->format},
                         {"keys", Say(keys == 1 ? MSG_SIM_KEYS_ONE : MSG_SIM_KEYS_MANY, {{"count", Num(keys)}})},
                         {"wow64", wow64}}),
                    language);
        for (const RegNote& note : snapshot->notes)
            out += "  " + HostPathToUtf8(registryFile) + (note.line ? ":" + Num(note.line) : std::string()) + ": " +
                   note.text.In(language) + "\n";
    }
    if (!sim.paths.folderOk || !sim.paths.iniFirstOk)
        out += Line(Say(MSG_SIM_NO_INI_PATH), language);
    // Said only when a launcher was named or found: without one, the sample's texts, as ever.
    if (sim.texts.problem != LAUNCHER_TEXTS_READ)
        out += Line(Say(MSG_SIM_LAUNCHER_LABEL) + LauncherProblemPhrase(sim.texts) +
                        Say(MSG_SIM_LAUNCHER_FALLBACK),
                    language);
    else if (!sim.texts.file.empty())
        out += Line(Say(MSG_SIM_LAUNCHER_READ, {{"file", HostPathToUtf8(sim.texts.file)}}), language);

    out += "\n" + Line(Say(MSG_SIM_CHECK_HEADING), language);
    for (const RuleTrace& r : sim.rules)
        out += Line(RuleLine(r), language, "  ");
    // This assumes sim.rules holds at least one trace.
    const RuleTrace& last = sim.rules.back();
    // When the last trace matched, the check stopped there, so the next rule number is reported as
    // never read.
    if (last.verdict == RULE_MATCHED)
        out += Line(Say(MSG_SIM_LATER_NOT_READ, {{"rule", Num(last.rule + 1)}}), language, "  ");
    // The checker's own trace and the launcher's result disagree. The outcome's rule is named so
    // the mismatch can be found.
    if (!sim.agrees)
        out += Line(Say(MSG_SIM_CHECKER_FAULT, {{"rule", Num(sim.outcome.rule)}}), language, "  ");

    const CheckOutcome& o = sim.outcome;
    std::string rule = Num(o.rule);
    // The action shown for an installed-style outcome is the one from the last trace, the rule
    // that stopped the check.
    Phrase action = ShownValue(last.action);
    // The heading is added without a newline, so the outcome sentence that follows continues on
    // the same line.
    out += "\n" + Say(MSG_SIM_OUTCOME).In(language);
    switch (o.kind) {
    case CHECK_SHOW_MESSAGE:
        out += Line(Say(MSG_OUTCOME_MESSAGE, {{"rule", rule}}), language) + MessageBoxText(o.text, language);
        break;
    case CHECK_LAUNCH_COMMAND:
        out += Line(Say(MSG_OUTCOME_LAUNCH, {{"rule", rule}}), language) +
               Line(Say(MSG_SIM_COMMAND_LINE, {{"command_line", U(o.text)}}), language, "  ") +
               LaunchProgramText(sim, language);
        break;
    case CHECK_INSTALLED_MESSAGE:
        out += Line(Say(MSG_OUTCOME_INSTALLED_MESSAGE, {{"rule", rule}, {"action", action}}), language) +
               MessageBoxText(o.text, language);
        // An empty second line means the matching key had no DisplayName, so the product name is
        // missing from the message.
        if (InstalledNameEmpty(o.text))
            out += Line(Say(MSG_SIM_NO_DISPLAY_NAME, {{"rule", rule}}), language, "  ");
        break;
    case CHECK_SWITCH_LAUNCH:
        out += Line(Say(MSG_OUTCOME_SWITCH_LAUNCH, {{"rule", rule}, {"action", action}}), language) +
               StartText(sim.switchStart, Say(MSG_FAILURE_CLOSES), language);
        if (sim.switchStart.commandLine.empty())
            out += Line(Say(MSG_OUTCOME_SWITCH_EMPTY), language, "  ");
        break;
    case CHECK_CLOSE:
        out += Line(Say(MSG_OUTCOME_CLOSE, {{"rule", rule}}), language);
        break;
    default:
        // A nonzero rule means a rule matched but its action still leads to the normal window.
        // Rule 0 means no rule matched.
        if (o.rule != 0)
            out += Line(Say(MSG_OUTCOME_NORMAL_INSTALLED, {{"rule", rule}, {"action", action}}), language);
        else
            out += Line(Say(MSG_OUTCOME_NORMAL), language);
        break;
    }
    // Window, button and preparatory details apply only when the window is shown.
    if (!sim.normalRun)
        return out;

    Phrase silently = Say(MSG_FAILURE_CLOSES_SILENTLY);
    out += "\n" + Line(Say(MSG_SIM_WINDOW, {{"width", Num(sim.width)}, {"height", Num(sim.height)},
                                            {"title", U(sim.title)}}),
                       language);
    // Each button line shows its link value from installer.ini, then how its program would start.
    // A failure there closes silently.
    out += "\n" + Line(Say(MSG_SIM_START_NOW, {{"value", ShownValue(sim.installValue)}}), language) +
           StartText(sim.startNow, silently, language);
    out += Line(Say(MSG_SIM_CUSTOM, {{"value", ShownValue(sim.custumValue)}}), language) +
           StartText(sim.custom, silently, language);
    // A doubled backslash in the built start-now path is pointed out. It is checked only when a
    // path was built.
    if (sim.startNow.built && sim.startNow.path.find("\\\\") != std::string::npos)
        out += Line(Say(MSG_SIM_DOUBLED_SEPARATOR), language, "  ");
    out += Say(MSG_SIM_PREP).In(language);
    std::string prepPath = U(sim.prepPath);
    // Checked in order: ini unread, launch switched off (0), path not built, file not found, path
    // is a folder. Only when none applies does the program run, and its command line is its path
    // alone.
    if (!sim.prepIniRead)
        out += Line(Say(MSG_PREP_NO_INI), language);
    else if (sim.prepLaunch == 0)
        out += Line(Say(MSG_PREP_OFF), language);
    else if (!sim.prepBuilt)
        out += Line(Say(MSG_PREP_NOT_BUILT), language);
    else if (!sim.prepFound)
        out += Line(Say(MSG_PREP_NOT_FOUND, {{"path", prepPath}}), language);
    else if (sim.prepIsFolder)
        out += Line(Say(MSG_PREP_FOLDER, {{"path", prepPath}}), language);
    else
        out += Line(Say(MSG_PREP_RUNS), language) + Line(Say(MSG_PROGRAM, {{"path", prepPath}}), language, "  ") +
               Line(Say(MSG_SIM_COMMAND_LINE, {{"command_line", prepPath}}), language, "  ");
    return out;
}

// Carries the same facts as SimulationText as JSON. The keys up to "outcome" are always written.
// The window, buttons and preparatory objects appear only when "window_shown" is true.
std::string SimulationJson(const Simulation& sim, const std::string& registryFile,
                           const RegSnapshot* snapshot, Language language)
{
    std::string out = "{\n  \"program_folder\": " + JS(sim.paths.programFolder) + ",\n";
    out += "  \"program_folder_form\": " + FolderJson(sim.folder) + ",\n  \"registry\": ";
    if (snapshot == 0) {
        out += "null";
    } else {
        out += "{\"file\": " + JsonString(HostPathToUtf8(registryFile)) + ", \"format\": " + JsonString(snapshot->format) +
               ", \"keys\": " + Num(RegFileKeyCount(*snapshot)) + ", \"wow64_export\": " +
               JB(snapshot->wow64Export) + ", \"keys_64bit_left_out\": " +
               Num(snapshot->sixtyFourBitKeys) + ", \"notes\": [";
        for (size_t i = 0; i < snapshot->notes.size(); ++i)
            out += std::string(i ? ", " : "") + "{\"line\": " + Num(snapshot->notes[i].line) +
                   ", \"text\": " + JsonString(snapshot->notes[i].text.In(LANG_EN)) +
                   ", \"localized_text\": " + JsonString(snapshot->notes[i].text.In(language)) + "}";
        out += "]}";
    }
    out += ",\n  \"launcher_texts\": " + LauncherTextsJson(sim.texts, language);
    out += ",\n  \"ini_readable\": " + JB(sim.paths.folderOk && sim.paths.iniFirstOk);
    out += ",\n  \"rules\": [";
    for (size_t i = 0; i < sim.rules.size(); ++i) {
        const RuleTrace& r = sim.rules[i];
        // "found" is cut at the first NUL so a terminated text shows without it. Data with no NUL
        // is kept whole, since find gives npos and substr then takes everything.
        out += std::string(i ? "," : "") + "\n    {\"rule\": " + Num(r.rule) + ", \"verdict\": \"" +
               VerdictName(r.verdict) + "\", \"key\": " + JS(r.key) + ", \"name\": " + JS(r.name) +
               ", \"wanted\": " + JS(r.wanted) + ", \"found\": " +
               JS(r.found.substr(0, r.found.find('\0'))) + ", \"found_size\": " + Num(r.foundSize) +
               ", \"action\": " + JS(r.action) + ", \"explanation\": " + JsonString(RuleLine(r).In(LANG_EN)) +
               ", \"localized_explanation\": " + JsonString(RuleLine(r).In(language)) + "}";
    }
    const CheckOutcome& o = sim.outcome;
    out += "\n  ],\n  \"agrees_with_launcher\": " + JB(sim.agrees) + ",\n  \"outcome\": {\"kind\": \"" +
           OutcomeName(o.kind) + "\", \"rule\": " + Num(o.rule);
    if (o.kind == CHECK_SHOW_MESSAGE || o.kind == CHECK_INSTALLED_MESSAGE)
        out += ", \"caption\": " + JS(TEXT_CAPTION) + ", \"text\": " + JS(o.text);
    if (o.kind == CHECK_INSTALLED_MESSAGE)
        out += ", \"display_name_empty\": " + JB(InstalledNameEmpty(o.text));
    if (o.kind == CHECK_LAUNCH_COMMAND)
        out += ", \"command_line\": " + JS(o.text) + ", \"program\": " + LaunchProgramJson(sim);
    // The switch settings are written only for a matched rule whose outcome is neither a message
    // nor a launch command.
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
    // The language code closes the object, so a reader knows which language the localized fields
    // use.
    out += ",\n  \"language\": " + JsonString(LanguageCode(language)) + "\n}\n";
    return out;
}
