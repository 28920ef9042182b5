// The brand's share of the launcher's resources, by type and identifier.
#include "brand/resources/apply_plan.h"

#include <stdio.h>
#include <string.h>

#include "resource.h"

// PlanBrandUpdate and PlanLacks walk this table in order, each entry a bitmap of Japanese
// language, so the first missing id in this order is the one reported.
const BrandBitmapFile BRAND_BITMAP_FILES[BRAND_BITMAP_COUNT] = {
    {IDB_BTN_START_NOW, "btn_start_now"},   {IDB_BLANK, "blank"},
    {IDB_BTN_CANCEL, "btn_cancel"},         {IDB_BTN_CUSTOM, "btn_custom"},
    {IDB_SCREEN_STARTING, "screen_starting"}, {IDB_SCREEN_NOTICE, "screen_notice"},
    {IDB_SCREEN_HINT, "screen_hint"},       {IDB_SCREEN_THANKS, "screen_thanks"},
    {IDB_DOTS_ALL, "dots_15"},              {IDB_DOTS_1, "dots_01"},
    {IDB_DOTS_2, "dots_02"},                {IDB_DOTS_3, "dots_03"},
    {IDB_DOTS_4, "dots_04"},                {IDB_DOTS_5, "dots_05"},
    {IDB_DOTS_6, "dots_06"},                {IDB_DOTS_7, "dots_07"},
    {IDB_DOTS_8, "dots_08"},                {IDB_DOTS_9, "dots_09"},
    {IDB_DOTS_10, "dots_10"},               {IDB_DOTS_11, "dots_11"},
    {IDB_DOTS_12, "dots_12"},               {IDB_DOTS_13, "dots_13"},
    {IDB_DOTS_14, "dots_14"},               {IDB_DOTS_NONE, "dots_00"},
    {IDB_SCREEN_LOGO, "screen_logo"}};
// Looked up by text, as resources of the text type "WAVE", in the same order by both
// PlanBrandUpdate and PlanLacks.
const char* const BRAND_VOICE_NAMES[BRAND_VOICE_COUNT] = {"VOICE01", "VOICE02"};

namespace {

// The numbered resource types of Windows (bitmap, icon, string table, icon group, version), as
// ResNumber takes them.
const uint16_t RT_BITMAP_ID = 2, RT_ICON_ID = 3, RT_STRING_ID = 6, RT_GROUP_ICON_ID = 14,
               RT_VERSION_ID = 16;

// The strings of the brand; the other strings of their block are the program's.
const int BRAND_STRINGS[] = {IDS_SEE_GUIDE, IDS_DEFAULT_TITLE};
// Must equal the entries of BRAND_STRINGS; MergeStringBlock is given both.
const int BRAND_STRING_COUNT = 2;

// Little-endian, as the icon group's fields are stored.
uint16_t Read16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }

// Appends without copying the bytes: the update keeps `data`, so whatever it points at must
// outlive the plan. A full plan is left untouched and false tells the caller to refuse it.
bool Add(ApplyPlan* plan, const ResId& type, const ResId& name, const uint8_t* data, uint32_t size)
{
    if (plan->count == APPLY_MAX_UPDATES) return false;
    ApplyUpdate& u = plan->updates[plan->count++];
    u.type = type;
    u.name = name;
    u.data = data;
    u.size = size;
    return true;
}

// Records the problem and returns `result` unchanged so callers can return it in one step; the
// name is truncated to fit `problemName`.
ApplyPlanResult Refuse(ApplyPlan* plan, ApplyPlanResult result, PlanProblem problem, int number = 0,
                       const char* name = "")
{
    plan->problem = problem;
    plan->problemNumber = number;
    snprintf(plan->problemName, sizeof(plan->problemName), "%s", name);
    return result;
}

ApplyPlanResult Missing(ApplyPlan* plan, PlanProblem problem, int number = 0, const char* name = "")
{
    return Refuse(plan, PLAN_RES_INCOMPLETE, problem, number, name);
}

// No update may be dropped: a plan that cannot hold one is refused whole.
ApplyPlanResult Full(ApplyPlan* plan)
{
    return Refuse(plan, PLAN_RES_UNUSABLE, PLAN_TOO_MANY_UPDATES, APPLY_MAX_UPDATES);
}

}  // namespace

// Plans in a fixed order: the launcher check, bitmaps, voices, icon images and then their group,
// merged version, merged string block. It stops at the first failure with the updates added so far
// still counted, so only PLAN_OK means the plan is whole.
ApplyPlanResult PlanBrandUpdate(const ResEntry* entries, int count, const uint8_t* ownVersion,
                                size_t ownVersionSize, const uint8_t* ownStrings,
                                size_t ownStringsSize, ApplyPlan* plan)
{
    plan->count = 0;
    // Clears any problem left by an earlier call on the same plan.
    Refuse(plan, PLAN_OK, PLAN_FINE);
    const uint16_t ja = LANGUAGE_JAPANESE;
    // The block is derived from IDS_DEFAULT_TITLE, and the program's own IDS_CLASS_NAME is looked
    // up in that same block.
    int stringBlock = StringBlockOf(IDS_DEFAULT_TITLE);

    // The program first: a file that is not a launcher is refused before anything is planned.
    if (ownStrings == NULL || !StringIs(stringBlock, ownStrings, ownStringsSize, IDS_CLASS_NAME,
                                        "INSTALLER4_WIN32")) {
        return Refuse(plan, PLAN_NOT_LAUNCHER, PLAN_NO_CLASS_STRING, IDS_CLASS_NAME);
    }
    if (ownVersion == NULL) {
        return Refuse(plan, PLAN_NOT_LAUNCHER, PLAN_NO_VERSION);
    }

    for (int i = 0; i < BRAND_BITMAP_COUNT; ++i) {
        uint16_t id = BRAND_BITMAP_FILES[i].id;
        // Only the Japanese entry counts; the same resource in another language is reported as
        // missing.
        const ResEntry* e = FindResEntry(entries, count, ResNumber(RT_BITMAP_ID), ResNumber(id), ja);
        if (e == NULL) return Missing(plan, PLAN_LACKS_BITMAP, id);
        if (!Add(plan, e->type, e->name, e->data, e->size)) return Full(plan);
    }
    for (int i = 0; i < BRAND_VOICE_COUNT; ++i) {
        const ResEntry* e = FindResEntry(entries, count, ResText("WAVE"), ResText(BRAND_VOICE_NAMES[i]), ja);
        if (e == NULL) return Missing(plan, PLAN_LACKS_WAVE, 0, BRAND_VOICE_NAMES[i]);
        if (!Add(plan, e->type, e->name, e->data, e->size)) return Full(plan);
    }

    // The icon: the group and every image it names.
    const ResEntry* group = FindResEntry(entries, count, ResNumber(RT_GROUP_ICON_ID), ResNumber(IDI_APP), ja);
    if (group == NULL || group->size < 6) return Missing(plan, PLAN_LACKS_ICON_GROUP, IDI_APP);
    // An icon group starts with three 16-bit fields, the image count being the third at offset 4.
    int images = Read16(group->data + 4);
    // Each image has a 14-byte entry after the 6-byte header: 3 images need 6 + 42 = 48 bytes.
    if (group->size < 6 + 14u * images) return Missing(plan, PLAN_LACKS_WHOLE_ICON_GROUP, IDI_APP);
    // Every image and everything after them must have its place in the plan.
    if (images > APPLY_MAX_ICON_IMAGES)
        return Refuse(plan, PLAN_RES_UNUSABLE, PLAN_TOO_MANY_ICON_IMAGES, images);
    for (int i = 0; i < images; ++i) {
        // The image's icon id is the last field of its entry, at offset 12.
        uint16_t id = Read16(group->data + 6 + 14 * i + 12);
        const ResEntry* e = FindResEntry(entries, count, ResNumber(RT_ICON_ID), ResNumber(id), ja);
        if (e == NULL) return Missing(plan, PLAN_LACKS_ICON_IMAGE, id);
        if (!Add(plan, e->type, e->name, e->data, e->size)) return Full(plan);
    }
    // The group follows its images, so every image it names is already in the plan.
    if (!Add(plan, group->type, group->name, group->data, group->size)) return Full(plan);

    const ResEntry* version = FindResEntry(entries, count, ResNumber(RT_VERSION_ID), ResNumber(1), ja);
    if (version == NULL) return Missing(plan, PLAN_LACKS_VERSION);
    // The merged block is written into the plan's own buffer; a result of 0 means no merge was
    // possible.
    size_t versionSize = MergeVersionBlock(version->data, version->size, ownVersion, ownVersionSize,
                                           plan->version, sizeof(plan->version));
    if (versionSize == 0) return Refuse(plan, PLAN_NOT_LAUNCHER, PLAN_VERSION_UNREADABLE);
    // This update points into plan->version, so the plan must not be copied away from it while the
    // update is used.
    if (!Add(plan, version->type, version->name, plan->version, (uint32_t)versionSize)) return Full(plan);

    const ResEntry* strings = FindResEntry(entries, count, ResNumber(RT_STRING_ID),
                                           ResNumber((uint16_t)stringBlock), ja);
    if (strings == NULL) return Missing(plan, PLAN_LACKS_STRING_BLOCK, stringBlock);
    size_t stringsSize = MergeStringBlock(stringBlock, ownStrings, ownStringsSize, strings->data,
                                          strings->size, BRAND_STRINGS, BRAND_STRING_COUNT,
                                          plan->strings, sizeof(plan->strings));
    // A string block that cannot be merged is reported as missing, not as a program that is no
    // launcher.
    if (stringsSize == 0) return Missing(plan, PLAN_LACKS_READABLE_STRINGS);
    if (!Add(plan, strings->type, strings->name, plan->strings, (uint32_t)stringsSize)) return Full(plan);
    return PLAN_OK;
}

namespace {

// Linear search returning the first update whose type and name match, each compared by number or
// by text according to how the wanted id is given.
const ApplyUpdate* Planned(const ApplyPlan& plan, const ResId& type, const ResId& name)
{
    for (int i = 0; i < plan.count; ++i) {
        const ApplyUpdate& u = plan.updates[i];
        bool sameType = type.isNumber ? ResIdIs(u.type, type.number) : ResIdIs(u.type, type.text);
        bool sameName = name.isNumber ? ResIdIs(u.name, name.number) : ResIdIs(u.name, name.text);
        if (sameType && sameName) return &u;
    }
    return NULL;
}

}  // namespace

// Checks an existing plan for the same resources in the same order as PlanBrandUpdate and returns
// the first one lacking. It sets `number` or `name` to identify it, both reset when nothing lacks.
// The image ids come from the group's data as planned.
PlanProblem PlanLacks(const ApplyPlan& plan, int* number, const char** name)
{
    *number = 0;
    *name = "";
    for (int i = 0; i < BRAND_BITMAP_COUNT; ++i) {
        if (Planned(plan, ResNumber(RT_BITMAP_ID), ResNumber(BRAND_BITMAP_FILES[i].id)) == NULL) {
            *number = BRAND_BITMAP_FILES[i].id;
            return PLAN_LACKS_BITMAP;
        }
    }
    for (int i = 0; i < BRAND_VOICE_COUNT; ++i) {
        if (Planned(plan, ResText("WAVE"), ResText(BRAND_VOICE_NAMES[i])) == NULL) {
            *name = BRAND_VOICE_NAMES[i];
            return PLAN_LACKS_WAVE;
        }
    }
    // IDI_APP is set before either group check so both problems carry it.
    const ApplyUpdate* group = Planned(plan, ResNumber(RT_GROUP_ICON_ID), ResNumber(IDI_APP));
    *number = IDI_APP;
    if (group == NULL || group->size < 6) return PLAN_LACKS_ICON_GROUP;
    int images = Read16(group->data + 4);
    if (group->size < 6 + 14u * images) return PLAN_LACKS_WHOLE_ICON_GROUP;
    for (int i = 0; i < images; ++i) {
        *number = Read16(group->data + 6 + 14 * i + 12);
        if (Planned(plan, ResNumber(RT_ICON_ID), ResNumber((uint16_t)*number)) == NULL) return PLAN_LACKS_ICON_IMAGE;
    }
    *number = 0;
    // A missing version carries no number, hence the reset just above.
    if (Planned(plan, ResNumber(RT_VERSION_ID), ResNumber(1)) == NULL) return PLAN_LACKS_VERSION;
    *number = StringBlockOf(IDS_DEFAULT_TITLE);
    if (Planned(plan, ResNumber(RT_STRING_ID), ResNumber((uint16_t)*number)) == NULL) return PLAN_LACKS_STRING_BLOCK;
    *number = 0;
    return PLAN_FINE;
}
