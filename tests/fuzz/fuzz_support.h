// Shared pieces of the fuzz targets: splitting an input into fields, a check that stops the run
// with a stack trace, and an independent model of code page 932 character boundaries against
// which the scanning code is judged.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

// A broken invariant is a finding: libFuzzer records the input that led here.
#define FUZZ_CHECK(cond)                                                                   \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            fprintf(stderr, "invariant broken at %s:%d: %s\n", __FILE__, __LINE__, #cond); \
            abort();                                                                       \
        }                                                                                  \
    } while (0)

// The input cut at each NUL byte into at most `maxFields` fields; the last field keeps every
// byte that is left, NULs included.
inline std::vector<std::string> SplitFields(const uint8_t* data, size_t size, size_t maxFields)
{
    std::vector<std::string> fields;
    const char* p = reinterpret_cast<const char*>(data);
    const char* end = p + size;
    while (fields.size() + 1 < maxFields) {
        const char* nul = static_cast<const char*>(memchr(p, '\0', static_cast<size_t>(end - p)));
        if (!nul)
            break;
        fields.emplace_back(p, nul);
        p = nul + 1;
    }
    fields.emplace_back(p, end);
    return fields;
}

// The text up to its first NUL: what a C caller would see of `s`.
inline std::string AsCText(const std::string& s) { return std::string(s.c_str()); }

// A width from the decimal digits at the start of `s`, at most `limit`; `fallback` when there
// are none.
inline size_t ParseWidth(const std::string& s, size_t limit, size_t fallback)
{
    size_t value = 0;
    bool any = false;
    for (char c : s) {
        if (c < '0' || c > '9')
            break;
        any = true;
        value = value * 10 + static_cast<size_t>(c - '0');
        if (value > limit)
            value = limit;
    }
    return any ? value : fallback;
}

// Code page 932 lead bytes, written out here on purpose rather than taken from the code under
// test.
inline bool RefLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Offsets at which a character starts when `s` is scanned from its beginning; a lead byte with
// nothing after it stands alone.
inline std::vector<size_t> RefCharStarts(const std::string& s)
{
    std::vector<size_t> starts;
    size_t i = 0;
    while (i < s.size()) {
        starts.push_back(i);
        i += (RefLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
    }
    return starts;
}

// Offset of the last backslash or slash that is a whole character; npos when none.
inline size_t RefLastSeparator(const std::string& s)
{
    size_t last = std::string::npos;
    for (size_t i : RefCharStarts(s)) {
        if (s[i] == '\\' || s[i] == '/')
            last = i;
    }
    return last;
}

// Longest prefix of `s` of at most `limit` bytes that ends on a character boundary.
inline size_t RefFitAtBoundary(const std::string& s, size_t limit)
{
    size_t fit = 0;
    std::vector<size_t> starts = RefCharStarts(s);
    starts.push_back(s.size());
    for (size_t b : starts) {
        if (b <= limit)
            fit = b;
    }
    return fit;
}

// A heap buffer of exactly `width` bytes, filled with a byte that is neither NUL nor text, so
// that AddressSanitizer sees a one-byte overrun and an unterminated result shows.
struct ExactBuffer {
    // A width of 0 gets an allocation of 0 bytes: any write at all is then an overrun.
    explicit ExactBuffer(size_t width) : width(width), bytes(static_cast<char*>(malloc(width)))
    {
        if (bytes != 0 && width > 0)
            memset(bytes, 0xA5, width);
    }
    ~ExactBuffer() { free(bytes); }
    ExactBuffer(const ExactBuffer&) = delete;
    ExactBuffer& operator=(const ExactBuffer&) = delete;

    bool Terminated() const { return width > 0 && memchr(bytes, '\0', width) != 0; }
    std::string Text() const { return std::string(bytes, strnlen(bytes, width)); }

    size_t width;
    char* bytes;
};
