// The lint's first family: the file as text. Its encoding, its lines (sections and keys, names
// twice or unknown, lines that carry nothing) and its values (integers, lengths).
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <map>

#include "checker/encoding.h"
#include "checker/lint_checks.h"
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
            size_t cost = FoldLetter(a[i - 1]) == FoldLetter(b[j - 1]) ? 0 : 1;
            row[j] = std::min(std::min(row[j] + 1, row[j - 1] + 1), diagonal + cost);
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

// --- the file's encoding ---------------------------------------------------------------------

static int LineAtUtf16Offset(const std::string& raw, size_t offset)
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

bool ReadEncoding(Lint* lint, const std::string& raw)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(raw.data());
    if (raw.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        lint->report->encoding = "utf-16be";
        AddFinding(lint, SEVERITY_ERROR, 1, "utf16-file", "", "",
            "the file is saved as UTF-16 big-endian, which the launcher cannot read: no section or "
            "key reaches it. Save it in Shift_JIS (code page 932).");
        return false;
    }
    if (raw.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        lint->report->encoding = "utf-16le";
        std::vector<Unmapped> unmapped;
        lint->text = Utf16LeToCp932(raw.data() + 2, raw.size() - 2, &unmapped);
        AddFinding(lint, SEVERITY_WARNING, 1, "utf16-file", "", "",
            "the file is saved as UTF-16 with a byte-order mark. Windows converts it to code page 932 "
            "for the launcher, but the launcher's own reader on other systems keeps only ASCII. Save "
            "it in Shift_JIS (code page 932) so every reader sees the same bytes.");
        for (const Unmapped& u : unmapped) {
            AddFinding(lint, SEVERITY_ERROR, LineAtUtf16Offset(raw.substr(2), u.offset), "not-cp932", "", "",
                "the character " + CodePointName(u.codePoint) +
                    " has no form in code page 932: the launcher sees '?' in its place.");
        }
        return true;
    }
    if (raw.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        lint->report->encoding = "utf-8-bom";
        lint->text = raw.substr(3);
        AddFinding(lint, SEVERITY_ERROR, 1, "utf8-file", "", "",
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
        AddFinding(lint, SEVERITY_ERROR, line, "utf8-file", "", "",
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
        AddFinding(lint, SEVERITY_ERROR, line.number, "not-cp932", "", "",
            "byte" + std::string(length > 1 ? "s " : " ") + HexBytes(bytes.substr(offset, length)) +
                " at column " + DecimalText(offset + 1) +
                " are not a character of code page 932: the launcher shows garbage there.");
    }
}

// --- lines, sections and keys ----------------------------------------------------------------

static const KnownKey* FindKnownKey(const std::string& section, const std::string& key)
{
    std::string s = RuleNumber(section) ? "APP" : FoldedName(section);
    for (const KnownKey& known : KNOWN_KEYS) {
        if (s == known.section && FoldedName(key) == known.key)
            return &known;
    }
    return 0;
}

static std::string Suggestion(const std::string& name,
                              const std::vector<std::string>& candidates)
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
    const char* data = IniText(lint);
    std::map<std::string, int> firstSectionNumber;
    std::map<std::pair<int, std::string>, int> firstKeyNumber;
    for (size_t i = 0; i < lint->lines.size(); ++i) {
        const IniLine& line = lint->lines[i];
        std::string name = IniLineName(data, line);
        if (line.kind == INI_LINE_SECTION) {
            if (line.firstSection) {
                lint->sectionLine[FoldedName(name)] = i;
                firstSectionNumber[FoldedName(name)] = line.number;
            } else {
                AddFinding(lint, SEVERITY_WARNING, line.number, "duplicate-section", name, "",
                    "[" + Cp932ToUtf8(name) + "] was already opened on line " +
                        DecimalText(firstSectionNumber[FoldedName(name)]) +
                        ". The launcher reads only that first one: the keys below this line up to "
                        "the next section are never read.");
            }
            bool known = RuleNumber(name) != 0;
            for (const char* s : KNOWN_SECTIONS)
                known = known || FoldedName(name) == s;
            if (line.firstSection && !known && !LooksLikeRuleSection(name)) {
                std::vector<std::string> names(KNOWN_SECTIONS, KNOWN_SECTIONS + 4);
                AddFinding(lint, SEVERITY_WARNING, line.number, "unknown-section", name, "",
                    "the launcher reads no section [" + Cp932ToUtf8(name) + "]." + Suggestion(name, names));
            }
        } else if (line.kind == INI_LINE_KEY) {
            if (line.section < 0) {
                AddFinding(lint, SEVERITY_WARNING, line.number, "key-outside-section", "", name,
                    "this key comes before any section line, so the launcher never reads it.");
                continue;
            }
            std::string section = IniLineName(data, lint->lines[line.section]);
            if (line.firstSection && line.firstKey) {
                lint->keyLine[std::make_pair(static_cast<size_t>(line.section), FoldedName(name))] = i;
                firstKeyNumber[std::make_pair(line.section, FoldedName(name))] = line.number;
            } else if (line.firstSection) {
                AddFinding(lint, SEVERITY_WARNING, line.number, "duplicate-key", section, name,
                    Cp932ToUtf8(name) + " is already set on line " +
                        DecimalText(firstKeyNumber[std::make_pair(line.section, FoldedName(name))]) +
                        " of this section; the launcher uses that first value and ignores this one.");
            }
            bool sectionKnown = RuleNumber(section) != 0;
            for (const char* s : KNOWN_SECTIONS)
                sectionKnown = sectionKnown || FoldedName(section) == s;
            if (sectionKnown && FindKnownKey(section, name) == 0) {
                std::vector<std::string> keys;
                std::string s = RuleNumber(section) ? "APP" : FoldedName(section);
                for (const KnownKey& known : KNOWN_KEYS) {
                    if (s == known.section)
                        keys.push_back(known.key);
                }
                AddFinding(lint, SEVERITY_WARNING, line.number, "unknown-key", section, name,
                    "the launcher reads no key " + Cp932ToUtf8(name) + " in [" + Cp932ToUtf8(section) +
                        "]." + Suggestion(name, keys));
            }
        } else if (line.kind == INI_LINE_OTHER) {
            std::string raw = lint->text.substr(line.begin, line.end - line.begin);
            bool sectionLike = raw.find('[') != std::string::npos && raw.find(']') == std::string::npos;
            AddFinding(lint, SEVERITY_WARNING, line.number, "stray-line", "", "",
                sectionLike ? "this line has '[' but no ']', so it does not open a section; the "
                              "launcher ignores it and keeps reading into the section above."
                            : "this line is neither a [section], a key=value line nor a ';' comment; "
                              "the launcher ignores it.");
        }
    }
}

// --- values ----------------------------------------------------------------------------------

static void CheckLength(Lint* lint, const IniLine& line, const std::string& section,
                        const KnownKey& known)
{
    std::string value = IniLineValue(IniText(lint), line);
    value.resize(strlen(value.c_str()));
    if (value.size() <= known.width - 1)
        return;
    std::string kept = ReaderString(lint, section.c_str(), known.key, known.width);
    size_t whole = FitAtCharBoundary(value.c_str(), known.width - 1);
    std::string message = std::string(known.key) + " is " + DecimalText(value.size()) +
                          " bytes long; the launcher keeps only the first " + DecimalText(kept.size()) +
                          " bytes and drops the rest without notice";
    if (whole != kept.size())
        message += ", cutting the last character in half";
    message += ". What survives ends in " + QuotedUtf8(kept.substr(FitAtCharBoundary(kept.c_str(), kept.size() > 20 ? kept.size() - 20 : 0))) + ".";
    AddFinding(lint, known.cutSeverity, line.number, "value-too-long", section, known.key, message);
}

static void CheckInteger(Lint* lint, const IniLine& line, const std::string& section,
                         const char* key)
{
    std::string text = IniLineValue(IniText(lint), line);
    unsigned value = ReaderInt(lint, section.c_str(), key, 0);
    bool windowSize = FoldedName(section) == "WINDOW";
    std::string onOff = windowSize ? (std::string("so the launcher uses the default ") +
                                      (FoldedName(key) == "WIDTH" ? "500" : "300"))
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
    std::string shown = QuotedUtf8(text);
    if (end == digits) {
        if (text.empty())
            AddFinding(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
                std::string(key) + " is empty: it reads as 0, " + onOff + ".");
        else
            AddFinding(lint, SEVERITY_ERROR, line.number, "not-a-number", section, key,
                std::string(key) + " = " + shown + " is not a number: it reads as 0, " + onOff + ".");
        return;
    }
    if (end < text.size()) {
        AddFinding(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
            std::string(key) + " = " + shown + " is not a plain number: the launcher reads " +
                DecimalText(value) + " and ignores " + QuotedUtf8(text.substr(end)) + ".");
        return;
    }
    if (exact > 4294967295ULL) {
        AddFinding(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
            std::string(key) + " = " + shown + " does not fit 32 bits: the launcher reads " +
                DecimalText(value) + ".");
        return;
    }
    if (negative && exact != 0) {
        AddFinding(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
            std::string(key) + " = " + shown + " is negative: the launcher reads " + DecimalText(value) +
                (windowSize ? " and uses the default size." : ", which counts as on."));
        return;
    }
    if (windowSize && static_cast<int>(value) <= 0) {
        AddFinding(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
            std::string(key) + " = " + shown + " has no use for a window: " + onOff + ".");
    }
}

void CheckValues(Lint* lint)
{
    const char* data = lint->text.data();
    for (const IniLine& line : lint->lines) {
        if (line.kind != INI_LINE_KEY || line.section < 0 || !line.firstSection || !line.firstKey)
            continue;
        std::string section = IniLineName(data, lint->lines[line.section]);
        const KnownKey* known = FindKnownKey(section, IniLineName(data, line));
        if (known == 0)
            continue;
        if (known->kind == KEY_INT)
            CheckInteger(lint, line, section, known->key);
        else
            CheckLength(lint, line, section, *known);
    }
}
