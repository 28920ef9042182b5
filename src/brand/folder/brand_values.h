// The values of a brand: brand.toml read with toml++, every key checked against what it may
// hold, every file it names resolved against (and kept inside) the brand folder. A brand gives
// only what it changes; the sample maker's brand gives the rest, and a few defaults what no
// brand needs to give. Every value keeps where it came from, for the report and for deciding
// what must be drawn.
#pragma once
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "brand/files/folder_files.h"
#include "brand/folder/brand_schema.h"
#include "brand/messages/problems.h"
#include "brand/picture/draw.h"
#include "brand/picture/picture.h"

enum ValueOrigin { ORIGIN_BRAND, ORIGIN_SAMPLE, ORIGIN_DEFAULT };

enum { FIT_NONE = -1 };  // a picture given without fit; otherwise FIT_SCALE or FIT_LETTERBOX

struct BrandValue {
    std::string name;   // "parts.buttons.cancel.label"
    std::string label;  // as messages name it: "[parts.buttons] cancel.label"
    ValueOrigin origin = ORIGIN_BRAND;
    ValueKind kind = KIND_TEXT;
    std::string text;                // a text, a fit, or a file's path (the folder's joined)
    std::string relative;            // a file's name below its folder, as ReadFolderFile takes
                                     // it (NormalBrandName's form: "art/logo.png")
    std::vector<std::string> lines;  // KIND_LINES
    long number = 0;                 // KIND_NUMBER
    Colour colour;                   // KIND_COLOUR
    uint16_t version[4] = {0, 0, 0, 0};
    int width = 0, height = 0;       // a button's size
    int fit = FIT_NONE;              // a picture's fit
    bool none = false;               // mascot = "": the frame shows none
};

// One brand folder's values, by name.
struct BrandFolder {
    std::string folder;
    std::string description;  // its brand.toml
    FolderFiles files;        // every file of the folder read so far, brand.toml first: each of
                              // its files is read through here (ReadFolderFile with a value's
                              // `relative`), and nowhere else
    ValueOrigin origin = ORIGIN_BRAND;
    std::map<std::string, BrandValue> values;
    std::vector<std::string> order;  // the names in the order brand.toml gives them
    bool ok = false;
};

// Reads the brand.toml of `folder`. Problems go to `problems`; false when brand.toml itself
// could not be read (then nothing else is known of the brand).
bool ReadBrandFolder(const std::string& folder, ValueOrigin origin, Problems* problems,
                     BrandFolder* brand);

// brand.toml and every file the brand names, by their names below the folder ("brand.toml",
// "art/logo.png"), each once.
std::vector<std::string> BrandFiles(const BrandFolder& brand);

// A brand over the sample: the brand's value where it gives one, else the sample's, else the
// built-in default (the tool's own font and text size).
struct MergedBrand {
    const BrandFolder* brand = nullptr;
    const BrandFolder* sample = nullptr;  // none when the brand is the sample
    std::map<std::string, BrandValue> defaults;
};

// The tool's defaults: `fontRegular` and `fontBold` are the paths of the font files the tool
// carries.
void SetDefaults(MergedBrand* merged, const std::string& fontRegular, const std::string& fontBold);
const BrandValue* Value(const MergedBrand& merged, const std::string& name);
// True when the brand itself gives `name`.
bool Given(const MergedBrand& merged, const std::string& name);

// A text with {maker_name} replaced and doubled braces made single.
std::string FillMakerName(const std::string& text, const std::string& makerName);
