// A converted brand's brand.res taken apart, checked as a brand's parts are, and written again.
#include "brand/convert/res_check.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "brand/convert/part_checks.h"
#include "brand/folder/brand_schema.h"
#include "brand/folder/text_checks.h"
#include "brand/icon/icon.h"
#include "brand/picture/bmp_write.h"
#include "brand/picture/picture_decode.h"
#include "brand/resources/apply_plan.h"
#include "brand/resources/brand_res.h"
#include "brand/voice/voice.h"
#include "brand/voice/wave_file.h"
#include "console/utf16.h"
#include "pe/res_file.h"
#include "pe/string_block.h"
#include "pe/version_info.h"
#include "resource.h"

namespace {

// These are the byte sizes of a .bmp file header, a .ico file's directory entry and a group icon
// resource's entry. The two entries share their first 12 bytes; the file entry then holds a 4-byte
// offset, while the group entry holds a 2-byte image id.
enum { BMP_FILE_HEADER = 14, ICON_DIR_ENTRY = 16, GROUP_ENTRY = 14 };

// Little-endian reads. The caller must make sure that many bytes remain.
uint16_t Read16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }

// Little-endian writes; only the low 16 bits of `v` are written.
void Put16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back((uint8_t)v);
    out->push_back((uint8_t)(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

struct Checker {
    const ResEntry* entries;
    int count;
    std::string shown;
    Problems* problems;
    // This is the error count when the check began. CheckConvertedRes compares against it, so
    // errors already in `problems` do not fail this file.
    int errorsBefore;

    const ResEntry* Find(const ResId& type, const ResId& name) const
    {
        // Every lookup asks for the Japanese language. An entry with the right type and name in
        // any other language counts as missing.
        return FindResEntry(entries, count, type, name, LANGUAGE_JAPANESE);
    }

    void NotAsBuilt(const std::string& resource)
    {
        AddError(problems, MSG_RES_NOT_AS_BUILT, {{"file", shown}, {"resource", resource}});
    }

    // The bitmap as the .bmp file it was made from: the file header a bitmap resource leaves out.
    std::vector<uint8_t> BmpFile(const ResEntry& e)
    {
        // The rebuilt header gives the file size as 14 plus the resource's size and puts the
        // pixels right after a 40-byte info header with no palette. A bitmap laid out otherwise
        // fails the comparison in Bitmaps.
        std::vector<uint8_t> file = {'B', 'M'};
        Put32(&file, BMP_FILE_HEADER + e.size);
        Put32(&file, 0);
        Put32(&file, BMP_FILE_HEADER + 40);
        file.insert(file.end(), e.data, e.data + e.size);
        return file;
    }

    // Each bitmap that is missing or not as build writes it is reported and skipped. Only buttons
    // that pass the size check are gathered, and their places are checked together at the end.
    void Bitmaps(BrandParts* parts)
    {
        std::vector<ButtonPlace> buttons;
        for (int i = 0; i < BRAND_BITMAP_COUNT; ++i) {
            const char* name = BRAND_BITMAP_FILES[i].name;
            const ResEntry* e = Find(ResNumber(RES_TYPE_BITMAP), ResNumber(BRAND_BITMAP_FILES[i].id));
            if (e == nullptr) {
                NotAsBuilt(name);
                continue;
            }
            parts->bitmaps[i] = BmpFile(*e);
            DecodedPicture decoded = DecodePicture(parts->bitmaps[i].data(), parts->bitmaps[i].size());
            // A bitmap build wrote is a 24-bit picture, bottom-up, as BmpBytes writes it.
            if (decoded.problem != PICTURE_FINE || BmpBytes(decoded.picture) != parts->bitmaps[i]) {
                NotAsBuilt(name);
                continue;
            }
            int picture = 0;
            while (picture < PICTURE_COUNT && strcmp(PICTURE_NAMES[picture], name) != 0) ++picture;
            int w = decoded.picture.width, h = decoded.picture.height;
            std::string found = SizeText(w, h);
            if (IsButtonPicture(picture)) {
                if (w > BUTTON_MAX || h > BUTTON_MAX) {
                    AddError(problems, MSG_PICTURE_BUTTON_SIZE, {{"file", shown}, {"resource", name}, {"found", found},
                                                                 {"max", std::to_string(BUTTON_MAX)}});
                    // An oversized button is left out of `buttons`, so it takes no part in the
                    // overlap and strip checks.
                    continue;
                }
                // Every button of a brand.res counts as changed. An overlap between two of them
                // therefore blames the later one in BRAND_BITMAP_FILES order.
                buttons.push_back({picture, w, h, Same(shown + " " + name), true});
                continue;
            }
            // A dot picture must be exactly DOTS_WIDTH by DOTS_HEIGHT, and every other picture
            // exactly the screen's size. A wrong size is an error, but the loop goes on.
            int wantW = IsDotsPicture(picture) ? DOTS_WIDTH : SCREEN_WIDTH;
            int wantH = IsDotsPicture(picture) ? DOTS_HEIGHT : SCREEN_HEIGHT;
            if (w != wantW || h != wantH)
                AddError(problems, MSG_RES_PICTURE_SIZE,
                         {{"file", shown}, {"resource", name}, {"found", found}, {"want", SizeText(wantW, wantH)}});
        }
        CheckButtonPlaces(buttons, problems);
    }

    void Voices(BrandParts* parts)
    {
        for (int i = 0; i < BRAND_VOICE_COUNT; ++i) {
            const char* name = BRAND_VOICE_NAMES[i];
            const ResEntry* e = Find(ResText("WAVE"), ResText(name));
            if (e == nullptr) {
                NotAsBuilt(name);
                continue;
            }
            parts->voices[i].assign(e->data, e->data + e->size);
            VoiceClip clip;
            VoiceFault fault;
            // The clip must decode, and its samples written as the launcher's wave file must equal
            // the resource's bytes. Only a clip that passes has its length checked.
            if (LoadVoice(e->data, e->size, &clip, &fault) != VOICE_FINE ||
                LauncherWaveBytes(clip.samples.data(), clip.samples.size()) != parts->voices[i]) {
                NotAsBuilt(name);
                continue;
            }
            double seconds = VoiceSeconds(clip);
            if (seconds > VOICE_MAX_SECONDS) {
                char length[32];
                // The length is shown with two decimals.
                snprintf(length, sizeof(length), "%.2f", seconds);
                AddError(problems, MSG_VOICE_TOO_LONG, {{"file", shown + " " + name}, {"length", length},
                                                        {"limit", std::to_string(VOICE_MAX_SECONDS)}});
            }
        }
    }

    // The icon file the group and its images were made from.
    void Icon(BrandParts* parts)
    {
        const ResEntry* group = Find(ResNumber(RES_TYPE_GROUP_ICON), ResNumber(IDI_APP));
        // A group icon resource starts with a 6-byte header whose last two bytes are the image
        // count.
        if (group == nullptr || group->size < 6) {
            NotAsBuilt("icon");
            return;
        }
        uint32_t images = Read16(group->data + 4);
        // All group entries must lie inside the resource before any of them is read.
        if (6 + (size_t)images * GROUP_ENTRY > group->size) {
            NotAsBuilt("icon");
            return;
        }
        std::vector<uint8_t> ico(group->data, group->data + 6);
        std::vector<uint8_t> bodies;
        // Image bodies follow the header and one 16-byte entry per image. With 8 images the first
        // body starts at 6 + 8 * 16 = 134, and each next body at 134 plus the sizes before it.
        size_t offset = 6 + (size_t)images * ICON_DIR_ENTRY;
        for (uint32_t k = 0; k < images; ++k) {
            const uint8_t* g = group->data + 6 + k * GROUP_ENTRY;
            const ResEntry* image = Find(ResNumber(RES_TYPE_ICON), ResNumber(Read16(g + 12)));
            // Bytes 8 to 11 of a group entry give the image's size, and bytes 12 to 13 its icon
            // resource id. The image found must be exactly that size.
            if (image == nullptr || image->size != Read32(g + 8)) {
                NotAsBuilt("icon");
                return;
            }
            // The 12 shared bytes are copied, then the body's file offset takes the place of the
            // resource id.
            ico.insert(ico.end(), g, g + 12);
            Put32(&ico, (uint32_t)(offset + bodies.size()));
            bodies.insert(bodies.end(), image->data, image->data + image->size);
        }
        ico.insert(ico.end(), bodies.begin(), bodies.end());
        // The rebuilt file is kept in `parts` only when CheckIconLayout finds it to be the
        // launcher's icon.
        IconLayout layout = CheckIconLayout(ico.data(), ico.size());
        if (layout.problem != ICON_LAYOUT_FINE) {
            AddError(problems, MSG_RES_ICON, {{"file", shown}, {"reason", IconLayoutReason(layout)}});
            return;
        }
        parts->icon = ico;
    }

    // String `id` of the block, as UTF-8; false when the block does not hold it readably.
    bool BlockString(const ResEntry& block, int id, std::string* text)
    {
        size_t at = 0;
        // A string block holds STRINGS_PER_BLOCK strings in a row, each a 16-bit count of UTF-16
        // units followed by the units. The loop walks past the strings before the wanted one; with
        // 16 per block, id 37 is entry 5, so five strings are skipped.
        for (int i = 0; i <= id % STRINGS_PER_BLOCK; ++i) {
            // `at` never passes block.size, so this subtraction cannot wrap.
            if (block.size - at < 2) return false;
            size_t units = Read16(block.data + at);
            at += 2;
            // Halving the remaining bytes compares them with the unit count without multiplying
            // the count, so a large count cannot overflow.
            if ((block.size - at) / 2 < units) return false;
            if (i == id % STRINGS_PER_BLOCK) {
                std::u16string wide;
                for (size_t k = 0; k < units; ++k) wide.push_back((char16_t)Read16(block.data + at + 2 * k));
                return Utf16ToUtf8(wide, text);
            }
            at += 2 * units;
        }
        return false;
    }

    // The caption and the message line: what the launcher can show of them in its buffers.
    void Texts(BrandParts* parts)
    {
        // Both strings are read from the block of IDS_DEFAULT_TITLE, so IDS_SEE_GUIDE must lie in
        // that same block.
        const ResEntry* block = Find(ResNumber(RES_TYPE_STRING), ResNumber((uint16_t)StringBlockOf(IDS_DEFAULT_TITLE)));
        struct {
            int id;
            const char* key;
            size_t limit;
            std::string* text;
        } texts[] = {{IDS_DEFAULT_TITLE, "[texts] default_caption", CAPTION_MAX_BYTES, &parts->defaultCaption},
                     {IDS_SEE_GUIDE, "[texts] installed_last_line", MESSAGE_LINE_MAX_BYTES, &parts->installedLastLine}};
        for (const auto& t : texts) {
            if (block == nullptr || !BlockString(*block, t.id, t.text)) {
                NotAsBuilt("string " + std::to_string(t.id));
                continue;
            }
            std::string cp932;
            Phrase bad;
            // Only the first failing rule is reported. The limit counts the text's bytes once
            // converted to CP932, not its characters.
            if (t.text->empty()) {
                AddError(problems, MSG_TEXT_EMPTY, {{"file", shown}, {"key", t.key}});
            } else if (!ToCp932(*t.text, &cp932, &bad)) {
                AddError(problems, MSG_TEXT_NOT_CP932, {{"file", shown}, {"key", t.key}, {"chars", bad}});
            } else if (cp932.size() > t.limit) {
                AddError(problems, MSG_TEXT_TOO_LONG, {{"file", shown}, {"key", t.key},
                                                       {"length", std::to_string(cp932.size())},
                                                       {"limit", std::to_string(t.limit)}});
            }
        }
    }

    // The version block's texts, held to the rules brand.toml's version texts are.
    void Version(BrandParts* parts)
    {
        const ResEntry* e = Find(ResNumber(RES_TYPE_VERSION), ResNumber(1));
        VersionBlockFields f;
        if (e == nullptr || !ReadVersionBlock(e->data, e->size, &f)) {
            NotAsBuilt("version");
            return;
        }
        // The version numbers are copied whatever the texts turn out to be.
        memcpy(parts->fileVersion, f.fileVersion, sizeof(parts->fileVersion));
        memcpy(parts->productVersion, f.productVersion, sizeof(parts->productVersion));
        struct {
            const char* key;
            const std::u16string* wide;
            std::string* text;
        } texts[] = {{"[version] company_name", &f.companyName, &parts->companyName},
                     {"[version] file_description", &f.fileDescription, &parts->fileDescription},
                     {"[version] product_name", &f.productName, &parts->productName},
                     {"[version] legal_copyright", &f.legalCopyright, &parts->legalCopyright},
                     {"[version] original_filename", &f.originalFilename, &parts->originalFilename}};
        // The file name's own rules are checked only when none of the five texts added an error. A
        // name that is empty, has control characters or cannot be converted is then not reported a
        // second time.
        int errors = problems->errors;
        for (const auto& t : texts) {
            Phrase chars;
            size_t length = 0;
            // A text that is not valid UTF-16 is reported as not as built. When several are, the
            // same message comes once for each of them.
            if (!Utf16ToUtf8(*t.wide, t.text)) {
                NotAsBuilt("version");
            } else if (t.text->find_first_not_of(" \t\r\n") == std::string::npos) {
                AddError(problems, MSG_TEXT_EMPTY, {{"file", shown}, {"key", t.key}});
            } else if (FindControlCharacters(*t.text, &chars)) {
                AddError(problems, MSG_TEXT_CONTROL, {{"file", shown}, {"key", t.key}, {"chars", chars}});
            } else if (FindFormatCharacters(*t.text, &chars)) {
                AddError(problems, MSG_TEXT_FORMAT_CHARS, {{"file", shown}, {"key", t.key}, {"chars", chars}});
            } else if (CountCharacters(*t.text, &length) && length > TEXT_MAX_CHARS) {
                AddError(problems, MSG_TEXT_TOO_MANY_CHARS, {{"file", shown}, {"key", t.key},
                                                             {"length", std::to_string(length)},
                                                             {"limit", std::to_string(TEXT_MAX_CHARS)}});
            }
        }
        if (problems->errors == errors)
            CheckOriginalFilename(parts->originalFilename, shown, "[version] original_filename", problems);
    }

    // What the parts give, written as build writes brand.res, must be the file itself: nothing
    // added, left out or laid out otherwise.
    void Again(const BrandParts& parts, const uint8_t* res, size_t size)
    {
        std::vector<uint8_t> again;
        BrandResProblem problem;
        int which = 0;
        // The parts are written again as build writes brand.res and compared byte for byte with
        // the file, so any extra, missing or moved resource is refused.
        if (!WriteBrandRes(parts, &again, &problem, &which) || again.size() != size ||
            memcmp(again.data(), res, size) != 0)
            NotAsBuilt("brand.res");
    }
};

}  // namespace

bool CheckConvertedRes(const uint8_t* res, size_t size, const std::string& shown, Problems* problems)
{
    static ResEntry entries[RES_MAX_ENTRIES];
    ResProblem problem = RES_FINE;
    // Empty input is taken as unparsable without calling the parser. A negative count means the
    // file could not be parsed.
    int count = size == 0 ? -1 : ParseResFile(res, size, entries, RES_MAX_ENTRIES, &problem);
    // A failed parse leaves the checker with no entries.
    Checker checker = {entries, count < 0 ? 0 : count, shown, problems, problems->errors};
    if (count < 0) {
        checker.NotAsBuilt("brand.res");
        return false;
    }
    BrandParts parts;
    checker.Bitmaps(&parts);
    checker.Voices(&parts);
    checker.Icon(&parts);
    checker.Texts(&parts);
    checker.Version(&parts);
    // The rewrite is compared only when the parts added no error. Parts that are faulty or missing
    // could not give the same file, and a second error would add nothing.
    if (problems->errors == checker.errorsBefore) checker.Again(parts, res, size);
    return problems->errors == checker.errorsBefore;
}
