// Small program files for the tests of the resource reader and updater, laid out here without
// the code under test: headers, a code section with one relocated address, the resources (a
// directory written depth first, unlike the updater's breadth-first one), base relocations,
// and optionally more sections and bytes after the last one.
#pragma once
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

namespace pe_fixture {

// A type, name or language: a number, or an ASCII text.
struct Key {
    bool isNumber;
    uint16_t number;
    std::string text;
};

inline Key Id(uint16_t n) { return Key{true, n, ""}; }
inline Key Name(const std::string& t) { return Key{false, 0, t}; }

struct Resource {
    Key type, name, language;
    std::vector<uint8_t> data;
};

struct Section {
    std::string name;
    std::vector<uint8_t> content;
    uint32_t characteristics;
    uint32_t virtualSize;  // 0: the content's size
};

struct Layout {
    bool is64 = true;
    uint32_t fileAlignment = 0x1000;
    uint32_t sectionAlignment = 0x1000;
    std::vector<Resource> resources;
    std::vector<Section> after;      // sections between the resources and the relocations
    bool relocations = true;
    // Where the relocated address in the code points, as an offset from the code's start; or
    // past the code by this much into the resources when pointsIntoResources is set.
    bool pointsIntoResources = false;
    std::vector<uint8_t> overlay;    // bytes after the last section
};

inline void Put16(std::vector<uint8_t>* d, size_t at, uint32_t v)
{
    (*d)[at] = (uint8_t)v;
    (*d)[at + 1] = (uint8_t)(v >> 8);
}

inline void Put32(std::vector<uint8_t>* d, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k) (*d)[at + k] = (uint8_t)(v >> (8 * k));
}

inline uint32_t Get32(const std::vector<uint8_t>& d, size_t at)
{
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | ((uint32_t)d[at + 3] << 24);
}

inline uint16_t Get16(const std::vector<uint8_t>& d, size_t at) { return (uint16_t)(d[at] | (d[at + 1] << 8)); }

inline uint32_t AlignUp(uint32_t n, uint32_t a) { return (n + a - 1) / a * a; }

inline bool Less(const Key& a, const Key& b)
{
    if (a.isNumber != b.isNumber) return !a.isNumber;
    return a.isNumber ? a.number < b.number : a.text < b.text;
}

inline bool Same(const Key& a, const Key& b)
{
    return a.isNumber == b.isNumber && a.number == b.number && a.text == b.text;
}

// The resource section at `rva`: each table followed at once by the tables under it; the data
// entries, names and data after all tables.
inline std::vector<uint8_t> ResourceSection(std::vector<Resource> resources, uint32_t rva)
{
    // Sorted by type, name, language, so that equal keys lie together.
    for (size_t i = 1; i < resources.size(); ++i)
        for (size_t j = i; j > 0; --j) {
            const Resource& a = resources[j - 1];
            const Resource& b = resources[j];
            bool before = Less(b.type, a.type) || (Same(b.type, a.type) && Less(b.name, a.name)) ||
                          (Same(b.type, a.type) && Same(b.name, a.name) && Less(b.language, a.language));
            if (before) std::swap(resources[j - 1], resources[j]);
        }
    struct Table {
        std::vector<std::pair<Key, size_t>> entries;  // key, child table or resource index
    };
    std::vector<uint8_t> tables;
    std::vector<std::pair<size_t, size_t>> leafFixups;   // field offset, resource index
    std::vector<std::pair<size_t, std::string>> nameFixups;  // field offset, text
    // Writes the table of `keys` at the end of `tables`, each entry's target filled by `child`.
    struct Writer {
        std::vector<uint8_t>* out;
        std::vector<std::pair<size_t, size_t>>* leaves;
        std::vector<std::pair<size_t, std::string>>* names;
        const std::vector<Resource>* all;
        // Resources [from, to) share the keys above `level`.
        void Write(size_t from, size_t to, int level)
        {
            std::vector<size_t> starts;
            for (size_t i = from; i < to; ++i) {
                const Key& k = KeyAt(i, level);
                if (starts.empty() || !Same(KeyAt(starts.back(), level), k)) starts.push_back(i);
            }
            size_t at = out->size();
            out->resize(at + 16 + 8 * starts.size(), 0);
            size_t named = 0;
            for (size_t s : starts) named += KeyAt(s, level).isNumber ? 0 : 1;
            Put16(out, at + 12, (uint32_t)named);
            Put16(out, at + 14, (uint32_t)(starts.size() - named));
            for (size_t e = 0; e < starts.size(); ++e) {
                size_t field = at + 16 + 8 * e;
                const Key& k = KeyAt(starts[e], level);
                if (k.isNumber) Put32(out, field, k.number);
                else names->push_back({field, k.text});
                size_t end = e + 1 < starts.size() ? starts[e + 1] : to;
                if (level == 2) {
                    leaves->push_back({field + 4, starts[e]});
                } else {
                    Put32(out, field + 4, 0x80000000u | (uint32_t)out->size());
                    Write(starts[e], end, level + 1);
                }
            }
        }
        const Key& KeyAt(size_t i, int level) const
        {
            const Resource& r = (*all)[i];
            return level == 0 ? r.type : level == 1 ? r.name : r.language;
        }
    } writer{&tables, &leafFixups, &nameFixups, &resources};
    writer.Write(0, resources.size(), 0);

    std::vector<uint8_t> out = tables;
    for (auto& f : nameFixups) {
        Put32(&out, f.first, 0x80000000u | (uint32_t)out.size());
        size_t at = out.size();
        out.resize(at + 2 + 2 * f.second.size(), 0);
        Put16(&out, at, (uint32_t)f.second.size());
        for (size_t i = 0; i < f.second.size(); ++i) Put16(&out, at + 2 + 2 * i, (uint8_t)f.second[i]);
    }
    while (out.size() % 4) out.push_back(0);
    for (auto& f : leafFixups) {
        size_t entry = out.size();
        Put32(&out, f.first, (uint32_t)entry);
        out.resize(entry + 16, 0);
        const Resource& r = resources[f.second];
        size_t data = out.size();
        Put32(&out, entry, rva + (uint32_t)data);
        Put32(&out, entry + 4, (uint32_t)r.data.size());
        out.insert(out.end(), r.data.begin(), r.data.end());
        while (out.size() % 4) out.push_back(0);
    }
    return out;
}

struct Built {
    std::vector<uint8_t> image;
    uint32_t textRva, resourceRva, relocRva;
    size_t addressAt;  // file offset of the relocated address in the code
};

// A whole program file: headers, .text, .rsrc, the sections of `after`, .reloc, the overlay.
inline Built Build(const Layout& layout)
{
    const uint32_t FA = layout.fileAlignment, SA = layout.sectionAlignment;
    const uint64_t imageBase = layout.is64 ? 0x140000000ull : 0x400000u;
    const size_t optionalSize = layout.is64 ? 240 : 224;
    std::vector<Section> sections;
    sections.push_back(Section{".text", std::vector<uint8_t>(0x40, 0x90), 0x60000020, 0});
    sections.push_back(Section{".rsrc", {}, 0x40000040, 0});
    for (const Section& s : layout.after) sections.push_back(s);
    if (layout.relocations) sections.push_back(Section{".reloc", {}, 0x42000040, 0});
    const size_t headerBytes = 0x40 + 24 + optionalSize + 40 * sections.size();
    const uint32_t sizeOfHeaders = AlignUp((uint32_t)headerBytes, FA);

    Built b;
    b.textRva = AlignUp(sizeOfHeaders, SA);
    b.resourceRva = b.textRva + AlignUp(0x40, SA);
    sections[1].content = ResourceSection(layout.resources, b.resourceRva);
    // The relocated address in the code: at offset 0x10, pointing at offset 0x20 of the code or
    // just inside the resources.
    uint64_t target = imageBase + (layout.pointsIntoResources ? b.resourceRva + 4 : b.textRva + 0x20);
    for (int k = 0; k < (layout.is64 ? 8 : 4); ++k) sections[0].content[0x10 + k] = (uint8_t)(target >> (8 * k));

    // Addresses and file offsets, section after section.
    std::vector<uint32_t> va(sections.size()), raw(sections.size());
    uint32_t nextVa = b.textRva, nextRaw = sizeOfHeaders;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (layout.relocations && i + 1 == sections.size()) {
            // One block for the code's page: the address at 0x10, and a padding entry.
            std::vector<uint8_t>& r = sections[i].content;
            r.assign(12, 0);
            Put32(&r, 0, b.textRva);
            Put32(&r, 4, 12);
            Put16(&r, 8, (uint32_t)((layout.is64 ? 10 : 3) << 12 | 0x10));
            b.relocRva = nextVa;
        }
        va[i] = nextVa;
        raw[i] = nextRaw;
        uint32_t span = sections[i].virtualSize ? sections[i].virtualSize : (uint32_t)sections[i].content.size();
        nextVa += AlignUp(span > 0 ? span : 1, SA);
        nextRaw += AlignUp((uint32_t)sections[i].content.size(), FA);
    }
    std::vector<uint8_t>& d = b.image;
    d.assign(nextRaw, 0);
    d[0] = 'M';
    d[1] = 'Z';
    Put32(&d, 0x3C, 0x40);
    memcpy(&d[0x40], "PE\0\0", 4);
    size_t fh = 0x44, opt = fh + 20;
    Put16(&d, fh, layout.is64 ? 0x8664 : 0x14C);
    Put16(&d, fh + 2, (uint32_t)sections.size());
    Put16(&d, fh + 16, (uint32_t)optionalSize);
    Put16(&d, fh + 18, layout.is64 ? 0x22 : 0x102);
    Put16(&d, opt, layout.is64 ? 0x20B : 0x10B);
    Put32(&d, opt + 16, b.textRva);  // entry point
    if (layout.is64) {
        Put32(&d, opt + 24, (uint32_t)imageBase);
        Put32(&d, opt + 28, (uint32_t)(imageBase >> 32));
    } else {
        Put32(&d, opt + 28, (uint32_t)imageBase);
    }
    Put32(&d, opt + 32, SA);
    Put32(&d, opt + 36, FA);
    Put32(&d, opt + 56, nextVa);  // SizeOfImage
    Put32(&d, opt + 60, sizeOfHeaders);
    Put16(&d, opt + 68, 2);       // a GUI program
    size_t dirs = opt + (layout.is64 ? 112 : 96);
    Put32(&d, dirs - 4, 16);
    Put32(&d, dirs + 8 * 2, b.resourceRva);
    Put32(&d, dirs + 8 * 2 + 4, (uint32_t)sections[1].content.size());
    if (layout.relocations) {
        Put32(&d, dirs + 8 * 5, b.relocRva);
        Put32(&d, dirs + 8 * 5 + 4, 12);
    }
    for (size_t i = 0; i < sections.size(); ++i) {
        size_t h = opt + optionalSize + 40 * i;
        memcpy(&d[h], sections[i].name.c_str(), sections[i].name.size());
        uint32_t span = sections[i].virtualSize ? sections[i].virtualSize : (uint32_t)sections[i].content.size();
        Put32(&d, h + 8, span);
        Put32(&d, h + 12, va[i]);
        Put32(&d, h + 16, AlignUp((uint32_t)sections[i].content.size(), FA));
        Put32(&d, h + 20, sections[i].content.empty() ? 0 : raw[i]);
        Put32(&d, h + 36, sections[i].characteristics);
        if (!sections[i].content.empty()) memcpy(&d[raw[i]], &sections[i].content[0], sections[i].content.size());
    }
    b.addressAt = raw[0] + 0x10;
    d.insert(d.end(), layout.overlay.begin(), layout.overlay.end());
    return b;
}

// Offsets of the headers of a built image, for the tests that change one field.
inline size_t OptionalAt(const std::vector<uint8_t>& d) { return Get32(d, 0x3C) + 24; }
inline size_t DirectoriesAt(const std::vector<uint8_t>& d)
{
    return OptionalAt(d) + (Get16(d, OptionalAt(d)) == 0x20B ? 112 : 96);
}
inline size_t SectionHeaderAt(const std::vector<uint8_t>& d, int i)
{
    return OptionalAt(d) + Get16(d, Get32(d, 0x3C) + 4 + 16) + 40 * i;
}

// The checksum the way an independent reader (pefile) computes it: 32-bit words with their
// carries, folded to 16 bits, plus the length.
inline uint32_t ReferenceChecksum(const std::vector<uint8_t>& d)
{
    size_t field = OptionalAt(d) + 64;
    uint64_t sum = 0;
    std::vector<uint8_t> padded = d;
    while (padded.size() % 4) padded.push_back(0);
    for (size_t i = 0; i < padded.size(); i += 4) {
        if (i == field) continue;
        sum = (sum & 0xFFFFFFFFu) + Get32(padded, i) + (sum >> 32);
        if (sum > 0xFFFFFFFFull) sum = (sum & 0xFFFFFFFFu) + (sum >> 32);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    sum = sum + (sum >> 16);
    sum &= 0xFFFF;
    return (uint32_t)(sum + d.size());
}

}  // namespace pe_fixture
