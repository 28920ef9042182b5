// brand.res written from a converted brand's parts without a resource compiler: the resources
// branding puts into a launcher (25 bitmaps, the voices VOICE01 and VOICE02, the icon IDI_APP,
// the version block and the string block with the default caption and message line), all in
// Japanese (1041), as windres compiles them from the launcher's resource script.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "brand/resources/apply_plan.h"
#include "pe/res_writer.h"

enum { BRAND_FIRST_ICON_IMAGE = 1 };

struct BrandParts {
    std::vector<uint8_t> bitmaps[BRAND_BITMAP_COUNT];  // .bmp files, as BRAND_BITMAP_FILES
    std::vector<uint8_t> voices[BRAND_VOICE_COUNT];    // .wav files, as BRAND_VOICE_NAMES
    std::vector<uint8_t> icon;                         // the .ico file
    // Texts in UTF-8.
    std::string defaultCaption;     // string 106
    std::string installedLastLine;  // string 105
    std::string companyName;
    std::string fileDescription;
    std::string productName;
    std::string legalCopyright;
    std::string originalFilename;  // empty: the launcher's own
    uint16_t productVersion[4];
    uint16_t fileVersion[4];  // the program's own (branding a built launcher keeps its own)
};

enum BrandResProblem {
    BRAND_RES_FINE = 0,
    BRAND_RES_BAD_BITMAP,  // bitmap `*which` is no .bmp file
    BRAND_RES_BAD_VOICE,   // voice `*which` is no WAVE file
    BRAND_RES_BAD_ICON,    // the icon is no .ico file
    BRAND_RES_BAD_TEXT,    // a text is not UTF-8, or holds a NUL
    BRAND_RES_TOO_LARGE    // a text or the whole is too large for the format
};

// The entries of brand.res, in the order windres writes them (types and names as the resource
// directory orders them). A bitmap is its .bmp file without the 14-byte file header.
bool BuildBrandResEntries(const BrandParts& parts, std::vector<ResFileEntry>* entries,
                          BrandResProblem* problem, int* which);

// brand.res itself.
bool WriteBrandRes(const BrandParts& parts, std::vector<uint8_t>* out, BrandResProblem* problem,
                   int* which);

