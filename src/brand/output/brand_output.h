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

// Written into every output folder: the next build may replace a folder that holds it.
extern const char OUTPUT_MARKER[];

// Why `out` may not be written: false with the message, before anything is converted.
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

// The window's picture at `counter` (20 down to 0) as the launcher paints it: the screen the
// launcher's own plan names for that counter, with the buttons and the dot strip when it draws
// them. The preview's frames are these, and so is whatever else shows the brand's frames.
Picture PreviewFrame(const Conversion& conversion, int counter);

// brand.res alone, in memory (for apply, which needs no folder).
bool BrandResBytes(const Conversion& conversion, std::vector<uint8_t>* res, Phrase* error);

// Writes the files to `out`, whole or not at all. False with the reason.
bool WriteOutputFolder(const std::string& out, const std::string& brandDir,
                       const std::map<std::string, std::vector<uint8_t>>& files, Phrase* error);
