// From a brand folder to the launcher's resources, in memory: every check first, then the
// pictures (finished, drawn from parts, or the sample's), the icon, the voice clips, the texts
// and the version, with a report of where each came from, what of the sample maker the brand
// still carries, and the brand's digest. Nothing here writes a file (see brand_output.h).
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "brand/convert/part_checks.h"
#include "brand/files/brand_files.h"
#include "brand/folder/brand_schema.h"
#include "brand/folder/brand_values.h"
#include "brand/messages/problems.h"
#include "brand/picture/font.h"
#include "brand/picture/picture.h"

struct ConvertOptions {
    std::string sampleDir;           // the sample maker's brand, which gives what a brand does not
    std::string fontRegular;         // the font files the tool carries
    std::string fontBold;
    bool allowedSample[SAMPLE_KIND_COUNT] = {};  // let through on purpose (--allow-sample)
    bool forbidSample = false;       // anything else of the sample maker is an error
};

struct ConvertedClip {
    bool present = false;
    std::vector<int16_t> samples;
    double seconds = 0;
};

// A place in a screen a warning is about, for the preview to outline: the screen (PICTURE_*)
// and the rectangle (right and bottom excluded), in the window's coordinates.
struct PreviewMark {
    int screen;
    int left, top, right, bottom;
};

struct Conversion {
    std::string brandDir;
    bool brandIsSample = false;
    bool havePicture[PICTURE_COUNT] = {};
    Picture pictures[PICTURE_COUNT];  // RGB pictures (opaque), as the resources carry them
    std::vector<uint8_t> icon;        // the icon file of the eight images
    ConvertedClip clips[2];           // VOICE01, VOICE02
    std::string defaultCaption, installedLastLine;  // UTF-8
    std::string versionTexts[4];  // company_name, file_description, product_name, legal_copyright
    uint16_t productVersion[4] = {0, 0, 0, 0};
    std::string originalFilename;  // the version block's OriginalFilename
    std::vector<PreviewMark> marks;  // where the warnings are, screen by screen
    std::vector<Phrase> report;   // where each part came from
    std::string digest;           // the brand's digest (hex), once it has no error
    // Kept while converting; the preview needs the regular face for the contact sheet.
    std::vector<uint8_t> fontBytes[2];  // a brand's own faces
    MappedFile fontMaps[2];             // or the tool's
    Font fonts[2];
    bool fontsLoaded = false;
};

enum { VERSION_COMPANY_NAME, VERSION_FILE_DESCRIPTION, VERSION_PRODUCT_NAME, VERSION_LEGAL_COPYRIGHT };
extern const char* const VERSION_TEXT_KEYS[4];

// Checks and converts the brand in `brandDir`. False when brand.toml itself (or the sample's)
// could not be read; otherwise `*conversion` (a new one) holds whatever could be made, and `*problems` says
// what is wrong. A brand is good to write when problems->errors is 0.
bool ConvertBrand(const std::string& brandDir, const ConvertOptions& options, Problems* problems,
                  Conversion* conversion);
