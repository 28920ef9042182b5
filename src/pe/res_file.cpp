// Reading a compiled resource file: a run of entries, each a header (sizes, type, name, flags,
// language) followed by its data, every part aligned to four bytes.
#include "pe/res_file.h"

#include <string.h>

// Little-endian; byte 3 is widened before its shift so a value of 0x80 or more does not land in
// the sign bit of an int.
static uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
static uint16_t Read16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }

ResId ResNumber(uint16_t number)
{
    ResId id;
    // Zeroing first leaves ascii false and text empty, so a number id can never match as a text.
    memset(&id, 0, sizeof(id));
    id.isNumber = true;
    id.number = number;
    return id;
}

ResId ResText(const char* text)
{
    ResId id;
    memset(&id, 0, sizeof(id));
    id.ascii = true;
    size_t n = strlen(text);
    // Longer texts are cut to RES_NAME_WIDTH - 1 (63) characters; the zeroed array supplies the
    // terminator.
    if (n >= sizeof(id.text)) n = sizeof(id.text) - 1;
    memcpy(id.text, text, n);
    return id;
}

bool ResIdIs(const ResId& id, uint16_t number) { return id.isNumber && id.number == number; }

bool ResIdIs(const ResId& id, const char* text)
{
    // A text read with units of 0x80 or more, or too long to keep, has ascii false and so matches
    // no text.
    if (id.isNumber || !id.ascii) return false;
    // Resource names are compared without regard to case, as the system does.
    size_t i = 0;
    // Only a to z are folded, so "Wave" matches "WAVE"; the loop stops at the shorter text and the
    // check below then fails "WAV" against "WAVE".
    for (; text[i] != '\0' && id.text[i] != '\0'; ++i) {
        char a = text[i], b = id.text[i];
        if (a >= 'a' && a <= 'z') a = (char)(a - 32);
        if (b >= 'a' && b <= 'z') b = (char)(b - 32);
        if (a != b) return false;
    }
    return text[i] == '\0' && id.text[i] == '\0';
}

static bool SameId(const ResId& a, const ResId& b)
{
    // The kind of `a` decides the comparison, so a number never equals a text, and a non-ASCII
    // text in `a` equals nothing.
    if (a.isNumber) return ResIdIs(b, a.number);
    return a.ascii && ResIdIs(b, a.text);
}

const ResEntry* FindResEntry(const ResEntry* entries, int count, const ResId& type, const ResId& name,
                             uint16_t language)
{
    // A linear scan; when entries repeat, the earliest one is returned.
    for (int i = 0; i < count; ++i)
        if (SameId(type, entries[i].type) && SameId(name, entries[i].name) && entries[i].language == language)
            return &entries[i];
    return NULL;
}

// A type or name field at `at`: 0xFFFF and a number, or a NUL-terminated UTF-16 text.
static bool ReadId(const uint8_t* image, size_t end, size_t* at, ResId* id)
{
    memset(id, 0, sizeof(*id));
    if (*at + 2 > end) return false;
    if (Read16(image + *at) == 0xFFFF) {
        if (*at + 4 > end) return false;
        id->isNumber = true;
        id->number = Read16(image + *at + 2);
        *at += 4;
        return true;
    }
    id->ascii = true;
    size_t n = 0;
    // The cursor still advances through the whole text, so the fields after an unmatchable name
    // are found where they are.
    for (;;) {
        if (*at + 2 > end) return false;
        uint16_t c = Read16(image + *at);
        *at += 2;
        if (c == 0) break;
        if (c >= 0x80) id->ascii = false;
        if (n + 1 < sizeof(id->text)) id->text[n++] = (char)c;
        else id->ascii = false;  // too long to be one of ours
    }
    id->text[n] = '\0';
    return true;
}

int ParseResFile(const uint8_t* image, size_t size, ResEntry* entries, int maxEntries, ResProblem* problem)
{
    static const uint8_t kEmptyEntry[32] = {0, 0, 0, 0, 0x20, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
    // Only the first 16 bytes are compared; the opening entry is then parsed like any other below
    // and dropped through `first`.
    if (size < 32 || memcmp(image, kEmptyEntry, 16) != 0) {
        *problem = RES_BAD_START;
        return -1;
    }
    size_t at = 0;
    int count = 0;
    bool first = true;
    while (at < size) {
        if (at + 8 > size) {
            *problem = RES_ENDS_IN_HEADER;
            return -1;
        }
        uint32_t dataSize = Read32(image + at);
        uint32_t headerSize = Read32(image + at + 4);
        size_t headerEnd = at + headerSize;
        // 32 is the least a header can be: 8 bytes of sizes, two 4-byte number ids and the 16-byte
        // tail; headerEnd < at catches a size that wraps.
        if (headerSize < 16 + 16 || headerEnd > size || headerEnd < at) {
            *problem = RES_HEADER_CUT;
            return -1;
        }
        size_t field = at + 8;
        ResEntry e;
        memset(&e, 0, sizeof(e));
        if (!ReadId(image, headerEnd, &field, &e.type) || !ReadId(image, headerEnd, &field, &e.name)) {
            *problem = RES_ID_CUT;
            return -1;
        }
        field = (field + 3) & ~(size_t)3;
        if (field + 16 > headerEnd) {
            *problem = RES_HEADER_CUT;
            return -1;
        }
        // The tail starts on a 4-byte boundary after the name; the language is its 16-bit field at
        // offset 6, after the 4-byte DataVersion and 2-byte memory flags.
        e.language = Read16(image + field + 6);
        // Compared against what remains, so a huge dataSize cannot overflow a sum.
        if (dataSize > size - headerEnd) {
            *problem = RES_DATA_CUT;
            return -1;
        }
        e.data = image + headerEnd;
        e.size = dataSize;
        // The opening empty entry is neither stored nor counted against maxEntries.
        if (!first) {
            if (count == maxEntries) {
                *problem = RES_TOO_MANY;
                return -1;
            }
            entries[count++] = e;
        }
        first = false;
        // Padding to 4: headerEnd 40 and dataSize 5 put the next entry at 48; padding that reaches
        // the end of the image just ends the loop.
        at = (headerEnd + dataSize + 3) & ~(size_t)3;
    }
    return count;
}
