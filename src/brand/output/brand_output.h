// Writing a converted brand: the resource files in the launcher's exact formats, brand.res,
// brand.json and the preview, whole or not at all. Everything goes to a new folder beside the
// output first and is renamed into place at the end, so that a failure leaves no half-written
// output (and an earlier one as it was); and the output replaces only a folder the tool itself
// wrote, so that a mistyped --out deletes nothing of anyone's.
#pragma once
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "brand/convert/brand_convert.h"
#include "brand/messages/problems.h"

// Written into every output folder: a note, and the record of every file the tool wrote there
// with its SHA-256. The next build replaces a folder only when its marker is such a record (a
// file, not a link) and the folder holds nothing else than the files it lists, unchanged; and
// of the folder replaced it removes only those files.
extern const char OUTPUT_MARKER[];

// Why `out` may not be written: false with the message, before anything is converted. `out`
// is judged where it really is ("DIR/" is DIR; "a/../b" is b, even before "a" exists).
bool CheckOutputFolder(const std::string& out, const std::string& brandDir, Phrase* refusal);

struct OutputOptions {
    bool res = true;        // brand.res
    bool preview = true;    // preview/
    std::string baseRes;    // the build's own resources: also write launcher.res, them branded
    Language language = LANG_EN;  // of preview/report.txt
    std::string sheetFont;        // the tool's own font, for the contact sheet's labels when the
                                  // brand's was not needed
};

// The files of the converted brand, by path relative to the output ("art/blank.bmp", ...).
// False, with the reason, when brand.res cannot be made.
bool ConvertedFiles(const Conversion& conversion, const Problems& problems,
                    const OutputOptions& options, std::map<std::string, std::vector<uint8_t>>* files,
                    Phrase* error);

enum ConvertedResProblem {
    CONVERTED_RES_RECORDED = 0,
    CONVERTED_RES_NOT_RECORDED,  // the folder has no marker build wrote, or it lists no brand.res
    CONVERTED_RES_CHANGED        // its marker records other bytes for brand.res
};
// Whether `res`, the brand.res read from `folder`, is what build wrote there: the folder's
// marker records these very bytes (the earlier tool's marker records none: its folder must hold
// only the tool's own files).
ConvertedResProblem ConvertedResRecorded(const std::string& folder, const std::vector<uint8_t>& res);

// The window's picture at `counter` (20 down to 0) as the launcher paints it: the screen the
// launcher's own plan names for that counter, with the buttons and the dot strip when it draws
// them. The preview's frames are these, and so is whatever else shows the brand's frames.
Picture PreviewFrame(const Conversion& conversion, int counter);

// brand.res alone, in memory (for apply, which needs no folder).
bool BrandResBytes(const Conversion& conversion, std::vector<uint8_t>* res, Phrase* error);

// Writes the files to `out`, whole or not at all. False with the reason. When the folder
// replaced held something besides what the tool wrote there by the time it was swapped out, it
// is left as it is, renamed, and `*left` names it.
bool WriteOutputFolder(const std::string& out, const std::string& brandDir,
                       const std::map<std::string, std::vector<uint8_t>>& files, Phrase* error,
                       std::string* left = nullptr);
