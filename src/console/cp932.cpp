// Code page 932 structure and the conversions around it.
#include "console/cp932.h"

#include "console/utf8.h"

static bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
static bool IsTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

size_t Cp932CharLength(const unsigned char* p, size_t left)
{
    if (left == 0)
        return 0;
    unsigned char c = p[0];
    if (c < 0x80 || (c >= 0xA1 && c <= 0xDF))
        return 1;
    if (IsLead(c))
        return left >= 2 && IsTrail(p[1]) ? 2 : 0;
    return 0;
}

// The character at `i` and its code point; 0 length when the bytes there are not a character.
static size_t DecodeAt(const std::string& bytes, size_t i, unsigned* cp)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + i;
    size_t left = bytes.size() - i;
    size_t n = Cp932CharLength(p, left);
    if (n == 1 && p[0] < 0x80) {
        // Code page 932 as Windows has it keeps ASCII whole, the backslash included.
        *cp = p[0];
        return 1;
    }
    if (n == 0 || !Cp932CharToCodePoint(p, n, cp))
        return 0;
    return n;
}

std::string Cp932ToUtf8(const std::string& bytes)
{
    std::string out;
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned cp = 0;
        size_t n = DecodeAt(bytes, i, &cp);
        if (n == 0) {
            AppendUtf8(&out, 0xFFFD);
            i += 1;
            continue;
        }
        AppendUtf8(&out, cp);
        i += n;
    }
    return out;
}

bool FindBadCp932(const std::string& bytes, size_t* offset, size_t* length)
{
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned cp = 0;
        size_t n = DecodeAt(bytes, i, &cp);
        if (n == 0) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + i;
            *offset = i;
            // A lead byte with a proper trail byte that the table lacks is one bad character.
            *length = IsLead(p[0]) && i + 1 < bytes.size() && IsTrail(p[1]) ? 2 : 1;
            return false;
        }
        i += n;
    }
    return true;
}

std::string Utf16LeToCp932(const char* data, size_t size, std::vector<Unmapped>* unmapped)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(data);
    size_t units = size / 2;
    std::string out;
    for (size_t i = 0; i < units; ++i) {
        size_t offset = 2 * i;
        unsigned cp = b[2 * i] | (b[2 * i + 1] << 8);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units) {
            unsigned low = b[2 * i + 2] | (b[2 * i + 3] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        char bytes[2];
        size_t n = 0;
        if (CodePointToCp932Char(cp, bytes, &n)) {
            out.append(bytes, n);
            continue;
        }
        out.push_back('?');
        if (unmapped)
            unmapped->push_back(Unmapped{offset, cp});
    }
    return out;
}

bool Utf8ToCp932Listing(const std::string& utf8, std::string* cp932, std::vector<unsigned>* unmapped)
{
    cp932->clear();
    unmapped->clear();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t i = 0;
    while (i < utf8.size()) {
        // Looser than DecodeUtf8: an overlong form or an encoded surrogate passes here and is
        // listed as a character the code page lacks (or kept, for an overlong ASCII letter).
        unsigned c = p[i];
        size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > utf8.size())
            return false;
        unsigned cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < n; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        i += n;
        if (cp < 0x80) {
            cp932->push_back(static_cast<char>(cp));
            continue;
        }
        char bytes[2];
        size_t len = 0;
        if (CodePointToCp932Char(cp, bytes, &len)) {
            cp932->append(bytes, len);
            continue;
        }
        cp932->push_back('?');
        unmapped->push_back(cp);
    }
    return true;
}

bool Utf8ToCp932(const std::string& utf8, std::string* cp932)
{
    std::vector<unsigned> unmapped;
    return Utf8ToCp932Listing(utf8, cp932, &unmapped) && unmapped.empty();
}

const char* Cp932Replacement(unsigned codePoint)
{
    // Mostly where Unicode's own mapping of the JIS characters differs from code page 932's:
    // text written on another system, or converted from EUC-JP or ISO-2022-JP, has the former.
    static const struct {
        unsigned from;
        const char* to;
    } REPLACEMENTS[] = {
        {0x301C, "\xEF\xBD\x9E"},  // WAVE DASH -> FULLWIDTH TILDE
        {0x2212, "\xEF\xBC\x8D"},  // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
        {0x2016, "\xE2\x88\xA5"},  // DOUBLE VERTICAL LINE -> PARALLEL TO
        {0x2014, "\xE2\x80\x95"},  // EM DASH -> HORIZONTAL BAR
        {0x00A2, "\xEF\xBF\xA0"},  // CENT SIGN -> FULLWIDTH CENT SIGN
        {0x00A3, "\xEF\xBF\xA1"},  // POUND SIGN -> FULLWIDTH POUND SIGN
        {0x00AC, "\xEF\xBF\xA2"},  // NOT SIGN -> FULLWIDTH NOT SIGN
        {0x00A6, "\xEF\xBF\xA4"},  // BROKEN BAR -> FULLWIDTH BROKEN BAR
        {0x00A5, "\xEF\xBF\xA5"},  // YEN SIGN -> FULLWIDTH YEN SIGN (0x5C is the backslash)
        {0x203E, "\xEF\xBF\xA3"},  // OVERLINE -> FULLWIDTH MACRON
        {0x00B5, "\xCE\xBC"},       // MICRO SIGN -> GREEK SMALL LETTER MU
        {0x00A0, " "},                // NO-BREAK SPACE -> SPACE
        {0x00A9, "(C)"},
        {0x00AE, "(R)"},
        {0x2122, "TM"},
    };
    for (const auto& r : REPLACEMENTS) {
        if (r.from == codePoint) return r.to;
    }
    return nullptr;
}
