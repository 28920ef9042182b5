// What branding a built launcher writes into it: every resource of the brand's .res that belongs
// to the brand, and the two resources that mix the brand with the program (its version block,
// which keeps the program's own file version, and the string block with the default caption and
// message line beside the fixed strings). Nothing else of the launcher is touched.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "pe/res_file.h"
#include "pe/string_block.h"
#include "pe/version_info.h"

enum {
    APPLY_MAX_UPDATES = 64,
    LANGUAGE_JAPANESE = 1041,
    BRAND_BITMAP_COUNT = 25,
    BRAND_VOICE_COUNT = 2,
    // What a plan holds besides the icon's images: bitmaps, voices, the icon group, the version
    // block and the string block.
    APPLY_FIXED_UPDATES = BRAND_BITMAP_COUNT + BRAND_VOICE_COUNT + 3,
    APPLY_MAX_ICON_IMAGES = APPLY_MAX_UPDATES - APPLY_FIXED_UPDATES
};

// A bitmap of the brand: its resource identifier and the name of its art file (without .bmp).
struct BrandBitmapFile {
    uint16_t id;
    const char* name;
};
extern const BrandBitmapFile BRAND_BITMAP_FILES[BRAND_BITMAP_COUNT];
extern const char* const BRAND_VOICE_NAMES[BRAND_VOICE_COUNT];  // "VOICE01", "VOICE02"

// What a plan found missing or wrong; `problemNumber` and `problemName` name the resource.
enum PlanProblem {
    PLAN_FINE = 0,
    // The program is no launcher:
    PLAN_NO_CLASS_STRING,      // its string table lacks the window class (number: the string)
    PLAN_NO_VERSION,           // it has no version block
    PLAN_VERSION_UNREADABLE,   // its version block cannot be read
    // The .res lacks:
    PLAN_LACKS_BITMAP,         // bitmap `problemNumber`
    PLAN_LACKS_WAVE,           // the WAVE resource `problemName`
    PLAN_LACKS_ICON_GROUP,     // the icon group `problemNumber`
    PLAN_LACKS_WHOLE_ICON_GROUP,  // a whole icon group `problemNumber`
    PLAN_LACKS_ICON_IMAGE,     // icon image `problemNumber` of the icon group
    PLAN_LACKS_VERSION,        // the version block
    PLAN_LACKS_STRING_BLOCK,   // string block `problemNumber`
    PLAN_LACKS_READABLE_STRINGS,  // a readable string block
    // The .res cannot be applied as it is:
    PLAN_TOO_MANY_ICON_IMAGES,   // its icon group lists `problemNumber` images, more than
                                 // APPLY_MAX_ICON_IMAGES
    PLAN_TOO_MANY_UPDATES        // more updates than a plan holds
};

struct ApplyUpdate {
    ResId type;
    ResId name;
    const uint8_t* data;
    uint32_t size;
};

struct ApplyPlan {
    ApplyUpdate updates[APPLY_MAX_UPDATES];
    int count;
    uint8_t version[VERSION_BLOCK_WIDTH];  // the merged version block
    uint8_t strings[2 * STRINGS_PER_BLOCK * 256 + 64];  // the merged string block
    PlanProblem problem;  // what is missing or wrong, when planning fails
    int problemNumber;
    char problemName[RES_NAME_WIDTH];
};

enum ApplyPlanResult {
    PLAN_OK = 0,
    PLAN_RES_INCOMPLETE = 1,  // the .res lacks a resource of the brand (problem names it)
    PLAN_NOT_LAUNCHER = 2,    // the program lacks what every launcher has (problem names it)
    PLAN_RES_UNUSABLE = 3     // the .res holds more than a launcher takes (problem names it)
};

// Plans the updates from the brand's .res entries and the launcher's own version block and
// string block (NULL when the launcher has none).
ApplyPlanResult PlanBrandUpdate(const ResEntry* entries, int count, const uint8_t* ownVersion,
                                size_t ownVersionSize, const uint8_t* ownStrings,
                                size_t ownStringsSize, ApplyPlan* plan);

// Whether a plan holds everything branding writes: every bitmap and voice, the icon group and
// each image it lists, the version block and the string block. PLAN_FINE, or the first that is
// missing (PLAN_LACKS_..., with `*number` or `name` saying which).
PlanProblem PlanLacks(const ApplyPlan& plan, int* number, const char** name);
