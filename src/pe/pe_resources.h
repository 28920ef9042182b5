// The resources of a program file, read from the bytes of the file alone: every resource of the
// resource directory (type, name, language, data), and strings of its string table.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "pe/pe_image.h"
#include "pe/res_file.h"

// The most resources a program's directory may hold, and the most UTF-16 units their names may
// hold together (a resource counts its type's, name's and language's), as read here: far more
// than any program has, and bounded so that a hostile file costs little memory.
enum { PE_MAX_RESOURCES = 4096, PE_MAX_NAME_UNITS = 1 << 20 };

// A resource type, name or language as a resource directory holds it: a number, or a text of
// UTF-16 units (any length, any characters).
struct ResKey {
    bool isNumber;
    uint16_t number;
    std::u16string text;
};

ResKey ResKeyNumber(uint16_t number);
ResKey ResKeyText(const char* ascii);
// The key of a .res file's type or name (a text that is not plain ASCII keeps only its ASCII).
ResKey ResKeyOf(const ResId& id);
// Same number, or same text with the letters a-z and A-Z taken as equal, as the system finds
// resources by name.
bool SameResKey(const ResKey& a, const ResKey& b);

struct PeResource {
    ResKey type;
    ResKey name;
    ResKey language;
    uint32_t codePage;
    const uint8_t* data;  // inside the image read, or inside an update's data
    uint32_t size;
};

// Every resource of a PE image, in the order of its resource directory. An image without a
// resource directory has none. False, with `*problem` set, when the headers, a directory, an
// entry, a name or a resource's data lies outside the file, or the tree is not three levels.
bool ReadPeResources(const uint8_t* image, size_t size, std::vector<PeResource>* resources,
                     PeProblem* problem);

// The resource of that type, name and language, or NULL.
const PeResource* FindPeResource(const std::vector<PeResource>& resources, const ResKey& type,
                                 const ResKey& name, const ResKey& language);

// The resource of that type and name in `language` when there is one, otherwise in the
// language that comes first in the directory (the system's last choice too); NULL when the
// image has it in no language.
const PeResource* FindPeResourceAnyLanguage(const std::vector<PeResource>& resources,
                                            const ResKey& type, const ResKey& name,
                                            uint16_t language);

// String `id` of the string table, in Japanese (1041) when the table has it so, as UTF-16
// units: the counted text as the block stores it, which LoadStringW gives and LoadStringA
// converts to the ANSI code page. True with an empty text for an empty string; false when no
// block holds the string or the block is damaged.
bool FindProgramString(const std::vector<PeResource>& resources, int id, std::u16string* text);

// The same from the bytes of a program file. False also when its resources cannot be read
// (`*problem` says why; PE_FINE when the file is sound but lacks the string).
bool ReadProgramString(const uint8_t* image, size_t size, int id, std::u16string* text,
                       PeProblem* problem);
