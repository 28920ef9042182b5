// The lint's family of command lines: what Windows makes of a command line that the launcher
// hands over without naming the program apart. [APPn] PARAM of ACTION "LAUNCH" is the only one;
// the launcher passes it as written, so the author must hear here how Windows reads it.
#include <stdio.h>

#include "checker/command_split.h"
#include "checker/encoding.h"
#include "checker/lint_checks.h"

// The PARAM value that gives the launcher `commandLine`: the reader of installer.ini trims the
// blanks around a value and then takes one pair of quotation marks around the whole of it away.
static std::string IniValueFor(const std::string& commandLine)
{
    size_t n = commandLine.size();
    bool blankAtAnEnd = n > 0 && (commandLine[0] == ' ' || commandLine[0] == '\t' ||
                                  commandLine[n - 1] == ' ' || commandLine[n - 1] == '\t');
    bool enclosed = n >= 2 && (commandLine[0] == '"' || commandLine[0] == '\'') &&
                    commandLine[n - 1] == commandLine[0];
    return blankAtAnEnd || enclosed ? "\"" + commandLine + "\"" : commandLine;
}

// " Write PARAM=...", the value that gives the launcher `meant`, with a word on the outer pair of
// quotation marks when it needs one and the message has not explained them already.
static Phrase WriteAdvice(const std::string& meant, bool explained)
{
    std::string value = IniValueFor(meant);
    Phrase advice = Say(MSG_WRITE_PARAM, {{"value", Cp932ToUtf8(value)}});
    if (value != meant && !explained)
        advice = advice + Say(MSG_OUTER_QUOTES);
    return advice;
}

// The command line the author most likely meant, with its program in quotation marks.
static std::string MeantCommandLine(const Lint* lint, const char* section, const std::string& param)
{
    const IniLine* line = KeyLine(lint, section, "PARAM");
    if (line != 0 && line->quoted && IniLineValue(IniText(lint), *line) == param) {
        // The author quoted the program and the reader took the marks for those of the whole
        // value: when the text as written names a whole program in quotation marks, it is meant.
        std::string written = lint->text.substr(line->valueBegin - 1, param.size() + 2);
        CommandSplit split;
        SplitCommandLine(written, &split);
        if (split.form == COMMAND_QUOTED) {
            std::string program = written.substr(1, written.find('"', 1) - 1);
            if (MeantProgramEnd(program) == program.size())
                return written;
        }
    }
    return WithProgramQuoted(param);
}

// "A", then "B", then 2 more names: the names Windows looks for, up to the program meant.
static Phrase NamesInTurn(const CommandSplit& split, const std::string& meant)
{
    CommandSplit meantSplit;
    SplitCommandLine(meant, &meantSplit);
    size_t last = split.candidates.size() - 1;
    for (size_t i = 0; i < split.candidates.size() && meantSplit.candidates.size() == 1; ++i) {
        if (split.candidates[i] == meantSplit.candidates[0]) {
            last = i;
            break;
        }
    }
    Phrase out;
    for (size_t i = 0; i <= last; ++i)
        out = out + Say(i ? MSG_NAME_THEN : MSG_NAME_FIRST, {{"name", Cp932ToUtf8(split.candidates[i])}});
    size_t more = split.candidates.size() - (last + 1);
    if (more > 0)
        out = out + Say(more == 1 ? MSG_MORE_NAME : MSG_MORE_NAMES, {{"count", DecimalText(more)}});
    return out;
}

static void CheckCommandLine(Lint* lint, const char* section)
{
    std::string param = ReaderString(lint, section, "PARAM", RULE_VALUE_WIDTH);
    int line = LineOf(lint, section, "PARAM");
    const IniLine* paramLine = KeyLine(lint, section, "PARAM");
    CommandSplit split;
    SplitCommandLine(param, &split);

    if (split.form == COMMAND_UNCLOSED_QUOTE) {
        std::string rest = param.substr(1);
        Phrase message = Say(MSG_UNCLOSED_QUOTE);
        if (MeantProgramEnd(rest) != 0)
            message = message + WriteAdvice(WithProgramQuoted(rest), false);
        AddFinding(lint, SEVERITY_ERROR, line, "unclosed-quote", section, "PARAM", message);
        return;
    }
    if (split.form != COMMAND_UNQUOTED || !ProgramNeedsQuotes(param))
        return;
    bool valueQuoted = paramLine != 0 && paramLine->quoted;
    std::string meant = MeantCommandLine(lint, section, param);
    Phrase message = Say(MSG_UNQUOTED_PROGRAM, {{"names", NamesInTurn(split, meant)}});
    if (valueQuoted)
        message = message + Say(MSG_WHOLE_VALUE_QUOTES);
    AddFinding(lint, SEVERITY_ERROR, line, "unquoted-program-path", section, "PARAM",
               message + WriteAdvice(meant, valueQuoted));
}

void CheckCommandLines(Lint* lint, int ruleCount)
{
    for (int n : RulesToCheck(lint, ruleCount)) {
        char section[32];
        snprintf(section, sizeof(section), "APP%d", n);
        if (ReaderString(lint, section, "KEY", RULE_VALUE_WIDTH).empty())
            continue;
        // A misspelt LAUNCH has a finding of its own; the command line is checked with it, so
        // that mending the spelling brings no new finding.
        if (MeantAction(ReaderString(lint, section, "ACTION", RULE_VALUE_WIDTH)) == "LAUNCH")
            CheckCommandLine(lint, section);
    }
}
