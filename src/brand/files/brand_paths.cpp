// Brand file names, as one rule for both systems.
#include "brand/files/brand_paths.h"

#include <stdio.h>
#include <string.h>

#include <vector>

namespace {

// Both "/" and "\" split folders on every system, so "art\logo.png" and "art/logo.png" give the
// same parts.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Only ASCII letters are raised; any other byte passes through unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? (char)(c - 32) : c; }

// Windows opens these as devices whatever the extension and folder ("art/nul.png" is NUL).
bool IsDeviceName(const std::string& part)
{
    // The stem is the part up to its first dot, uppercased, so "nul.tar.gz" and "Nul" both give
    // "NUL".
    std::string stem;
    for (char c : part) {
        if (c == '.') break;
        stem += Upper(c);
    }
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (stem == device) return true;
    // Exactly one digit from 1 to 9 must follow COM or LPT: "COM0" and "COM10" are not refused as
    // devices.
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

NameProblem NormalBrandName(const std::string& name, std::string* normal, std::string* part)
{
    // Both outputs are cleared first, so a refused name always leaves `*normal` empty.
    normal->clear();
    part->clear();
    // Control characters are checked across the whole name before it is split; a tab gives part
    // "U+0009".
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) {
            char code[16];
            snprintf(code, sizeof(code), "U+%04X", c);
            *part = code;
            return NAME_CONTROL;
        }
    }
    // A leading separator covers "/x" and "\\server\x"; a colon as the second character covers
    // drive letters.
    if (!name.empty() && IsSeparator(name[0])) return NAME_OUTSIDE;
    if (name.size() >= 2 && name[1] == ':') return NAME_OUTSIDE;  // C:\x, and C:x as well
    std::vector<std::string> parts;
    size_t at = 0;
    // The `<=` takes the text after the last separator too. Example "a/./../b": "a" is pushed, "."
    // skipped, ".." pops "a", "b" is pushed, giving "b"; "../x" is refused as outside.
    while (at <= name.size()) {
        size_t end = at;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        std::string p = name.substr(at, end - at);
        at = end + 1;
        // Empty parts come from doubled or trailing separators ("a//b/") and are dropped like ".".
        if (p.empty() || p == ".") continue;
        if (p == "..") {
            if (parts.empty()) {
                part->clear();
                return NAME_OUTSIDE;
            }
            parts.pop_back();
            continue;
        }
        *part = p;
        if (p.find_first_of("<>:\"|?*") != std::string::npos) return NAME_RESERVED_CHAR;
        if (p.back() == '.' || p.back() == ' ') return NAME_TRAILING;
        if (IsDeviceName(p)) return NAME_DEVICE;
        parts.push_back(p);
    }
    // A fine name reports no part.
    part->clear();
    if (parts.empty()) return NAME_EMPTY;
    // Parts are joined with "/" whatever separators the name used.
    for (const std::string& p : parts) *normal += (normal->empty() ? "" : "/") + p;
    return NAME_FINE;
}
