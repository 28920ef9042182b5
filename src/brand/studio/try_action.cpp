// Try runs the try command's core: the brand put into the launcher, a distribution folder laid
// out in a temporary place with the stand-in installer, the launcher started and waited for,
// and its account of the hand-off. This build carries no such core yet, and says so.
#include "brand/studio/try_action.h"

ActionReport RunTryAction(const std::string& /*brandDir*/, const ConvertOptions& /*convert*/,
                          const CoreTurn& /*turn*/)
{
    ActionReport report;
    report.action = STUDIO_TRY;
    report.ran = false;
    report.exitCode = EXIT_TOOL;
    report.lines.push_back(Say(MSG_STUDIO_TRY_UNAVAILABLE));
    return report;
}
