// Reading a PE image's headers: the DOS header's pointer to the PE signature, the COFF file
// header, the optional header (PE32 or PE32+) with its data directories, and the section table.
#include "pe/pe_image.h"

#include <string.h>

namespace {

// Little-endian reads; callers check the bounds first. The top byte is widened to uint32_t before
// its shift by 24.
uint16_t Read16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
uint64_t Read64(const uint8_t* p) { return Read32(p) | ((uint64_t)Read32(p + 4) << 32); }

// Records why reading stopped and returns false, so each check fits on one line.
bool Fail(PeProblem* problem, PeProblem why)
{
    *problem = why;
    return false;
}

}  // namespace

bool ReadPeHeaders(const uint8_t* image, size_t size, PeHeaders* h, PeProblem* problem)
{
    // Zeroed first, so directories past directoryCount read as 0, even after a failure.
    memset(h, 0, sizeof(*h));
    *problem = PE_FINE;
    // 0x40 bytes cover the DOS header, whose 32-bit field at 0x3C is the file offset of the PE
    // signature.
    if (size < 0x40 || image[0] != 'M' || image[1] != 'Z') return Fail(problem, PE_NOT_PROGRAM);
    size_t pe = Read32(image + 0x3C);
    // Written as size - pe rather than pe + 4, so a huge offset cannot wrap around.
    if (pe > size || size - pe < 4 || memcmp(image + pe, "PE\0\0", 4) != 0)
        return Fail(problem, PE_NOT_PROGRAM);
    h->fileHeaderAt = pe + 4;
    // The COFF file header is 20 bytes long, and the optional header follows it directly.
    h->optionalAt = h->fileHeaderAt + 20;
    if (h->optionalAt + 2 > size) return Fail(problem, PE_BAD_HEADERS);
    uint16_t sections = Read16(image + h->fileHeaderAt + 2);
    size_t optionalSize = Read16(image + h->fileHeaderAt + 16);
    uint16_t magic = Read16(image + h->optionalAt);
    size_t directoriesOffset;
    // The magic picks the layout: the data directories start 96 bytes in for PE32 and 112 for
    // PE32+, and the image base is 32 or 64 bits wide.
    if (magic == 0x10B) {
        h->is64 = false;
        directoriesOffset = 96;
    } else if (magic == 0x20B) {
        h->is64 = true;
        directoriesOffset = 112;
    } else {
        return Fail(problem, PE_NOT_PROGRAM);
    }
    // The fixed part of the optional header must be there whole, in the file and in its size.
    if (optionalSize < directoriesOffset || size - h->optionalAt < optionalSize)
        return Fail(problem, PE_BAD_HEADERS);
    const uint8_t* o = image + h->optionalAt;
    h->entryPoint = Read32(o + 16);
    h->imageBase = h->is64 ? Read64(o + 24) : Read32(o + 28);
    h->sectionAlignment = Read32(o + 32);
    h->fileAlignment = Read32(o + 36);
    h->sizeOfImage = Read32(o + 56);
    h->sizeOfHeaders = Read32(o + 60);
    h->checksumAt = h->optionalAt + 64;
    h->directoriesAt = h->optionalAt + directoriesOffset;
    // NumberOfRvaAndSizes is the 4 bytes just before the first directory.
    uint32_t count = Read32(o + directoriesOffset - 4);
    if (count > PE_DIRECTORY_COUNT) count = PE_DIRECTORY_COUNT;  // as the loader reads them
    // Only the directories the optional header's size holds.
    size_t room = (optionalSize - directoriesOffset) / 8;
    if (count > room) count = (uint32_t)room;
    h->directoryCount = count;
    for (uint32_t i = 0; i < count; ++i) {
        h->directoryRva[i] = Read32(image + h->directoriesAt + 8 * i);
        h->directorySize[i] = Read32(image + h->directoriesAt + 8 * i + 4);
    }

    // Keeps the loop within the sections array.
    if (sections > PE_MAX_SECTIONS) return Fail(problem, PE_BAD_HEADERS);
    size_t table = h->optionalAt + optionalSize;
    // Each section header is 40 bytes; dividing the room left, not multiplying the count, avoids
    // overflow. Example: 100 bytes left hold 2 headers.
    if (table > size || (size - table) / 40 < sections) return Fail(problem, PE_BAD_HEADERS);
    h->sectionCount = sections;
    for (int i = 0; i < sections; ++i) {
        const uint8_t* s = image + table + 40 * i;
        PeSection& section = h->sections[i];
        // Eight name bytes need not end in a zero; name[8] supplies one.
        memcpy(section.name, s, 8);
        section.name[8] = '\0';
        section.virtualSize = Read32(s + 8);
        section.virtualAddress = Read32(s + 12);
        section.rawSize = Read32(s + 16);
        section.rawOffset = Read32(s + 20);
        section.characteristics = Read32(s + 36);
        section.headerAt = table + 40 * i;
    }
    return true;
}

uint32_t PeSectionSpan(const PeSection& section)
{
    return section.virtualSize != 0 ? section.virtualSize : section.rawSize;
}

int PeSectionOf(const PeHeaders& h, uint32_t rva)
{
    for (int i = 0; i < h.sectionCount; ++i) {
        const PeSection& s = h.sections[i];
        // Subtracting avoids wrapping virtualAddress + span; when sections overlap, the first one
        // listed wins.
        if (rva >= s.virtualAddress && rva - s.virtualAddress < PeSectionSpan(s)) return i;
    }
    return -1;
}

bool PeRvaToOffset(const PeHeaders& h, size_t fileSize, uint32_t rva, uint32_t length, size_t* offset)
{
    int i = PeSectionOf(h, rva);
    if (i < 0) return false;
    const PeSection& s = h.sections[i];
    uint32_t into = rva - s.virtualAddress;
    // In the section's bytes in the file: what lies past them in memory is zeros, not data.
    uint32_t backed = s.rawSize < PeSectionSpan(s) ? s.rawSize : PeSectionSpan(s);
    // Checking into first keeps backed - into from wrapping. Example: rawSize 0x200 and span
    // 0x1000 reject an offset of 0x300, although memory holds it.
    if (into > backed || length > backed - into) return false;
    size_t at = (size_t)s.rawOffset + into;
    if (at > fileSize || length > fileSize - at) return false;
    *offset = at;
    return true;
}

uint32_t PeChecksum(const uint8_t* image, size_t size, size_t checksumAt)
{
    uint64_t sum = 0;
    // Bytes pair into little-endian words; an odd last byte stands alone as a low byte.
    for (size_t i = 0; i < size; i += 2) {
        uint32_t word = image[i];
        if (i + 1 < size) word |= (uint32_t)image[i + 1] << 8;
        // The checksum field's two words count as zero.
        if (i >= checksumAt && i < checksumAt + 4) word = 0;
        sum += word;
        // Folding on each step keeps the sum within 17 bits.
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    // The file length is added after the final fold.
    return (uint32_t)sum + (uint32_t)size;
}

bool WritePeChecksum(uint8_t* image, size_t size)
{
    PeHeaders h;
    PeProblem problem;
    if (!ReadPeHeaders(image, size, &h, &problem)) return false;
    uint32_t sum = PeChecksum(image, size, h.checksumAt);
    // Stored little-endian, low byte first.
    for (int k = 0; k < 4; ++k) image[h.checksumAt + k] = (uint8_t)(sum >> (8 * k));
    return true;
}

bool PeChecksumValid(const uint8_t* image, size_t size)
{
    PeHeaders h;
    PeProblem problem;
    if (!ReadPeHeaders(image, size, &h, &problem)) return false;
    return Read32(image + h.checksumAt) == PeChecksum(image, size, h.checksumAt);
}
