// The brand's share of the launcher's resources, by type and identifier.
#include "brand/apply_plan.h"

#include <stdio.h>
#include <string.h>

#include "resource.h"

namespace {

// The numeric identifiers of the standard Windows resource types: bitmap, icon, string table, icon
// group and version.
const uint16_t RT_BITMAP_ID = 2, RT_ICON_ID = 3, RT_STRING_ID = 6, RT_GROUP_ICON_ID = 14,
               RT_VERSION_ID = 16;

// Every bitmap of resource.h; the brand must supply each one.
const uint16_t BRAND_BITMAPS[] = {
    IDB_BTN_START_NOW, IDB_BLANK,   IDB_BTN_CANCEL, IDB_BTN_CUSTOM, IDB_SCREEN_STARTING,
    IDB_SCREEN_NOTICE, IDB_SCREEN_HINT, IDB_SCREEN_THANKS, IDB_DOTS_ALL, IDB_DOTS_1,
    IDB_DOTS_2,  IDB_DOTS_3,  IDB_DOTS_4,  IDB_DOTS_5,  IDB_DOTS_6,  IDB_DOTS_7,  IDB_DOTS_8,
    IDB_DOTS_9,  IDB_DOTS_10, IDB_DOTS_11, IDB_DOTS_12, IDB_DOTS_13, IDB_DOTS_14, IDB_DOTS_NONE,
    IDB_SCREEN_LOGO};
// Looked up by name under the type named "WAVE", not by number.
const char* const BRAND_CLIPS[] = {"VOICE01", "VOICE02"};
// The strings of the brand; the other strings of their block are the program's.
const int BRAND_STRINGS[] = {IDS_SEE_GUIDE, IDS_DEFAULT_TITLE};
// The length of BRAND_STRINGS, passed with it to MergeStringBlock.
const int BRAND_STRING_COUNT = 2;

// Little-endian, as the icon group directory stores its fields.
uint16_t Read16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }

bool Add(ApplyPlan* plan, const ResId& type, const ResId& name, const uint8_t* data, uint32_t size)
{
    // A full plan returns false and adds nothing; count never exceeds APPLY_MAX_UPDATES.
    if (plan->count == APPLY_MAX_UPDATES) return false;
    ApplyUpdate& u = plan->updates[plan->count++];
    u.type = type;
    u.name = name;
    u.data = data;
    u.size = size;
    return true;
}

ApplyPlanResult Refuse(ApplyPlan* plan, ApplyPlanResult result, PlanProblem problem, int number = 0,
                       const char* name = "")
{
    plan->problem = problem;
    plan->problemNumber = number;
    // The name is copied and cut to fit problemName, so a long clip name cannot overrun it.
    snprintf(plan->problemName, sizeof(plan->problemName), "%s", name);
    return result;
}

ApplyPlanResult Missing(ApplyPlan* plan, PlanProblem problem, int number = 0, const char* name = "")
{
    // Every brand resource that cannot be found is reported as PLAN_RES_INCOMPLETE.
    return Refuse(plan, PLAN_RES_INCOMPLETE, problem, number, name);
}

}  // namespace

ApplyPlanResult PlanBrandUpdate(const ResEntry* entries, int count, const uint8_t* ownVersion,
                                size_t ownVersionSize, const uint8_t* ownStrings,
                                size_t ownStringsSize, ApplyPlan* plan)
{
    // The plan is emptied and its problem reset to PLAN_FINE, so nothing from an earlier plan
    // survives.
    plan->count = 0;
    Refuse(plan, PLAN_OK, PLAN_FINE);
    // Every brand resource is looked up in the Japanese language only; a copy in another language
    // counts as missing.
    const uint16_t ja = LANGUAGE_JAPANESE;
    int stringBlock = StringBlockOf(IDS_DEFAULT_TITLE);

    // The program first: a file that is not a launcher is refused before anything is planned.
    if (ownStrings == NULL || !StringIs(stringBlock, ownStrings, ownStringsSize, IDS_CLASS_NAME,
                                        "INSTALLER4_WIN32")) {
        // The launcher's own string block must hold IDS_CLASS_NAME as "INSTALLER4_WIN32", or the
        // file is refused as not a launcher.
        return Refuse(plan, PLAN_NOT_LAUNCHER, PLAN_NO_CLASS_STRING, IDS_CLASS_NAME);
    }
    if (ownVersion == NULL) {
        return Refuse(plan, PLAN_NOT_LAUNCHER, PLAN_NO_VERSION);
    }

    // The first bitmap that is absent stops the plan and its number is recorded.
    for (size_t i = 0; i < sizeof(BRAND_BITMAPS) / sizeof(BRAND_BITMAPS[0]); ++i) {
        const ResEntry* e = FindResEntry(entries, count, ResNumber(RT_BITMAP_ID), ResNumber(BRAND_BITMAPS[i]), ja);
        if (e == NULL) return Missing(plan, PLAN_LACKS_BITMAP, BRAND_BITMAPS[i]);
        Add(plan, e->type, e->name, e->data, e->size);
    }
    // Two, the length of BRAND_CLIPS.
    for (int i = 0; i < 2; ++i) {
        const ResEntry* e = FindResEntry(entries, count, ResText("WAVE"), ResText(BRAND_CLIPS[i]), ja);
        if (e == NULL) return Missing(plan, PLAN_LACKS_WAVE, 0, BRAND_CLIPS[i]);
        Add(plan, e->type, e->name, e->data, e->size);
    }

    // The icon: the group and every image it names.
    const ResEntry* group = FindResEntry(entries, count, ResNumber(RT_GROUP_ICON_ID), ResNumber(IDI_APP), ja);
    // An icon group begins with a six-byte header whose third 16-bit field, at offset 4, counts
    // its images.
    if (group == NULL || group->size < 6) return Missing(plan, PLAN_LACKS_ICON_GROUP, IDI_APP);
    int images = Read16(group->data + 4);
    // Each image has a 14-byte entry whose last 16 bits, at offset 12, name the icon; three images
    // need 6 + 42 = 48 bytes, with ids at offsets 18, 32 and 46.
    if (group->size < 6 + 14u * images) return Missing(plan, PLAN_LACKS_WHOLE_ICON_GROUP, IDI_APP);
    for (int i = 0; i < images; ++i) {
        uint16_t id = Read16(group->data + 6 + 14 * i + 12);
        const ResEntry* e = FindResEntry(entries, count, ResNumber(RT_ICON_ID), ResNumber(id), ja);
        if (e == NULL) return Missing(plan, PLAN_LACKS_ICON_IMAGE, id);
        Add(plan, e->type, e->name, e->data, e->size);
    }
    // The group is added after its images, so every icon it names is already planned.
    Add(plan, group->type, group->name, group->data, group->size);

    // The version resource is looked up under identifier 1.
    const ResEntry* version = FindResEntry(entries, count, ResNumber(RT_VERSION_ID), ResNumber(1), ja);
    if (version == NULL) return Missing(plan, PLAN_LACKS_VERSION);
    // The merge writes into plan->version, which the update then points at, so the plan must
    // outlive its use.
    size_t versionSize = MergeVersionBlock(version->data, version->size, ownVersion, ownVersionSize,
                                           plan->version, sizeof(plan->version));
    // A failed merge is counted against the launcher's own version block, not the brand's.
    if (versionSize == 0) return Refuse(plan, PLAN_NOT_LAUNCHER, PLAN_VERSION_UNREADABLE);
    Add(plan, version->type, version->name, plan->version, (uint32_t)versionSize);

    // The brand's block has the same number as the launcher's, the one that holds
    // IDS_DEFAULT_TITLE.
    const ResEntry* strings = FindResEntry(entries, count, ResNumber(RT_STRING_ID),
                                           ResNumber((uint16_t)stringBlock), ja);
    if (strings == NULL) return Missing(plan, PLAN_LACKS_STRING_BLOCK, stringBlock);
    // The two BRAND_STRINGS come from the brand's block and the other strings from the launcher's
    // own, into plan->strings.
    size_t stringsSize = MergeStringBlock(stringBlock, ownStrings, ownStringsSize, strings->data,
                                          strings->size, BRAND_STRINGS, BRAND_STRING_COUNT,
                                          plan->strings, sizeof(plan->strings));
    if (stringsSize == 0) return Missing(plan, PLAN_LACKS_READABLE_STRINGS);
    Add(plan, strings->type, strings->name, plan->strings, (uint32_t)stringsSize);
    // On success the updates stand in order: bitmaps, clips, icon images, icon group, version,
    // strings.
    return PLAN_OK;
}
