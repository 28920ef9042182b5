// Code page 932 on Linux: the C library's table, asked one character at a time and required to
// give the same character back, as a round trip through Windows' own table would.
#include <iconv.h>
#include <string.h>

#include "brand/text_checks.h"

namespace {

bool Convert(const char* from, const char* to, const char* in, size_t inSize, char* out, size_t* outSize)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1) return false;
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    size_t inLeft = inSize, outLeft = *outSize;
    bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != (size_t)-1 && inLeft == 0;
    iconv_close(cd);
    *outSize -= outLeft;
    return ok;
}

}  // namespace

bool CodePointToCp932(uint32_t codePoint, std::string* bytes)
{
    char in[4] = {(char)(codePoint & 0xFF), (char)((codePoint >> 8) & 0xFF),
                  (char)((codePoint >> 16) & 0xFF), (char)((codePoint >> 24) & 0xFF)};
    char out[8];
    size_t outSize = sizeof(out);
    if (!Convert("UTF-32LE", "CP932", in, 4, out, &outSize) || outSize == 0 || outSize > 2) return false;
    char back[8];
    size_t backSize = sizeof(back);
    if (!Convert("CP932", "UTF-32LE", out, outSize, back, &backSize) || backSize != 4 ||
        memcmp(back, in, 4) != 0)
        return false;
    bytes->assign(out, outSize);
    return true;
}
