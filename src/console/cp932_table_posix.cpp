// Code page 932's table on Linux: glibc's iconv, one character at a time.
#include <iconv.h>
#include <string.h>

#include "console/cp932.h"

// One conversion of a single character. The descriptors are opened once and kept: a file of
// some megabytes is converted character by character.
static bool Convert(iconv_t* cd, const char* from, const char* to, const char* in, size_t inSize,
                    char* out, size_t* outSize)
{
    // The descriptor starts as (iconv_t)-1, iconv_open's own failure value, so one test covers
    // both "not yet opened" and a failed open, which is simply tried again on the next call.
    if (*cd == reinterpret_cast<iconv_t>(-1)) {
        *cd = iconv_open(to, from);
        if (*cd == reinterpret_cast<iconv_t>(-1))
            return false;
    }
    // Clears any shift state a previous call left behind, so each character is converted on its
    // own.
    iconv(*cd, 0, 0, 0, 0);
    char* inPtr = const_cast<char*>(in);
    size_t inLeft = inSize;
    char* outPtr = out;
    size_t outLeft = *outSize;
    size_t result = iconv(*cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // A character counts only when iconv took every input byte; a byte left over, such as a lone
    // lead byte, makes the call fail.
    if (result == static_cast<size_t>(-1) || inLeft != 0)
        return false;
    *outSize = static_cast<size_t>(outPtr - out);
    return true;
}

static iconv_t g_toUnicode = reinterpret_cast<iconv_t>(-1);
static iconv_t g_toCp932 = reinterpret_cast<iconv_t>(-1);

bool Cp932CharToCodePoint(const unsigned char* bytes, size_t length, unsigned* codePoint)
{
    unsigned char out[8];
    size_t outSize = sizeof(out);
    // Exactly four output bytes means one UTF-32 code point; any other count is not one character.
    if (!Convert(&g_toUnicode, "CP932", "UTF-32LE", reinterpret_cast<const char*>(bytes), length,
                 reinterpret_cast<char*>(out), &outSize) ||
        outSize != 4)
        return false;
    *codePoint = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<unsigned>(out[3]) << 24);
    return true;
}

bool CodePointToCp932Char(unsigned codePoint, char* out, size_t* length)
{
    // Little-endian, to match UTF-32LE: 0x301C becomes the bytes 1C 30 00 00.
    unsigned char in[4] = {static_cast<unsigned char>(codePoint & 0xFF),
                           static_cast<unsigned char>((codePoint >> 8) & 0xFF),
                           static_cast<unsigned char>((codePoint >> 16) & 0xFF),
                           static_cast<unsigned char>((codePoint >> 24) & 0xFF)};
    char buffer[8];
    size_t outSize = sizeof(buffer);
    if (!Convert(&g_toCp932, "UTF-32LE", "CP932", reinterpret_cast<const char*>(in), 4, buffer, &outSize) ||
        outSize == 0 || outSize > 2)
        return false;
    unsigned back = 0;
    // Read back and compared, so a code point that iconv writes as another character's bytes is
    // refused.
    if (!Cp932CharToCodePoint(reinterpret_cast<const unsigned char*>(buffer), outSize, &back) ||
        back != codePoint)
        return false;
    memcpy(out, buffer, outSize);
    *length = outSize;
    return true;
}
