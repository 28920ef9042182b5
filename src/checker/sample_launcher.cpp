// The sample launcher's own content, as the sample brand converts into it. The digests are
// those of brands/sample converted by launcher-brand; a unit test converts it again and holds
// this table to it, and to the kinds the brand tool names.
#include "checker/sample_launcher.h"

#include "console/sha256.h"
#include "console/utf16.h"
#include "pe/pe_resources.h"
#include "pe/version_info.h"
#include "resource.h"

namespace {

// Standard Windows resource type numbers for bitmaps, single icon images and the version block,
// compared against numeric resource types.
enum { RT_BITMAP_TYPE = 2, RT_ICON_TYPE = 3, RT_VERSION_TYPE = 16 };

}  // namespace

// Indexed by SampleKind, so the order must follow the enum; SampleKindNamed and the report rows
// both read kind names from here.
const char* const SAMPLE_KIND_NAMES[SAMPLE_KIND_COUNT] = {
    "version", "voices", "logo", "mascot", "maker-name", "slogan", "screens", "icon"};

// Exact, case-sensitive match over every kind name; on no match it returns false and leaves
// `*kind` untouched.
bool SampleKindNamed(const std::string& name, SampleKind* kind)
{
    for (int i = 0; i < SAMPLE_KIND_COUNT; ++i) {
        if (name == SAMPLE_KIND_NAMES[i]) {
            *kind = (SampleKind)i;
            return true;
        }
    }
    return false;
}

// Rows with a `name` are matched as WAVE resources by that name; the others by numeric type and
// id, where id 0 accepts any id of the type, which is how the eight icon images match without
// fixed numbers.
const SampleResource SAMPLE_RESOURCES[] = {
    {RT_BITMAP_TYPE, IDB_BLANK, nullptr, "blank", SAMPLE_SCREENS,
     "9615166679536bfc3d916bd15fb0163fdcb70b0a0bbf15ee76052cacd8587192"},
    {RT_BITMAP_TYPE, IDB_SCREEN_LOGO, nullptr, "screen_logo", SAMPLE_SCREENS,
     "2da9720521372f9a16807dadc291e1c1c6b986e52aca5762382a97c92a11fc7f"},
    {RT_BITMAP_TYPE, IDB_SCREEN_THANKS, nullptr, "screen_thanks", SAMPLE_SCREENS,
     "bfe0954326e5bd34328cf814a37c8ae6b3309336ff8f359c70e2a6249827868b"},
    {RT_BITMAP_TYPE, IDB_SCREEN_NOTICE, nullptr, "screen_notice", SAMPLE_SCREENS,
     "7a7138a545eb52aa9e8621f741bbeb91dd9518f4801678e56ac53aa1f3d66c54"},
    {RT_BITMAP_TYPE, IDB_SCREEN_HINT, nullptr, "screen_hint", SAMPLE_SCREENS,
     "1cd217900318090be93a26e3c94123fcd8f6fe5f4dad0420f3a4fe8c19a2fa0a"},
    {RT_BITMAP_TYPE, IDB_SCREEN_STARTING, nullptr, "screen_starting", SAMPLE_SCREENS,
     "f447be307542f5b7b7c4c21358b0cb1b10bae124c76a79a5e97a189074866631"},
    {0, 0, "VOICE01", "VOICE01", SAMPLE_VOICES,
     "a1b086f478e0e65eb0e8d047372050e4cf6642444a858f4cbd2b1a1b99b548d9"},
    {0, 0, "VOICE02", "VOICE02", SAMPLE_VOICES,
     "7a0ea1ab699bdaefdd43a64bdc6e94c575b48bfb045b4cbada583456341d2a26"},
    // The icon's eight images, wherever the launcher numbers them.
    {RT_ICON_TYPE, 0, nullptr, "icon", SAMPLE_ICON, "371b9bc6dabb5a23809bc4958f409981792b463c5106a345650d96a1d7b329df"},
    {RT_ICON_TYPE, 0, nullptr, "icon", SAMPLE_ICON, "d53d115e275db0f224f4e0365c855f1d1edc74864283864e29a5f4eaddda82bc"},
    {RT_ICON_TYPE, 0, nullptr, "icon", SAMPLE_ICON, "16d2caa45a267b2963e535c64245c93da23533a677f5dccc75821fcfb4c3ff3a"},
    {RT_ICON_TYPE, 0, nullptr, "icon", SAMPLE_ICON, "fc15066f5ff0cef017d8af16429da9dad3d4ef9562b1032a52e1c023b48b558a"},
    {RT_ICON_TYPE, 0, nullptr, "icon", SAMPLE_ICON, "3b2bdfd3c5c86fde9fafd0155ef92000418510796ef7be196e839c259ec66687"},
    {RT_ICON_TYPE, 0, nullptr, "icon", SAMPLE_ICON, "7c0e416f648d39fc923c853ea8012eb3bd9c59f0d7796b55d7f3cf06159e4fd2"},
    {RT_ICON_TYPE, 0, nullptr, "icon", SAMPLE_ICON, "d8de5dc7768d197066e2eb6a3949a695f41594aeb2c315ba7180f8ed4eaf94dc"},
    {RT_ICON_TYPE, 0, nullptr, "icon", SAMPLE_ICON, "9d63648ada2c5dcd64e6f4a3fbb32b59772a91cbcf9f463caee84633752961b1"},
};
// Derived from the initializer, so adding a row to SAMPLE_RESOURCES needs no other change here.
const size_t SAMPLE_RESOURCE_COUNT = sizeof(SAMPLE_RESOURCES) / sizeof(SAMPLE_RESOURCES[0]);

// Compared byte for byte with the version block's text after conversion to UTF-8, so any change in
// spacing or case stops a match.
const SampleVersionText SAMPLE_VERSION_TEXTS[4] = {
    {"CompanyName", "VELMORA CORPORATION"},
    {"FileDescription", "VELMORA インストーラー"},
    {"ProductName", "VELMORA インストーラー"},
    {"LegalCopyright", "Copyright (C) VELMORA CORPORATION"},
};

// Clears `found` first, so a false return leaves it empty. Each resource is hashed once and
// checked against the table rows in order; the first row with the same type, name and digest
// records one finding. After the resources, the four version keys are read from version resource 1
// and added only when their text is exactly the sample's.
bool FindSampleContent(const uint8_t* image, size_t size, std::vector<SampleFinding>* found,
                       PeProblem* problem)
{
    found->clear();
    std::vector<PeResource> resources;
    if (!ReadPeResources(image, size, &resources, problem)) return false;
    bool iconSeen = false;
    for (const PeResource& r : resources) {
        uint8_t digest[32];
        Sha256(r.data, r.size, digest);
        std::string hex = Sha256Hex(digest);
        for (size_t i = 0; i < SAMPLE_RESOURCE_COUNT; ++i) {
            const SampleResource& s = SAMPLE_RESOURCES[i];
            // Type and name must both match before the digest counts, so equal bytes stored under
            // another type or name are not reported.
            bool same = s.name ? SameResKey(r.type, ResKeyText("WAVE")) && SameResKey(r.name, ResKeyText(s.name))
                               : r.type.isNumber && r.type.number == s.type &&
                                     (s.id == 0 || (r.name.isNumber && r.name.number == s.id));
            if (!same || hex != s.sha256) continue;
            if (s.kind == SAMPLE_ICON) {
                // Only the first icon image that matches adds a finding; later matching icon
                // images end their search without adding, which keeps the icon to one finding.
                if (iconSeen) break;
                iconSeen = true;
            }
            found->push_back({s.label, s.kind});
            break;
        }
    }
    const PeResource* version =
        FindPeResourceAnyLanguage(resources, ResKeyNumber(RT_VERSION_TYPE), ResKeyNumber(1), 1041);
    // With no version resource, `version` is null and no version finding is added.
    for (const SampleVersionText& text : SAMPLE_VERSION_TEXTS) {
        std::u16string value;
        std::string utf8;
        if (version && ReadVersionText(version->data, version->size, text.key, &value) &&
            Utf16ToUtf8(value, &utf8) && utf8 == text.text)
            found->push_back({text.key, SAMPLE_VERSION});
    }
    return true;
}
