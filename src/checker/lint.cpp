// The lint: installer.ini judged by the launcher's reading rules, and the distribution folder.
#include "checker/lint.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <set>

#include "checker/encoding.h"
#include "checker/folder_map.h"
#include "checker/host.h"
#include "checker/ini_lines.h"
#include "checker/launcher_model.h"
#include "config/ini_reader.h"
#include "config/text.h"

namespace {

enum KeyKind { KEY_INT, KEY_STRING };

struct KnownKey {
    const char* section;  // "APP" stands for every rule section
    const char* key;
    int kind;
    size_t width;      // string buffer width of the reader
    int cutSeverity;   // how bad a cut value is
};

const KnownKey KNOWN_KEYS[] = {
    {"WINDOW", "WIDTH", KEY_INT, 0, 0},
    {"WINDOW", "HEIGHT", KEY_INT, 0, 0},
    {"WINDOW", "TITLE", KEY_STRING, TITLE_WIDTH, SEVERITY_WARNING},
    {"LINK", "INSTALL", KEY_STRING, LINK_VALUE_WIDTH, SEVERITY_ERROR},
    {"LINK", "CUSTUM", KEY_STRING, LINK_VALUE_WIDTH, SEVERITY_ERROR},
    {"SSS", "LAUNCH", KEY_INT, 0, 0},
    {"SSS", "LAUNCHPATH", KEY_STRING, PREP_PATH_WIDTH, SEVERITY_ERROR},
    {"SSS", "LAUNCHEXE", KEY_STRING, PREP_PATH_WIDTH, SEVERITY_ERROR},
    {"APP", "KEY", KEY_STRING, RULE_VALUE_WIDTH, SEVERITY_ERROR},
    {"APP", "NAME", KEY_STRING, RULE_VALUE_WIDTH, SEVERITY_ERROR},
    {"APP", "VALUE", KEY_STRING, RULE_VALUE_WIDTH, SEVERITY_ERROR},
    {"APP", "ACTION", KEY_STRING, RULE_VALUE_WIDTH, SEVERITY_ERROR},
    {"APP", "PARAM", KEY_STRING, RULE_VALUE_WIDTH, SEVERITY_ERROR},
    {"SWITCH", "MSGBOX", KEY_INT, 0, 0},
    {"SWITCH", "MSG", KEY_STRING, RULE_VALUE_WIDTH, SEVERITY_WARNING},
    {"SWITCH", "LAUNCH", KEY_INT, 0, 0},
    {"SWITCH", "LAUNCHPATH", KEY_STRING, RULE_VALUE_WIDTH, SEVERITY_ERROR},
    {"SWITCH", "LAUNCHEXE", KEY_STRING, RULE_VALUE_WIDTH, SEVERITY_ERROR},
};

const char* const KNOWN_SECTIONS[] = {"WINDOW", "LINK", "SSS", "SWITCH"};

char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Folded(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = Fold(c);
    return out;
}

// n for a section the launcher asks for as "APP%d" (letter case and blanks around ignored by the
// reader), 0 for any other name.
int RuleNumber(const std::string& name)
{
    std::string f = Folded(name);
    if (f.size() < 4 || f.compare(0, 3, "APP") != 0 || f[3] < '1' || f[3] > '9' || f.size() > 13)
        return 0;
    long long n = 0;
    for (size_t i = 3; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9')
            return 0;
        n = n * 10 + (f[i] - '0');
    }
    return n <= 2147483647LL ? static_cast<int>(n) : 0;
}

bool LooksLikeRuleSection(const std::string& name)
{
    return Folded(name).compare(0, 3, "APP") == 0;
}

size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            size_t cost = Fold(a[i - 1]) == Fold(b[j - 1]) ? 0 : 1;
            row[j] = std::min(std::min(row[j] + 1, row[j - 1] + 1), diagonal + cost);
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Quoted(const std::string& cp932)
{
    return "\"" + Cp932ToUtf8(cp932) + "\"";
}

std::string Number(unsigned long long n)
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
        snprintf(hex, sizeof(hex), "%s%02X", i ? " " : "", static_cast<unsigned char>(bytes[i]));
        out += hex;
    }
    return out;
}

bool EndsInSeparator(const std::string& path)
{
    const char* last = FindLastSeparator(path.c_str());
    return last != 0 && last[1] == '\0';
}

// Everything the checks share.
struct Lint {
    LintReport* report;
    std::string text;   // the file as the launcher's reader sees it (code page 932)
    std::vector<IniLine> lines;
    LauncherPaths paths;
    std::map<std::string, size_t> sectionLine;                  // folded name -> first line index
    std::map<std::pair<size_t, std::string>, size_t> keyLine;  // (section index, folded key)
};

void Add(Lint* lint, int severity, int line, const char* code, const std::string& section,
         const std::string& key, const std::string& message)
{
    lint->report->findings.push_back(Finding{severity, line, code, section, key, message});
}

const char* Data(const Lint* lint) { return lint->text.data(); }

// The line the reader takes [section] key from; null when the key is not in the file.
const IniLine* KeyLine(const Lint* lint, const std::string& section, const std::string& key)
{
    std::map<std::string, size_t>::const_iterator s = lint->sectionLine.find(Folded(section));
    if (s == lint->sectionLine.end())
        return 0;
    std::map<std::pair<size_t, std::string>, size_t>::const_iterator k =
        lint->keyLine.find(std::make_pair(s->second, Folded(key)));
    return k == lint->keyLine.end() ? 0 : &lint->lines[k->second];
}

int LineOf(const Lint* lint, const std::string& section, const std::string& key)
{
    const IniLine* line = KeyLine(lint, section, key);
    return line ? line->number : 0;
}

std::string ReaderString(const Lint* lint, const char* section, const char* key, size_t width)
{
    std::vector<char> buf(width, '\0');
    IniGetString(lint->text.data(), lint->text.size(), section, key, "", buf.data(), width);
    return buf.data();
}

unsigned ReaderInt(const Lint* lint, const char* section, const char* key, int def)
{
    return IniGetInt(lint->text.data(), lint->text.size(), section, key, def);
}

// --- the file's encoding ---------------------------------------------------------------------

int LineAtUtf16Offset(const std::string& raw, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i + 1 < offset && i + 1 < raw.size(); i += 2) {
        unsigned u = static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8);
        unsigned next = i + 3 < raw.size()
                            ? (static_cast<unsigned char>(raw[i + 2]) | (static_cast<unsigned char>(raw[i + 3]) << 8))
                            : 0;
        if (u == '\n' || (u == '\r' && next != '\n'))
            ++line;
    }
    return line;
}

// Sets lint->text from the raw file and reports what its encoding means for the launcher.
// False when the content cannot be judged line by line.
bool ReadEncoding(Lint* lint, const std::string& raw)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(raw.data());
    if (raw.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        lint->report->encoding = "utf-16be";
        Add(lint, SEVERITY_ERROR, 1, "utf16-file", "", "",
            "the file is saved as UTF-16 big-endian, which the launcher cannot read: no section or "
            "key reaches it. Save it in Shift_JIS (code page 932).");
        return false;
    }
    if (raw.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        lint->report->encoding = "utf-16le";
        std::vector<Unmapped> unmapped;
        lint->text = Utf16LeToCp932(raw.data() + 2, raw.size() - 2, &unmapped);
        Add(lint, SEVERITY_WARNING, 1, "utf16-file", "", "",
            "the file is saved as UTF-16 with a byte-order mark. Windows converts it to code page 932 "
            "for the launcher, but the launcher's own reader on other systems keeps only ASCII. Save "
            "it in Shift_JIS (code page 932) so every reader sees the same bytes.");
        for (const Unmapped& u : unmapped) {
            Add(lint, SEVERITY_ERROR, LineAtUtf16Offset(raw.substr(2), u.offset), "not-cp932", "", "",
                "the character " + CodePointName(u.codePoint) +
                    " has no form in code page 932: the launcher sees '?' in its place.");
        }
        return true;
    }
    if (raw.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        lint->report->encoding = "utf-8-bom";
        lint->text = raw.substr(3);
        Add(lint, SEVERITY_ERROR, 1, "utf8-file", "", "",
            "the file is saved as UTF-8 with a byte-order mark. The launcher reads code page 932: "
            "Japanese text shows as garbage, and on Windows the mark sticks to the first line, so "
            "that line's section or key is not found. Save it in Shift_JIS (code page 932).");
        return true;
    }
    lint->text = raw;
    if (LooksLikeUtf8(raw.data(), raw.size())) {
        lint->report->encoding = "utf-8";
        int line = 1;
        for (size_t i = 0; i < raw.size() && static_cast<unsigned char>(raw[i]) < 0x80; ++i)
            line += raw[i] == '\n' ? 1 : 0;
        Add(lint, SEVERITY_ERROR, line, "utf8-file", "", "",
            "the file looks like UTF-8 (this is its first line with other than ASCII). The launcher "
            "reads code page 932, so its Japanese text shows as garbage on a Japanese system. Save "
            "it in Shift_JIS (code page 932).");
        return true;
    }
    bool ascii = true;
    for (char c : raw)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    lint->report->encoding = ascii ? "ascii" : "cp932";
    return true;
}

void CheckCp932Lines(Lint* lint)
{
    for (const IniLine& line : lint->lines) {
        std::string bytes = lint->text.substr(line.begin, line.end - line.begin);
        size_t offset = 0, length = 0;
        if (FindBadCp932(bytes, &offset, &length)) continue;
        Add(lint, SEVERITY_ERROR, line.number, "not-cp932", "", "",
            "byte" + std::string(length > 1 ? "s " : " ") + HexBytes(bytes.substr(offset, length)) +
                " at column " + Number(offset + 1) +
                " are not a character of code page 932: the launcher shows garbage there.");
    }
}

// --- lines, sections and keys ----------------------------------------------------------------

const KnownKey* FindKnownKey(const std::string& section, const std::string& key)
{
    std::string s = RuleNumber(section) ? "APP" : Folded(section);
    for (const KnownKey& known : KNOWN_KEYS) {
        if (s == known.section && Folded(key) == known.key)
            return &known;
    }
    return 0;
}

std::string Suggestion(const std::string& name, const std::vector<std::string>& candidates)
{
    for (const std::string& candidate : candidates) {
        size_t d = EditDistance(name, candidate);
        if (d > 0 && d <= (candidate.size() > 4 ? 2u : 1u))
            return " Did you mean " + candidate + "?";
    }
    return "";
}

void CheckLines(Lint* lint)
{
    const char* data = Data(lint);
    std::map<std::string, int> firstSectionNumber;
    std::map<std::pair<int, std::string>, int> firstKeyNumber;
    for (size_t i = 0; i < lint->lines.size(); ++i) {
        const IniLine& line = lint->lines[i];
        std::string name = IniLineName(data, line);
        if (line.kind == INI_LINE_SECTION) {
            if (line.firstSection) {
                lint->sectionLine[Folded(name)] = i;
                firstSectionNumber[Folded(name)] = line.number;
            } else {
                Add(lint, SEVERITY_WARNING, line.number, "duplicate-section", name, "",
                    "[" + Cp932ToUtf8(name) + "] was already opened on line " +
                        Number(firstSectionNumber[Folded(name)]) +
                        ". The launcher reads only that first one: the keys below this line up to "
                        "the next section are never read.");
            }
            bool known = RuleNumber(name) != 0;
            for (const char* s : KNOWN_SECTIONS)
                known = known || Folded(name) == s;
            if (line.firstSection && !known && !LooksLikeRuleSection(name)) {
                std::vector<std::string> names(KNOWN_SECTIONS, KNOWN_SECTIONS + 4);
                Add(lint, SEVERITY_WARNING, line.number, "unknown-section", name, "",
                    "the launcher reads no section [" + Cp932ToUtf8(name) + "]." + Suggestion(name, names));
            }
        } else if (line.kind == INI_LINE_KEY) {
            if (line.section < 0) {
                Add(lint, SEVERITY_WARNING, line.number, "key-outside-section", "", name,
                    "this key comes before any section line, so the launcher never reads it.");
                continue;
            }
            std::string section = IniLineName(data, lint->lines[line.section]);
            if (line.firstSection && line.firstKey) {
                lint->keyLine[std::make_pair(static_cast<size_t>(line.section), Folded(name))] = i;
                firstKeyNumber[std::make_pair(line.section, Folded(name))] = line.number;
            } else if (line.firstSection) {
                Add(lint, SEVERITY_WARNING, line.number, "duplicate-key", section, name,
                    Cp932ToUtf8(name) + " is already set on line " +
                        Number(firstKeyNumber[std::make_pair(line.section, Folded(name))]) +
                        " of this section; the launcher uses that first value and ignores this one.");
            }
            bool sectionKnown = RuleNumber(section) != 0;
            for (const char* s : KNOWN_SECTIONS)
                sectionKnown = sectionKnown || Folded(section) == s;
            if (sectionKnown && FindKnownKey(section, name) == 0) {
                std::vector<std::string> keys;
                std::string s = RuleNumber(section) ? "APP" : Folded(section);
                for (const KnownKey& known : KNOWN_KEYS) {
                    if (s == known.section)
                        keys.push_back(known.key);
                }
                Add(lint, SEVERITY_WARNING, line.number, "unknown-key", section, name,
                    "the launcher reads no key " + Cp932ToUtf8(name) + " in [" + Cp932ToUtf8(section) +
                        "]." + Suggestion(name, keys));
            }
        } else if (line.kind == INI_LINE_OTHER) {
            std::string raw = lint->text.substr(line.begin, line.end - line.begin);
            bool sectionLike = raw.find('[') != std::string::npos && raw.find(']') == std::string::npos;
            Add(lint, SEVERITY_WARNING, line.number, "stray-line", "", "",
                sectionLike ? "this line has '[' but no ']', so it does not open a section; the "
                              "launcher ignores it and keeps reading into the section above."
                            : "this line is neither a [section], a key=value line nor a ';' comment; "
                              "the launcher ignores it.");
        }
    }
}

// --- values ----------------------------------------------------------------------------------

void CheckLength(Lint* lint, const IniLine& line, const std::string& section, const KnownKey& known)
{
    std::string value = IniLineValue(Data(lint), line);
    value.resize(strlen(value.c_str()));
    if (value.size() <= known.width - 1)
        return;
    std::string kept = ReaderString(lint, section.c_str(), known.key, known.width);
    size_t whole = FitAtCharBoundary(value.c_str(), known.width - 1);
    std::string message = std::string(known.key) + " is " + Number(value.size()) +
                          " bytes long; the launcher keeps only the first " + Number(kept.size()) +
                          " bytes and drops the rest without notice";
    if (whole != kept.size())
        message += ", cutting the last character in half";
    message += ". What survives ends in " + Quoted(kept.substr(FitAtCharBoundary(kept.c_str(), kept.size() > 20 ? kept.size() - 20 : 0))) + ".";
    Add(lint, known.cutSeverity, line.number, "value-too-long", section, known.key, message);
}

void CheckInteger(Lint* lint, const IniLine& line, const std::string& section, const char* key)
{
    std::string text = IniLineValue(Data(lint), line);
    unsigned value = ReaderInt(lint, section.c_str(), key, 0);
    bool windowSize = Folded(section) == "WINDOW";
    std::string onOff = windowSize ? (std::string("so the launcher uses the default ") +
                                      (Folded(key) == "WIDTH" ? "500" : "300"))
                                   : std::string("which turns ") + key + " off";
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = i < text.size() && text[i] == '-';
    size_t digits = i + (negative ? 1 : 0);
    size_t end = digits;
    unsigned long long exact = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        if (exact < 100000000000ULL)
            exact = exact * 10 + static_cast<unsigned>(text[end] - '0');
        ++end;
    }
    std::string shown = Quoted(text);
    if (end == digits) {
        if (text.empty())
            Add(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
                std::string(key) + " is empty: it reads as 0, " + onOff + ".");
        else
            Add(lint, SEVERITY_ERROR, line.number, "not-a-number", section, key,
                std::string(key) + " = " + shown + " is not a number: it reads as 0, " + onOff + ".");
        return;
    }
    if (end < text.size()) {
        Add(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
            std::string(key) + " = " + shown + " is not a plain number: the launcher reads " +
                Number(value) + " and ignores " + Quoted(text.substr(end)) + ".");
        return;
    }
    if (exact > 4294967295ULL) {
        Add(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
            std::string(key) + " = " + shown + " does not fit 32 bits: the launcher reads " +
                Number(value) + ".");
        return;
    }
    if (negative && exact != 0) {
        Add(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
            std::string(key) + " = " + shown + " is negative: the launcher reads " + Number(value) +
                (windowSize ? " and uses the default size." : ", which counts as on."));
        return;
    }
    if (windowSize && static_cast<int>(value) <= 0) {
        Add(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
            std::string(key) + " = " + shown + " has no use for a window: " + onOff + ".");
    }
}

// The walk of APP1, APP2, ...: the number of rules the launcher can read.
int CheckRuleSections(Lint* lint)
{
    int count = 0;
    for (int n = 1;; ++n) {
        char section[32];
        snprintf(section, sizeof(section), "APP%d", n);
        if (ReaderString(lint, section, "KEY", RULE_VALUE_WIDTH).empty())
            break;
        count = n;
    }
    char endName[32];
    snprintf(endName, sizeof(endName), "APP%d", count + 1);
    bool endExists = lint->sectionLine.count(Folded(endName)) != 0;

    for (const auto& entry : lint->sectionLine) {
        const IniLine& line = lint->lines[entry.second];
        std::string name = IniLineName(Data(lint), line);
        int n = RuleNumber(name);
        if (n == 0 && LooksLikeRuleSection(name)) {
            Add(lint, SEVERITY_ERROR, line.number, "rule-never-read", name, "",
                "[" + Cp932ToUtf8(name) + "] is never read: rule sections are named APP1, APP2, APP3 "
                "and so on, in decimal without leading zeros.");
            continue;
        }
        if (n == 0 || n <= count)
            continue;
        if (n == count + 1) {
            Add(lint, SEVERITY_ERROR, line.number, "rule-gap", name, "KEY",
                "[" + Cp932ToUtf8(name) + "] has no KEY (or an empty one), so the list of rules "
                "ends here: this rule and every later one are never read.");
        } else {
            Add(lint, SEVERITY_ERROR, line.number, "rule-gap", name, "",
                "[" + Cp932ToUtf8(name) + "] is never read: the launcher reads APP1, APP2, ... in "
                "turn and stops at " + std::string(endName) +
                (endExists ? ", which has no KEY." : ", which is missing."));
        }
    }
    return count;
}

void CheckRule(Lint* lint, int n)
{
    char section[32];
    snprintf(section, sizeof(section), "APP%d", n);
    std::string key = ReaderString(lint, section, "KEY", RULE_VALUE_WIDTH);
    if (key.empty())
        return;
    std::string name = ReaderString(lint, section, "NAME", RULE_VALUE_WIDTH);
    std::string value = ReaderString(lint, section, "VALUE", RULE_VALUE_WIDTH);
    std::string action = ReaderString(lint, section, "ACTION", RULE_VALUE_WIDTH);
    std::string param = ReaderString(lint, section, "PARAM", RULE_VALUE_WIDTH);

    std::string folded = Folded(key);
    if (folded.compare(0, 5, "HKEY_") == 0 || folded.compare(0, 5, "HKLM\\") == 0) {
        Add(lint, SEVERITY_ERROR, LineOf(lint, section, "KEY"), "key-has-root", section, "KEY",
            "KEY starts with the name of a registry root. The launcher opens KEY below "
            "HKEY_LOCAL_MACHINE itself, so write the path without it (for example "
            "SOFTWARE\\Maker\\Product).");
    } else if (key[0] == '\\') {
        Add(lint, SEVERITY_ERROR, LineOf(lint, section, "KEY"), "key-has-root", section, "KEY",
            "KEY starts with a backslash; the registry takes no such path, so the rule can never "
            "match. Write it without the leading backslash.");
    }
    if (name.empty() != value.empty()) {
        const char* set = name.empty() ? "VALUE" : "NAME";
        const char* unset = name.empty() ? "NAME" : "VALUE";
        Add(lint, SEVERITY_WARNING, LineOf(lint, section, set), "half-value-test", section, set,
            std::string(set) + " is set but " + unset + " is empty, so there is no value test: the "
            "rule matches as soon as the key exists.");
    }

    std::string squeezed;
    for (char c : action) {
        if (c != ' ' && c != '\t')
            squeezed.push_back(Fold(c));
    }
    if (action != "MSG" && action != "LAUNCH" && (squeezed == "MSG" || squeezed == "LAUNCH")) {
        Add(lint, SEVERITY_ERROR, LineOf(lint, section, "ACTION"), "action-case", section, "ACTION",
            "ACTION " + Quoted(action) + " is not " + squeezed + ": only \"MSG\" and \"LAUNCH\" "
            "written exactly so, in capitals, are recognised. A match with this rule reports the "
            "product as already installed and hands over to [SWITCH] instead.");
    }
    if (action == "MSG") {
        std::string split;
        for (const char* p = param.c_str(); *p != '\0';) {
            size_t len = IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0' ? 2 : 1;
            if (len == 2 && p[1] == '\\' && split.find(std::string(p, 2)) == std::string::npos)
                split.append(p, 2);
            p += len;
        }
        if (!split.empty()) {
            Add(lint, SEVERITY_WARNING, LineOf(lint, section, "PARAM"), "msg-trail-5c", section, "PARAM",
                "the message holds " + Cp932ToUtf8(split) + ", whose second byte is 0x5C, the "
                "code of the backslash that marks a line break. This launcher reads the text "
                "character by character and shows such characters whole, with no break; a tool "
                "that replaces the byte 0x5C would split them. Check that no line break was "
                "meant there.");
        }
        if (param.empty())
            Add(lint, SEVERITY_WARNING, LineOf(lint, section, "ACTION"), "empty-param", section, "PARAM",
                "ACTION is MSG but PARAM is empty: the message box shows no text.");
    }
    if (action == "LAUNCH" && param.empty()) {
        Add(lint, SEVERITY_ERROR, LineOf(lint, section, "ACTION"), "empty-param", section, "PARAM",
            "ACTION is LAUNCH but PARAM is empty: nothing is started and the launcher closes.");
    }
}

void CheckLaunchPath(Lint* lint, const char* section, const std::string& launchPath,
                     const std::string& launchExe, const std::string& folderSeparator)
{
    if (launchPath.empty() || EndsInSeparator(launchPath))
        return;
    std::string asFolder = lint->paths.programFolder + folderSeparator + launchPath;
    bool isFolder = LocalPathIsFolder(asFolder.c_str());
    std::string joined = Cp932ToUtf8(launchPath + launchExe);
    std::string message = "LAUNCHPATH " + Quoted(launchPath) + " does not end in a backslash. The "
                          "launcher puts LAUNCHEXE straight after it, so it looks for \"" + joined + "\"";
    if (isFolder)
        message += ", not for a file in the sub-folder " + Quoted(launchPath) + ". Write " +
                   Quoted(launchPath + "\\") + ".";
    else
        message += ". If it names a sub-folder, write " + Quoted(launchPath + "\\") + ".";
    Add(lint, isFolder ? SEVERITY_ERROR : SEVERITY_WARNING, LineOf(lint, section, "LAUNCHPATH"),
        "launchpath-backslash", section, "LAUNCHPATH", message);
}

// --- the folder ------------------------------------------------------------------------------

void CheckFolder(Lint* lint, int ruleCount)
{
    const LauncherPaths& paths = lint->paths;
    std::string folder = Cp932ToUtf8(paths.programFolder);
    if (!paths.folderOk) {
        Add(lint, SEVERITY_ERROR, 0, "path-too-long", "", "",
            "the program folder " + Quoted(paths.programFolder) + " is " +
                Number(paths.programFolder.size()) + " bytes; with the launcher's own name (" +
                LAUNCHER_FILE_NAME + ") its path passes 255 bytes, so the launcher cannot work out "
                "its folder: it reads no installer.ini and starts no installer.");
        return;
    }
    if (!paths.iniFirstOk) {
        Add(lint, SEVERITY_ERROR, 0, "path-too-long", "", "",
            "the program folder is " + Number(paths.programFolder.size()) + " bytes; the path of "
            "installer.ini the launcher builds from it passes 255 bytes (the folder may have at "
            "most 241), so the launcher reads no rules, no installer arguments and no window "
            "settings.");
    }
    if (!paths.installerOk) {
        Add(lint, SEVERITY_ERROR, 0, "path-too-long", "", "",
            "the program folder is " + Number(paths.programFolder.size()) + " bytes; the installer "
            "path (the folder, \"\\setup\\setup.exe\") passes 255 bytes (the folder may have at most "
            "239), so the launcher never starts the installer.");
    } else if (!LocalPathExists(paths.installer.c_str())) {
        Add(lint, SEVERITY_ERROR, 0, "missing-installer", "", "",
            "setup\\setup.exe is missing from the folder: Start now, Custom install and the end of "
            "the countdown start nothing, and the launcher closes without a message.");
    } else if (LocalPathIsFolder(paths.installer.c_str())) {
        Add(lint, SEVERITY_ERROR, 0, "missing-installer", "", "",
            "setup\\setup.exe is a folder, not a program: the launcher cannot start it and closes "
            "without a message.");
    }

    if (ReaderInt(lint, "SSS", "LAUNCH", 0) != 0) {
        int line = LineOf(lint, "SSS", "LAUNCH");
        std::string launchPath = ReaderString(lint, "SSS", "LAUNCHPATH", PREP_PATH_WIDTH);
        std::string launchExe = ReaderString(lint, "SSS", "LAUNCHEXE", PREP_PATH_WIDTH);
        if (launchExe.empty())
            launchExe = "setup.exe";
        std::string path;
        if (!paths.iniSecondOk) {
            Add(lint, SEVERITY_ERROR, line, "path-too-long", "SSS", "LAUNCH",
                "the program folder is " + Number(paths.programFolder.size()) + " bytes; the path of "
                "installer.ini that the hand-off builds passes 259 bytes, so it never reads [SSS] "
                "and the preparatory program never runs.");
        } else if (!PreparatoryPathOf(&paths.parts, launchPath.c_str(), launchExe.c_str(), &path)) {
            Add(lint, SEVERITY_ERROR, line, "path-too-long", "SSS", "LAUNCH",
                "the preparatory program's path (program folder, LAUNCHPATH, LAUNCHEXE) passes 259 "
                "bytes, so the launcher never runs it.");
        } else if (!LocalPathExists(path.c_str())) {
            Add(lint, SEVERITY_ERROR, line, "missing-preparatory", "SSS", "LAUNCH",
                "the preparatory program " + Quoted(launchPath + launchExe) + " is not in the folder "
                "(the launcher looks for " + Quoted(path) + "): it is skipped without a message.");
        } else if (LocalPathIsFolder(path.c_str())) {
            Add(lint, SEVERITY_ERROR, line, "missing-preparatory", "SSS", "LAUNCH",
                "the preparatory program " + Quoted(launchPath + launchExe) + " is a folder: the "
                "launcher hides its window, fails to start it and goes on with the installer.");
        }
    }

    // [SWITCH] matters only once a rule can report the product as installed.
    bool reachable = false;
    for (int n = 1; n <= ruleCount; ++n) {
        char section[32];
        snprintf(section, sizeof(section), "APP%d", n);
        std::string action = ReaderString(lint, section, "ACTION", RULE_VALUE_WIDTH);
        reachable = reachable || (action != "MSG" && action != "LAUNCH");
    }
    if (!reachable)
        return;
    unsigned msgbox = ReaderInt(lint, "SWITCH", "MSGBOX", 0);
    unsigned launch = ReaderInt(lint, "SWITCH", "LAUNCH", 0);
    if (msgbox != 0 && launch != 0) {
        Add(lint, SEVERITY_WARNING, LineOf(lint, "SWITCH", "LAUNCH"), "switch-launch-ignored", "SWITCH",
            "LAUNCH", "LAUNCH is never read while MSGBOX is on: the launcher shows the "
            "already-installed message and starts nothing.");
        return;
    }
    if (msgbox != 0 || launch == 0)
        return;
    int line = LineOf(lint, "SWITCH", "LAUNCH");
    std::string launchPath = ReaderString(lint, "SWITCH", "LAUNCHPATH", RULE_VALUE_WIDTH);
    std::string launchExe = ReaderString(lint, "SWITCH", "LAUNCHEXE", RULE_VALUE_WIDTH);
    std::string path;
    if (launchExe.empty()) {
        Add(lint, SEVERITY_ERROR, line, "missing-switch-program", "SWITCH", "LAUNCH",
            "LAUNCH is on but LAUNCHEXE is empty: when a rule finds the product installed, nothing "
            "is started and the launcher closes.");
    } else if (!SwitchPathOf(&paths.parts, launchPath.c_str(), launchExe.c_str(), &path)) {
        Add(lint, SEVERITY_ERROR, line, "path-too-long", "SWITCH", "LAUNCH",
            "the path of the [SWITCH] program (program folder, a backslash, LAUNCHPATH, LAUNCHEXE) "
            "passes 255 bytes, so the launcher never starts it and closes instead.");
    } else {
        StartPlan plan;
        plan.path = path;
        plan.built = true;
        const char* args[1] = {launchExe.c_str()};
        PlanStart(args, 1, &plan);
        if (plan.isFolder)
            Add(lint, SEVERITY_ERROR, line, "missing-switch-program", "SWITCH", "LAUNCH",
                "the [SWITCH] program " + Quoted(launchPath + launchExe) + " is a folder: when a "
                "rule finds the product installed, its start fails and the launcher closes.");
        else if (!plan.found)
            Add(lint, SEVERITY_ERROR, line, "missing-switch-program", "SWITCH", "LAUNCH",
                "the [SWITCH] program " + Quoted(launchPath + launchExe) + " is not in the folder "
                "(the launcher looks for " + Quoted(path) +
                (FindLastSeparator(path.c_str()) && strchr(FindLastSeparator(path.c_str()), '.')
                     ? ""
                     : " with .com, .exe, .bat or .cmd added") +
                "): when a rule finds the product installed, nothing is started and the launcher "
                "closes.");
    }
}

}  // namespace

bool FindIniFile(const char* localFolder, std::string* path)
{
    return HostFindEntry(localFolder, "installer.ini", path) && !HostIsDirectory(path->c_str());
}

void LintDistribution(const char* localFolder, const char* iniPath, const char* programFolder,
                      LintReport* report)
{
    *report = LintReport();
    Lint lint;
    lint.report = report;
    ComputeLauncherPaths(programFolder, &lint.paths);
    report->programFolder = lint.paths.programFolder;
    SetFolderMap(lint.paths.programFolder.c_str(), localFolder);

    std::string raw;
    std::string path = iniPath ? iniPath : "";
    if (path.empty())
        FindIniFile(localFolder, &path);
    bool haveFile = !path.empty() && HostReadFile(path.c_str(), &raw);
    report->encoding = "none";
    if (haveFile) {
        report->iniPath = path;
    } else {
        Add(&lint, SEVERITY_WARNING, 0, "no-ini", "", "",
            "there is no installer.ini" + std::string(path.empty() ? " in the folder" : " at " + HostPathToUtf8(path)) +
                ": the launcher runs with every default (a 500 x 300 window, no rules, the installer "
                "started with \"setup.exe\" alone).");
    }

    bool judged = haveFile && ReadEncoding(&lint, raw);
    if (!judged)
        lint.text.clear();
    ScanIniLines(lint.text.data(), lint.text.size(), &lint.lines);
    if (judged && (report->encoding == "cp932" || report->encoding == "utf-16le"))
        CheckCp932Lines(&lint);
    int disagreeing = 0;
    if (!IniLinesAgreeWithReader(lint.text.data(), lint.text.size(), lint.lines, &disagreeing)) {
        Add(&lint, SEVERITY_ERROR, disagreeing, "checker-fault", "", "",
            "the checker's line scan and the launcher's reader disagree about this line; the "
            "findings below may be wrong. Please report this file.");
    }
    CheckLines(&lint);

    const char* data = lint.text.data();
    for (const IniLine& line : lint.lines) {
        if (line.kind != INI_LINE_KEY || line.section < 0 || !line.firstSection || !line.firstKey)
            continue;
        std::string section = IniLineName(data, lint.lines[line.section]);
        const KnownKey* known = FindKnownKey(section, IniLineName(data, line));
        if (known == 0)
            continue;
        if (known->kind == KEY_INT)
            CheckInteger(&lint, line, section, known->key);
        else
            CheckLength(&lint, line, section, *known);
    }
    // Rules behind a gap are checked too: they are read once the gap is closed.
    int ruleCount = CheckRuleSections(&lint);
    std::set<int> rules;
    for (int n = 1; n <= ruleCount; ++n)
        rules.insert(n);
    for (const auto& entry : lint.sectionLine) {
        int n = RuleNumber(IniLineName(data, lint.lines[entry.second]));
        if (n != 0)
            rules.insert(n);
    }
    for (int n : rules)
        CheckRule(&lint, n);
    if (ReaderInt(&lint, "SSS", "LAUNCH", 0) != 0)
        CheckLaunchPath(&lint, "SSS", ReaderString(&lint, "SSS", "LAUNCHPATH", PREP_PATH_WIDTH),
                        ReaderString(&lint, "SSS", "LAUNCHEXE", PREP_PATH_WIDTH), "");
    if (ReaderInt(&lint, "SWITCH", "MSGBOX", 0) == 0 && ReaderInt(&lint, "SWITCH", "LAUNCH", 0) != 0)
        CheckLaunchPath(&lint, "SWITCH", ReaderString(&lint, "SWITCH", "LAUNCHPATH", RULE_VALUE_WIDTH),
                        ReaderString(&lint, "SWITCH", "LAUNCHEXE", RULE_VALUE_WIDTH), "\\");
    CheckFolder(&lint, ruleCount);

    std::stable_sort(report->findings.begin(), report->findings.end(),
                     [](const Finding& a, const Finding& b) {
                         int la = a.line ? a.line : 1 << 30;
                         int lb = b.line ? b.line : 1 << 30;
                         return la < lb;
                     });
    report->errors = 0;
    report->warnings = 0;
    for (const Finding& f : report->findings) {
        if (f.severity == SEVERITY_ERROR)
            ++report->errors;
        else
            ++report->warnings;
    }
}

int LintExitStatus(const LintReport& report)
{
    return report.errors ? 2 : report.warnings ? 1 : 0;
}
