// Conversions between UTF-8 and UTF-16, strict or replacing what is broken.
#include "console/utf16.h"

#include "console/utf8.h"

namespace {

const unsigned REPLACEMENT = 0xFFFD;

void AppendUtf16(std::u16string* out, unsigned cp)
{
    if (cp < 0x10000) {
        out->push_back(static_cast<char16_t>(cp));
        return;
    }
    out->push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
    out->push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
}

// The bytes of a broken UTF-8 sequence at `p` that one U+FFFD stands for: a lead byte and the
// continuation bytes that could still have followed it, or the one byte that starts nothing
// (the "maximal subpart" rule, which Windows follows too).
size_t BrokenSequenceLength(const unsigned char* p, size_t left)
{
    unsigned char c = p[0];
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0)
        return 1;
    // The second byte's range excludes overlong forms, surrogates and what lies beyond U+10FFFF.
    unsigned char low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    unsigned char high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    size_t k = 1;
    while (k < n && k < left) {
        unsigned char b = p[k];
        bool fits = k == 1 ? b >= low && b <= high : (b & 0xC0) == 0x80;
        if (!fits)
            break;
        ++k;
    }
    return k;
}

// The code point at `i` of `utf16` and the units it takes; 0 units for a lone surrogate.
size_t DecodeUtf16(const std::u16string& utf16, size_t i, unsigned* cp)
{
    unsigned unit = utf16[i];
    if (unit < 0xD800 || unit > 0xDFFF) {
        *cp = unit;
        return 1;
    }
    if (unit <= 0xDBFF && i + 1 < utf16.size()) {
        unsigned low = utf16[i + 1];
        if (low >= 0xDC00 && low <= 0xDFFF) {
            *cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            return 2;
        }
    }
    return 0;
}

}  // namespace

bool Utf8ToUtf16(const std::string& utf8, std::u16string* utf16, size_t* badOffset)
{
    utf16->clear();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned cp = 0;
        size_t n = DecodeUtf8(p + i, utf8.size() - i, &cp);
        if (n == 0) {
            if (badOffset)
                *badOffset = i;
            return false;
        }
        AppendUtf16(utf16, cp);
        i += n;
    }
    return true;
}

bool Utf16ToUtf8(const std::u16string& utf16, std::string* utf8, size_t* badIndex)
{
    utf8->clear();
    size_t i = 0;
    while (i < utf16.size()) {
        unsigned cp = 0;
        size_t n = DecodeUtf16(utf16, i, &cp);
        if (n == 0) {
            if (badIndex)
                *badIndex = i;
            return false;
        }
        AppendUtf8(utf8, cp);
        i += n;
    }
    return true;
}

std::u16string Utf8ToUtf16Replacing(const std::string& utf8)
{
    std::u16string utf16;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned cp = 0;
        size_t n = DecodeUtf8(p + i, utf8.size() - i, &cp);
        if (n == 0) {
            cp = REPLACEMENT;
            n = BrokenSequenceLength(p + i, utf8.size() - i);
        }
        AppendUtf16(&utf16, cp);
        i += n;
    }
    return utf16;
}

std::string Utf16ToUtf8Replacing(const std::u16string& utf16)
{
    std::string utf8;
    size_t i = 0;
    while (i < utf16.size()) {
        unsigned cp = 0;
        size_t n = DecodeUtf16(utf16, i, &cp);
        if (n == 0) {
            cp = REPLACEMENT;
            n = 1;
        }
        AppendUtf8(&utf8, cp);
        i += n;
    }
    return utf8;
}
