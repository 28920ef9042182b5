// Walking a resource directory: three levels of tables (type, name, language), each a header
// and its entries; names are counted UTF-16 texts; offsets to tables, names and data entries
// count from the directory's start, and a data entry gives its data as an address (RVA).
#include "pe/pe_resources.h"

#include <string.h>

#include "pe/string_block.h"

namespace {

enum { MAX_DIRECTORY_ENTRIES = 4 * PE_MAX_RESOURCES, RT_STRING_ID = 6, LANGUAGE_JAPANESE = 1041 };

uint16_t Read16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }

struct Walk {
    const uint8_t* image;
    size_t size;
    const PeHeaders* headers;
    size_t base;    // file offset of the directory's start
    size_t extent;  // bytes of the directory's section in the file from there on
    int entries;    // entries looked at: a tree may point at one table many times
    size_t units;   // name units read, and copied into the resources found, so far
    std::vector<PeResource>* out;
    PeProblem problem;
};

bool Bad(Walk* w, PeProblem why)
{
    w->problem = why;
    return false;
}

// `length` bytes at `at` from the directory's start lie in its section.
bool Inside(const Walk& w, uint32_t at, size_t length)
{
    return at <= w.extent && length <= w.extent - at;
}

bool ReadKey(Walk* w, uint32_t field, ResKey* key)
{
    key->text.clear();
    if ((field & 0x80000000u) == 0) {
        if (field > 0xFFFF) return Bad(w, PE_RESOURCE_TREE_BAD);
        key->isNumber = true;
        key->number = (uint16_t)field;
        return true;
    }
    uint32_t at = field & 0x7FFFFFFFu;
    if (!Inside(*w, at, 2)) return Bad(w, PE_RESOURCE_TREE_BAD);
    size_t length = Read16(w->image + w->base + at);
    if (!Inside(*w, at, 2 + 2 * length)) return Bad(w, PE_RESOURCE_TREE_BAD);
    if (length > PE_MAX_NAME_UNITS - w->units) return Bad(w, PE_TOO_MANY_RESOURCES);
    w->units += length;
    key->isNumber = false;
    key->number = 0;
    const uint8_t* units = w->image + w->base + at + 2;
    for (size_t i = 0; i < length; ++i) key->text.push_back((char16_t)Read16(units + 2 * i));
    return true;
}

bool ReadDataEntry(Walk* w, uint32_t at, const ResKey keys[3])
{
    if (!Inside(*w, at, 16)) return Bad(w, PE_RESOURCE_TREE_BAD);
    const uint8_t* e = w->image + w->base + at;
    uint32_t rva = Read32(e), size = Read32(e + 4);
    PeResource r;
    r.type = keys[0];
    r.name = keys[1];
    r.language = keys[2];
    r.codePage = Read32(e + 8);
    r.size = size;
    r.data = w->image;  // no bytes to point at when there are none
    if (size > 0) {
        size_t offset;
        if (!PeRvaToOffset(*w->headers, w->size, rva, size, &offset)) return Bad(w, PE_RESOURCE_DATA_OUTSIDE);
        r.data = w->image + offset;
    }
    if (w->out->size() == PE_MAX_RESOURCES) return Bad(w, PE_TOO_MANY_RESOURCES);
    // Every resource holds its own copy of its three names: a tree whose thousands of entries
    // all name one long text would otherwise take gigabytes.
    size_t units = keys[0].text.size() + keys[1].text.size() + keys[2].text.size();
    if (units > PE_MAX_NAME_UNITS - w->units) return Bad(w, PE_TOO_MANY_RESOURCES);
    w->units += units;
    w->out->push_back(r);
    return true;
}

// The table at `at` on `level` (0: types, 1: names, 2: languages) and all below it.
bool ReadTable(Walk* w, uint32_t at, int level, ResKey keys[3])
{
    if (!Inside(*w, at, 16)) return Bad(w, PE_RESOURCE_TREE_BAD);
    const uint8_t* table = w->image + w->base + at;
    size_t count = (size_t)Read16(table + 12) + Read16(table + 14);
    if (!Inside(*w, at + 16, 8 * count)) return Bad(w, PE_RESOURCE_TREE_BAD);
    w->entries += (int)count;
    if (w->entries > MAX_DIRECTORY_ENTRIES) return Bad(w, PE_TOO_MANY_RESOURCES);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = table + 16 + 8 * i;
        if (!ReadKey(w, Read32(entry), &keys[level])) return false;
        uint32_t target = Read32(entry + 4);
        bool isTable = (target & 0x80000000u) != 0;
        // Types and names lead to tables, languages to data: no more levels and no fewer.
        if (isTable != (level < 2)) return Bad(w, PE_RESOURCE_TREE_BAD);
        bool ok = isTable ? ReadTable(w, target & 0x7FFFFFFFu, level + 1, keys)
                          : ReadDataEntry(w, target, keys);
        if (!ok) return false;
    }
    return true;
}

bool AsciiUpperEqual(char16_t a, char16_t b)
{
    if (a >= 'a' && a <= 'z') a = (char16_t)(a - 32);
    if (b >= 'a' && b <= 'z') b = (char16_t)(b - 32);
    return a == b;
}

}  // namespace

ResKey ResKeyNumber(uint16_t number)
{
    ResKey k;
    k.isNumber = true;
    k.number = number;
    return k;
}

ResKey ResKeyText(const char* ascii)
{
    ResKey k;
    k.isNumber = false;
    k.number = 0;
    for (const char* p = ascii; *p != '\0'; ++p) k.text.push_back((char16_t)(uint8_t)*p);
    return k;
}

ResKey ResKeyOf(const ResId& id)
{
    return id.isNumber ? ResKeyNumber(id.number) : ResKeyText(id.text);
}

bool SameResKey(const ResKey& a, const ResKey& b)
{
    if (a.isNumber || b.isNumber) return a.isNumber == b.isNumber && a.number == b.number;
    if (a.text.size() != b.text.size()) return false;
    for (size_t i = 0; i < a.text.size(); ++i)
        if (!AsciiUpperEqual(a.text[i], b.text[i])) return false;
    return true;
}

bool ReadPeResources(const uint8_t* image, size_t size, std::vector<PeResource>* resources,
                     PeProblem* problem)
{
    resources->clear();
    PeHeaders headers;
    if (!ReadPeHeaders(image, size, &headers, problem)) return false;
    uint32_t rva = headers.directoryRva[PE_DIR_RESOURCES];
    if (rva == 0) return true;
    int section = PeSectionOf(headers, rva);
    if (section < 0) {
        *problem = PE_RESOURCES_OUTSIDE;
        return false;
    }
    const PeSection& s = headers.sections[section];
    uint32_t backed = s.rawSize < PeSectionSpan(s) ? s.rawSize : PeSectionSpan(s);
    uint32_t into = rva - s.virtualAddress;
    size_t base = (size_t)s.rawOffset + into;
    if (into > backed || base > size) {
        *problem = PE_RESOURCES_OUTSIDE;
        return false;
    }
    size_t extent = backed - into;
    if (extent > size - base) extent = size - base;

    Walk w = {image, size, &headers, base, extent, 0, 0, resources, PE_FINE};
    ResKey keys[3];
    if (!ReadTable(&w, 0, 0, keys)) {
        resources->clear();
        *problem = w.problem;
        return false;
    }
    return true;
}

const PeResource* FindPeResource(const std::vector<PeResource>& resources, const ResKey& type,
                                 const ResKey& name, const ResKey& language)
{
    for (const PeResource& r : resources)
        if (SameResKey(r.type, type) && SameResKey(r.name, name) && SameResKey(r.language, language))
            return &r;
    return NULL;
}

const PeResource* FindPeResourceAnyLanguage(const std::vector<PeResource>& resources,
                                            const ResKey& type, const ResKey& name,
                                            uint16_t language)
{
    const PeResource* first = NULL;
    for (const PeResource& r : resources) {
        if (!SameResKey(r.type, type) || !SameResKey(r.name, name)) continue;
        if (r.language.isNumber && r.language.number == language) return &r;
        if (first == NULL) first = &r;
    }
    return first;
}

bool FindProgramString(const std::vector<PeResource>& resources, int id, std::u16string* text)
{
    text->clear();
    if (id < 0 || id > 0xFFFF) return false;
    int block = StringBlockOf(id);
    const PeResource* r = FindPeResourceAnyLanguage(resources, ResKeyNumber(RT_STRING_ID),
                                                    ResKeyNumber((uint16_t)block), LANGUAGE_JAPANESE);
    if (r == NULL) return false;
    // The block's strings one after another, each its count of units and the units.
    size_t at = 0;
    for (int i = 0; i <= id % STRINGS_PER_BLOCK; ++i) {
        if (r->size - at < 2) return false;
        size_t count = Read16(r->data + at);
        at += 2;
        if ((r->size - at) / 2 < count) return false;
        if (i == id % STRINGS_PER_BLOCK)
            for (size_t k = 0; k < count; ++k) text->push_back((char16_t)Read16(r->data + at + 2 * k));
        at += 2 * count;
    }
    return true;
}

bool ReadProgramString(const uint8_t* image, size_t size, int id, std::u16string* text, PeProblem* problem)
{
    std::vector<PeResource> resources;
    text->clear();
    if (!ReadPeResources(image, size, &resources, problem)) return false;
    return FindProgramString(resources, id, text);
}
