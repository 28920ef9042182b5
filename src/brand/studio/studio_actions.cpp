// The actions through the command line's core, and their account.
#include "brand/studio/studio_actions.h"

#include "brand/files/brand_files.h"

namespace {

// The stream is ignored, so every line the core emits lands in one list in the order it was said.
void Collect(void* context, int /*stream*/, const Phrase& line)
{
    ((ActionReport*)context)->lines.push_back(line);
}

}  // namespace

Phrase ActionName(StudioAction action)
{
    switch (action) {
    case STUDIO_TRY: return Say(MSG_STUDIO_ACTION_TRY);
    case STUDIO_BUILD: return Say(MSG_STUDIO_ACTION_BUILD);
    // Covers STUDIO_APPLY, and any other value as well.
    default: return Say(MSG_STUDIO_ACTION_APPLY);
    }
}

ActionReport RunBuildAction(const std::string& brandDir, const std::string& out, const ConvertOptions& convert,
                            Language language, const std::string& sheetFont)
{
    ActionReport report;
    report.action = STUDIO_BUILD;
    BuildRequest request;
    request.brand = brandDir;
    request.out = out;
    request.convert = convert;
    request.output.language = language;
    request.output.sheetFont = sheetFont;
    ActionSink sink = {&report, Collect};
    report.exitCode = BuildBrand(request, &sink);
    // A next step is given only on success, and it names the preview folder inside `out`.
    if (report.exitCode == EXIT_DONE) report.next = Say(MSG_STUDIO_BUILD_NEXT, {{"preview", JoinPath(out, "preview")}});
    return report;
}

ActionReport RunApplyAction(const std::string& brandDir, const std::vector<ApplyTarget>& targets,
                            const ConvertOptions& convert, VerifyWithSystemFunction verifyWithSystem)
{
    ActionReport report;
    report.action = STUDIO_APPLY;
    std::string written;
    // Targets run in order and stop at the first exit code that is not EXIT_DONE. Copies already
    // written stay written, and the report keeps the failing target's code. With no targets, the
    // code stays EXIT_DONE and no next step is given.
    for (const ApplyTarget& target : targets) {
        ApplyRequest request;
        request.brand = brandDir;
        request.exe = target.exe;
        request.out = target.out;
        request.convert = convert;
        request.verifyWithSystem = verifyWithSystem;
        // Every target's sink points at the same report, so the lines of all targets accumulate in
        // one account.
        ActionSink sink = {&report, Collect};
        report.exitCode = ApplyBrand(request, &sink);
        if (report.exitCode != EXIT_DONE) break;
        // Two targets with outputs "a.exe" and "b.exe" give "a.exe, b.exe".
        written += (written.empty() ? "" : ", ") + target.out;
    }
    if (report.exitCode == EXIT_DONE && !written.empty()) report.next = Say(MSG_STUDIO_APPLY_NEXT, {{"out", written}});
    return report;
}

std::string ReportText(const ActionReport& report, Language language)
{
    std::string text;
    // Each line ends with CRLF.
    for (const Phrase& line : report.lines) text += line.In(language) + "\r\n";
    // An action that could not run shows only its lines, with no ending and no next step.
    if (!report.ran) return text;
    // A trial that ran says what the launcher did: a window closed or a rule that ended the run
    // is an outcome, not a failure.
    bool tried = report.action == STUDIO_TRY && (report.exitCode == EXIT_DONE || report.exitCode == EXIT_TRY_CLOSED ||
                                                  report.exitCode == EXIT_TRY_RULE);
    // A trial that returns EXIT_DONE still says "ended" with its code. A trial that returns any
    // other code, like a build or apply that fails, says "failed" with the code.
    Phrase end = tried ? Say(MSG_STUDIO_TRY_ENDED, {{"action", ActionName(report.action)},
                                                    {"code", std::to_string(report.exitCode)}})
                 : report.exitCode == EXIT_DONE
                     ? Say(MSG_STUDIO_DONE, {{"action", ActionName(report.action)}})
                     : Say(MSG_STUDIO_FAILED, {{"action", ActionName(report.action)},
                                               {"code", std::to_string(report.exitCode)}});
    text += end.In(language) + "\r\n";
    // The next step is added only when it has text in `language`.
    if (!report.next.In(language).empty()) text += report.next.In(language) + "\r\n";
    return text;
}
