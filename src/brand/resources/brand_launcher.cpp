// The steps of branding a launcher's bytes, in the order that refuses a wrong file before
// anything is changed: read, plan, remove the signature, rewrite.
#include "brand/resources/brand_launcher.h"

#include <string.h>

#include "pe/pe_resources.h"
#include "pe/pe_signature.h"
#include "pe/pe_update.h"
#include "pe/string_block.h"
#include "pe/version_info.h"
#include "resource.h"

namespace {

const uint16_t RT_STRING_ID = 6, RT_VERSION_ID = 16;

}  // namespace

BrandLauncherResult BrandLauncherImage(const ResEntry* entries, int count, const uint8_t* exe,
                                       size_t exeSize, ApplyPlan* plan, std::vector<uint8_t>* out,
                                       BrandLauncherOutcome* outcome)
{
    out->clear();
    memset(outcome, 0, sizeof(*outcome));
    std::vector<PeResource> own;
    if (!ReadPeResources(exe, exeSize, &own, &outcome->peProblem)) return BRAND_LAUNCHER_NOT_PROGRAM;

    // The launcher's own blocks, as the system would find them for it.
    const PeResource* version = FindPeResourceAnyLanguage(own, ResKeyNumber(RT_VERSION_ID), ResKeyNumber(1),
                                                          LANGUAGE_JAPANESE);
    const PeResource* strings = FindPeResourceAnyLanguage(
        own, ResKeyNumber(RT_STRING_ID), ResKeyNumber((uint16_t)StringBlockOf(IDS_DEFAULT_TITLE)),
        LANGUAGE_JAPANESE);
    outcome->planResult = PlanBrandUpdate(
        entries, count, version != NULL && version->size > 0 ? version->data : NULL,
        version != NULL ? version->size : 0, strings != NULL && strings->size > 0 ? strings->data : NULL,
        strings != NULL ? strings->size : 0, plan);
    if (outcome->planResult != PLAN_OK) return BRAND_LAUNCHER_PLAN_REFUSED;
    ReadFileVersion(version->data, version->size, outcome->fileVersion, NULL, 0);

    // A signature covers the whole file, so branding breaks it: the copy carries none. Signing
    // tools put it at the end; anywhere else it cannot be cut off, and the copy would keep it.
    std::vector<uint8_t> image(exe, exe + exeSize);
    size_t size = exeSize;
    uint32_t offset, length;
    outcome->wasSigned = FindCertificateTable(exe, exeSize, &offset, &length);
    if (outcome->wasSigned && !StripCertificateTable(image.empty() ? NULL : &image[0], &size))
        return BRAND_LAUNCHER_SIGNATURE_ELSEWHERE;

    std::vector<PeResourceUpdate> updates;
    for (int i = 0; i < plan->count; ++i) {
        const ApplyUpdate& u = plan->updates[i];
        updates.push_back(PeResourceUpdate{ResKeyOf(u.type), ResKeyOf(u.name), ResKeyNumber(LANGUAGE_JAPANESE),
                                           u.data, u.size});
    }
    if (!UpdatePeResources(&image[0], size, updates, out, &outcome->peProblem)) return BRAND_LAUNCHER_UPDATE_FAILED;
    return BRAND_LAUNCHER_OK;
}
