// Reading registry export files.
#include "checker/reg_file.h"

#include <string.h>

#include "config/text.h"
#include "console/cp932.h"
#include "console/utf8.h"

// The first non-blank logical line must equal one of these headers exactly, with blanks trimmed,
// so a header in other letter case is rejected. A REGEDIT5 header makes text-type hex data be read
// as UTF-16LE. A REGEDIT4 header keeps those bytes as they are.
static const char REGEDIT4_HEADER[] = "REGEDIT4";
static const char REGEDIT5_HEADER[] = "Windows Registry Editor Version 5.00";
// Only keys under this root are kept, with the root dropped from their paths. Keys under any other
// root are only counted, in otherRootKeys.
static const char ROOT_NAME[] = "HKEY_LOCAL_MACHINE";

// Folds ASCII letters only. Callers compare double-byte CP932 characters byte for byte and never
// pass their bytes through here.
static char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

static size_t CharLength(const std::string& s, size_t i)
{
    // A lead byte counts as 2 only when a second byte follows, so a trail byte equal to '\\' is
    // never taken as a separator or escape. A lone lead byte at the end counts as 1.
    return IsCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Compares names without regard to ASCII letter case. Different byte lengths never match, so a
// full-width letter never equals its ASCII form.
bool SameRegistryName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    size_t i = 0;
    while (i < a.size()) {
        size_t n = CharLength(a, i);
        // Character boundaries must line up: a lead byte in one name where the other has a
        // single-byte character means the names differ.
        if (n != CharLength(b, i))
            return false;
        if (n == 1 ? FoldAscii(a[i]) != FoldAscii(b[i]) : a.compare(i, 2, b, i, 2) != 0)
            return false;
        i += n;
    }
    return true;
}

// The components of a key path, split at real backslashes only.
static std::vector<std::string> SplitKeyPath(const std::string& path)
{
    // Starts with one empty component, so the result always has at least one element. For example,
    // "" gives {""}, and "A\\\\B" gives {"A","","B"}.
    std::vector<std::string> parts(1);
    size_t i = 0;
    while (i < path.size()) {
        size_t n = CharLength(path, i);
        if (n == 1 && path[i] == '\\')
            parts.push_back(std::string());
        else
            parts.back().append(path, i, n);
        i += n;
    }
    return parts;
}

// Empty components (doubled or trailing backslashes) are dropped, as the registry takes them.
static std::string JoinKeyPath(const std::vector<std::string>& parts, size_t from)
{
    // Joining {"HKEY_LOCAL_MACHINE","SOFTWARE","","X",""} from index 1 gives "SOFTWARE\\X".
    std::string path;
    for (size_t i = from; i < parts.size(); ++i) {
        if (parts[i].empty())
            continue;
        if (!path.empty())
            path += '\\';
        path += parts[i];
    }
    return path;
}

static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

static std::string Trimmed(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Returns 0 to 15 for a hex digit in either case, and -1 for any other character.
static int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = FoldAscii(c);
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A quoted text starting at `*i` (on the opening mark); escapes \\ and \" as regedit writes
// them, and \n, \r, \0 as Wine's regedit writes them. `*i` ends after the closing mark.
static bool ParseQuoted(const std::string& s, size_t* i, std::string* out)
{
    // Without a closing mark the result is false, and out keeps what was read. Any other escaped
    // character stands for itself, so \t gives 't'. A backslash as the last byte is copied
    // unchanged. Double-byte characters are copied whole, so their second byte never ends the
    // text.
    if (*i >= s.size() || s[*i] != '"')
        return false;
    ++*i;
    out->clear();
    while (*i < s.size()) {
        size_t n = CharLength(s, *i);
        char c = s[*i];
        if (n == 1 && c == '"') {
            ++*i;
            return true;
        }
        if (n == 1 && c == '\\' && *i + 1 < s.size()) {
            char e = s[*i + 1];
            out->push_back(e == 'n' ? '\n' : e == 'r' ? '\r' : e == '0' ? '\0' : e);
            *i += 2;
            continue;
        }
        out->append(s, *i, n);
        *i += n;
    }
    return false;
}

// Reads pairs of hex digits separated by commas or blanks. For example, "41,00, 42" gives 0x41
// 0x00 0x42. A single digit or a run like "414" fails, while empty text gives no bytes and
// succeeds.
static bool ParseHexBytes(const std::string& text, std::string* out)
{
    out->clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (IsBlank(text[i]) || text[i] == ','))
            ++i;
        if (i >= text.size())
            break;
        if (i + 1 >= text.size())
            return false;
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out->push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        if (i < text.size() && !IsBlank(text[i]) && text[i] != ',')
            return false;
    }
    return true;
}

static bool IsTextType(unsigned type)
{
    return type == REG_TYPE_SZ || type == REG_TYPE_EXPAND_SZ || type == REG_TYPE_MULTI_SZ;
}

// Parses the data part of a value line. False when it is not understood.
static bool ParseData(const std::string& text, bool utf16Texts, unsigned* type, std::string* data)
{
    // Quoted data becomes REG_SZ with a terminating NUL appended. Anything but blanks after the
    // closing mark rejects the line.
    if (!text.empty() && text[0] == '"') {
        size_t i = 0;
        if (!ParseQuoted(text, &i, data) || !Trimmed(text.substr(i)).empty())
            return false;
        data->push_back('\0');
        *type = REG_TYPE_SZ;
        return true;
    }
    // The lowered copy is used only to match the type prefix; the digits are read from the
    // original text.
    std::string lower;
    for (char c : text)
        lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    // Takes one to eight hex digits, stored as four little-endian bytes. For example,
    // "dword:0000012c" gives 2c 01 00 00.
    if (lower.compare(0, 6, "dword:") == 0) {
        std::string digits = Trimmed(text.substr(6));
        if (digits.empty() || digits.size() > 8)
            return false;
        unsigned long value = 0;
        for (char c : digits) {
            int d = HexDigit(c);
            if (d < 0)
                return false;
            value = value * 16 + static_cast<unsigned>(d);
        }
        data->clear();
        for (int k = 0; k < 4; ++k)
            data->push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
        *type = REG_TYPE_DWORD;
        return true;
    }
    size_t colon = lower.find(':');
    if (colon == std::string::npos)
        return false;
    std::string kind = lower.substr(0, colon);
    // In "hex(7):" the digits between the parentheses are the type number in hex, giving type 7.
    // The size check needs at least one digit, so "hex():" fails.
    if (kind == "hex") {
        *type = REG_TYPE_BINARY;
    } else if (kind.size() > 5 && kind.compare(0, 4, "hex(") == 0 && kind.back() == ')') {
        unsigned value = 0;
        for (size_t k = 4; k + 1 < kind.size(); ++k) {
            int d = HexDigit(kind[k]);
            if (d < 0)
                return false;
            value = value * 16 + static_cast<unsigned>(d);
        }
        *type = value;
    } else {
        return false;
    }
    std::string bytes;
    if (!ParseHexBytes(text.substr(colon + 1), &bytes))
        return false;
    if (IsTextType(*type) && utf16Texts) {
        // The registry keeps texts in UTF-16; the ANSI functions hand them out converted.
        *data = Utf16LeToCp932(bytes.data(), bytes.size(), 0);
    } else {
        *data = bytes;
    }
    return true;
}

namespace {

// A key as gathered from the file. A header that names an already gathered key reopens it, so its
// values merge, and line stays the line of the first header.
struct FileKey {
    std::string path;  // below HKEY_LOCAL_MACHINE, as in the file
    std::vector<RegValue> values;
    int line;
};

}  // namespace

// A later value with the same name, compared without case, replaces the earlier one in place and
// keeps its position. The default value is the one with the empty name.
static void SetValue(std::vector<RegValue>* values, const RegValue& value)
{
    for (RegValue& existing : *values) {
        if (SameRegistryName(existing.name, value.name)) {
            existing = value;
            return;
        }
    }
    values->push_back(value);
}

// True only when there are at least two components and the first two match, without regard to
// case.
static bool StartsWithPart(const std::vector<std::string>& parts, const char* first, const char* second)
{
    return parts.size() >= 2 && SameRegistryName(parts[0], first) && SameRegistryName(parts[1], second);
}

// Returns false only for a file with no text or an unknown header. Every other problem becomes a
// note with its line number, and the rest of the file is still read.
bool ParseRegFile(const char* data, size_t size, RegSnapshot* snapshot, Phrase* error)
{
    *snapshot = RegSnapshot();
    snapshot->wow64Export = false;
    snapshot->otherRootKeys = 0;
    snapshot->sixtyFourBitKeys = 0;

    std::string text;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(data);
    if (size >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        std::vector<Unmapped> unmapped;
        text = Utf16LeToCp932(data + 2, size - 2, &unmapped);
        if (!unmapped.empty()) {
            snapshot->notes.push_back(RegNote{0, Say(MSG_REG_NOTE_UNMAPPED,
                                                     {{"count", std::to_string(unmapped.size())},
                                                      {"first", CodePointName(unmapped[0].codePoint)}})});
        }
    } else if (size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        text.assign(data + 3, size - 3);
    } else {
        text.assign(data, size);
    }

    // Physical lines, then logical ones: a line ending in a backslash goes on in the next.
    std::vector<std::pair<int, std::string> > lines;
    {
        size_t p = 0;
        int number = 0;
        bool continued = false;
        // Lines end at \n, \r or \r\n, and each one counts as one physical line. A logical line
        // keeps the number of its first physical line. For example, `"a"=hex:41,\` followed by `
        // 42` becomes `"a"=hex:41,42`.
        while (p < text.size()) {
            size_t e = p;
            while (e < text.size() && text[e] != '\n' && text[e] != '\r')
                ++e;
            std::string line = text.substr(p, e - p);
            ++number;
            p = e;
            if (p < text.size())
                p += (text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n') ? 2 : 1;
            std::string t = Trimmed(line);
            if (continued)
                lines.back().second += t;
            else
                lines.push_back(std::make_pair(number, t));
            std::string& last = lines.back().second;
            // Key headers never continue, so a key name ending in a backslash keeps it.
            continued = !last.empty() && last.back() == '\\' && last[0] != '[';
            if (continued)
                last.pop_back();
        }
    }

    size_t first = 0;
    while (first < lines.size() && lines[first].second.empty())
        ++first;
    if (first == lines.size()) {
        *error = Say(MSG_REG_EMPTY);
        return false;
    }
    bool utf16Texts;
    if (lines[first].second == REGEDIT5_HEADER) {
        snapshot->format = REGEDIT5_HEADER;
        utf16Texts = true;
    } else if (lines[first].second == REGEDIT4_HEADER) {
        snapshot->format = REGEDIT4_HEADER;
        utf16Texts = false;
    } else {
        *error = Say(MSG_REG_NOT_EXPORT, {{"first", REGEDIT4_HEADER}, {"second", REGEDIT5_HEADER}});
        return false;
    }

    std::vector<FileKey> fileKeys;
    // inSkippedKey is set after a malformed header, a deletion or a key outside the root, so the
    // values under it are dropped without a note. current is -1 with inSkippedKey false only
    // before the first header, where each value line gets a note.
    int current = -1;       // index into fileKeys, -1 when values go nowhere
    bool inSkippedKey = false;
    for (size_t i = first + 1; i < lines.size(); ++i) {
        int number = lines[i].first;
        const std::string& line = lines[i].second;
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            // rfind lets ']' appear inside the name; anything after the last ']' is ignored.
            size_t close = line.rfind(']');
            current = -1;
            inSkippedKey = true;
            if (close == std::string::npos) {
                snapshot->notes.push_back(RegNote{number, Say(MSG_REG_NOTE_KEY_LINE)});
                continue;
            }
            std::string name = line.substr(1, close - 1);
            if (!name.empty() && name[0] == '-')
                continue;  // deletion
            std::vector<std::string> parts = SplitKeyPath(name);
            // "[]" gives parts {""}, which counts as another root.
            if (!SameRegistryName(parts[0], ROOT_NAME)) {
                ++snapshot->otherRootKeys;
                continue;
            }
            std::string path = JoinKeyPath(parts, 1);
            inSkippedKey = false;
            for (size_t k = 0; k < fileKeys.size(); ++k) {
                if (SameRegistryName(fileKeys[k].path, path))
                    current = static_cast<int>(k);
            }
            if (current < 0) {
                fileKeys.push_back(FileKey{path, {}, number});
                current = static_cast<int>(fileKeys.size()) - 1;
            }
            continue;
        }
        if (inSkippedKey)
            continue;
        if (current < 0) {
            snapshot->notes.push_back(RegNote{number, Say(MSG_REG_NOTE_VALUE_OUTSIDE)});
            continue;
        }
        RegValue value;
        value.line = number;
        size_t pos = 0;
        // '@' is the default value, which keeps the empty name.
        if (line[0] == '@') {
            pos = 1;
        } else if (!ParseQuoted(line, &pos, &value.name)) {
            snapshot->notes.push_back(RegNote{number, Say(MSG_REG_NOTE_NOT_UNDERSTOOD)});
            continue;
        }
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        if (pos >= line.size() || line[pos] != '=') {
            snapshot->notes.push_back(RegNote{number, Say(MSG_REG_NOTE_NO_EQUALS)});
            continue;
        }
        std::string dataText = Trimmed(line.substr(pos + 1));
        // A "-" deletion is skipped and does not remove a value set earlier in the file.
        if (dataText == "-")
            continue;  // deletion
        if (!ParseData(dataText, utf16Texts, &value.type, &value.data)) {
            snapshot->notes.push_back(RegNote{number, Say(MSG_REG_NOTE_BAD_DATA)});
            continue;
        }
        SetValue(&fileKeys[current].values, value);
    }

    // A single key under SOFTWARE\Wow6432Node marks the whole file as an export of a 64-bit
    // registry.
    for (const FileKey& key : fileKeys) {
        if (StartsWithPart(SplitKeyPath(key.path), "SOFTWARE", "Wow6432Node"))
            snapshot->wow64Export = true;
    }
    // Every key first under its own name: the Wow6432Node name keeps leading to the same key
    // from the 32-bit view, and a name that exists as written wins over a redirected one, so
    // the result does not depend on the order of the keys in the file.
    std::vector<RegKey> redirected;
    for (const FileKey& key : fileKeys) {
        std::vector<std::string> parts = SplitKeyPath(key.path);
        RegKey viewKey;
        viewKey.filePath = key.path;
        viewKey.values = key.values;
        viewKey.line = key.line;
        viewKey.path = key.path;
        // In such an export, SOFTWARE keys outside Wow6432Node are only counted as
        // sixtyFourBitKeys and left out. A Wow6432Node key is kept under its own path and also
        // queued under its mapped path. For example, SOFTWARE\Wow6432Node\Vendor\App is queued as
        // SOFTWARE\Vendor\App, and SOFTWARE\Wow6432Node itself maps to SOFTWARE.
        if (snapshot->wow64Export && SameRegistryName(parts[0], "SOFTWARE")) {
            if (StartsWithPart(parts, "SOFTWARE", "Wow6432Node")) {
                snapshot->keys.push_back(viewKey);
                std::vector<std::string> mapped(1, parts[0]);
                mapped.insert(mapped.end(), parts.begin() + 2, parts.end());
                viewKey.path = JoinKeyPath(mapped, 0);
                redirected.push_back(viewKey);
            } else {
                ++snapshot->sixtyFourBitKeys;
            }
            continue;
        }
        snapshot->keys.push_back(viewKey);
    }
    // A mapped key is added only if no key already has that path, and its filePath still names the
    // Wow6432Node key.
    for (const RegKey& viewKey : redirected) {
        bool taken = false;
        for (const RegKey& key : snapshot->keys)
            taken = taken || SameRegistryName(key.path, viewKey.path);
        if (!taken)
            snapshot->keys.push_back(viewKey);
    }
    return true;
}

// Counts distinct keys of the file, compared without case. A Wow6432Node key can appear twice in
// keys, under two paths, with the same filePath, so keys.size() could count it twice.
size_t RegFileKeyCount(const RegSnapshot& snapshot)
{
    std::vector<std::string> seen;
    for (const RegKey& key : snapshot.keys) {
        bool known = false;
        for (const std::string& path : seen)
            known = known || SameRegistryName(path, key.filePath);
        if (!known)
            seen.push_back(key.filePath);
    }
    return seen.size();
}
