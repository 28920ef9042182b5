// The certificate table is the fifth data directory of the optional header; unlike the others
// it holds a file offset, not an address, and is not mapped into memory.
#include "pe/pe_signature.h"

#include <string.h>

static uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
static uint16_t Read16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }

// Offset of the certificate table's directory entry, or 0.
static size_t SecurityDirectory(const uint8_t* image, size_t size)
{
    if (size < 0x40 || image[0] != 'M' || image[1] != 'Z') return 0;
    size_t pe = Read32(image + 0x3C);
    if (pe > size || size - pe < 24 + 2 || memcmp(image + pe, "PE\0\0", 4) != 0) return 0;
    size_t optional = pe + 24;
    uint16_t magic = Read16(image + optional);
    size_t directories;
    if (magic == 0x10B) directories = optional + 96;
    else if (magic == 0x20B) directories = optional + 112;
    else return 0;
    size_t entry = directories + 4 * 8;
    if (entry + 8 > size) return 0;
    if (Read32(image + directories - 4) < 5) return 0;  // NumberOfRvaAndSizes
    return entry;
}

bool FindCertificateTable(const uint8_t* image, size_t size, uint32_t* offset, uint32_t* length)
{
    size_t entry = SecurityDirectory(image, size);
    if (entry == 0) return false;
    *offset = Read32(image + entry);
    *length = Read32(image + entry + 4);
    return *offset != 0 && *length != 0;
}

bool StripCertificateTable(uint8_t* image, size_t* size)
{
    uint32_t offset, length;
    if (!FindCertificateTable(image, *size, &offset, &length)) return false;
    if (offset > *size || length > *size - offset) return false;
    // Signing tools pad the file to eight bytes before the table; the table must end the file.
    size_t end = (size_t)offset + length;
    if (end != *size && ((end + 7) & ~(size_t)7) != *size) return false;
    size_t entry = SecurityDirectory(image, *size);
    memset(image + entry, 0, 8);
    *size = offset;
    return true;
}
