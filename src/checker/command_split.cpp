// Windows' reading of a command line without a separate program name, on plain text.
//
// The rule, as the CreateProcess documentation gives it for a null application name and as
// Windows and Wine behave:
// - The program is the first blank-delimited part of the command line; blanks are spaces and
//   tabs.
// - When the command line starts with a quotation mark, the program is everything up to the next
//   quotation mark, blanks included, and nothing else is tried.
// - Otherwise the name is ambiguous, and Windows resolves it by trying: first the text up to the
//   first blank, then the text up to the second blank, and so on, the whole command line last.
//   It starts the first of these that exists; "C:\Program Files\A B\x.exe" is looked for as
//   C:\Program.exe, then C:\Program Files\A.exe, then C:\Program Files\A B\x.exe.
// - A name whose last part (after the last backslash or slash) has no dot is looked for with
//   ".exe" added; a name with a dot there, a trailing one included, is looked for as written.
//   The last part is found character by character: in code page 932 the second byte of a
//   character such as ソ is 0x5C, which is no backslash.
// - A name without a folder is searched in the launcher's folder, the current folder, the system
//   folders and PATH; the names here are the names, not where they are searched.
// The command line itself reaches the started program unchanged.
#include "checker/command_split.h"

#include "config/program_folder.h"
#include "handoff/command_line.h"

static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

static char LowerLetter(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The name Windows looks for when the program is given as `name`.
static std::string LookedForName(const std::string& name)
{
    return FileNameHasDot(name.c_str()) ? name : name + ".exe";
}

static int FormOf(const std::string& line, size_t* closingQuote)
{
    size_t first = 0;
    while (first < line.size() && IsBlank(line[first]))
        ++first;
    if (first == line.size())
        return COMMAND_NO_PROGRAM;
    if (line[0] != '"')
        return COMMAND_UNQUOTED;
    // A quotation mark is never the second byte of a double-byte character.
    size_t close = line.find('"', 1);
    if (close == std::string::npos)
        return COMMAND_UNCLOSED_QUOTE;
    *closingQuote = close;
    return close > 1 ? COMMAND_QUOTED : COMMAND_NO_PROGRAM;
}

void SplitCommandLine(const std::string& commandLine, CommandSplit* split)
{
    split->candidates.clear();
    size_t close = 0;
    split->form = FormOf(commandLine, &close);
    if (split->form == COMMAND_QUOTED) {
        split->candidates.push_back(LookedForName(commandLine.substr(1, close - 1)));
        return;
    }
    if (split->form != COMMAND_UNQUOTED)
        return;
    // A blank is never the second byte of a double-byte character, so the cuts need no
    // character walk. Names of blanks alone (the line starts with blanks) cannot exist.
    bool seenText = false;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        if (IsBlank(commandLine[i]) && seenText)
            split->candidates.push_back(LookedForName(commandLine.substr(0, i)));
        seenText = seenText || !IsBlank(commandLine[i]);
    }
    split->candidates.push_back(LookedForName(commandLine));
}

// A word that can only start the arguments: a switch, a quoted text, or another full path.
static bool StartsArguments(const char* word)
{
    char c = LowerLetter(word[0]);
    if (c == '/' || c == '-' || c == '"')
        return true;
    if (c >= 'a' && c <= 'z' && word[1] == ':')
        return true;
    return c == '\\' && word[1] == '\\';
}

static bool EndsInProgramExtension(const std::string& word)
{
    static const char* const extensions[] = {".exe", ".com", ".bat", ".cmd"};
    if (word.size() < 5)
        return false;
    std::string tail = word.substr(word.size() - 4);
    for (char& c : tail)
        c = LowerLetter(c);
    for (const char* extension : extensions) {
        if (tail == extension)
            return true;
    }
    return false;
}

static bool HoldsSeparator(const std::string& word)
{
    return FindLastSeparator(word.c_str()) != 0;
}

static size_t FirstNonBlank(const std::string& line)
{
    size_t p = 0;
    while (p < line.size() && IsBlank(line[p]))
        ++p;
    return p;
}

// The guess: words are taken into the program until one can only start the arguments. Of those,
// the program ends after the last word that ends in a program's extension (C:\My.exe Tools\run.exe
// is one program); without such a word, after the last word that holds a folder separator
// (C:\Program Files\App /q); otherwise the first word is the program.
size_t MeantProgramEnd(const std::string& commandLine)
{
    size_t close = 0;
    if (FormOf(commandLine, &close) != COMMAND_UNQUOTED)
        return 0;
    size_t firstEnd = 0, extensionEnd = 0, separatorEnd = 0;
    size_t p = FirstNonBlank(commandLine);
    while (p < commandLine.size()) {
        if (firstEnd != 0 && StartsArguments(commandLine.c_str() + p))
            break;
        size_t end = p;
        while (end < commandLine.size() && !IsBlank(commandLine[end]))
            ++end;
        std::string word = commandLine.substr(p, end - p);
        if (firstEnd == 0)
            firstEnd = end;
        if (EndsInProgramExtension(word))
            extensionEnd = end;
        if (HoldsSeparator(word))
            separatorEnd = end;
        p = end;
        while (p < commandLine.size() && IsBlank(commandLine[p]))
            ++p;
    }
    if (extensionEnd != 0)
        return extensionEnd;
    return separatorEnd > firstEnd ? separatorEnd : firstEnd;
}

bool ProgramNeedsQuotes(const std::string& commandLine)
{
    size_t end = MeantProgramEnd(commandLine);
    for (size_t i = FirstNonBlank(commandLine); i < end; ++i) {
        if (IsBlank(commandLine[i]))
            return true;
    }
    return false;
}

std::string WithProgramQuoted(const std::string& commandLine)
{
    size_t end = MeantProgramEnd(commandLine);
    if (end == 0)
        return commandLine;
    size_t begin = FirstNonBlank(commandLine);
    return "\"" + commandLine.substr(begin, end - begin) + "\"" + commandLine.substr(end);
}
