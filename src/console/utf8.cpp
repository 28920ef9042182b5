// UTF-8 characters, strictly as the standard has them: what an editor writes.
#include "console/utf8.h"

#include <stdio.h>

// Encodes and decodes single UTF-8 characters. DecodeUtf8 alone judges the bytes: LooksLikeUtf8
// and PrintableText walk text by the length it returns and take 0 as a broken byte. PrintableText
// copies valid characters as their own bytes and escapes controls, format characters and bad
// bytes.
void AppendUtf8(std::string* out, unsigned cp)
{
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // Two bytes carry 11 bits: U+00E9 gives 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

size_t DecodeUtf8(const unsigned char* p, size_t left, unsigned* codePoint)
{
    if (left == 0)
        return 0;
    unsigned char c = p[0];
    if (c < 0x80) {
        *codePoint = c;
        return 1;
    }
    size_t n = 0;
    unsigned cp = 0;
    // Leads 0xC0 and 0xC1 fall to the failure branch, so two-byte overlong forms never decode;
    // three- and four-byte overlongs are caught after decoding.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (n > left)
        return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, and is refused as overlong; F4 90 80 80 gives 0x110000
    // and is refused as too large.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *codePoint = cp;
    return n;
}

bool LooksLikeUtf8(const char* data, size_t size)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    bool sawMultiByte = false;
    size_t i = 0;
    while (i < size) {
        unsigned cp = 0;
        size_t n = DecodeUtf8(p + i, size - i, &cp);
        if (n == 0)
            return false;
        sawMultiByte = sawMultiByte || n > 1;
        i += n;
    }
    // Pure ASCII gives false, and so does empty input.
    return sawMultiByte;
}

std::string CodePointName(unsigned codePoint)
{
    char name[16];
    snprintf(name, sizeof(name), "U+%04X", codePoint);
    return name;
}

bool IsFormatCharacter(unsigned c)
{
    // The last test matches any code point whose low 16 bits are FFFE or FFFF, so U+1FFFE and
    // U+10FFFF count too.
    return c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
           (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

std::string PrintableText(const std::string& utf8)
{
    std::string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t size = utf8.size();
    for (size_t i = 0; i < size;) {
        unsigned cp = 0;
        size_t n = DecodeUtf8(p + i, size - i, &cp);
        char escaped[16];
        // An undecodable byte is escaped alone and the walk moves on by one byte, so the next byte
        // gets its own chance to start a character.
        if (n == 0) {
            snprintf(escaped, sizeof(escaped), "\\x%02X", p[i]);
            out += escaped;
            ++i;
            continue;
        }
        if ((cp < 0x20 && cp != '\n') || cp == 0x7F) {
            snprintf(escaped, sizeof(escaped), "\\x%02X", cp);
            out += escaped;
        } else if ((cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || IsFormatCharacter(cp)) {
            // Only the noncharacters above U+FFFF need eight digits: U+1FFFF becomes \U0001FFFF.
            snprintf(escaped, sizeof(escaped), cp > 0xFFFF ? "\\U%08X" : "\\u%04X", cp);
            out += escaped;
        } else {
            out.append(utf8, i, n);
        }
        i += n;
    }
    return out;
}
