// Branding a built launcher.exe from its bytes alone, the same on every system: its own
// version and string blocks read from the bytes, the updates planned, its signature removed,
// its resources rewritten and its checksum set.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "brand/resources/apply_plan.h"
#include "pe/pe_image.h"
#include "pe/res_file.h"

enum BrandLauncherResult {
    BRAND_LAUNCHER_OK = 0,
    BRAND_LAUNCHER_NOT_PROGRAM,         // the launcher's resources cannot be read (peProblem)
    BRAND_LAUNCHER_PLAN_REFUSED,        // planning refused (planResult and the plan's problem)
    BRAND_LAUNCHER_SIGNATURE_ELSEWHERE, // signed, but the signature does not end the file, where
                                        // signing tools put it: it cannot be cut off
    BRAND_LAUNCHER_UPDATE_FAILED        // the resources cannot be rewritten (peProblem)
};

struct BrandLauncherOutcome {
    ApplyPlanResult planResult;
    PeProblem peProblem;
    bool wasSigned;           // the launcher carried a signature, which the copy does not
    uint16_t fileVersion[4];  // the launcher's own, which the copy keeps
};

// Writes to `out` the launcher `exe` branded with the .res entries. `plan` receives what was
// planned (its updates point into the entries' data and into the plan itself).
BrandLauncherResult BrandLauncherImage(const ResEntry* entries, int count, const uint8_t* exe,
                                       size_t exeSize, ApplyPlan* plan, std::vector<uint8_t>* out,
                                       BrandLauncherOutcome* outcome);
