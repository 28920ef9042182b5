// Bounded copies and double-byte-aware scanning for NUL-terminated ANSI byte strings.
#include "config/text.h"

#include <string.h>

bool IsCp932LeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

size_t AnsiCharLength(const char* s)
{
    // A lead byte at the very end of the text stands alone; its pair would be the terminator.
    if (IsAnsiLeadByte(static_cast<unsigned char>(s[0])) && s[1] != '\0')
        return 2;
    return 1;
}

bool CopyText(char* dst, size_t width, const char* src)
{
    if (width == 0)
        return false;
    size_t len = strlen(src);
    if (len >= width) {
        dst[0] = '\0';
        return false;
    }
    memcpy(dst, src, len + 1);
    return true;
}

bool AppendText(char* dst, size_t width, const char* src)
{
    if (width == 0)
        return false;
    // The existing text is measured within the buffer only: an unterminated buffer is refused.
    const char* end = static_cast<const char*>(memchr(dst, '\0', width));
    if (!end)
        return false;
    size_t used = static_cast<size_t>(end - dst);
    size_t len = strlen(src);
    if (len >= width - used)
        return false;
    memcpy(dst + used, src, len + 1);
    return true;
}

void CopyTextCut(char* dst, size_t width, const char* src)
{
    if (width == 0)
        return;
    size_t len = strlen(src);
    if (len > width - 1)
        len = width - 1;
    memmove(dst, src, len);
    dst[len] = '\0';
}

bool JoinText(char* dst, size_t width, const char* a, const char* b, const char* c, const char* d)
{
    if (width == 0)
        return false;
    const char* parts[4] = {a, b, c, d};
    size_t lens[4] = {0, 0, 0, 0};
    size_t total = 0;
    for (int i = 0; i < 4; ++i) {
        if (parts[i])
            lens[i] = strlen(parts[i]);
        total += lens[i];
    }
    // Measured first so that a result that does not fit leaves nothing half-written behind.
    if (total >= width) {
        dst[0] = '\0';
        return false;
    }
    size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        if (lens[i])
            memmove(dst + pos, parts[i], lens[i]);
        pos += lens[i];
    }
    dst[pos] = '\0';
    return true;
}

size_t FitAtCharBoundary(const char* s, size_t limit)
{
    size_t pos = 0;
    while (s[pos] != '\0') {
        size_t n = AnsiCharLength(s + pos);
        if (pos + n > limit)
            break;
        pos += n;
    }
    return pos;
}
