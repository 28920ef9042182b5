// Line scan of an initialization file, kept to the rules of the portable reader.
#include "checker/ini_lines.h"

#include <string.h>

#include <set>
#include <utility>

#include "config/ini_reader.h"

static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

static char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

static std::string Folded(std::string name)
{
    for (char& c : name)
        c = FoldAscii(c);
    return name;
}

static void Trim(const char* data, size_t* begin, size_t* end)
{
    while (*begin < *end && IsBlank(data[*begin]))
        ++*begin;
    while (*end > *begin && IsBlank(data[*end - 1]))
        --*end;
}

std::string IniLineName(const char* data, const IniLine& line)
{
    return std::string(data + line.nameBegin, line.nameEnd - line.nameBegin);
}

std::string IniLineValue(const char* data, const IniLine& line)
{
    return std::string(data + line.valueBegin, line.valueEnd - line.valueBegin);
}

// Works in two passes: the first splits `data` into lines and sorts each into a kind, and the
// second marks which section and key lines are the first of their name.
void ScanIniLines(const char* data, size_t size, std::vector<IniLine>* lines)
{
    lines->clear();
    size_t p = 0;
    int number = 0;
    // Key lines before any section line keep -1 here, so they belong to no section.
    int section = -1;
    while (p < size) {
        IniLine line;
        // Zeroing leaves unused name and value ranges empty and `quoted`, `firstSection` and
        // `firstKey` false, so the accessors give "" for blank, comment and other lines.
        memset(&line, 0, sizeof(line));
        line.number = ++number;
        line.begin = p;
        size_t lineEnd = p;
        while (lineEnd < size && data[lineEnd] != '\n' && data[lineEnd] != '\r')
            ++lineEnd;
        line.end = lineEnd;
        p = lineEnd;
        // CR LF is skipped as one line end and a lone CR or LF as one byte: for "a\r\nb" the first
        // line is [0,1) and p moves to 3. A line end at the very end of the data adds no empty
        // last line, because the loop stops at p == size.
        if (p < size)
            p += (data[p] == '\r' && p + 1 < size && data[p + 1] == '\n') ? 2 : 1;

        size_t b = line.begin, e = line.end;
        Trim(data, &b, &e);
        line.section = section;
        line.kind = INI_LINE_OTHER;
        // Trim left b == e, so the line held only blanks or nothing.
        if (b == e) {
            line.kind = INI_LINE_BLANK;
        } else if (data[b] == ';') {
            line.kind = INI_LINE_COMMENT;
        } else {
            // A section line needs '[' and some ']' after it; bytes after the first ']' are
            // ignored. A lone "[" (e - b == 1) or "[abc" with no ']' goes on to the '=' test
            // instead.
            const char* close = data[b] == '[' && e - b > 1
                                    ? static_cast<const char*>(memchr(data + b + 1, ']', e - b - 1))
                                    : 0;
            if (close) {
                line.kind = INI_LINE_SECTION;
                line.nameBegin = b + 1;
                line.nameEnd = static_cast<size_t>(close - data);
                Trim(data, &line.nameBegin, &line.nameEnd);
                // The section line's own index in `lines` (it is pushed below), so the key lines
                // under it point back to it and it points at itself.
                section = static_cast<int>(lines->size());
                line.section = section;
            } else {
                // The split is at the first '=', so "a=b=c" gives name "a" and value "b=c"; a line
                // with no '=' stays INI_LINE_OTHER.
                const char* eq = static_cast<const char*>(memchr(data + b, '=', e - b));
                if (eq) {
                    line.kind = INI_LINE_KEY;
                    line.nameBegin = b;
                    line.nameEnd = static_cast<size_t>(eq - data);
                    Trim(data, &line.nameBegin, &line.nameEnd);
                    line.valueBegin = static_cast<size_t>(eq - data) + 1;
                    line.valueEnd = e;
                    Trim(data, &line.valueBegin, &line.valueEnd);
                    size_t vb = line.valueBegin, ve = line.valueEnd;
                    // After trimming, one pair of matching enclosing quotes, double or single, is
                    // removed: 'x' gives x. A lone quote (length 1) or mismatched quotes stay as
                    // they are, and blanks inside the quotes are kept.
                    if (ve - vb >= 2 && (data[vb] == '"' || data[vb] == '\'') && data[ve - 1] == data[vb]) {
                        line.valueBegin = vb + 1;
                        line.valueEnd = ve - 1;
                        line.quoted = true;
                    }
                }
            }
        }
        lines->push_back(line);
    }

    // Which lines the reader can reach: only the first section of a name is searched, and in it
    // only the first key of a name counts.
    std::set<std::string> sections;
    // Keyed by section line index and folded name, so two section lines of the same name keep
    // separate key sets.
    std::set<std::pair<int, std::string> > keys;
    for (IniLine& line : *lines) {
        if (line.kind == INI_LINE_SECTION) {
            // insert().second is true only for the first line of each folded name, so "[A]" after
            // "[a]" is not first.
            line.firstSection = sections.insert(Folded(IniLineName(data, line))).second;
        } else if (line.kind == INI_LINE_KEY) {
            // A key line before any section line is never counted as lying under a first section.
            line.firstSection = line.section >= 0 && (*lines)[line.section].firstSection;
            line.firstKey = keys.insert(std::make_pair(line.section, Folded(IniLineName(data, line)))).second;
        }
    }
}

// Asks the reader for each key line the scan marked as reachable and compares its answer with the
// scanned value; `*lineNumber` is written only when they differ.
bool IniLinesAgreeWithReader(const char* data, size_t size, const std::vector<IniLine>& lines,
                             int* lineNumber)
{
    for (const IniLine& line : lines) {
        // Key lines the reader cannot reach are not checked.
        if (line.kind != INI_LINE_KEY || line.section < 0 || !line.firstSection || !line.firstKey)
            continue;
        std::string section = IniLineName(data, lines[line.section]);
        std::string key = IniLineName(data, line);
        // Names holding a NUL byte cannot be asked for; an empty key name is no key.
        if (key.empty() || strlen(section.c_str()) != section.size() ||
            strlen(key.c_str()) != key.size())
            continue;
        std::string expected = IniLineValue(data, line);
        // Two bytes more than the expected value, so a longer answer from the reader cannot be cut
        // back to the same length and pass.
        std::string got(expected.size() + 2, '\0');
        IniGetString(data, size, section.c_str(), key.c_str(), "\x01", &got[0], got.size());
        // Drops the unused NUL padding of the buffer.
        got.resize(strlen(got.c_str()));
        // A value holding a NUL byte reaches the launcher only up to that byte.
        if (got != expected.substr(0, strlen(expected.c_str()))) {
            *lineNumber = line.number;
            return false;
        }
    }
    return true;
}
