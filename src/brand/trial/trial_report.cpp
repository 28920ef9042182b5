// A trial run explained: the launcher's own decision and the stand-ins' records, put together.
#include "brand/trial/trial_report.h"

#include "brand/messages/brand_messages.h"
#include "console/cp932.h"
#include "handoff/product_check.h"

namespace {

// Only ASCII lowercase letters are folded; every other byte, code page 932 bytes included, is
// compared as it is.
char Folded(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Folded(a[i]) != Folded(b[i])) return false;
    }
    return true;
}

// Code page 932 text turned to UTF-8 and shown word for word.
Phrase Shown(const std::string& cp932) { return Same(Cp932ToUtf8(cp932)); }

// The place a stand-in was started from, found by its path inside the trial's folder.
const StartedProgram* PlaceOf(const LauncherStarts& plan, const TrialObservation& seen, const TrialStart& start,
                          std::string* relative)
{
    *relative = start.module;
    // The folder the runner recorded, as the launcher names it, is preferred; the plan's folder is
    // used only when no folder line was read.
    std::string folder = seen.haveFolder ? seen.folder : plan.folder;
    // The module must be longer than the folder and start with it, ignoring case. Otherwise the
    // result is null and relative keeps the whole module path, which the report then shows.
    if (start.module.size() <= folder.size() || !SameName(start.module.substr(0, folder.size()), folder))
        return nullptr;
    *relative = start.module.substr(folder.size());
    while (!relative->empty() && ((*relative)[0] == '\\' || (*relative)[0] == '/')) relative->erase(0, 1);
    for (const StartedProgram& place : plan.programs) {
        if (SameName(place.relative, *relative)) return &place;
    }
    return nullptr;
}

// The command line and the folder a program was given, on two lines of their own.
void StartDetails(const TrialStart& start, std::vector<Phrase>* lines)
{
    lines->push_back(Say(MSG_TRY_COMMAND_LINE, {{"command", Shown(start.commandLine)}}));
    lines->push_back(Say(MSG_TRY_CURRENT_FOLDER, {{"folder", Shown(start.folder)}}));
}

// Which button, or the end of the count, gives this command line.
Phrase HowInstallerStarted(const LauncherStarts& plan, const std::string& commandLine)
{
    // The two command lines the installer can get: "setup.exe" alone, or followed by one space and
    // INSTALL or CUSTUM, as in "setup.exe /S". The comparison is byte for byte and case-sensitive.
    std::string standard = plan.install.empty() ? "setup.exe" : "setup.exe " + plan.install;
    std::string custom = plan.custum.empty() ? "setup.exe" : "setup.exe " + plan.custum;
    // When both buttons give the same line, no button can be told from the other.
    if (commandLine == standard && commandLine == custom) return Say(MSG_TRY_HOW_EITHER);
    if (commandLine == standard) return Say(MSG_TRY_HOW_START_NOW);
    if (commandLine == custom) return Say(MSG_TRY_HOW_CUSTOM);
    return Say(MSG_TRY_HOW_NEITHER);
}

// Each piece between line breaks becomes a line prefixed "  | ". A trailing break gives a final
// empty line, and an empty text gives one empty line.
void MessageLines(const std::string& text, std::vector<Phrase>* lines)
{
    size_t at = 0;
    while (true) {
        size_t end = text.find('\n', at);
        lines->push_back(Same("  | ") + Shown(text.substr(at, end - at)));
        if (end == std::string::npos) break;
        at = end + 1;
    }
}

// The already-installed message's second line is the matching key's DisplayName.
bool DisplayNameEmpty(const std::string& text)
{
    size_t first = text.find('\n');
    // True only when the first line break is followed at once by another: "X\n\nY" is true; "X"
    // and "X\nY" are false.
    return first != std::string::npos && text.compare(first + 1, 1, "\n") == 0;
}

}  // namespace

Phrase TrialRoleText(int role, int rule)
{
    switch (role) {
    case START_INSTALLER: return Say(MSG_TRY_ROLE_INSTALLER);
    case START_PREPARATORY: return Say(MSG_TRY_ROLE_PREPARATORY);
    case START_SWITCH: return Say(MSG_TRY_ROLE_SWITCH);
    // Any role other than the three named ones is described as a rule with its number.
    default: return Say(MSG_TRY_ROLE_RULE, {{"rule", std::to_string(rule)}});
    }
}

std::vector<Phrase> TrialPlanLines(const LauncherStarts& plan)
{
    std::vector<Phrase> lines;
    for (const StartedProgram& place : plan.programs)
        lines.push_back(Say(MSG_TRY_PLACE, {{"path", Shown(place.relative)}, {"role", TrialRoleText(place.role, place.rule)}}));
    for (const StartNote& note : plan.notes) {
        // Any kind that is neither outside nor too long is described as naming no program.
        BrandMessageId id = note.kind == NOTE_OUTSIDE ? MSG_TRY_NOTE_OUTSIDE
                            : note.kind == NOTE_TOO_LONG ? MSG_TRY_NOTE_TOO_LONG
                                                         : MSG_TRY_NOTE_NO_NAME;
        lines.push_back(Say(id, {{"role", TrialRoleText(note.role, note.rule)}, {"path", Shown(note.path)}}));
    }
    return lines;
}

void ExplainTrial(const LauncherStarts& plan, const TrialObservation& seen, TrialExplanation* out)
{
    *out = TrialExplanation();
    // A failed line, or no ended line, means the run was cut off or never began; no lines are
    // given.
    if (seen.failed || !seen.ended) {
        out->outcome = TRIAL_NOT_RUN;
        return;
    }
    std::vector<Phrase>& lines = out->lines;
    std::string rule = std::to_string(seen.rule);
    // What the stand-ins were given, each with its role; the installer's own is the hand-off.
    const TrialStart* installer = nullptr;
    std::vector<Phrase> started;
    for (const TrialStart& start : seen.starts) {
        std::string relative;
        const StartedProgram* place = PlaceOf(plan, seen, start, &relative);
        // Only the first start at the installer's place counts as the hand-off; later ones are
        // listed with the other starts.
        if (place != nullptr && place->role == START_INSTALLER && installer == nullptr) {
            installer = &start;
            continue;
        }
        Phrase role = place ? TrialRoleText(place->role, place->rule) : Say(MSG_TRY_ROLE_UNKNOWN);
        // The preparatory program ran, and was waited for, before the installer.
        BrandMessageId id = place && place->role == START_PREPARATORY ? MSG_TRY_RAN_BEFORE : MSG_TRY_STARTED;
        started.push_back(Say(id, {{"role", role}, {"program", Shown(relative)}}));
        StartDetails(start, &started);
    }

    // Without a decision line the run counts as normal, so the result rests on whether the
    // installer was started.
    int decision = seen.decided ? seen.outcome : CHECK_NORMAL_RUN;
    switch (decision) {
    case CHECK_SHOW_MESSAGE:
        out->outcome = TRIAL_ENDED_BY_RULE;
        lines.push_back(Say(MSG_TRY_RESULT_MESSAGE, {{"rule", rule}}));
        MessageLines(seen.text, &lines);
        break;
    case CHECK_LAUNCH_COMMAND:
        out->outcome = TRIAL_ENDED_BY_RULE;
        lines.push_back(Say(MSG_TRY_RESULT_LAUNCH, {{"rule", rule}, {"command", Shown(seen.text)}}));
        if (started.empty()) lines.push_back(Say(MSG_TRY_NO_STAND_IN_STARTED));
        break;
    case CHECK_INSTALLED_MESSAGE:
        out->outcome = TRIAL_ENDED_BY_RULE;
        lines.push_back(Say(MSG_TRY_RESULT_INSTALLED, {{"rule", rule}}));
        MessageLines(seen.text, &lines);
        if (DisplayNameEmpty(seen.text)) out->warnings.push_back(Say(MSG_TRY_EMPTY_DISPLAY_NAME, {{"rule", rule}}));
        break;
    case CHECK_SWITCH_LAUNCH:
        out->outcome = TRIAL_ENDED_BY_RULE;
        lines.push_back(Say(started.empty() ? MSG_TRY_RESULT_SWITCH_FAILED : MSG_TRY_RESULT_SWITCH,
                            {{"rule", rule}, {"program", Shown(seen.path)}}));
        break;
    case CHECK_CLOSE:
        out->outcome = TRIAL_ENDED_BY_RULE;
        lines.push_back(Say(MSG_TRY_RESULT_SWITCH_FAILED, {{"rule", rule}, {"program", Shown(seen.path)}}));
        break;
    default:
        // Also covers any decision kind not named above.
        if (installer != nullptr) {
            out->outcome = TRIAL_INSTALLER_STARTED;
            lines.push_back(Say(MSG_TRY_RESULT_INSTALLER,
                                {{"how", HowInstallerStarted(plan, installer->commandLine)}}));
            StartDetails(*installer, &lines);
        } else {
            out->outcome = TRIAL_CLOSED;
            lines.push_back(Say(MSG_TRY_RESULT_CLOSED));
        }
        break;
    }
    // The other starts come after the result, in the order they were recorded.
    lines.insert(lines.end(), started.begin(), started.end());
    // A nonzero launcher exit code is only warned of; the outcome stays as decided.
    if (seen.launcherExit != 0)
        out->warnings.push_back(Say(MSG_TRY_LAUNCHER_EXIT, {{"code", std::to_string(seen.launcherExit)}}));
}
