// The signature of a program: found through the certificate directory, and cut off the end of
// the file when branding makes it invalid.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "pe/pe_signature.h"

namespace {

// A PE header just large enough to hold the directories, for 32-bit (0x10B) or 64-bit (0x20B).
std::vector<uint8_t> Image(uint16_t magic, size_t size)
{
    // The whole buffer starts as 0xCC so the bytes after the header are not zero; the first 0x200
    // bytes are then cleared, so every header field not set below reads as zero.
    std::vector<uint8_t> d(size, 0xCC);
    memset(&d[0], 0, 0x200);
    d[0] = 'M';
    d[1] = 'Z';
    // The field at 0x3C gives the file offset of the PE signature, placed at 0x80 on the next
    // lines.
    d[0x3C] = 0x80;
    memcpy(&d[0x80], "PE\0\0", 4);
    // The optional header follows the 4-byte signature and the 20-byte file header, so it starts
    // at 0x98.
    size_t optional = 0x80 + 24;
    d[optional] = (uint8_t)magic;
    d[optional + 1] = (uint8_t)(magic >> 8);
    // Data directories start 96 bytes into a PE32 optional header and 112 into a PE32+ one, so
    // 0x108 for 0x20B; the count field is the 4 bytes just before them.
    size_t dirs = optional + (magic == 0x20B ? 112 : 96);
    d[dirs - 4] = 16;  // NumberOfRvaAndSizes
    return d;
}

void SetCertificates(std::vector<uint8_t>* d, uint16_t magic, uint32_t offset, uint32_t length)
{
    // The certificate table is directory 4 of 8-byte entries (offset, then length), hence the
    // extra 32 bytes.
    size_t entry = 0x80 + 24 + (magic == 0x20B ? 112 : 96) + 4 * 8;
    memcpy(&(*d)[entry], &offset, 4);
    memcpy(&(*d)[entry + 4], &length, 4);
}

TEST(Signature, CutOffTheEndOfBothKindsOfProgram)
{
    for (uint16_t magic : {0x10B, 0x20B}) {
        std::vector<uint8_t> d = Image(magic, 0x1000);
        uint32_t offset, length;
        EXPECT_FALSE(FindCertificateTable(&d[0], d.size(), &offset, &length)) << "unsigned";
        SetCertificates(&d, magic, 0xF00, 0x100);
        ASSERT_TRUE(FindCertificateTable(&d[0], d.size(), &offset, &length));
        EXPECT_EQ(offset, 0xF00u);
        size_t size = d.size();
        // The table covers 0xF00 to 0x1000, exactly the file's end, so stripping shortens the size
        // to its offset.
        ASSERT_TRUE(StripCertificateTable(&d[0], &size));
        EXPECT_EQ(size, 0xF00u);
        EXPECT_FALSE(FindCertificateTable(&d[0], size, &offset, &length)) << "the directory is cleared";
    }
}

TEST(Signature, LeftAloneWhenItIsNotAtTheEnd)
{
    std::vector<uint8_t> d = Image(0x20B, 0x1000);
    SetCertificates(&d, 0x20B, 0x800, 0x100);
    std::vector<uint8_t> before = d;
    size_t size = d.size();
    // The table ends at 0x900, short of the 0x1000 end, so nothing is cut and neither the bytes
    // nor the size change.
    EXPECT_FALSE(StripCertificateTable(&d[0], &size));
    EXPECT_EQ(size, before.size());
    EXPECT_EQ(d, before);
}

TEST(Signature, NotAProgramHasNone)
{
    std::vector<uint8_t> d(0x400, 0);
    uint32_t offset, length;
    EXPECT_FALSE(FindCertificateTable(&d[0], d.size(), &offset, &length));
    std::vector<uint8_t> cut = Image(0x10B, 0x200);
    // Only 0x90 bytes are offered, ending before the optional header at 0x98.
    EXPECT_FALSE(FindCertificateTable(&cut[0], 0x90, &offset, &length)) << "cut inside the header";
}

}  // namespace
