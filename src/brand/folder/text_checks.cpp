// The checks of a brand's texts.
#include "brand/folder/text_checks.h"

#include <stdio.h>

#include <algorithm>

#include "console/cp932.h"
#include "console/utf8.h"

namespace {

std::string CodeText(uint32_t codePoint)
{
    // At least four uppercase hex digits: 0x0A gives "000A", 0x1F600 gives "1F600".
    char code[16];
    snprintf(code, sizeof(code), "%04X", codePoint);
    return code;
}

std::string Utf8Of(uint32_t c)
{
    // Encodes one code point as one to four UTF-8 bytes: U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then
    // 0x80|(0xE9&0x3F) = 0xA9.
    std::string out;
    if (c < 0x80) {
        out += (char)c;
    } else if (c < 0x800) {
        out += (char)(0xC0 | (c >> 6));
        out += (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += (char)(0xE0 | (c >> 12));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    } else {
        out += (char)(0xF0 | (c >> 18));
        out += (char)(0x80 | ((c >> 12) & 0x3F));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    }
    return out;
}

// The C0 controls, DEL and the C1 controls, plus U+2028 and U+2029, the line and paragraph
// separators.
bool IsControl(uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// Each character named once, joined as the language joins a list.
Phrase NameCharacters(const std::vector<uint32_t>& characters)
{
    Phrase out;
    for (size_t i = 0; i < characters.size(); ++i) {
        uint32_t c = characters[i];
        if (i) out = out + Say(MSG_LIST_SEPARATOR);
        // Control and format characters are named only by their code; other characters are shown
        // as well as numbered.
        if (IsControl(c)) out = out + Say(MSG_CHAR_CONTROL, {{"code", CodeText(c)}});
        else if (IsFormatCharacter(c)) out = out + Say(MSG_CHAR_FORMAT, {{"code", CodeText(c)}});
        else out = out + Say(MSG_CHAR_NAMED, {{"char", Utf8Of(c)}, {"code", CodeText(c)}});
    }
    return out;
}

}  // namespace

SavedEncoding GuessSavedEncoding(const std::string& bytes)
{
    const unsigned char* b = (const unsigned char*)bytes.data();
    size_t n = bytes.size();
    // A byte-order mark in either byte order means UTF-16.
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) return SAVED_UTF16;
    // Without its mark: text of a TOML file is mostly ASCII, whose every other byte is then 0.
    size_t zeros = 0, looked = n < 256 ? n : 256;
    for (size_t i = 0; i < looked; ++i) zeros += b[i] == 0;
    // At most the first 256 bytes are looked at, and at least four are needed: 100 bytes holding
    // 25 zeros give 25*4 = 100 >= 100, so UTF-16.
    if (looked >= 4 && zeros * 4 >= looked) return SAVED_UTF16;
    size_t offset = 0, length = 0;
    bool doubleByte = false;
    // Only text with a byte at 0x80 or above goes to FindBadCp932; text that is all ASCII stays
    // SAVED_UNKNOWN.
    for (size_t i = 0; i < n; ++i) doubleByte = doubleByte || b[i] >= 0x80;
    if (doubleByte && FindBadCp932(bytes, &offset, &length)) return SAVED_SHIFT_JIS;
    return SAVED_UNKNOWN;
}

bool IsUtf8(const std::string& text, size_t* bad)
{
    const unsigned char* s = (const unsigned char*)text.data();
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char b = s[i];
        size_t length;
        uint32_t c;
        // The accepted lead bytes leave out 0xC0, 0xC1 and 0xF5 and above, so two-byte forms need
        // no overlong check.
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            c = b & 0x07;
        } else {
            *bad = i;
            return false;
        }
        if (i + length > n) {
            *bad = i;
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                *bad = i;
                return false;
            }
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        // E0 80 80 decodes to 0, which is below 0x800 and so overlong; F4 90 80 80 decodes to
        // 0x110000, which is past 0x10FFFF.
        bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            *bad = i;
            return false;
        }
        i += length;
    }
    return true;
}

std::vector<uint32_t> CodePoints(const std::string& utf8)
{
    std::vector<uint32_t> out;
    const unsigned char* s = (const unsigned char*)utf8.data();
    for (size_t i = 0; i < utf8.size();) {
        unsigned char b = s[i];
        // Nothing is checked here: the length comes from the lead byte alone, so the input must
        // already have passed IsUtf8.
        size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        uint32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) c = (c << 6) | (s[i + k] & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

bool FindControlCharacters(const std::string& text, Phrase* named)
{
    std::vector<uint32_t> found;
    for (uint32_t c : CodePoints(text)) {
        // Distinct characters, kept in order of first appearance: "a\nb\n" names U+000A once.
        if (IsControl(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    }
    if (found.empty()) return false;
    *named = NameCharacters(found);
    return true;
}

bool FindFormatCharacters(const std::string& text, Phrase* named)
{
    std::vector<uint32_t> found;
    for (uint32_t c : CodePoints(text)) {
        if (IsFormatCharacter(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    }
    if (found.empty()) return false;
    *named = NameCharacters(found);
    return true;
}

bool CountCharacters(const std::string& text, size_t* count)
{
    size_t bad;
    if (!IsUtf8(text, &bad)) return false;
    *count = CodePoints(text).size();
    return true;
}

bool FindStrayPlaceholder(const std::string& text, std::string* found)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // A doubled brace is skipped as a pair: "{{x}}" finds nothing.
        if (text.compare(i, 2, "{{") == 0 || text.compare(i, 2, "}}") == 0) {
            ++i;
            continue;
        }
        if (text[i] != '{') continue;
        size_t close = text.find('}', i + 1);
        size_t reopen = text.find('{', i + 1);
        // A '{' with no '}' after it, or with another '{' before its '}', starts no placeholder.
        // In "{a{maker_name}" the first '{' is passed over and "{maker_name}" is accepted.
        if (close == std::string::npos || (reopen != std::string::npos && reopen < close)) continue;
        std::string inner = text.substr(i + 1, close - i - 1);
        // Any other inner text, the empty text of "{}" included, is reported with its braces.
        if (inner != "maker_name") {
            *found = "{" + inner + "}";
            return true;
        }
        // Continues after the accepted "}".
        i = close;
    }
    return false;
}

bool ToCp932(const std::string& text, std::string* cp932, Phrase* bad)
{
    // The result is built one character at a time, so after a failure `*cp932` holds only the
    // characters that converted.
    cp932->clear();
    std::vector<uint32_t> missing;
    for (uint32_t c : CodePoints(text)) {
        char bytes[2];
        size_t length = 0;
        // Control characters count as missing even where the code page has a byte for them.
        if (IsControl(c) || !CodePointToCp932Char(c, bytes, &length)) {
            if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
            continue;
        }
        cp932->append(bytes, length);
    }
    if (missing.empty()) return true;
    // Each named once, with what Japanese text writes in its place where code page 932 has it.
    Phrase named;
    for (size_t i = 0; i < missing.size(); ++i) {
        uint32_t c = missing[i];
        const char* replacement = Cp932Replacement(c);
        if (i) named = named + Say(MSG_LIST_SEPARATOR);
        // Without a replacement, the character is named as NameCharacters names it.
        named = named + (replacement ? Say(MSG_CHAR_REPLACEABLE, {{"char", Utf8Of(c)}, {"code", CodeText(c)},
                                                                  {"replacement", replacement}})
                                     : NameCharacters({c}));
    }
    *bad = named;
    return false;
}
