// What the lint's families of checks share: the finding list, names, the reader's values.
#include "checker/lint_checks.h"

#include <stdio.h>

#include "checker/encoding.h"
#include "config/ini_reader.h"
#include "config/program_folder.h"

void AddFinding(Lint* lint, int severity, int line, const char* code, const std::string& section,
                const std::string& key, const Phrase& message)
{
    // Findings are stored in call order; LintDistribution sorts them by line afterwards.
    lint->report->findings.push_back(Finding{severity, line, code, section, key, message});
}

// Only ASCII a–z are changed; bytes 0x80 and above are kept as they are.
char FoldLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string MeantAction(const std::string& action)
{
    // Blanks anywhere are dropped, not only at the ends: "La unch" gives "LAUNCH".
    std::string squeezed;
    for (char c : action) {
        if (c != ' ' && c != '\t')
            squeezed.push_back(FoldLetter(c));
    }
    return squeezed;
}

std::string FoldedName(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = FoldLetter(c);
    return out;
}

int RuleNumber(const std::string& name)
{
    std::string f = FoldedName(name);
    // The first digit must be 1–9, so "APP01" and "APP0" give 0. More than ten digits is refused
    // before the loop. Ten digits still fit a long long and are then held against the int range:
    // "app12" gives 12, and "APP3000000000" gives 0.
    if (f.size() < 4 || f.compare(0, 3, "APP") != 0 || f[3] < '1' || f[3] > '9' || f.size() > 13)
        return 0;
    long long n = 0;
    // Any byte after "APP" that is not a digit, as in "APP1a", gives 0.
    for (size_t i = 3; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9')
            return 0;
        n = n * 10 + (f[i] - '0');
    }
    return n <= 2147483647LL ? static_cast<int>(n) : 0;
}

bool LooksLikeRuleSection(const std::string& name)
{
    // This is true for any name beginning with APP, including those RuleNumber refuses.
    // CheckRuleSections uses the pair to report rule sections the launcher never asks for.
    return FoldedName(name).compare(0, 3, "APP") == 0;
}

std::string DecimalText(unsigned long long n)
{
    char text[32];
    snprintf(text, sizeof(text), "%llu", n);
    return text;
}

std::string HexBytes(const std::string& bytes)
{
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char hex[4];
        // hex holds a blank, two digits and the terminator. For example, the bytes 81 5C give "81
        // 5C".
        snprintf(hex, sizeof(hex), "%s%02X", i ? " " : "", static_cast<unsigned char>(bytes[i]));
        out += hex;
    }
    return out;
}

bool EndsInSeparator(const std::string& path)
{
    // The result is true only when the last separator is the path's final character.
    const char* last = FindLastSeparator(path.c_str());
    return last != 0 && last[1] == '\0';
}

const char* IniText(const Lint* lint) { return lint->text.data(); }

const IniLine* KeyLine(const Lint* lint, const std::string& section, const std::string& key)
{
    // Both lookups fold their names, as the maps were filled by CheckLines. The result points into
    // lint->lines and stays valid while lines is unchanged.
    std::map<std::string, size_t>::const_iterator s = lint->sectionLine.find(FoldedName(section));
    if (s == lint->sectionLine.end())
        return 0;
    std::map<std::pair<size_t, std::string>, size_t>::const_iterator k =
        lint->keyLine.find(std::make_pair(s->second, FoldedName(key)));
    return k == lint->keyLine.end() ? 0 : &lint->lines[k->second];
}

int LineOf(const Lint* lint, const std::string& section, const std::string& key)
{
    const IniLine* line = KeyLine(lint, section, key);
    return line ? line->number : 0;
}

std::string ReaderString(const Lint* lint, const char* section, const char* key, size_t width)
{
    // The value is cut to width as the reader cuts it for a buffer of that size.
    std::vector<char> buf(width, '\0');
    IniGetString(lint->text.data(), lint->text.size(), section, key, "", buf.data(), width);
    return buf.data();
}

unsigned ReaderInt(const Lint* lint, const char* section, const char* key, int def)
{
    return IniGetInt(lint->text.data(), lint->text.size(), section, key, def);
}
