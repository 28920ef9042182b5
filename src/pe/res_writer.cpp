// A .res file entry by entry, and the bytes of the string block, version block and icon
// resources, laid out as the resource compiler lays them out for the launcher's script.
#include "pe/res_writer.h"

#include <string.h>

namespace {

uint16_t Read16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }

// Little-endian, keeping only the low 16 bits of `v`.
void Put16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back((uint8_t)v);
    out->push_back((uint8_t)(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Overwrites two bytes already in `out`, for a field known only once what follows it has been
// written.
void Set16(std::vector<uint8_t>* out, size_t at, uint32_t v)
{
    (*out)[at] = (uint8_t)v;
    (*out)[at + 1] = (uint8_t)(v >> 8);
}

// Aligns to the start of `out`; BuildVersionBlock and WriteResFile clear `out` first, so offsets
// count from the block's or the file's start.
void Pad4(std::vector<uint8_t>* out)
{
    while (out->size() % 4 != 0) out->push_back(0);
}

bool PutKey(std::vector<uint8_t>* out, const ResKey& key)
{
    // A number is the marker 0xFFFF then the number, 4 bytes; a text is its units then a NUL, 2 *
    // length + 2 bytes.
    if (key.isNumber) {
        Put16(out, 0xFFFF);
        Put16(out, key.number);
        return true;
    }
    // A text field ends at its NUL; an empty text would read as no text at all.
    if (key.text.empty()) return false;
    for (char16_t c : key.text) {
        // An inner NUL would end the field early, so it is refused rather than written.
        if (c == 0) return false;
        Put16(out, c);
    }
    Put16(out, 0);
    return true;
}

bool HasNul(const std::u16string& text)
{
    for (char16_t c : text)
        if (c == 0) return true;
    return false;
}

// One node of the version block: its header, key and value, then its children, each on a
// 4-byte boundary; its length counts no padding after it.
struct VersionNode {
    const char* key;
    uint16_t type;  // 1: a text value, counted in UTF-16 units with its NUL
    std::vector<uint8_t> value;
    // As stored: UTF-16 units with the NUL for text nodes, bytes for the others (52 for the root,
    // 4 for Translation, 0 for containers).
    uint16_t valueLength;
    std::vector<VersionNode> children;
};

VersionNode TextNode(const char* key, const std::u16string& text)
{
    // The count includes the NUL: u"1.0" gives 4 units and 8 bytes of value.
    VersionNode n{key, 1, {}, (uint16_t)(text.size() + 1), {}};
    for (char16_t c : text) Put16(&n.value, c);
    Put16(&n.value, 0);
    return n;
}

bool PutNode(std::vector<uint8_t>* out, const VersionNode& n)
{
    size_t start = out->size();
    Put16(out, 0);  // the length, set below
    Put16(out, n.valueLength);
    Put16(out, n.type);
    // The key is ASCII, each byte widened to one UTF-16 unit.
    for (const char* k = n.key; *k != '\0'; ++k) Put16(out, (uint8_t)*k);
    Put16(out, 0);
    Pad4(out);
    out->insert(out->end(), n.value.begin(), n.value.end());
    // Padding goes before each child and never after the last, so a node's length excludes its
    // trailing padding.
    for (const VersionNode& child : n.children) {
        Pad4(out);
        if (!PutNode(out, child)) return false;
    }
    size_t length = out->size() - start;
    // The length covers the children, so any node whose subtree passes 65535 bytes fails the whole
    // block.
    if (length > 0xFFFF) return false;
    Set16(out, start, (uint32_t)length);
    return true;
}

}  // namespace

uint16_t ResMemoryFlags(const ResKey& type)
{
    // Only numbered types get special flags; a text type always gets 0x1030.
    if (type.isNumber && (type.number == RES_TYPE_ICON || type.number == RES_TYPE_GROUP_ICON)) return 0x1010;
    if (type.isNumber && type.number == RES_TYPE_VERSION) return 0;
    return 0x1030;
}

bool WriteResFile(const std::vector<ResFileEntry>& entries, std::vector<uint8_t>* out)
{
    out->clear();
    // The empty entry: no data, a 32-byte header, type and name 0.
    static const uint8_t EMPTY[32] = {0, 0, 0, 0, 0x20, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
    out->assign(EMPTY, EMPTY + sizeof(EMPTY));
    // Room for the whole file at once: grown entry by entry, the buffer would double past it
    // (a brand's resources are megabytes, and a 32-bit tool's room is not plenty).
    size_t room = sizeof(EMPTY);
    for (const ResFileEntry& e : entries) {
        size_t names = (e.type.isNumber ? 4 : 2 * e.type.text.size() + 2) +
                       (e.name.isNumber ? 4 : 2 * e.name.text.size() + 2);
        // The names' sizes are as PutKey writes them; 8 and 16 are the header's fixed parts, and
        // each 3 allows for the padding after the names and after the data.
        room += 8 + names + 3 + 16 + e.data.size() + 3;
    }
    out->reserve(room);
    for (const ResFileEntry& e : entries) {
        // The size is written in 32 bits; a failure returns with `out` holding the entries written
        // so far.
        if (e.data.size() > 0x7FFFFFFFu) return false;
        size_t start = out->size();
        Put32(out, (uint32_t)e.data.size());
        Put32(out, 0);  // the header's size, set below
        if (!PutKey(out, e.type) || !PutKey(out, e.name)) return false;
        Pad4(out);
        Put32(out, 0);  // DataVersion
        Put16(out, e.memoryFlags);
        Put16(out, e.language);
        Put32(out, 0);  // Version
        Put32(out, 0);  // Characteristics
        // A header with a number type and name is 8 + 4 + 4 + 16 = 32 bytes; a text type "WAVE"
        // makes it 8 + 10 + 4, padded to 24, + 16 = 40.
        uint32_t headerSize = (uint32_t)(out->size() - start);
        for (int k = 0; k < 4; ++k) (*out)[start + 4 + k] = (uint8_t)(headerSize >> (8 * k));
        out->insert(out->end(), e.data.begin(), e.data.end());
        Pad4(out);
    }
    return true;
}

bool BuildStringBlock(int block, const std::vector<StringText>& strings, std::vector<uint8_t>* out)
{
    out->clear();
    // Blocks 1 to 4096 cover ids 0 to 65535.
    if (block < 1 || block > 4096) return false;
    const std::u16string* texts[16] = {};
    int first = (block - 1) * 16;
    for (const StringText& s : strings) {
        // Block 2 covers ids 16 to 31, so id 20 fills slot 4; an id outside the block or one
        // already given fails.
        if (s.id < first || s.id >= first + 16 || texts[s.id - first] != NULL) return false;
        if (s.text.size() > 0xFFFF) return false;
        texts[s.id - first] = &s.text;
    }
    for (int i = 0; i < 16; ++i) {
        // Every slot is written: a missing string is a lone zero count, 2 bytes.
        size_t n = texts[i] ? texts[i]->size() : 0;
        Put16(out, (uint32_t)n);
        for (size_t k = 0; k < n; ++k) Put16(out, (*texts[i])[k]);
    }
    return true;
}

std::u16string VersionText(const uint16_t numbers[4])
{
    std::u16string text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) text += u", ";
        // A 16-bit number has at most 5 digits; they come out least significant first and are
        // pushed back in reverse.
        char digits[8];
        int n = 0;
        unsigned v = numbers[i];
        do {
            digits[n++] = (char)('0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (n > 0) text.push_back((char16_t)digits[--n]);
    }
    return text;
}

bool BuildVersionBlock(const VersionBlockFields& f, std::vector<uint8_t>* out)
{
    out->clear();
    const std::u16string* texts[] = {&f.companyName, &f.fileDescription, &f.fileVersionText,
                                     &f.legalCopyright, &f.originalFilename, &f.productName,
                                     &f.productVersionText};
    // Under 0x7FFF units keeps each text node's unit count with its NUL, and its byte size, within
    // 16 bits.
    for (const std::u16string* t : texts)
        if (HasNul(*t) || t->size() >= 0x7FFF) return false;

    // Value length 52 is the 13 words of `fixed`, in bytes.
    VersionNode root{"VS_VERSION_INFO", 0, {}, 52, {}};
    const uint32_t fixed[13] = {0xFEEF04BD,
                                0x00010000,
                                (uint32_t)f.fileVersion[0] << 16 | f.fileVersion[1],
                                (uint32_t)f.fileVersion[2] << 16 | f.fileVersion[3],
                                (uint32_t)f.productVersion[0] << 16 | f.productVersion[1],
                                (uint32_t)f.productVersion[2] << 16 | f.productVersion[3],
                                0x17,  // the flags that may be set
                                0,     // none is
                                4,     // VOS__WINDOWS32
                                1,     // VFT_APP
                                0,
                                0,
                                0};
    for (uint32_t word : fixed) Put32(&root.value, word);

    // A container of type 1 with no value, its key the table's name.
    VersionNode table{"041104b0", 1, {}, 0, {}};
    table.children.push_back(TextNode("CompanyName", f.companyName));
    table.children.push_back(TextNode("FileDescription", f.fileDescription));
    table.children.push_back(TextNode("FileVersion", f.fileVersionText));
    table.children.push_back(TextNode("LegalCopyright", f.legalCopyright));
    table.children.push_back(TextNode("OriginalFilename", f.originalFilename));
    table.children.push_back(TextNode("ProductName", f.productName));
    table.children.push_back(TextNode("ProductVersion", f.productVersionText));
    VersionNode strings{"StringFileInfo", 1, {}, 0, {table}};

    VersionNode translation{"Translation", 0, {}, 4, {}};
    Put16(&translation.value, 0x0411);  // Japanese
    Put16(&translation.value, 0x04B0);  // Unicode
    VersionNode variables{"VarFileInfo", 1, {}, 0, {translation}};

    // StringFileInfo goes before VarFileInfo; PutNode sets every length, so a false result means
    // some length passed 65535.
    root.children.push_back(strings);
    root.children.push_back(variables);
    return PutNode(out, root);
}

bool AddIconResources(const uint8_t* ico, size_t size, uint16_t group, uint16_t firstImage,
                      uint16_t language, std::vector<ResFileEntry>* entries, IconProblem* problem)
{
    *problem = ICON_FINE;
    // The file must start with a reserved 0, type 1 and a nonzero image count.
    if (size < 6 || Read16(ico) != 0 || Read16(ico + 2) != 1 || Read16(ico + 4) == 0) {
        *problem = ICON_BAD_HEADER;
        return false;
    }
    size_t count = Read16(ico + 4);
    // Division avoids overflowing count * 16: a 38-byte file allows at most 2 directory entries.
    if ((size - 6) / 16 < count) {
        *problem = ICON_DIR_CUT;
        return false;
    }
    // Ids firstImage to firstImage + count - 1 must fit in 16 bits: firstImage 0xFFFE allows 2
    // images.
    if (count > (size_t)0xFFFF - firstImage + 1) {
        *problem = ICON_TOO_MANY;
        return false;
    }
    ResFileEntry groupEntry{ResKeyNumber(RES_TYPE_GROUP_ICON), ResKeyNumber(group), language,
                            ResMemoryFlags(ResKeyNumber(RES_TYPE_GROUP_ICON)), {}};
    // The group's data: reserved 0, type 1, the count, then a 14-byte entry per image.
    std::vector<uint8_t>& g = groupEntry.data;
    Put16(&g, 0);
    Put16(&g, 1);
    Put16(&g, (uint32_t)count);
    std::vector<ResFileEntry> images;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* d = ico + 6 + 16 * i;
        // Each 16-byte directory entry gives the image's byte count at offset 8 and its file
        // offset at 12.
        uint32_t bytes = Read32(d + 8), offset = Read32(d + 12);
        // offset is checked first so that size - offset cannot wrap.
        if (offset > size || bytes > size - offset) {
            *problem = ICON_IMAGE_CUT;
            return false;
        }
        uint16_t id = (uint16_t)(firstImage + i);
        images.push_back(ResFileEntry{ResKeyNumber(RES_TYPE_ICON), ResKeyNumber(id), language,
                                      ResMemoryFlags(ResKeyNumber(RES_TYPE_ICON)),
                                      std::vector<uint8_t>(ico + offset, ico + offset + bytes)});
        uint8_t colours = d[2];
        uint16_t planes = Read16(d + 4), bits = Read16(d + 6);
        if (planes == 0) planes = 1;
        // Bits come from the colour count when the file gives 0: 16 colours give 4 bits, and a
        // count of 0 leaves bits at 0.
        if (bits == 0)
            while ((1u << bits) < colours) ++bits;
        g.push_back(d[0]);  // width
        g.push_back(d[1]);  // height
        g.push_back(colours);
        g.push_back(0);
        Put16(&g, planes);
        Put16(&g, bits);
        Put32(&g, bytes);
        // Where the file's entry has the image's offset, the group's entry has its resource id,
        // which makes it 2 bytes shorter.
        Put16(&g, id);
    }
    // Images go before their group, and nothing is appended until every image has been checked, so
    // a failure leaves `entries` as it was.
    entries->insert(entries->end(), images.begin(), images.end());
    entries->push_back(groupEntry);
    return true;
}
