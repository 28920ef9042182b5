// The sample brand as the Windows resource compiler makes it from a resource script
// (REFERENCE_RES): the build makes it only where x86_64-w64-mingw32-windres is installed. The
// tests that compare with it are skipped elsewhere, saying so; on CI (CI=true) they fail
// instead, since the resources the launcher links would go untested. What launcher-brand itself
// writes (BRAND_OUT_DIR) is made by every build, and its absence is always a failure.
#pragma once
#include <stdlib.h>
#include <string.h>

inline bool RunningOnCi()
{
    const char* ci = getenv("CI");
    return ci != nullptr && strcmp(ci, "true") == 0;
}

// In a fixture's SetUp: ends the test, skipped or (on CI) failed, when `bytes` (the reference
// .res read) is empty.
#define SKIP_WITHOUT_REFERENCE_RES(bytes)                                                         \
    do {                                                                                          \
        if ((bytes).empty()) {                                                                    \
            if (RunningOnCi()) FAIL() << "no reference .res: the Windows resource compiler is not installed"; \
            GTEST_SKIP() << "no reference .res: the Windows resource compiler is not installed";  \
        }                                                                                         \
    } while (0)
