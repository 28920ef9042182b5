// Writing a compiled resource file (.res, 32-bit, as windres -O res writes it and ParseResFile
// and windres -J res read it), and the resources a launcher's brand is made of: a block of the
// string table, the version block, an icon group with its images.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "pe/pe_resources.h"

enum {
    RES_TYPE_BITMAP = 2,
    RES_TYPE_ICON = 3,
    RES_TYPE_STRING = 6,
    RES_TYPE_GROUP_ICON = 14,
    RES_TYPE_VERSION = 16
};

struct ResFileEntry {
    ResKey type;  // a number, or a text (written as its UTF-16 units)
    ResKey name;
    uint16_t language;
    uint16_t memoryFlags;  // as the resource compiler sets them: ResMemoryFlags
    std::vector<uint8_t> data;
};

// The memory flags windres gives a resource of `type`: 0x1010 (movable, discardable) for icons
// and icon groups, 0 for the version block, 0x1030 (movable, pure, discardable) for the rest.
uint16_t ResMemoryFlags(const ResKey& type);

// The .res file: the empty entry that opens every 32-bit resource file, then each entry, its
// header and its data, each on a 4-byte boundary. False when a type or name is an empty text or
// holds a NUL, or an entry is too large for the format.
bool WriteResFile(const std::vector<ResFileEntry>& entries, std::vector<uint8_t>* out);

struct StringText {
    int id;
    std::u16string text;
};

// Block `block` of the string table (strings 16 * (block - 1) to 16 * block - 1): each string its
// count of UTF-16 units and the units, without terminator; a string not given is empty. False
// when an id lies outside the block, is given twice, or a text is longer than 65535 units.
bool BuildStringBlock(int block, const std::vector<StringText>& strings, std::vector<uint8_t>* out);

struct VersionBlockFields {
    uint16_t fileVersion[4];
    uint16_t productVersion[4];
    std::u16string companyName;
    std::u16string fileDescription;
    std::u16string fileVersionText;
    std::u16string legalCopyright;
    std::u16string originalFilename;
    std::u16string productName;
    std::u16string productVersionText;
};

// A version block (VS_VERSIONINFO) as windres compiles the launcher's: the fixed part (file and
// product version numbers, flags mask 0x17, flags 0, Windows 32-bit, an application), one
// StringFileInfo table "041104b0" with CompanyName, FileDescription, FileVersion,
// LegalCopyright, OriginalFilename, ProductName and ProductVersion in that order, and
// VarFileInfo with Translation 0x0411 0x04B0. False when it would exceed the format's 16-bit
// lengths.
bool BuildVersionBlock(const VersionBlockFields& fields, std::vector<uint8_t>* out);

// "1, 0, 1, 1": version numbers as the version block's texts give them.
std::u16string VersionText(const uint16_t numbers[4]);

// What is wrong with an icon file.
enum IconProblem {
    ICON_FINE = 0,
    ICON_BAD_HEADER,   // it does not begin as an icon file, or lists no image
    ICON_DIR_CUT,      // its list of images runs past its end
    ICON_IMAGE_CUT,    // an image lies outside the file
    ICON_TOO_MANY      // more images than the identifiers from `firstImage` on allow
};

// From the bytes of an .ico file, its images as RT_ICON resources numbered `firstImage`,
// `firstImage` + 1, ..., and the icon group `group` that lists them (width, height, colours,
// planes and bits per pixel from the file's list, planes 1 and the bits from the colour count
// where the file gives 0, as windres does), all in `language`. Appends to `entries`.
bool AddIconResources(const uint8_t* ico, size_t size, uint16_t group, uint16_t firstImage,
                      uint16_t language, std::vector<ResFileEntry>* entries, IconProblem* problem);
