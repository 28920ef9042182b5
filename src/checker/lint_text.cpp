// The lint's first family: the file as text. Its encoding, its lines (sections and keys, names
// twice or unknown, lines that carry nothing) and its values (integers, lengths).
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <map>

#include "checker/lint_checks.h"
#include "config/text.h"
#include "console/cp932.h"
#include "console/utf8.h"

namespace {

// Selects which value checks CheckValues runs: KEY_INT rows go to CheckInteger, KEY_STRING rows to
// CheckLength and then CheckControlCharacters.
enum KeyKind { KEY_INT, KEY_STRING };

// One row per key the checker knows. Integer rows carry width 0 and cutSeverity 0, and CheckValues
// never sends them to CheckLength.
struct KnownKey {
    const char* section;  // "APP" stands for every rule section
    const char* key;
    int kind;
    // A value may hold at most width - 1 bytes; with a width of 10, a value of 9 bytes passes and
    // one of 10 is reported as cut.
    size_t width;      // string buffer width of the reader
    int cutSeverity;   // how bad a cut value is
};

// FindKnownKey searches these rows in order, and Suggestion offers the keys of a section in this
// same order, so the first close row wins.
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

// Rule sections are not listed here; RuleNumber recognizes them. CheckLines copies exactly four
// entries from this array, so a new name must also change that count.
const char* const KNOWN_SECTIONS[] = {"WINDOW", "LINK", "SSS", "SWITCH"};

// Levenshtein distance kept in a single row and compared letter by letter through FoldLetter. A
// swap of two letters costs two: "WIDHT" against "WIDTH" gives 2.
size_t EditDistance(const std::string& a, const std::string& b)
{
    // row[j] is the distance from the part of a read so far to the first j bytes of b; it starts
    // as j insertions.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // diagonal carries the previous row's value at j - 1, which is overwritten before the
        // inner step needs it.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            size_t cost = FoldLetter(a[i - 1]) == FoldLetter(b[j - 1]) ? 0 : 1;
            // Deletion (from above), insertion (from the left), or a match or substitution (from
            // the diagonal), whichever costs least.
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
    // Counts line breaks among the UTF-16LE code units that lie before the byte offset. raw must
    // start after the byte-order mark. A CR directly followed by an LF is skipped, so CRLF counts
    // once.
    int line = 1;
    for (size_t i = 0; i + 1 < offset && i + 1 < raw.size(); i += 2) {
        unsigned u = static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8);
        // At the end of the input next is 0, so a final lone CR still counts as a break.
        unsigned next = i + 3 < raw.size()
                            ? (static_cast<unsigned char>(raw[i + 2]) | (static_cast<unsigned char>(raw[i + 3]) << 8))
                            : 0;
        if (u == '\n' || (u == '\r' && next != '\n'))
            ++line;
    }
    return line;
}

// Sets report->encoding and lint->text. It returns false only for UTF-16BE, and in that case
// lint->text is not filled. Byte-order marks are tested before the UTF-8 guess, so a marked file
// never reaches LooksLikeUtf8.
bool ReadEncoding(Lint* lint, const std::string& raw)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(raw.data());
    if (raw.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        lint->report->encoding = "utf-16be";
        AddFinding(lint, SEVERITY_ERROR, 1, "utf16-file", "", "", Say(MSG_UTF16BE_FILE));
        return false;
    }
    if (raw.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        lint->report->encoding = "utf-16le";
        std::vector<Unmapped> unmapped;
        // Conversion starts past the two-byte mark, so the offsets in unmapped count from there.
        // Code points with no code page 932 form are collected in unmapped.
        lint->text = Utf16LeToCp932(raw.data() + 2, raw.size() - 2, &unmapped);
        AddFinding(lint, SEVERITY_WARNING, 1, "utf16-file", "", "", Say(MSG_UTF16LE_FILE));
        for (const Unmapped& u : unmapped) {
            // Null when there is no substitute. The message then only names the character.
            const char* replacement = Cp932Replacement(u.codePoint);
            std::string character;
            AppendUtf8(&character, u.codePoint);
            // The mark is cut off here as well, so that the line count and the offsets start from
            // the same byte.
            AddFinding(lint, SEVERITY_ERROR, LineAtUtf16Offset(raw.substr(2), u.offset), "not-cp932", "", "",
                       replacement ? Say(MSG_UTF16_CHAR_REPLACEABLE, {{"character", CodePointName(u.codePoint)},
                                                                      {"shown", character},
                                                                      {"replacement", replacement}})
                                   : Say(MSG_UTF16_CHAR_NOT_CP932, {{"character", CodePointName(u.codePoint)}}));
        }
        return true;
    }
    // The UTF-8 mark is reported as an error, but linting goes on with the text that follows it.
    if (raw.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        lint->report->encoding = "utf-8-bom";
        lint->text = raw.substr(3);
        AddFinding(lint, SEVERITY_ERROR, 1, "utf8-file", "", "", Say(MSG_UTF8BOM_FILE));
        return true;
    }
    // Set before the UTF-8 test, so the later checks run on the raw bytes even when the file looks
    // like UTF-8.
    lint->text = raw;
    if (LooksLikeUtf8(raw.data(), raw.size())) {
        lint->report->encoding = "utf-8";
        int line = 1;
        for (size_t i = 0; i < raw.size() && static_cast<unsigned char>(raw[i]) < 0x80; ++i)
            line += raw[i] == '\n' ? 1 : 0;
        AddFinding(lint, SEVERITY_ERROR, line, "utf8-file", "", "", Say(MSG_UTF8_FILE));
        return true;
    }
    // Neither plain ASCII nor code page 932 produces a finding; only the recorded name differs.
    bool ascii = true;
    for (char c : raw)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    lint->report->encoding = ascii ? "ascii" : "cp932";
    return true;
}

// Checks each line's bytes separately. A true result from FindBadCp932 skips the line; otherwise
// offset and length locate the bytes, and the column is the 1-based byte column. At most one
// finding is made per line.
void CheckCp932Lines(Lint* lint)
{
    for (const IniLine& line : lint->lines) {
        std::string bytes = lint->text.substr(line.begin, line.end - line.begin);
        size_t offset = 0, length = 0;
        if (FindBadCp932(bytes, &offset, &length)) continue;
        AddFinding(lint, SEVERITY_ERROR, line.number, "not-cp932", "", "",
                   Say(length > 1 ? MSG_NOT_CP932_BYTES : MSG_NOT_CP932_BYTE,
                       {{"bytes", HexBytes(bytes.substr(offset, length))},
                        {"column", DecimalText(offset + 1)}}));
    }
}

// --- lines, sections and keys ----------------------------------------------------------------

static const KnownKey* FindKnownKey(const std::string& section, const std::string& key)
{
    // Every numbered rule section is looked up through the "APP" rows. The key is folded before it
    // is compared with the table's spelling. Returns 0 when no row matches.
    std::string s = RuleNumber(section) ? "APP" : FoldedName(section);
    for (const KnownKey& known : KNOWN_KEYS) {
        if (s == known.section && FoldedName(key) == known.key)
            return &known;
    }
    return 0;
}

// Returns the first candidate within 2 edits for names longer than 4 bytes, else within 1. "LNK"
// against "LINK" is 1 edit, so LINK is offered. A distance of 0 is skipped, and an empty Phrase
// means there is no suggestion.
static Phrase Suggestion(const std::string& name, const std::vector<std::string>& candidates)
{
    for (const std::string& candidate : candidates) {
        size_t d = EditDistance(name, candidate);
        if (d > 0 && d <= (candidate.size() > 4 ? 2u : 1u))
            return Say(MSG_DID_YOU_MEAN, {{"name", candidate}});
    }
    return Phrase();
}

// A single pass in file order. Each first section and first key is recorded in lint->sectionLine
// and lint->keyLine as an index into lines. The local maps keep line numbers so that later repeats
// can name the first occurrence.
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
                // The first occurrence comes earlier in file order, so its number is already in
                // the map.
                AddFinding(lint, SEVERITY_WARNING, line.number, "duplicate-section", name, "",
                           Say(MSG_DUPLICATE_SECTION,
                               {{"section", Cp932ToUtf8(name)},
                                {"line", DecimalText(firstSectionNumber[FoldedName(name)])}}));
            }
            bool known = RuleNumber(name) != 0;
            for (const char* s : KNOWN_SECTIONS)
                known = known || FoldedName(name) == s;
            // Only the first occurrence of a section is judged. Names that LooksLikeRuleSection
            // accepts are not reported here.
            if (line.firstSection && !known && !LooksLikeRuleSection(name)) {
                std::vector<std::string> names(KNOWN_SECTIONS, KNOWN_SECTIONS + 4);
                AddFinding(lint, SEVERITY_WARNING, line.number, "unknown-section", name, "",
                           Say(MSG_UNKNOWN_SECTION, {{"section", Cp932ToUtf8(name)},
                                                     {"suggestion", Suggestion(name, names)}}));
            }
        } else if (line.kind == INI_LINE_KEY) {
            // A negative section index means the key appears before any section header, and the
            // rest of the checks are skipped for that key.
            if (line.section < 0) {
                AddFinding(lint, SEVERITY_WARNING, line.number, "key-outside-section", "", name,
                           Say(MSG_KEY_OUTSIDE_SECTION));
                continue;
            }
            std::string section = IniLineName(data, lint->lines[line.section]);
            // Keys are recorded, and repeats are warned, only under the first occurrence of their
            // section. Keys under a repeated section get neither.
            if (line.firstSection && line.firstKey) {
                lint->keyLine[std::make_pair(static_cast<size_t>(line.section), FoldedName(name))] = i;
                firstKeyNumber[std::make_pair(line.section, FoldedName(name))] = line.number;
            } else if (line.firstSection) {
                AddFinding(lint, SEVERITY_WARNING, line.number, "duplicate-key", section, name,
                           Say(MSG_DUPLICATE_KEY,
                               {{"key", Cp932ToUtf8(name)},
                                {"line", DecimalText(firstKeyNumber[std::make_pair(line.section,
                                                                                   FoldedName(name))])}}));
            }
            // This test is not limited to first sections. In a section that is not known, every
            // key passes.
            bool sectionKnown = RuleNumber(section) != 0;
            for (const char* s : KNOWN_SECTIONS)
                sectionKnown = sectionKnown || FoldedName(section) == s;
            if (sectionKnown && FindKnownKey(section, name) == 0) {
                // The candidates are the table rows of this section; for a rule section these are
                // the "APP" rows.
                std::vector<std::string> keys;
                std::string s = RuleNumber(section) ? "APP" : FoldedName(section);
                for (const KnownKey& known : KNOWN_KEYS) {
                    if (s == known.section)
                        keys.push_back(known.key);
                }
                AddFinding(lint, SEVERITY_WARNING, line.number, "unknown-key", section, name,
                           Say(MSG_UNKNOWN_KEY, {{"key", Cp932ToUtf8(name)},
                                                 {"section", Cp932ToUtf8(section)},
                                                 {"suggestion", Suggestion(name, keys)}}));
            }
        } else if (line.kind == INI_LINE_OTHER) {
            // A line that is neither a section nor a key. An opening bracket with no closing one,
            // as in "[WINDOW", gets the stray-bracket message.
            std::string raw = lint->text.substr(line.begin, line.end - line.begin);
            bool sectionLike = raw.find('[') != std::string::npos && raw.find(']') == std::string::npos;
            AddFinding(lint, SEVERITY_WARNING, line.number, "stray-line", "", "",
                       Say(sectionLike ? MSG_STRAY_BRACKET : MSG_STRAY_LINE));
        }
    }
}

// --- values ----------------------------------------------------------------------------------

static void CheckLength(Lint* lint, const IniLine& line, const std::string& section,
                        const KnownKey& known)
{
    // The value ends at its first NUL byte, so lengths count only the bytes before it.
    std::string value = IniLineValue(IniText(lint), line);
    value.resize(strlen(value.c_str()));
    if (value.size() <= known.width - 1)
        return;
    // kept is what the reader returns with the same buffer width. If it differs from the longest
    // prefix that ends on a whole character, the cut split a double-byte character.
    std::string kept = ReaderString(lint, section.c_str(), known.key, known.width);
    size_t whole = FitAtCharBoundary(value.c_str(), known.width - 1);
    // The tail shown starts about 20 bytes before the end of kept, at the position
    // FitAtCharBoundary gives; a shorter kept is shown whole.
    std::string end = kept.substr(FitAtCharBoundary(kept.c_str(), kept.size() > 20 ? kept.size() - 20 : 0));
    AddFinding(lint, known.cutSeverity, line.number, "value-too-long", section, known.key,
               Say(MSG_VALUE_TOO_LONG, {{"key", known.key},
                                        {"bytes", DecimalText(value.size())},
                                        {"kept", DecimalText(kept.size())},
                                        {"half", whole != kept.size() ? Say(MSG_CUT_IN_HALF) : Phrase()},
                                        {"end", Cp932ToUtf8(end)}}));
}

// A control character in a value (an escape, a bell, a carriage return): the caption shows it as
// a box, a message as nothing, and a command line hands it on; the checker's own report shows it
// escaped, not as it is.
static void CheckControlCharacters(Lint* lint, const IniLine& line, const std::string& section,
                                   const KnownKey& known)
{
    // Bytes are read as unsigned, so lead and trail bytes (0x80 and above) pass the test. Only the
    // first control byte is reported: a tab passes, while 0x1B is reported.
    std::string value = IniLineValue(IniText(lint), line);
    value.resize(strlen(value.c_str()));
    for (unsigned char c : value) {
        // No byte below 0x40 or 0x7F follows a lead byte in code page 932: these stand alone. A
        // tab is a blank of a command line, as a space is.
        if ((c >= 0x20 && c != 0x7F) || c == '\t')
            continue;
        AddFinding(lint, SEVERITY_WARNING, line.number, "control-character", section, known.key,
                   Say(MSG_VALUE_CONTROL, {{"key", known.key}, {"character", CodePointName(c)}}));
        return;
    }
}

// Compares the reader's number with its own reading of the text to explain the result. The checks
// run in order, and the first that applies reports and returns: no digits, trailing text, too big,
// negative, then a window size of zero or below.
static void CheckInteger(Lint* lint, const IniLine& line, const std::string& section,
                         const char* key)
{
    std::string text = IniLineValue(IniText(lint), line);
    unsigned value = ReaderInt(lint, section.c_str(), key, 0);
    bool windowSize = FoldedName(section) == "WINDOW";
    // WINDOW keys name the default size, and other keys say they turn off.
    Phrase onOff = windowSize ? Say(MSG_USES_DEFAULT_SIZE,
                                    {{"size", FoldedName(key) == "WIDTH" ? "500" : "300"}})
                              : Say(MSG_TURNS_OFF, {{"key", key}});
    size_t i = 0;
    // Only spaces and tabs are skipped, and only '-' is taken as a sign. "+5" therefore has no
    // digits.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = i < text.size() && text[i] == '-';
    size_t digits = i + (negative ? 1 : 0);
    size_t end = digits;
    unsigned long long exact = 0;
    // exact stops growing once it reaches 100000000000. That is already above 4294967295, so a
    // longer number is still caught as too big without overflowing.
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        if (exact < 100000000000ULL)
            exact = exact * 10 + static_cast<unsigned>(text[end] - '0');
        ++end;
    }
    std::string shown = Cp932ToUtf8(text);
    std::string read = DecimalText(value);
    // An empty value gets a warning; any other text without digits, such as "abc" or a lone "-",
    // gets an error.
    if (end == digits) {
        if (text.empty())
            AddFinding(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
                       Say(MSG_INT_EMPTY, {{"key", key}, {"effect", onOff}}));
        else
            AddFinding(lint, SEVERITY_ERROR, line.number, "not-a-number", section, key,
                       Say(MSG_INT_NOT_NUMBER, {{"key", key}, {"value", shown}, {"effect", onOff}}));
        return;
    }
    // Anything after the digits counts, trailing blanks included. "800 " reports the rest " ".
    if (end < text.size()) {
        AddFinding(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
                   Say(MSG_INT_NOT_PLAIN, {{"key", key}, {"value", shown}, {"number", read},
                                           {"rest", Cp932ToUtf8(text.substr(end))}}));
        return;
    }
    if (exact > 4294967295ULL) {
        AddFinding(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
                   Say(MSG_INT_TOO_BIG, {{"key", key}, {"value", shown}, {"number", read}}));
        return;
    }
    // "-0" is not counted as negative and goes on to the window-size test.
    if (negative && exact != 0) {
        AddFinding(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
                   Say(windowSize ? MSG_INT_NEGATIVE_SIZE : MSG_INT_NEGATIVE_SWITCH,
                       {{"key", key}, {"value", shown}, {"number", read}}));
        return;
    }
    // The cast also catches large values: "3000000000" reads as a negative int and is warned as
    // unusable. For switch keys, 0 is accepted.
    if (windowSize && static_cast<int>(value) <= 0) {
        AddFinding(lint, SEVERITY_WARNING, line.number, "not-a-number", section, key,
                   Say(MSG_INT_NO_USE, {{"key", key}, {"value", shown}, {"effect", onOff}}));
    }
}

// Only the first occurrence of a known key, in the first occurrence of a section, is checked.
// Integers go to CheckInteger; strings are checked for length and then for control characters.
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
        if (known->kind == KEY_INT) {
            CheckInteger(lint, line, section, known->key);
        } else {
            CheckLength(lint, line, section, *known);
            CheckControlCharacters(lint, line, section, *known);
        }
    }
}
