// The lines of an initialization file as the launcher's reader sees them, with their numbers,
// so that findings can point at a line. The values the checker judges are still taken from the
// reader itself (ini_reader.h); IniLinesAgreeWithReader proves the two see the same thing.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

enum IniLineKind {
    INI_LINE_BLANK = 0,    // nothing but blanks
    INI_LINE_COMMENT = 1,  // first non-blank byte ';'
    INI_LINE_SECTION = 2,  // [name]
    INI_LINE_KEY = 3,      // name=value
    INI_LINE_OTHER = 4     // anything else: carries nothing
};

struct IniLine {
    int number;  // counted from 1
    int kind;    // IniLineKind
    size_t begin, end;            // the line's bytes, without its line end
    size_t nameBegin, nameEnd;    // section name or key name, trimmed
    size_t valueBegin, valueEnd;  // key line: the value as the reader gives it (trimmed, unquoted)
    bool quoted;                  // key line: a pair of enclosing quotation marks was removed
    int section;                  // index (in the scan) of the section line above, -1 for none
    bool firstSection;  // section line: the first of that name; key line: under such a line
    bool firstKey;      // key line: the first of its name within its section line
};

// Splits `data` into lines the way the portable reader does: CR LF, LF or a lone CR ends a line,
// blanks are spaces and tabs. `data` starts after any byte-order mark.
void ScanIniLines(const char* data, size_t size, std::vector<IniLine>* lines);

std::string IniLineName(const char* data, const IniLine& line);
std::string IniLineValue(const char* data, const IniLine& line);

// True when the reader gives, for every key line that it can reach (first section of its name,
// first key of its name), exactly the value the scan found. Otherwise `*line` is the first line
// where they differ.
bool IniLinesAgreeWithReader(const char* data, size_t size, const std::vector<IniLine>& lines,
                             int* line);
