// Rewriting the resources of a program file with the project's own code, the same natively and
// on Windows: the resource section rebuilt with every resource, the sections after it moved when
// it grows or shrinks, the headers and the checksum brought up to date.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "pe/pe_image.h"
#include "pe/pe_resources.h"

struct PeResourceUpdate {
    ResKey type;
    ResKey name;
    ResKey language;
    const uint8_t* data;
    uint32_t size;
};

// The bytes of a resource section placed at address `rva` that holds `resources`: the
// directory's tables (named entries first, in the order of their UTF-16 units, then numbers in
// ascending order, as the system's binary search expects), the data entries, the names, and
// the data, each part on an 8-byte boundary. False on two resources of the same type, name and
// language, or when the section would not fit the format's sizes.
bool BuildResourceSection(const std::vector<PeResource>& resources, uint32_t rva,
                          std::vector<uint8_t>* out, PeProblem* problem);

// Writes to `out` the image with its resources rewritten: every resource it has, each update
// replacing the resource of the same type, name and language (names compared as the system
// does) or added when there is none (its names in capitals, as the system looks them up). The
// resource section is rebuilt in place; the sections after it move with it, which is allowed
// only for the section of base relocations (whose content holds no addresses of itself), and
// no relocated address may point into or past the resources. SizeOfImage, the section headers,
// the resource and relocation directories and the checksum are brought up to date.
// False, with `*problem` set, when the image is signed (remove its certificate table first),
// cannot be read, or its layout does not allow the rewrite.
bool UpdatePeResources(const uint8_t* image, size_t size, const std::vector<PeResourceUpdate>& updates,
                       std::vector<uint8_t>* out, PeProblem* problem);
