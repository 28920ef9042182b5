// A trial run: the folder laid out, the launcher run, the record explained.
#include "brand/trial/trial.h"

#include "brand/files/brand_files.h"
#include "brand/files/output_files.h"
#include "brand/messages/brand_messages.h"
#include "console/cp932.h"

namespace {

const char DIST[] = "dist";
const char RECORD[] = "record.txt";
// A record holds a few lines a program; anything larger is not one.
const size_t MAX_RECORD_BYTES = 1024 * 1024;

// The local path of `relative` (code page 932, backslashes) inside `folder`.
std::string LocalPathOf(const std::string& folder, const std::string& relative)
{
    // Each backslash-separated piece is joined in turn; for "bin\\setup.exe", at=0 joins "bin",
    // at=4 joins "setup.exe", then at passes the size. The <= also joins a final empty piece after
    // a trailing backslash.
    std::string utf8 = Cp932ToUtf8(relative);
    std::string path = folder;
    size_t at = 0;
    while (at <= utf8.size()) {
        size_t end = utf8.find('\\', at);
        if (end == std::string::npos) end = utf8.size();
        path = JoinPath(path, utf8.substr(at, end - at));
        at = end + 1;
    }
    return path;
}

std::string WriteFile(const std::string& path, const std::vector<uint8_t>& data)
{
    std::string reason = MakeFolders(ParentFolder(path));
    if (reason.empty()) reason = WriteNewFile(path, data.data(), data.size());
    return reason;
}

}  // namespace

bool LayOutTrial(const TrialSetup& setup, TrialResult* result, Phrase* error)
{
    *result = TrialResult();
    std::vector<uint8_t> standIn;
    FileResult read = ReadLimitedFile(setup.standIn, MAX_FILE_BYTES, &standIn);
    if (read.problem != FILE_FINE) {
        *error = Say(MSG_TRY_NO_STAND_IN, {{"file", setup.standIn}});
        return false;
    }
    std::string reason = MakeFolderBeside(TrialTemporaryFolder(), "launcher-try-", &result->root);
    if (!reason.empty()) {
        *error = Say(MSG_TRY_CANNOT_LAY_OUT, {{"file", TrialTemporaryFolder()}, {"reason", reason}});
        return false;
    }
    result->folder = JoinPath(result->root, DIST);
    std::string ini(setup.ini.begin(), setup.ini.end());
    FindLauncherStarts(ini, TrialProgramFolder(result->folder), &result->plan);

    std::vector<std::pair<std::string, const std::vector<uint8_t>*>> files = {
        {JoinPath(result->folder, "launcher.exe"), &setup.launcher}};
    // The launcher is always written; installer.ini only when the setup gives one.
    if (!setup.ini.empty()) files.push_back({JoinPath(result->folder, "installer.ini"), &setup.ini});
    for (const StartedProgram& place : result->plan.programs)
        files.push_back({LocalPathOf(result->folder, place.relative), &standIn});
    for (const auto& file : files) {
        reason = WriteFile(file.first, *file.second);
        if (!reason.empty()) {
            // On the first failed write the whole root is removed, so no half-laid trial is left
            // behind.
            RemoveTree(result->root);
            *error = Say(MSG_TRY_CANNOT_LAY_OUT, {{"file", file.first}, {"reason", reason}});
            return false;
        }
    }
    return true;
}

bool RunTrial(const TrialSetup& setup, TrialResult* result, Phrase* error)
{
    // This needs the root and plan that a successful LayOutTrial filled in.
    bool ran = RunTrialLauncher(result->root, setup.standIn, error);
    if (ran) {
        std::vector<uint8_t> data;
        std::string record = JoinPath(result->root, RECORD);
        FileResult read = ReadLimitedFile(record, MAX_RECORD_BYTES, &data);
        std::string text(data.begin(), data.end());
        // A run only counts when the record reads and parses, notes no failure and shows an end;
        // only then is it explained.
        if (read.problem != FILE_FINE || !ParseTrialRecord(text, &result->observation)) {
            *error = Say(MSG_TRY_NO_RECORD, {{"file", record}});
            ran = false;
        } else if (result->observation.failed) {
            *error = TrialFailurePhrase(result->observation.failedCode);
            ran = false;
        } else if (!result->observation.ended) {
            *error = Say(MSG_TRY_NO_RECORD, {{"file", record}});
            ran = false;
        } else {
            ExplainTrial(result->plan, result->observation, &result->explanation);
        }
    }
    // Without keep, the root is removed whether or not the run succeeded, and removed says whether
    // it is really gone.
    if (!setup.keep) {
        RemoveTree(result->root);
        result->removed = !PathExists(result->root);
    }
    return ran;
}

Phrase TrialFailurePhrase(unsigned long code)
{
    // ERROR_ELEVATION_REQUIRED: a system that runs the launcher only with the rights it asks for.
    if (code == 740) return Say(MSG_TRY_NEEDS_ADMIN);
    return Say(MSG_TRY_CANNOT_START, {{"code", std::to_string(code)}});
}

int TrialExitCode(int outcome)
{
    // Any outcome not listed, such as an unknown one, gives 3; TRIAL_CLOSED gives 4.
    switch (outcome) {
    case TRIAL_INSTALLER_STARTED: return 0;
    case TRIAL_CLOSED: return 4;
    case TRIAL_ENDED_BY_RULE: return 5;
    default: return 3;
    }
}
