// Try from the studio is the command line's try on the brand folder: the same branding, trial
// folder, stand-ins, run and account.
#include "brand/studio/try_action.h"

namespace {

struct TryContext {
    ActionReport* report;
    const CoreTurn* turn;
};

void Collect(void* context, int /*stream*/, const Phrase& line)
{
    ((TryContext*)context)->report->lines.push_back(line);
}

// While the launcher runs the core is not used: the window may check the brand meanwhile.
void Running(void* context, bool started)
{
    const CoreTurn* turn = ((TryContext*)context)->turn;
    if (started)
        turn->give();
    else
        turn->take();
}

}  // namespace

ActionReport RunTryAction(const std::string& brandDir, const ConvertOptions& convert, const TryFiles& files,
                          const CoreTurn& turn)
{
    ActionReport report;
    report.action = STUDIO_TRY;
    TryContext context = {&report, &turn};
    TryRequest request;
    request.apply.brand = brandDir;
    request.apply.exe = files.launcher;
    request.apply.convert = convert;
    request.bitsChosen = 32;
    request.iniTemplate = files.iniTemplate;
    request.templateIsSource = files.templateIsSource;
    request.standIn32 = files.standIn32;
    request.standIn64 = files.standIn64;
    request.context = &context;
    request.running = Running;
    ActionSink sink = {&context, Collect};
    turn.take();
    report.exitCode = TryBrand(request, &sink);
    turn.give();
    if (report.exitCode == EXIT_DONE || report.exitCode == EXIT_TRY_CLOSED || report.exitCode == EXIT_TRY_RULE)
        report.next = Say(MSG_STUDIO_TRY_NEXT);
    return report;
}
