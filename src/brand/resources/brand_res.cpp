// brand.res from the brand's parts: what the launcher's resource script compiles for a brand,
// with the same bytes as windres gives for each resource.
#include "brand/resources/brand_res.h"

#include <string.h>

#include <algorithm>

#include "console/utf16.h"
#include "resource.h"

namespace {

// A .bmp file opens with this 14-byte file header, and a bitmap resource leaves it out. A
// 1000-byte .bmp therefore becomes a 986-byte resource that starts at the bitmap header.
enum { BMP_FILE_HEADER = 14 };

// Records why building failed and which part caused it, then returns false so that each caller can
// fail in one statement. `index` is the part's index, a string identifier, or 0 where no single
// part can be named.
bool Fail(BrandResProblem* problem, BrandResProblem why, int* which, int index)
{
    *problem = why;
    *which = index;
    return false;
}

// Fails on text that Utf8ToUtf16 rejects, and on text whose UTF-16 form holds a zero unit. A NUL
// lost earlier, when a C string was passed in, cannot be seen here, so the caption and message
// line are checked again below.
bool Text16(const std::string& utf8, std::u16string* out)
{
    if (!Utf8ToUtf16(utf8, out)) return false;
    for (char16_t c : *out)
        if (c == 0) return false;
    return true;
}

// The directory's order: texts before numbers, texts by their units, numbers ascending.
bool KeyBefore(const ResKey& a, const ResKey& b)
{
    // A text key sorts before any number key, so the text type "WAVE" comes before the numbered
    // bitmap type.
    if (a.isNumber != b.isNumber) return !a.isNumber;
    // Keys of the same kind compare by number, or by their texts' own ordering.
    return a.isNumber ? a.number < b.number : a.text < b.text;
}

}  // namespace

// The entries are added in a fixed order (bitmaps, voices, icon, string block, version block) and
// sorted only at the end. On failure, `entries` keeps whatever was added before the failing part.
bool BuildBrandResEntries(const BrandParts& parts, std::vector<ResFileEntry>* entries,
                          BrandResProblem* problem, int* which)
{
    // Cleared so that a reused vector holds only this brand's entries.
    entries->clear();
    *problem = BRAND_RES_FINE;
    *which = 0;
    // Every entry is written in Japanese (1041), the same language that branding looks up and
    // writes in the launcher.
    const uint16_t ja = LANGUAGE_JAPANESE;

    // Bitmap i takes the identifier BRAND_BITMAP_FILES[i].id, and a bad file reports i in
    // `*which`.
    for (int i = 0; i < BRAND_BITMAP_COUNT; ++i) {
        const std::vector<uint8_t>& bmp = parts.bitmaps[i];
        // The file header, then at least the smallest bitmap header there is.
        if (bmp.size() < BMP_FILE_HEADER + 12 || bmp[0] != 'B' || bmp[1] != 'M')
            return Fail(problem, BRAND_RES_BAD_BITMAP, which, i);
        // The type key also decides the memory flags, through ResMemoryFlags.
        ResKey type = ResKeyNumber(RES_TYPE_BITMAP);
        // The size check asks for at least 26 bytes, so at least 12 bytes remain after the file
        // header is cut off.
        entries->push_back(ResFileEntry{type, ResKeyNumber(BRAND_BITMAP_FILES[i].id), ja, ResMemoryFlags(type),
                                        std::vector<uint8_t>(bmp.begin() + BMP_FILE_HEADER, bmp.end())});
    }
    for (int i = 0; i < BRAND_VOICE_COUNT; ++i) {
        const std::vector<uint8_t>& wav = parts.voices[i];
        // Only the RIFF tag at offset 0 and the WAVE tag at offset 8 are checked. Unlike a bitmap,
        // the whole file is kept as the resource's data.
        if (wav.size() < 12 || memcmp(&wav[0], "RIFF", 4) != 0 || memcmp(&wav[8], "WAVE", 4) != 0)
            return Fail(problem, BRAND_RES_BAD_VOICE, which, i);
        // Both the type and the names are texts, so after sorting the voices come before every
        // numbered type.
        ResKey type = ResKeyText("WAVE");
        entries->push_back(ResFileEntry{type, ResKeyText(BRAND_VOICE_NAMES[i]), ja, ResMemoryFlags(type), wav});
    }
    IconProblem iconProblem;
    // The empty check comes first because `&parts.icon[0]` needs at least one byte. The icon's own
    // problem is dropped, and only BRAND_RES_BAD_ICON with 0 is reported.
    if (parts.icon.empty() || !AddIconResources(&parts.icon[0], parts.icon.size(), IDI_APP,
                                                BRAND_FIRST_ICON_IMAGE, ja, entries, &iconProblem))
        return Fail(problem, BRAND_RES_BAD_ICON, which, 0);

    // The block of the default caption and the message line, whole: the program's strings of
    // it as the resource script has them, and the brand's two.
    struct {
        int id;
        const char* utf8;
    } texts[] = {{IDS_CLASS_NAME_LOWER, TEXT_CLASS_NAME_LOWER},
                 {IDS_INSTALLED_TAIL, TEXT_INSTALLED_TAIL},
                 {IDS_SEE_GUIDE, parts.installedLastLine.c_str()},
                 {IDS_DEFAULT_TITLE, parts.defaultCaption.c_str()},
                 {IDS_CLASS_NAME, TEXT_CLASS_NAME}};
    // Filled in the order of `texts`; BuildStringBlock receives them together with the block
    // number.
    std::vector<StringText> strings;
    for (const auto& t : texts) {
        // Starts with an empty text, which Text16 fills.
        StringText s{t.id, {}};
        // A failure names the string's identifier, for example IDS_DEFAULT_TITLE.
        if (!Text16(t.utf8, &s.text)) return Fail(problem, BRAND_RES_BAD_TEXT, which, t.id);
        strings.push_back(s);
    }
    // A NUL inside a text would end it early: the C string above would lose the rest.
    if (strlen(parts.installedLastLine.c_str()) != parts.installedLastLine.size())
        return Fail(problem, BRAND_RES_BAD_TEXT, which, IDS_SEE_GUIDE);
    // Runs after Text16 has already accepted the shortened text, so this length comparison is the
    // only place an inner NUL is caught.
    if (strlen(parts.defaultCaption.c_str()) != parts.defaultCaption.size())
        return Fail(problem, BRAND_RES_BAD_TEXT, which, IDS_DEFAULT_TITLE);
    // The block's name is StringBlockOf(IDS_DEFAULT_TITLE), the same number branding looks up in
    // the launcher.
    ResKey stringType = ResKeyNumber(RES_TYPE_STRING);
    ResFileEntry block{stringType, ResKeyNumber((uint16_t)StringBlockOf(IDS_DEFAULT_TITLE)), ja,
                       ResMemoryFlags(stringType), {}};
    // Any failure to build the block is reported as too large, with 0 in `*which`.
    if (!BuildStringBlock(StringBlockOf(IDS_DEFAULT_TITLE), strings, &block.data))
        return Fail(problem, BRAND_RES_TOO_LARGE, which, 0);
    entries->push_back(block);

    VersionBlockFields f;
    // Both version numbers are copied as four 16-bit values.
    memcpy(f.fileVersion, parts.fileVersion, sizeof(f.fileVersion));
    memcpy(f.productVersion, parts.productVersion, sizeof(f.productVersion));
    const std::string* utf8[] = {&parts.companyName, &parts.fileDescription, &parts.legalCopyright,
                                 &parts.productName};
    std::u16string* wide[] = {&f.companyName, &f.fileDescription, &f.legalCopyright, &f.productName};
    // A bad text among these four reports 0 in `*which`, so the message does not say which of them
    // failed.
    for (int i = 0; i < 4; ++i)
        if (!Text16(*utf8[i], wide[i])) return Fail(problem, BRAND_RES_BAD_TEXT, which, 0);
    // The version texts are derived from the numbers, so the two forms cannot disagree.
    f.fileVersionText = VersionText(parts.fileVersion);
    f.productVersionText = VersionText(parts.productVersion);
    // An empty name falls back to TEXT_ORIGINAL_FILENAME.
    const char* original = parts.originalFilename.empty() ? TEXT_ORIGINAL_FILENAME : parts.originalFilename.c_str();
    if (!Text16(original, &f.originalFilename)) return Fail(problem, BRAND_RES_BAD_TEXT, which, 0);
    ResKey versionType = ResKeyNumber(RES_TYPE_VERSION);
    // Named 1, the name branding also reads the launcher's own version block under.
    ResFileEntry version{versionType, ResKeyNumber(1), ja, ResMemoryFlags(versionType), {}};
    if (!BuildVersionBlock(f, &version.data)) return Fail(problem, BRAND_RES_TOO_LARGE, which, 0);
    entries->push_back(version);

    // Sorts by type, then by name. Every entry has the same language, so that is never compared.
    // The stable sort keeps the insertion order of entries whose keys tie.
    std::stable_sort(entries->begin(), entries->end(), [](const ResFileEntry& a, const ResFileEntry& b) {
        if (KeyBefore(a.type, b.type)) return true;
        if (KeyBefore(b.type, a.type)) return false;
        return KeyBefore(a.name, b.name);
    });
    return true;
}

// Builds the entries and then serialises them; both steps report their problem in the same way.
bool WriteBrandRes(const BrandParts& parts, std::vector<uint8_t>* out, BrandResProblem* problem, int* which)
{
    // Cleared first, so that a failure leaves `out` empty rather than holding an earlier result.
    out->clear();
    std::vector<ResFileEntry> entries;
    if (!BuildBrandResEntries(parts, &entries, problem, which)) return false;
    // A failure to write the file is reported as too large, with 0 in `*which`.
    if (!WriteResFile(entries, out)) return Fail(problem, BRAND_RES_TOO_LARGE, which, 0);
    return true;
}
