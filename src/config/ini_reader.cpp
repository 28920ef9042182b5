// Portable reader for initialization files: the same lookups as GetPrivateProfileIntA and
// GetPrivateProfileStringA, over the bytes of a whole file held in memory.
//
// Lines end in CR LF, a lone LF or, as with the system's reader, a lone CR.
//
// Where the format leaves a choice, this reader decides:
// - When a section name occurs more than once, only its first occurrence is searched; when a key
//   occurs more than once in that section, its first occurrence counts.
// - A UTF-8 byte-order mark at the start of the file is skipped; the rest is taken as bytes.
// - A file starting with a UTF-16 LE byte-order mark is decoded: code units 0x00-0x7F are kept
//   and every other character (a surrogate pair counting as one) becomes '?'. The system's reader
//   converts such a file to the ANSI code page, for which this reader has no tables.
// - A line is a section line when, after leading blanks, it starts with '['; its name runs to the
//   first ']' and is trimmed of blanks. Without a ']' the line is not a section line.
// - A line without '=' that is not a section line carries nothing.
// - A width of 0 writes nothing at all. A default is copied as given (cut, but not trimmed or
//   unquoted).
// - A line whose first non-blank byte is ';' is a comment.
// - Integers take no plus sign and no hexadecimal prefix ("+5" and "0x10" give 0); one with more
//   digits than fit in 32 bits wraps around modulo 2^32.
#include "config/ini_reader.h"

#include <stdlib.h>
#include <string.h>

#include "config/text.h"

namespace {

struct Span {
    const char* begin;
    const char* end;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

Span Trim(Span s)
{
    while (s.begin < s.end && IsBlank(*s.begin))
        ++s.begin;
    while (s.end > s.begin && IsBlank(s.end[-1]))
        --s.end;
    return s;
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsNoCase(Span s, const char* name)
{
    size_t len = static_cast<size_t>(s.end - s.begin);
    for (size_t i = 0; i < len; ++i) {
        if (name[i] == '\0' || FoldAscii(s.begin[i]) != FoldAscii(name[i]))
            return false;
    }
    return name[len] == '\0';
}

// The value of `key` in the first section called `section`; false when either is missing.
bool FindValue(const char* data, size_t size, const char* section, const char* key, Span* value)
{
    const char* p = data;
    const char* end = data + size;
    bool inSection = false;

    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
            ++lineEnd;
        Span line = Trim(Span{p, lineEnd});
        p = lineEnd;
        if (p < end)
            p += (p[0] == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;

        if (line.begin == line.end || *line.begin == ';')
            continue;

        if (*line.begin == '[') {
            const char* close = static_cast<const char*>(
                memchr(line.begin + 1, ']', static_cast<size_t>(line.end - line.begin - 1)));
            if (close) {
                // Leaving the first occurrence of the section: a later one is never searched.
                if (inSection)
                    return false;
                inSection = EqualsNoCase(Trim(Span{line.begin + 1, close}), section);
                continue;
            }
        }
        if (!inSection)
            continue;

        const char* eq = static_cast<const char*>(
            memchr(line.begin, '=', static_cast<size_t>(line.end - line.begin)));
        if (!eq)
            continue;
        if (!EqualsNoCase(Trim(Span{line.begin, eq}), key))
            continue;

        Span v = Trim(Span{eq + 1, line.end});
        if (v.end - v.begin >= 2 && (*v.begin == '"' || *v.begin == '\'') && v.end[-1] == *v.begin) {
            ++v.begin;
            --v.end;
        }
        *value = v;
        return true;
    }
    return false;
}

unsigned ParseInt(Span s)
{
    s = Trim(s);
    bool negative = false;
    if (s.begin < s.end && *s.begin == '-') {
        negative = true;
        ++s.begin;
    }
    unsigned result = 0;
    while (s.begin < s.end && *s.begin >= '0' && *s.begin <= '9') {
        result = result * 10u + static_cast<unsigned>(*s.begin - '0');
        ++s.begin;
    }
    return negative ? 0u - result : result;
}

bool HasUtf16LeMark(const char* data, size_t size)
{
    return size >= 2 && static_cast<unsigned char>(data[0]) == 0xFF &&
           static_cast<unsigned char>(data[1]) == 0xFE;
}

// Decodes a UTF-16 LE file (without its mark) into single bytes as described at the top.
// The result is allocated with malloc; null when memory runs out.
char* DecodeUtf16Le(const char* data, size_t size, size_t* outSize)
{
    size_t units = size / 2;
    char* out = static_cast<char*>(malloc(units ? units : 1));
    if (!out)
        return 0;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(data);
    size_t n = 0;
    for (size_t i = 0; i < units; ++i) {
        unsigned u = b[2 * i] | (b[2 * i + 1] << 8);
        if (u < 0x80) {
            out[n++] = static_cast<char>(u);
            continue;
        }
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            unsigned low = b[2 * i + 2] | (b[2 * i + 3] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF)
                ++i;
        }
        out[n++] = '?';
    }
    *outSize = n;
    return out;
}

// Finds the value, handling the byte-order marks. For a decoded file the value points into
// `*decoded`, which the caller frees.
bool Lookup(const char* data, size_t size, const char* section, const char* key, Span* value,
            char** decoded)
{
    *decoded = 0;
    if (!data)
        return false;
    if (HasUtf16LeMark(data, size)) {
        size_t n = 0;
        *decoded = DecodeUtf16Le(data + 2, size - 2, &n);
        if (!*decoded)
            return false;
        return FindValue(*decoded, n, section, key, value);
    }
    if (size >= 3 && memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        data += 3;
        size -= 3;
    }
    return FindValue(data, size, section, key, value);
}

}  // namespace

unsigned IniParseInt(const char* value)
{
    return ParseInt(Span{value, value + strlen(value)});
}

unsigned IniGetInt(const char* data, size_t size, const char* section, const char* key, int def)
{
    Span value;
    char* decoded;
    unsigned result = static_cast<unsigned>(def);
    if (Lookup(data, size, section, key, &value, &decoded))
        result = ParseInt(value);
    free(decoded);
    return result;
}

void IniGetString(const char* data, size_t size, const char* section, const char* key,
                  const char* def, char* buf, size_t width)
{
    if (width == 0)
        return;
    Span value;
    char* decoded;
    if (Lookup(data, size, section, key, &value, &decoded)) {
        size_t len = static_cast<size_t>(value.end - value.begin);
        if (len > width - 1)
            len = width - 1;
        memcpy(buf, value.begin, len);
        buf[len] = '\0';
    } else {
        CopyTextCut(buf, width, def ? def : "");
    }
    free(decoded);
}
