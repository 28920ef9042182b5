// A brand looked at for the studio: converted as check converts it, then what the window shows
// taken from the conversion and from brand.res as it will be written.
#include "brand/studio/studio_look.h"

#include <chrono>

#include "brand/icon/icon.h"
#include "brand/output/brand_output.h"
#include "brand/resources/apply_plan.h"
#include "brand/voice/wave_file.h"
#include "console/utf16.h"
#include "pe/res_file.h"
#include "pe/res_writer.h"
#include "pe/version_info.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool FramesCanBeDrawn(const Conversion& c)
{
    for (int p = 0; p < PICTURE_COUNT; ++p) {
        if (p == PICTURE_BLANK) continue;  // the launcher's back buffer, never shown as such
        if (!c.havePicture[p] || c.pictures[p].width <= 0) return false;
    }
    return true;
}

Phrase Text(const std::u16string& units) { return Same(Utf16ToUtf8Replacing(units)); }

// The icon's images at their own size: the tiles of the preview are enlarged four times.
std::vector<IconImageShown> IconImages(const std::vector<uint8_t>& ico)
{
    std::vector<IconImageShown> images;
    for (const IconTile& tile : IconTiles(ico.data(), ico.size())) {
        IconImageShown shown;
        shown.size = tile.size;
        shown.bits = tile.bits;
        shown.picture = NewPicture(tile.size, tile.size, Colour{}, 255);
        for (int y = 0; y < tile.size; ++y) {
            for (int x = 0; x < tile.size; ++x) {
                const uint8_t* from = &tile.picture.rgba[((size_t)(4 * y) * tile.picture.width + 4 * x) * 4];
                uint8_t* to = &shown.picture.rgba[((size_t)y * tile.size + x) * 4];
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        }
        images.push_back(shown);
    }
    return images;
}

}  // namespace

std::vector<VersionRow> VersionRows(const std::vector<uint8_t>& brandRes)
{
    std::vector<VersionRow> rows;
    static ResEntry entries[RES_MAX_ENTRIES];
    ResProblem problem;
    int count = brandRes.empty() ? -1
                                 : ParseResFile(brandRes.data(), brandRes.size(), entries, RES_MAX_ENTRIES, &problem);
    if (count < 0) return rows;
    const ResEntry* block = FindResEntry(entries, count, ResNumber(RES_TYPE_VERSION), ResNumber(1), LANGUAGE_JAPANESE);
    if (block == nullptr) return rows;
    // brand.res holds the block as the tool builds it: its fields read back as written.
    VersionBlockFields f;
    if (!ReadVersionBlock(block->data, block->size, &f)) return rows;
    // Explorer shows the fixed part's file version; branding keeps the launcher's own.
    std::string fileVersion = std::to_string(f.fileVersion[0]) + "." + std::to_string(f.fileVersion[1]) + "." +
                              std::to_string(f.fileVersion[2]) + "." + std::to_string(f.fileVersion[3]);
    rows.push_back({Say(MSG_STUDIO_VERSION_FILE_DESCRIPTION), Text(f.fileDescription)});
    rows.push_back({Say(MSG_STUDIO_VERSION_FILE_VERSION), Say(MSG_STUDIO_VERSION_KEPT, {{"version", fileVersion}})});
    rows.push_back({Say(MSG_STUDIO_VERSION_PRODUCT_NAME), Text(f.productName)});
    rows.push_back({Say(MSG_STUDIO_VERSION_PRODUCT_VERSION), Text(f.productVersionText)});
    rows.push_back({Say(MSG_STUDIO_VERSION_COPYRIGHT), Text(f.legalCopyright)});
    // Its one string table is Japanese, Unicode ("041104b0").
    rows.push_back({Say(MSG_STUDIO_VERSION_LANGUAGE), Say(MSG_STUDIO_LANGUAGE_JAPANESE)});
    rows.push_back({Say(MSG_STUDIO_VERSION_ORIGINAL_FILENAME), Text(f.originalFilename)});
    rows.push_back({Say(MSG_STUDIO_VERSION_COMPANY), Text(f.companyName)});
    return rows;
}

void LookAtBrand(const std::string& brandDir, const ConvertOptions& options, StudioLook* look)
{
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    look->brandDir = brandDir;
    std::unique_ptr<Conversion> conversion(new Conversion);
    bool read = ConvertBrand(brandDir, options, &look->problems, conversion.get());
    look->convertSeconds = SecondsSince(start);
    if (read) {
        for (int i = 0; i < 2; ++i) {
            const ConvertedClip& clip = conversion->clips[i];
            if (!clip.present) continue;
            look->voices[i] = LauncherWaveBytes(clip.samples.data(), clip.samples.size());
            look->voiceSeconds[i] = clip.seconds;
        }
        look->icon = IconImages(conversion->icon);
        // brand.res as build and apply write it: its version block is what Explorer will read.
        std::vector<uint8_t> res;
        Phrase error;
        if (look->problems.errors == 0 && BrandResBytes(*conversion, &res, &error)) look->version = VersionRows(res);
        if (FramesCanBeDrawn(*conversion)) look->conversion = std::move(conversion);
    }
    look->lookSeconds = SecondsSince(start);
}
