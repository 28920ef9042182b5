// The headers of a program file (PE image): its sections and data directories, read with every
// offset and size checked against the file, and its checksum.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum { PE_MAX_SECTIONS = 96, PE_DIRECTORY_COUNT = 16 };
enum { PE_DIR_RESOURCES = 2, PE_DIR_CERTIFICATES = 4, PE_DIR_RELOCATIONS = 5, PE_DIR_DEBUG = 6 };

// What is wrong with a program file, for reading its resources or rewriting them.
enum PeProblem {
    PE_FINE = 0,
    PE_NOT_PROGRAM,            // no MZ header, PE signature or known optional header
    PE_BAD_HEADERS,            // the headers or the section table are cut short or contradict
                               // themselves
    PE_RESOURCES_OUTSIDE,      // the resource directory lies outside the file's sections
    PE_RESOURCE_TREE_BAD,      // a directory, entry or name runs outside the resources, or the
                               // tree is not type, name, language
    PE_RESOURCE_DATA_OUTSIDE,  // a resource's data lies outside the file's sections
    PE_TOO_MANY_RESOURCES,     // more resources, directory entries or name text than any
                               // program has (PE_MAX_RESOURCES, PE_MAX_NAME_UNITS)
    // Rewriting the resources:
    PE_SIGNED,                 // it carries a certificate table (remove it first)
    PE_RESOURCES_SHARED,       // the resources do not fill a section of their own
    PE_CANNOT_MOVE,            // what follows the resources is not only relocations, or an
                               // address refers into or past them
    PE_DUPLICATE_RESOURCE,     // the same type, name and language twice
    PE_TOO_LARGE               // the result would not fit the format's 32-bit sizes
};

struct PeSection {
    char name[9];
    uint32_t virtualAddress;
    uint32_t virtualSize;
    uint32_t rawOffset;
    uint32_t rawSize;
    uint32_t characteristics;
    size_t headerAt;  // file offset of the section's header
};

struct PeHeaders {
    bool is64;
    size_t fileHeaderAt;       // COFF file header (after "PE\0\0")
    size_t optionalAt;         // optional header
    size_t checksumAt;         // the CheckSum field
    size_t directoriesAt;      // the first data directory
    uint32_t directoryCount;   // NumberOfRvaAndSizes, at most PE_DIRECTORY_COUNT
    uint32_t sectionAlignment;
    uint32_t fileAlignment;
    uint32_t sizeOfImage;
    uint32_t sizeOfHeaders;
    uint32_t entryPoint;
    uint64_t imageBase;
    uint32_t directoryRva[PE_DIRECTORY_COUNT];   // 0 beyond directoryCount
    uint32_t directorySize[PE_DIRECTORY_COUNT];
    int sectionCount;
    PeSection sections[PE_MAX_SECTIONS];
};

// Reads the headers of a PE image. False, with `*problem` set, when it is no program file or its
// headers or section table do not fit in the file.
bool ReadPeHeaders(const uint8_t* image, size_t size, PeHeaders* headers, PeProblem* problem);

// The file offset of the `length` bytes at `rva`, when all of them lie in the bytes a section
// has in the file.
bool PeRvaToOffset(const PeHeaders& headers, size_t fileSize, uint32_t rva, uint32_t length,
                   size_t* offset);

// The index of the section whose memory holds `rva`, or -1.
int PeSectionOf(const PeHeaders& headers, uint32_t rva);

// How much memory a section spans: its virtual size, or its size in the file when that is 0.
uint32_t PeSectionSpan(const PeSection& section);

// The image's checksum as the system computes it (CheckSumMappedFile): the 16-bit words of
// the file summed with their carries folded back, the checksum field itself counted as zero,
// plus the file's length.
uint32_t PeChecksum(const uint8_t* image, size_t size, size_t checksumAt);

// Writes the image's checksum into its headers; false when it is no PE image.
bool WritePeChecksum(uint8_t* image, size_t size);

// True when the checksum field holds the image's checksum.
bool PeChecksumValid(const uint8_t* image, size_t size);
