// A hostile brand.res applied to the launcher: what apply does with a converted brand's
// brand.res, on arbitrary bytes, against a real launcher (the seeds carry one built from the
// tree, its resources whole where they are small).
//
// Input: four bytes, the brand.res part's length N (little-endian), then N bytes of brand.res,
// then the launcher's program file.
// Checks:
// - checking the brand.res again decides alike twice, and an error is always said;
// - branding either refuses, with nothing written, or writes a copy whose resources read back:
//   every update of the plan there with its bytes (the version block and the string block as
//   planned), every other resource of the launcher as it was, and a valid checksum; branding
//   the copy once more with the same brand.res gives the same bytes.
#include <string>
#include <vector>

#include "brand/convert/res_check.h"
#include "brand/resources/brand_launcher.h"
#include "fuzz_support.h"
#include "pe/pe_resources.h"

namespace {

bool Updated(const ApplyPlan& plan, const PeResource& r)
{
    for (int i = 0; i < plan.count; ++i)
        if (SameResKey(ResKeyOf(plan.updates[i].type), r.type) && SameResKey(ResKeyOf(plan.updates[i].name), r.name))
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) return 0;
    size_t resSize = (size_t)(data[0] | (data[1] << 8) | (data[2] << 16) | ((uint32_t)data[3] << 24));
    if (resSize > size - 4) return 0;
    std::vector<uint8_t> res(data + 4, data + 4 + resSize), exe(data + 4 + resSize, data + size);

    Problems first, second;
    bool fine = CheckConvertedRes(res.data(), res.size(), "brand.res", &first);
    FUZZ_CHECK(fine == CheckConvertedRes(res.data(), res.size(), "brand.res", &second));
    FUZZ_CHECK(first.errors == second.errors && (fine == (first.errors == 0)));
    FUZZ_CHECK(fine || !first.items.empty());

    static ResEntry entries[RES_MAX_ENTRIES];
    ResProblem resProblem;
    int count = res.empty() ? -1 : ParseResFile(res.data(), res.size(), entries, RES_MAX_ENTRIES, &resProblem);
    if (count < 0) return 0;
    static ApplyPlan plan;
    std::vector<uint8_t> branded;
    BrandLauncherOutcome outcome;
    if (BrandLauncherImage(entries, count, exe.data(), exe.size(), &plan, &branded, &outcome) != BRAND_LAUNCHER_OK) {
        FUZZ_CHECK(branded.empty());
        return 0;
    }
    FUZZ_CHECK(PeChecksumValid(branded.data(), branded.size()));
    std::vector<PeResource> before, after;
    PeProblem problem;
    FUZZ_CHECK(ReadPeResources(exe.data(), exe.size(), &before, &problem));
    FUZZ_CHECK(ReadPeResources(branded.data(), branded.size(), &after, &problem));
    for (int i = 0; i < plan.count; ++i) {
        const ApplyUpdate& u = plan.updates[i];
        const PeResource* now = FindPeResourceAnyLanguage(after, ResKeyOf(u.type), ResKeyOf(u.name), 1041);
        FUZZ_CHECK(now != NULL && now->size == u.size && (u.size == 0 || memcmp(now->data, u.data, u.size) == 0));
    }
    for (const PeResource& r : before) {
        if (Updated(plan, r)) continue;
        const PeResource* now = FindPeResource(after, r.type, r.name, r.language);
        FUZZ_CHECK(now != NULL && now->size == r.size && (r.size == 0 || memcmp(now->data, r.data, r.size) == 0));
    }
    static ApplyPlan again;
    std::vector<uint8_t> twice;
    BrandLauncherOutcome outcomeAgain;
    FUZZ_CHECK(BrandLauncherImage(entries, count, branded.data(), branded.size(), &again, &twice, &outcomeAgain) ==
               BRAND_LAUNCHER_OK);
    FUZZ_CHECK(twice == branded);
    return 0;
}
