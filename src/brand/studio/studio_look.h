// One look at a brand folder, as the studio window shows it: the problems `check` finds, the
// converted pictures the frames are composed from, the voice clips and the icon's images as the
// launcher will carry them, and the version block's texts as Explorer shows them. Made off the
// window's thread; nothing here touches the window system.
#pragma once
#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "brand/convert/brand_convert.h"
#include "brand/picture/picture.h"

// One line of the version texts: what Explorer calls it and what it shows.
struct VersionRow {
    Phrase label;
    Phrase value;
};

// One image of the icon, at its own size, its transparent pixels over a light checker.
struct IconImageShown {
    int size = 0;
    int bits = 0;
    Picture picture;
};

struct StudioLook {
    std::string brandDir;
    Problems problems;
    // The conversion the frames are composed from (PreviewFrame), when every picture of a frame
    // could be made; null otherwise (the brand's errors say why).
    std::unique_ptr<Conversion> conversion;
    std::vector<uint8_t> voices[2];  // VOICE01, VOICE02: the launcher's WAVE files
    double voiceSeconds[2] = {0, 0};
    std::vector<IconImageShown> icon;
    std::vector<VersionRow> version;
    double convertSeconds = 0;  // the conversion alone, as check does it
    double lookSeconds = 0;     // all of this look
};

// Looks at the brand in `brandDir` with the same core `check` and `build` use.
void LookAtBrand(const std::string& brandDir, const ConvertOptions& options, StudioLook* look);

// The version texts of a converted brand's brand.res, as Explorer's Details show them, with
// the company (which Explorer shows in a file's tip) at the end. Empty when the brand has no
// version block to show.
std::vector<VersionRow> VersionRows(const std::vector<uint8_t>& brandRes);
