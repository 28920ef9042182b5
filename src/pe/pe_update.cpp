// The resource section written from scratch, and the image around it adjusted: the section's
// header, the sections after it (moved by whole pages in memory and whole file-alignment units
// in the file), the directories that point into them, SizeOfImage and the checksum.
#include "pe/pe_update.h"

#include <string.h>

#include <algorithm>

namespace {

// Relocation types the check below knows: ABSOLUTE entries are padding and skipped, HIGHLOW fixes
// 4 bytes, DIR64 fixes 8; any other type makes RelocationsStayBefore fail.
enum { RELOC_ABSOLUTE = 0, RELOC_HIGHLOW = 3, RELOC_DIR64 = 10 };
// When the resource section carries this flag, SizeOfInitializedData (optional header offset 8)
// changes by the section's change in file size.
const uint32_t SECTION_INITIALIZED_DATA = 0x40;

uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
uint16_t Read16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint64_t Read64(const uint8_t* p) { return Read32(p) | ((uint64_t)Read32(p + 4) << 32); }

// Only the low 16 bits of `v` are kept, so counts written with it are checked against 0xFFFF
// before any writing starts.
void Put16(uint8_t* p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

void Put32(uint8_t* p, uint32_t v)
{
    for (int k = 0; k < 4; ++k) p[k] = (uint8_t)(v >> (8 * k));
}

// Rounds up to a multiple of `alignment`, which must not be zero: AlignUp(0x1234, 0x200) = 0x1433
// / 0x200 * 0x200 = 0x1400.
uint64_t AlignUp(uint64_t n, uint64_t alignment) { return (n + alignment - 1) / alignment * alignment; }

// Zero is excluded because AlignUp would divide by it; 0x200 & 0x1FF is 0, so 0x200 passes.
bool PowerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

// Lets a caller set the problem and return false in one statement.
bool Fail(PeProblem* problem, PeProblem why)
{
    *problem = why;
    return false;
}

// The order of the directory: texts first, by their units (a text before a longer one that
// starts with it), then numbers.
int CompareKeys(const ResKey& a, const ResKey& b)
{
    // Texts sort before numbers and numbers by value; texts compare by exact UTF-16 unit values,
    // so "AB" < "ABC" < "B" and "a" sorts after "B".
    if (a.isNumber != b.isNumber) return a.isNumber ? 1 : -1;
    if (a.isNumber) return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    return a.text.compare(b.text) < 0 ? -1 : a.text == b.text ? 0 : 1;
}

char16_t Upper(char16_t c) { return c >= 'a' && c <= 'z' ? (char16_t)(c - 32) : c; }

// An order in which keys the system takes as the same (SameResKey) lie next to each other.
int CompareFolded(const ResKey& a, const ResKey& b)
{
    // Same split as CompareKeys, but each unit a-z is raised to A-Z before comparing, so "Icon"
    // and "ICON" give 0 while still differing under CompareKeys.
    if (a.isNumber != b.isNumber) return a.isNumber ? 1 : -1;
    if (a.isNumber) return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    size_t n = std::min(a.text.size(), b.text.size());
    for (size_t i = 0; i < n; ++i) {
        char16_t x = Upper(a.text[i]), y = Upper(b.text[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.text.size() < b.text.size() ? -1 : a.text.size() > b.text.size() ? 1 : 0;
}

// New resources get their type and name in capitals this way; only a-z change, other units stay as
// they are.
ResKey InCapitals(const ResKey& key)
{
    ResKey k = key;
    for (char16_t& c : k.text) c = Upper(c);
    return k;
}

// One name under a type; `languages` points into the caller's resources in sorted order, so those
// resources must outlive the node.
struct NameNode {
    const ResKey* key;
    std::vector<const PeResource*> languages;
};

struct TypeNode {
    const ResKey* key;
    std::vector<NameNode> names;
};

// A 16-byte header plus 8 bytes per entry: 3 entries take 40 bytes.
size_t TableSize(size_t entries) { return 16 + 8 * entries; }

// A table's header: no characteristics, time stamp or version, so that the same resources
// always give the same bytes.
void PutTableHeader(uint8_t* p, size_t named, size_t numbered)
{
    memset(p, 0, 16);
    Put16(p + 12, (uint32_t)named);
    Put16(p + 14, (uint32_t)numbered);
}

// `stringsAt` starts after the data entries; `out` must already hold the section's full size,
// since NameField writes in place.
struct SectionWriter {
    std::vector<uint8_t>* out;
    size_t stringsAt;  // where the next name goes
};

// An entry's name field: the number, or the offset of the name written for it.
uint32_t NameField(SectionWriter* w, const ResKey& key)
{
    // A number goes straight into the field with the high bit clear; a text is written at
    // `stringsAt` as its count then its units, and the field gets that offset with the high bit
    // set, the form ReadKey decodes. A text is written again for every entry that uses it,
    // matching the sizes counted beforehand.
    if (key.isNumber) return key.number;
    size_t at = w->stringsAt;
    uint8_t* p = &(*w->out)[at];
    Put16(p, (uint32_t)key.text.size());
    for (size_t i = 0; i < key.text.size(); ++i) Put16(p + 2 + 2 * i, key.text[i]);
    w->stringsAt += 2 + 2 * key.text.size();
    return 0x80000000u | (uint32_t)at;
}

// Because keys come sorted texts-first, the named entries precede the numbered ones, as the
// header's two counts require.
size_t Named(const std::vector<const ResKey*>& keys)
{
    size_t n = 0;
    for (const ResKey* k : keys) n += k->isNumber ? 0 : 1;
    return n;
}

}  // namespace

// Lays out the section as all tables, then one 16-byte data entry per resource, then the names,
// padded to 8, then each resource's data padded to 8; `rva` is where the section will lie, used
// for the data addresses.
bool BuildResourceSection(const std::vector<PeResource>& resources, uint32_t rva,
                          std::vector<uint8_t>* out, PeProblem* problem)
{
    out->clear();
    std::vector<const PeResource*> sorted;
    for (const PeResource& r : resources) sorted.push_back(&r);
    // Sorted by exact keys; the stable sort keeps equal triples in input order so the duplicate
    // check below sees them side by side.
    std::stable_sort(sorted.begin(), sorted.end(), [](const PeResource* a, const PeResource* b) {
        int c = CompareKeys(a->type, b->type);
        if (c == 0) c = CompareKeys(a->name, b->name);
        if (c == 0) c = CompareKeys(a->language, b->language);
        return c < 0;
    });
    std::vector<TypeNode> types;
    // The sorted list is cut into runs: a new type node starts when the type differs from the
    // last, a new name node when the name does.
    for (size_t i = 0; i < sorted.size(); ++i) {
        const PeResource* r = sorted[i];
        if (types.empty() || CompareKeys(*types.back().key, r->type) != 0)
            types.push_back(TypeNode{&r->type, {}});
        std::vector<NameNode>& names = types.back().names;
        if (names.empty() || CompareKeys(*names.back().key, r->name) != 0)
            names.push_back(NameNode{&r->name, {}});
        std::vector<const PeResource*>& languages = names.back().languages;
        // Only an exact repeat of type, name and language is caught here; keys differing only in
        // letter case are left to UpdatePeResources.
        if (!languages.empty() && CompareKeys(languages.back()->language, r->language) == 0)
            return Fail(problem, PE_DUPLICATE_RESOURCE);
        languages.push_back(r);
    }

    // Sizes: the tables (root, one per type, one per name), the data entries, the names.
    uint64_t tables = TableSize(types.size()), strings = 0;
    size_t nameCount = 0;
    for (const TypeNode& t : types) {
        tables += TableSize(t.names.size());
        if (!t.key->isNumber) strings += 2 + 2 * (uint64_t)t.key->text.size();
        // Header counts are 16 bits wide, so more than 0xFFFF entries in any table cannot be
        // written.
        if (t.names.size() > 0xFFFF) return Fail(problem, PE_TOO_LARGE);
        for (const NameNode& n : t.names) {
            tables += TableSize(n.languages.size());
            ++nameCount;
            if (!n.key->isNumber) strings += 2 + 2 * (uint64_t)n.key->text.size();
            if (n.languages.size() > 0xFFFF) return Fail(problem, PE_TOO_LARGE);
            for (const PeResource* r : n.languages)
                if (!r->language.isNumber) strings += 2 + 2 * (uint64_t)r->language.text.size();
        }
    }
    if (types.size() > 0xFFFF) return Fail(problem, PE_TOO_LARGE);
    // One numbered type, name and language give tables 24 + 24 + 24 = 72, entries at 72, names at
    // 88, data at AlignUp(88, 8) = 88; 10 data bytes end the section at 104.
    uint64_t entriesAt = tables;
    uint64_t stringsAt = entriesAt + 16 * (uint64_t)sorted.size();
    uint64_t total = AlignUp(stringsAt + strings, 8);
    std::vector<uint64_t> dataAt(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        dataAt[i] = total;
        total = AlignUp(total + sorted[i]->size, 8);
    }
    // Offsets in the directory have 31 bits; the addresses of the data 32.
    if (total >= 0x80000000u || rva + total > 0xFFFFFFFFu) return Fail(problem, PE_TOO_LARGE);

    // Zero-filled, so header fields not written and all padding stay zero.
    out->assign((size_t)total, 0);
    SectionWriter w = {out, (size_t)stringsAt};
    uint8_t* base = &(*out)[0];
    std::vector<const ResKey*> keys;

    // The root, then the types' tables, then the names' tables, each right after the last.
    size_t typeTableAt = TableSize(types.size());
    keys.clear();
    for (const TypeNode& t : types) keys.push_back(t.key);
    PutTableHeader(base, Named(keys), keys.size() - Named(keys));
    // `at` walks the type tables placed right after the root; each root entry's target is that
    // offset with the high bit marking a table.
    size_t at = typeTableAt;
    for (size_t i = 0; i < types.size(); ++i) {
        Put32(base + 16 + 8 * i, NameField(&w, *types[i].key));
        Put32(base + 16 + 8 * i + 4, 0x80000000u | (uint32_t)at);
        at += TableSize(types[i].names.size());
    }
    // Name tables follow all type tables; traversal runs in sorted order, so `leaf` indexes both
    // the data entries and `dataAt` for the same resource.
    size_t nameTableAt = at;
    size_t typeAt = typeTableAt, leaf = 0;
    for (const TypeNode& t : types) {
        keys.clear();
        for (const NameNode& n : t.names) keys.push_back(n.key);
        PutTableHeader(base + typeAt, Named(keys), keys.size() - Named(keys));
        for (size_t i = 0; i < t.names.size(); ++i) {
            Put32(base + typeAt + 16 + 8 * i, NameField(&w, *t.names[i].key));
            Put32(base + typeAt + 16 + 8 * i + 4, 0x80000000u | (uint32_t)nameTableAt);
            const std::vector<const PeResource*>& languages = t.names[i].languages;
            keys.clear();
            for (const PeResource* r : languages) keys.push_back(&r->language);
            PutTableHeader(base + nameTableAt, Named(keys), keys.size() - Named(keys));
            for (size_t k = 0; k < languages.size(); ++k, ++leaf) {
                const PeResource* r = languages[k];
                size_t entry = (size_t)entriesAt + 16 * leaf;
                Put32(base + nameTableAt + 16 + 8 * k, NameField(&w, r->language));
                // A data entry's offset has no high bit, which ReadTable requires at the language
                // level; the entry holds the data's address as section rva plus its offset.
                Put32(base + nameTableAt + 16 + 8 * k + 4, (uint32_t)entry);
                Put32(base + entry, rva + (uint32_t)dataAt[leaf]);
                Put32(base + entry + 4, r->size);
                Put32(base + entry + 8, r->codePage);
                // Empty data copies nothing, whatever `data` points at.
                if (r->size > 0) memcpy(base + dataAt[leaf], r->data, r->size);
            }
            nameTableAt += TableSize(languages.size());
        }
        typeAt += TableSize(t.names.size());
    }
    return true;
}

namespace {

// Every address the base relocations fix up lies before the resources and points before them:
// nothing at or after the resource section's start may hold or be an address that a fixup
// patches, or moving and rebuilding would break it.
bool RelocationsStayBefore(const uint8_t* image, size_t size, const PeHeaders& h, uint32_t limit)
{
    // Without a relocation directory no address needs checking.
    if (h.directoryCount <= PE_DIR_RELOCATIONS || h.directorySize[PE_DIR_RELOCATIONS] == 0) return true;
    size_t at;
    uint32_t length = h.directorySize[PE_DIR_RELOCATIONS];
    if (!PeRvaToOffset(h, size, h.directoryRva[PE_DIR_RELOCATIONS], length, &at)) return false;
    size_t end = at + length;
    // Each block is a page address and a size counting its 8-byte header; a size under 8 would
    // stall the walk, and one past the directory's end would read outside it.
    while (end - at >= 8) {
        uint32_t page = Read32(image + at), blockSize = Read32(image + at + 4);
        if (blockSize < 8 || blockSize > end - at) return false;
        // Each 2-byte entry holds a type in its top 4 bits and an offset within the page in the
        // low 12.
        for (size_t e = at + 8; e + 2 <= at + blockSize; e += 2) {
            uint16_t word = Read16(image + e);
            int type = word >> 12;
            if (type == RELOC_ABSOLUTE) continue;  // padding
            if (type != RELOC_HIGHLOW && type != RELOC_DIR64) return false;
            uint32_t width = type == RELOC_DIR64 ? 8 : 4;
            uint64_t target = (uint64_t)page + (word & 0xFFF);
            // The patched bytes must end before `limit`: a HIGHLOW at 0x4FFE with limit 0x5000
            // fails.
            if (target + width > limit) return false;
            size_t offset;
            // A location the file does not back is zero-filled when loaded, so it holds no stored
            // address to check.
            if (!PeRvaToOffset(h, size, (uint32_t)target, width, &offset)) continue;  // zeros
            uint64_t value = width == 8 ? Read64(image + offset) : Read32(image + offset);
            // Values below the image base are not taken as addresses; with base 0x400000 and limit
            // 0x5000, 0x405000 fails and 0x404FFF passes.
            if (value >= h.imageBase && value - h.imageBase >= limit) return false;
        }
        at += blockSize;
    }
    return true;
}

}  // namespace

// Reads the image's resources, applies the updates, rebuilds the section at its old address and
// splices it in, shifting what follows and patching every header field that depends on it.
bool UpdatePeResources(const uint8_t* image, size_t size, const std::vector<PeResourceUpdate>& updates,
                       std::vector<uint8_t>* out, PeProblem* problem)
{
    out->clear();
    PeHeaders h;
    if (!ReadPeHeaders(image, size, &h, problem)) return false;
    // Any certificate entry, even with only one of its fields nonzero, refuses the image.
    if (h.directoryRva[PE_DIR_CERTIFICATES] != 0 || h.directorySize[PE_DIR_CERTIFICATES] != 0)
        return Fail(problem, PE_SIGNED);
    std::vector<PeResource> resources;
    if (!ReadPeResources(image, size, &resources, problem)) return false;
    if (!PowerOfTwo(h.fileAlignment) || !PowerOfTwo(h.sectionAlignment)) return Fail(problem, PE_BAD_HEADERS);

    // The resource section: the one the resource directory starts, holding nothing else.
    uint32_t rva = h.directoryRva[PE_DIR_RESOURCES];
    // The section must start exactly at the directory's address; a directory starting mid-section,
    // or none at all, leaves `index` at -1.
    int index = -1;
    for (int i = 0; i < h.sectionCount; ++i)
        if (rva != 0 && h.sections[i].virtualAddress == rva) index = i;
    if (index < 0) return Fail(problem, PE_RESOURCES_SHARED);
    const PeSection rsrc = h.sections[index];
    uint32_t oldSpan = PeSectionSpan(rsrc);
    // Any other directory inside the old section would be overwritten by the rebuild.
    for (uint32_t d = 0; d < h.directoryCount; ++d) {
        if (d == PE_DIR_RESOURCES || d == PE_DIR_CERTIFICATES || h.directoryRva[d] == 0) continue;
        if (h.directoryRva[d] >= rsrc.virtualAddress && h.directoryRva[d] - rsrc.virtualAddress < oldSpan)
            return Fail(problem, PE_RESOURCES_SHARED);
    }

    // Every section's bytes in the file; those before the resources end before them, in memory
    // and in the file, and those after begin after them.
    uint64_t oldEnd = (uint64_t)rsrc.rawOffset + rsrc.rawSize;
    if (oldEnd > size) return Fail(problem, PE_BAD_HEADERS);
    // Sections must not overlap the resource section in memory or file, and those at higher
    // addresses must also lie after it in the file, since the splice shifts everything after
    // `oldEnd` as one block.
    for (int i = 0; i < h.sectionCount; ++i) {
        const PeSection& s = h.sections[i];
        if (i == index) continue;
        if (s.rawSize > 0 && (uint64_t)s.rawOffset + s.rawSize > size) return Fail(problem, PE_BAD_HEADERS);
        bool after = s.virtualAddress > rsrc.virtualAddress;
        bool memoryFits = after ? s.virtualAddress - rsrc.virtualAddress >= oldSpan
                                : (uint64_t)s.virtualAddress + PeSectionSpan(s) <= rsrc.virtualAddress;
        bool fileFits = s.rawSize == 0 || (after ? s.rawOffset >= oldEnd
                                                 : (uint64_t)s.rawOffset + s.rawSize <= rsrc.rawOffset);
        if (!memoryFits || !fileFits) return Fail(problem, PE_BAD_HEADERS);
    }
    // This check is made even when nothing will move.
    if (h.entryPoint >= rsrc.virtualAddress) return Fail(problem, PE_CANNOT_MOVE);
    if (!RelocationsStayBefore(image, size, h, rsrc.virtualAddress)) return Fail(problem, PE_CANNOT_MOVE);

    // The resources with the updates in, each once.
    for (const PeResourceUpdate& u : updates) {
        PeResource* same = NULL;
        for (PeResource& r : resources)
            if (SameResKey(r.type, u.type) && SameResKey(r.name, u.name) && SameResKey(r.language, u.language))
                same = &r;
        if (same == NULL) {
            resources.push_back(PeResource{InCapitals(u.type), InCapitals(u.name), u.language, 0, u.data, u.size});
            same = &resources.back();
        }
        same->data = u.data;
        same->size = u.size;
    }
    // Resources that differ only in letter case, whether read from the image or added, are refused
    // here.
    std::vector<const PeResource*> folded;
    for (const PeResource& r : resources) folded.push_back(&r);
    auto compare = [](const PeResource* a, const PeResource* b) {
        int c = CompareFolded(a->type, b->type);
        if (c == 0) c = CompareFolded(a->name, b->name);
        if (c == 0) c = CompareFolded(a->language, b->language);
        return c;
    };
    std::sort(folded.begin(), folded.end(),
              [&](const PeResource* a, const PeResource* b) { return compare(a, b) < 0; });
    for (size_t i = 1; i < folded.size(); ++i)
        if (compare(folded[i - 1], folded[i]) == 0) return Fail(problem, PE_DUPLICATE_RESOURCE);

    std::vector<uint8_t> section;
    if (!BuildResourceSection(resources, rsrc.virtualAddress, &section, problem)) return false;

    // How far what follows moves: whole pages in memory, whole alignment units in the file.
    uint64_t newRaw = AlignUp(section.size(), h.fileAlignment);
    int64_t deltaVa = (int64_t)AlignUp((uint64_t)rsrc.virtualAddress + section.size(), h.sectionAlignment) -
                      (int64_t)AlignUp((uint64_t)rsrc.virtualAddress + oldSpan, h.sectionAlignment);
    int64_t deltaRaw = (int64_t)newRaw - (int64_t)rsrc.rawSize;
    // Everything after the old section's raw end follows unchanged, including data past the last
    // section.
    uint64_t newSize = rsrc.rawOffset + newRaw + (size - oldEnd);
    if (newSize > 0xFFFFFFFFu) return Fail(problem, PE_TOO_LARGE);
    // When the memory shift is nonzero, only a relocation section may follow the resources.
    if (deltaVa != 0) {
        // Only the base relocations may move: their content holds no address of itself, and
        // nothing but their directory entry points at them.
        for (int i = 0; i < h.sectionCount; ++i) {
            const PeSection& s = h.sections[i];
            if (s.virtualAddress <= rsrc.virtualAddress) continue;
            bool relocations = h.directoryCount > PE_DIR_RELOCATIONS &&
                               h.directoryRva[PE_DIR_RELOCATIONS] == s.virtualAddress &&
                               h.directorySize[PE_DIR_RELOCATIONS] <= PeSectionSpan(s);
            if (!relocations) return Fail(problem, PE_CANNOT_MOVE);
        }
        // No other directory may lie above the resources once addresses shift.
        for (uint32_t d = 0; d < h.directoryCount; ++d) {
            if (d == PE_DIR_RESOURCES || d == PE_DIR_CERTIFICATES || d == PE_DIR_RELOCATIONS) continue;
            if (h.directoryRva[d] != 0 && h.directoryRva[d] > rsrc.virtualAddress)
                return Fail(problem, PE_CANNOT_MOVE);
        }
    }
    // A debug directory holds file offsets of its own.
    if (deltaRaw != 0 && h.directoryCount > PE_DIR_DEBUG && h.directorySize[PE_DIR_DEBUG] != 0)
        return Fail(problem, PE_CANNOT_MOVE);

    // The image's extent in memory, with the sections where they go.
    uint64_t sizeOfImage = AlignUp(h.sizeOfHeaders, h.sectionAlignment);
    for (int i = 0; i < h.sectionCount; ++i) {
        const PeSection& s = h.sections[i];
        // The resource section now spans its new unaligned size; later sections count at their
        // shifted addresses.
        uint64_t va = s.virtualAddress, span = i == index ? section.size() : PeSectionSpan(s);
        if (s.virtualAddress > rsrc.virtualAddress) va = (uint64_t)((int64_t)va + deltaVa);
        sizeOfImage = std::max(sizeOfImage, AlignUp(va + span, h.sectionAlignment));
    }
    if (sizeOfImage > 0xFFFFFFFFu) return Fail(problem, PE_TOO_LARGE);

    // Headers and earlier sections are copied as they are, then the new section, zero padding to
    // `newRaw`, then the rest.
    out->reserve((size_t)newSize);
    out->assign(image, image + rsrc.rawOffset);
    out->insert(out->end(), section.begin(), section.end());
    out->resize((size_t)(rsrc.rawOffset + newRaw), 0);
    out->insert(out->end(), image + oldEnd, image + size);
    uint8_t* o = &(*out)[0];

    // Section header fields: VirtualSize at 8, SizeOfRawData at 16; later sections get
    // VirtualAddress at 12 and PointerToRawData at 20.
    Put32(o + rsrc.headerAt + 8, (uint32_t)section.size());
    Put32(o + rsrc.headerAt + 16, (uint32_t)newRaw);
    for (int i = 0; i < h.sectionCount; ++i) {
        const PeSection& s = h.sections[i];
        if (s.virtualAddress <= rsrc.virtualAddress) continue;
        Put32(o + s.headerAt + 12, (uint32_t)((int64_t)s.virtualAddress + deltaVa));
        // A section with no file bytes keeps its raw offset.
        if (s.rawSize > 0) Put32(o + s.headerAt + 20, (uint32_t)((int64_t)s.rawOffset + deltaRaw));
    }
    // SizeOfImage lies at offset 56 of the optional header.
    Put32(o + h.optionalAt + 56, (uint32_t)sizeOfImage);
    // The directory's address is unchanged; only its size is rewritten.
    Put32(o + h.directoriesAt + 8 * PE_DIR_RESOURCES + 4, (uint32_t)section.size());
    if (deltaVa != 0 && h.directoryRva[PE_DIR_RELOCATIONS] > rsrc.virtualAddress)
        Put32(o + h.directoriesAt + 8 * PE_DIR_RELOCATIONS,
              (uint32_t)((int64_t)h.directoryRva[PE_DIR_RELOCATIONS] + deltaVa));
    // A shrinking section could take the total below zero, so it is clamped at 0.
    if (rsrc.characteristics & SECTION_INITIALIZED_DATA) {
        int64_t initialized = (int64_t)Read32(o + h.optionalAt + 8) + deltaRaw;
        Put32(o + h.optionalAt + 8, initialized < 0 ? 0 : (uint32_t)initialized);
    }
    // A symbol table (an unstripped build) lies after the sections.
    uint32_t symbols = Read32(o + h.fileHeaderAt + 8);
    // Only a symbol table at or after the old section's end moves with the shifted bytes.
    if (symbols != 0 && symbols >= oldEnd) Put32(o + h.fileHeaderAt + 8, (uint32_t)((int64_t)symbols + deltaRaw));
    // Written last, because the checksum covers the file's final bytes.
    WritePeChecksum(o, out->size());
    *problem = PE_FINE;
    return true;
}
