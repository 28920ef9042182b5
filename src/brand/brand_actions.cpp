// build and apply as the command line and the studio run them: every check, refusal and write,
// and every line said, in order.
#include "brand/brand_actions.h"

#include "brand/convert/res_check.h"
#include "brand/files/brand_files.h"
#include "brand/files/folder_files.h"
#include "brand/files/output_files.h"
#include "brand/resources/brand_launcher.h"
#include "brand/trial/trial.h"
#include "checker/launcher_texts.h"
#include "console/cp932.h"
#include "pe/pe_image.h"
#include "pe/res_file.h"

namespace {

// The largest installer.ini try takes (the template is some ten kilobytes).
const size_t MAX_INI_BYTES = 1024u * 1024;

// 0 when the headers cannot be read, else 64 or 32.
int Bits(const std::vector<uint8_t>& exe)
{
    PeHeaders headers;
    PeProblem problem;
    if (!ReadPeHeaders(exe.data(), exe.size(), &headers, &problem)) return 0;
    return headers.is64 ? 64 : 32;
}

// The template as the bundle ships it: code page 932 with CR LF line ends. Its source in the
// project is UTF-8.
std::vector<uint8_t> TemplateAsShipped(const std::vector<uint8_t>& source)
{
    std::string text(source.begin(), source.end()), cp932, shipped;
    // Text that does not convert is returned as it came, still UTF-8 with its own line ends.
    if (!Utf8ToCp932(text, &cp932)) return source;
    for (size_t i = 0; i < cp932.size(); ++i) {
        // Every CR is dropped and one put before each LF, so LF and CR LF both end as CR LF:
        // "a\r\nb\n" becomes "a\r\nb\r\n". Code page 932 trail bytes never equal CR or LF, so
        // scanning byte by byte is sound.
        if (cp932[i] == '\r') continue;
        if (cp932[i] == '\n') shipped += '\r';
        shipped += cp932[i];
    }
    return std::vector<uint8_t>(shipped.begin(), shipped.end());
}

// Every line any action says passes through Line to the sink: stream 1 for reports, stream 2 for
// errors and warnings.
struct Action {
    ActionSink* sink;

    void Line(int stream, const Phrase& phrase) { sink->say(sink->context, stream, phrase); }
    void Error(const Phrase& phrase) { Line(2, Say(MSG_LEVEL_ERROR) + Same(": ") + phrase); }
    void Warning(const Phrase& phrase) { Line(2, Say(MSG_LEVEL_WARNING) + Same(": ") + phrase); }

    void PrintProblems(const Problems& problems)
    {
        for (const Problem& p : problems.items) {
            if (p.error)
                Error(p.text);
            else
                Warning(p.text);
        }
    }

    // The problems, and the summary when they stop the work; true when they do.
    bool FinishProblems(const Problems& problems, bool strict)
    {
        PrintProblems(problems);
        // Strict turns warnings into failure. With no errors and two warnings, strict fails with
        // the strict summary; not strict, it goes on.
        bool failed = problems.errors || (strict && problems.warnings);
        if (failed) {
            BrandMessageId id = strict && problems.warnings ? MSG_SUMMARY_FAILED_STRICT : MSG_SUMMARY_FAILED;
            Line(2, Say(id, {{"errors", std::to_string(problems.errors)},
                             {"warnings", std::to_string(problems.warnings)}}));
        }
        return failed;
    }

    int Build(const BuildRequest& request)
    {
        Problems problems;
        Phrase refusal;
        // The output folder is checked before any conversion; its refusal is counted as one error
        // so the usual summary follows.
        if (!CheckOutputFolder(request.out, request.brand, &refusal)) {
            problems.items.push_back({true, MSG_TOOL_INTERNAL, refusal, request.out, "", ""});
            ++problems.errors;
            FinishProblems(problems, request.warningsAsErrors);
            return EXIT_USAGE;
        }
        Conversion conversion;
        bool read = ConvertBrand(request.brand, request.convert, &problems, &conversion);
        // The problems are printed and summed up before the read result is looked at, so a failed
        // read still shows what it found.
        if (FinishProblems(problems, request.warningsAsErrors) || !read) return EXIT_BRAND;
        std::map<std::string, std::vector<uint8_t>> files;
        Phrase error;
        std::string left;
        // Nothing is written unless the files were all produced; both steps report through the
        // same error.
        if (!ConvertedFiles(conversion, problems, request.output, &files, &error) ||
            !WriteOutputFolder(request.out, request.brand, files, &error, &left)) {
            Error(error);
            return EXIT_TOOL;
        }
        // Something old that could not be removed is only a warning; the build still succeeds.
        if (!left.empty()) Warning(Say(MSG_OUTPUT_OLD_LEFT, {{"file", request.out}, {"folder", left}}));
        // Quiet drops the report and the summary, not the warnings printed above.
        if (!request.quiet) {
            for (const Phrase& line : conversion.report) Line(1, line);
            Line(1, Say(MSG_SUMMARY_BUILT, {{"warnings", std::to_string(problems.warnings)},
                                            {"out", request.out},
                                            {"preview", JoinPath(request.out, "preview")}}));
        }
        return EXIT_DONE;
    }

    int MakeBranded(const ApplyRequest& request, BrandedLauncher* made)
    {
        // A file named in the brand's place is most often the brand.res of a converted one.
        if (PathExists(request.brand) && !IsFolder(request.brand)) {
            // A file given as the brand is refused at once, pointing at its folder.
            Error(Say(MSG_APPLY_BRAND_IS_FILE, {{"file", request.brand}, {"folder", ParentFolder(request.brand)}}));
            return EXIT_USAGE;
        }
        // The brand: a brand folder, converted and checked here whenever it holds brand.toml;
        // else a folder build wrote, whose brand.res is checked again.
        std::vector<uint8_t> res;
        Phrase resShown;
        std::string converted = JoinPath(request.brand, "brand.res");
        std::string toml = JoinPath(request.brand, "brand.toml");
        // A folder with brand.res and no brand.toml counts as converted; a folder with neither is
        // refused next; anything else goes to ConvertBrand.
        bool isConverted = !PathExists(toml) && PathExists(converted);
        if (isConverted) {
            // What the folder's brand.toml would have been judged by is gone: these options
            // cannot be applied to a converted brand, and are not silently dropped.
            bool allowed = false;
            // True when any kind of sample is allowed.
            for (bool kind : request.convert.allowedSample) allowed = allowed || kind;
            // When both kinds of option are given, --forbid-sample is the one named.
            const char* judged = request.convert.forbidSample ? "--forbid-sample" : allowed ? "--allow-sample" : "";
            if (judged[0] != '\0') {
                Error(Say(MSG_APPLY_CONVERTED_OPTION, {{"option", judged}, {"folder", request.brand}}));
                return EXIT_USAGE;
            }
            FolderFiles folder;
            folder.folder = request.brand;
            // Read through FolderFiles with the MAX_FILE_BYTES limit.
            FolderFile read = ReadFolderFile(&folder, "brand.res", MAX_FILE_BYTES, &res);
            if (read.result.problem != FILE_FINE) {
                Error(Say(MSG_APPLY_RES_UNREADABLE, {{"file", converted}, {"reason", ReasonOf(read.result)}}));
                return EXIT_BRAND;
            }
            // Messages about the .res name the file itself here, and the brand folder in the other
            // branch.
            resShown = Same(converted);
        } else if (IsFolder(request.brand) && !PathExists(toml)) {
            Error(Say(MSG_APPLY_NO_RES, {{"file", converted}}));
            return EXIT_USAGE;
        } else {
            Problems problems;
            Conversion conversion;
            bool read = ConvertBrand(request.brand, request.convert, &problems, &conversion);
            if (FinishProblems(problems, request.warningsAsErrors) || !read) return EXIT_BRAND;
            Phrase error;
            if (!BrandResBytes(conversion, &res, &error)) {
                Error(error);
                return EXIT_TOOL;
            }
            resShown = Say(MSG_APPLY_THE_BRAND, {{"folder", request.brand}});
        }
        // Static, so the large array lives outside the stack; each call overwrites it.
        static ResEntry entries[RES_MAX_ENTRIES];
        ResProblem resProblem = RES_FINE;
        // An empty .res is not parsed; it counts as invalid and ResProblemText says that it is
        // empty.
        int count = res.empty() ? -1 : ParseResFile(res.data(), res.size(), entries, RES_MAX_ENTRIES, &resProblem);
        if (count < 0) {
            Error(Say(MSG_APPLY_RES_INVALID, {{"file", resShown}, {"reason", ResProblemText(res.empty(), resProblem)}}));
            return EXIT_BRAND;
        }
        if (isConverted) {
            // Only a brand.res build wrote, as it wrote it, and whatever it holds checked again as
            // a brand is: its folder's marker must record these very bytes.
            ConvertedResProblem recorded = ConvertedResRecorded(request.brand, res);
            if (recorded != CONVERTED_RES_RECORDED) {
                Error(Say(recorded == CONVERTED_RES_CHANGED ? MSG_APPLY_RES_CHANGED : MSG_APPLY_RES_NOT_RECORDED,
                          {{"file", converted}, {"marker", OUTPUT_MARKER}}));
                return EXIT_BRAND;
            }
            Problems problems;
            CheckConvertedRes(res.data(), res.size(), converted, &problems);
            if (FinishProblems(problems, request.warningsAsErrors)) return EXIT_BRAND;
        }

        std::vector<uint8_t> exe;
        // The launcher is read only after the brand is settled, so brand problems are reported
        // first.
        FileResult read = ReadLimitedFile(request.exe, MAX_PROGRAM_BYTES, &exe);
        if (read.problem != FILE_FINE) {
            Error(Say(MSG_APPLY_EXE_UNREADABLE, {{"file", request.exe}, {"reason", ReasonOf(read)}}));
            return EXIT_USAGE;
        }
        // Static for its size; its version and strings buffers are what the planned updates point
        // at.
        static ApplyPlan plan;
        BrandLauncherResult result =
            BrandLauncherImage(entries, count, exe.data(), exe.size(), &plan, &made->bytes, &made->outcome);
        if (result != BRAND_LAUNCHER_OK) return ApplyRefused(result, plan, made->outcome, request, resShown);
        // No update may be missing from what is written, whatever a .res holds.
        int lackNumber = 0;
        const char* lackName = "";
        // A second check on the finished plan, whatever BrandLauncherImage reported.
        PlanProblem lacks = PlanLacks(plan, &lackNumber, &lackName);
        if (lacks != PLAN_FINE) {
            Error(Say(MSG_APPLY_PLAN_INCOMPLETE,
                      {{"file", resShown}, {"what", PlanProblemText(lacks, lackNumber, lackName)}}));
            return EXIT_BRAND;
        }
        // made is filled only on success; its bytes and outcome were set by BrandLauncherImage.
        made->resShown = resShown;
        made->count = plan.count;
        return EXIT_DONE;
    }

    int Apply(const ApplyRequest& request)
    {
        // The copy is written beside the output and renamed over it: never over the launcher it
        // is made from.
        FileIdentity exeIdentity, outIdentity;
        // Equal resolved paths, or two existing files with the same identity, such as two names
        // for one file, are both refused.
        if (ResolvedPath(request.out) == ResolvedPath(request.exe) ||
            (FileIdentityOf(request.exe, &exeIdentity) && FileIdentityOf(request.out, &outIdentity) &&
             exeIdentity == outIdentity)) {
            Error(Say(MSG_APPLY_OUT_IS_EXE, {{"file", request.out}, {"exe", request.exe}}));
            return EXIT_USAGE;
        }
        BrandedLauncher made;
        int status = MakeBranded(request, &made);
        if (status != EXIT_DONE) return status;
        const std::vector<uint8_t>& branded = made.bytes;
        const BrandLauncherOutcome& outcome = made.outcome;
        // Written beside the output under a new name of its own, checked, then renamed into
        // place; nothing that was there is removed to make room.
        std::string out = ResolvedPath(request.out);
        // MakeFolders and WriteNewFileBeside return an empty reason on success; the write runs
        // only if the folders could be made.
        std::string reason = MakeFolders(ParentFolder(out));
        std::string temporary;
        if (reason.empty()) reason = WriteNewFileBeside(out, branded.data(), branded.size(), &temporary);
        if (!reason.empty()) {
            Error(Say(MSG_OUTPUT_WRITE_FAILED, {{"file", request.out}, {"reason", reason}}));
            return EXIT_TOOL;
        }
        Phrase what;
        std::string systemWhat;
        // The system check runs only after the read-back matched, and its text replaces the
        // read-back's.
        bool verified = VerifyWritten(temporary, branded, &what);
        if (verified && request.verifyWithSystem && !request.verifyWithSystem(temporary, branded, &systemWhat)) {
            verified = false;
            what = Same(systemWhat);
        }
        if (!verified) {
            // The temporary copy is removed; whatever already stood at the output is untouched.
            RemoveFile(temporary);
            Error(Say(MSG_APPLY_VERIFY_FAILED, {{"file", request.out}, {"what", what}}));
            return EXIT_TOOL;
        }
        // Only a verified copy is renamed into place.
        reason = RenamePath(temporary, out);
        if (!reason.empty()) {
            RemoveFile(temporary);
            Error(Say(MSG_OUTPUT_WRITE_FAILED, {{"file", request.out}, {"reason", reason}}));
            return EXIT_TOOL;
        }
        // Said of a copy that exists: a copy that could not be written needs no signing.
        if (outcome.wasSigned)
            Warning(Say(MSG_APPLY_SIGNED, {{"file", request.exe}, {"out", request.out}}));
        else
            Line(1, Say(MSG_APPLY_SIGN_BEFORE_SHIPPING, {{"out", request.out}}));
        std::string version = std::to_string(outcome.fileVersion[0]) + "." + std::to_string(outcome.fileVersion[1]) +
                              "." + std::to_string(outcome.fileVersion[2]) + "." +
                              std::to_string(outcome.fileVersion[3]);
        Line(1, Say(MSG_APPLY_DONE, {{"out", request.out}, {"exe", request.exe}, {"count", std::to_string(made.count)},
                                     {"res", made.resShown}, {"version", version}}));
        // Said only when the caller supplied a command to try the copy.
        if (!request.tryCommand.empty()) Line(1, Say(MSG_APPLY_TRY_IT, {{"command", request.tryCommand}}));
        return EXIT_DONE;
    }

    int Try(const TryRequest& request)
    {
        TrialSetup setup;
        setup.keep = request.keep;
        Phrase launcherLine;
        // A launcher given directly is used as it is, checked only for its strings; otherwise one
        // is made by MakeBranded from request.apply.
        if (!request.launcher.empty()) {
            // A launcher that is branded already.
            FileResult read = ReadLimitedFile(request.launcher, MAX_PROGRAM_BYTES, &setup.launcher);
            LauncherTexts texts;
            if (read.problem != FILE_FINE) {
                Error(Say(MSG_APPLY_EXE_UNREADABLE, {{"file", request.launcher}, {"reason", FileReason(read)}}));
                return EXIT_USAGE;
            }
            if (!LauncherTextsFromImage(setup.launcher.data(), setup.launcher.size(), &texts)) {
                // No strings gets its own reason; any other failure is reported as not a program.
                Phrase why = texts.problem == LAUNCHER_NO_STRINGS ? Say(MSG_TRY_WHY_NO_STRINGS)
                                                                   : ProgramReason(PE_NOT_PROGRAM);
                Error(Say(MSG_TRY_NOT_LAUNCHER, {{"file", request.launcher}, {"reason", why}}));
                return EXIT_USAGE;
            }
            launcherLine = Say(MSG_TRY_LAUNCHER_AS_GIVEN,
                               {{"exe", request.launcher}, {"bits", std::to_string(Bits(setup.launcher))}});
        } else {
            const std::string& exe = request.apply.exe;
            // With a chosen bitness, a missing launcher is reported with those bits, as something
            // the tool lacks, before MakeBranded would report it as a usage fault.
            if (request.bitsChosen != 0 && !PathExists(exe)) {
                Error(Say(MSG_TRY_NO_LAUNCHER, {{"file", exe}, {"bits", std::to_string(request.bitsChosen)}}));
                return EXIT_TOOL;
            }
            BrandedLauncher made;
            int status = MakeBranded(request.apply, &made);
            if (status != EXIT_DONE) return status;
            setup.launcher = std::move(made.bytes);
            launcherLine = Say(MSG_TRY_LAUNCHER_BRANDED, {{"exe", exe}, {"bits", std::to_string(Bits(setup.launcher))},
                                                          {"brand", request.apply.brand}});
        }
        // The launcher's bitness picks standIn64 or standIn32; a launcher Bits cannot read gets
        // the 32-bit one.
        setup.standIn = Bits(setup.launcher) == 64 ? request.standIn64 : request.standIn32;
        if (!PathExists(setup.standIn)) {
            Error(Say(MSG_TRY_NO_STAND_IN, {{"file", setup.standIn}}));
            return EXIT_TOOL;
        }

        Phrase iniLine;
        if (!request.ini.empty()) {
            FileResult read = ReadLimitedFile(request.ini, MAX_INI_BYTES, &setup.ini);
            if (read.problem != FILE_FINE) {
                Error(Say(MSG_TRY_INI_UNREADABLE, {{"file", request.ini}, {"reason", FileReason(read)}}));
                return EXIT_USAGE;
            }
            iniLine = Say(MSG_TRY_INI_GIVEN, {{"file", request.ini}});
        } else {
            FileResult read = ReadLimitedFile(request.iniTemplate, MAX_INI_BYTES, &setup.ini);
            if (read.problem != FILE_FINE) {
                Error(Say(MSG_TRY_NO_TEMPLATE, {{"file", request.iniTemplate}}));
                return EXIT_TOOL;
            }
            // A template read from its project source is turned into the shipped encoding and line
            // ends first.
            if (request.templateIsSource) setup.ini = TemplateAsShipped(setup.ini);
            iniLine = Say(MSG_TRY_INI_TEMPLATE, {{"file", request.iniTemplate}});
        }

        TrialResult result;
        Phrase error;
        // The trial is laid out and its plan printed before anything runs.
        if (!LayOutTrial(setup, &result, &error)) {
            Error(error);
            return EXIT_TOOL;
        }
        Line(1, Say(MSG_TRY_FOLDER, {{"folder", result.folder}}));
        Line(1, launcherLine);
        Line(1, iniLine);
        Line(1, Say(MSG_TRY_PLACES));
        for (const Phrase& line : TrialPlanLines(result.plan)) Line(1, line);
        Line(1, Say(MSG_TRY_STARTING));
        // The running callback brackets RunTrial, true before and false after, whether the run
        // succeeds or not.
        if (request.running) request.running(request.context, true);
        bool ran = RunTrial(setup, &result, &error);
        if (request.running) request.running(request.context, false);
        if (ran) {
            for (const Phrase& line : result.explanation.lines) Line(1, line);
            for (const Phrase& warning : result.explanation.warnings) Warning(warning);
        } else {
            Error(error);
        }
        // The folder's fate is said whether or not the trial ran.
        if (result.removed)
            Line(1, Say(MSG_TRY_REMOVED));
        else
            Line(1, Say(MSG_TRY_KEPT, {{"folder", result.root}}));
        // A trial that ran exits with the code of its outcome; one that could not run exits with
        // EXIT_TOOL.
        return ran ? TrialExitCode(result.explanation.outcome) : EXIT_TOOL;
    }

    // The copy as written reads back as the bytes that were meant.
    bool VerifyWritten(const std::string& path, const std::vector<uint8_t>& expected, Phrase* what)
    {
        std::vector<uint8_t> written;
        // A failed read-back and different bytes give the same message.
        if (ReadLimitedFile(path, MAX_PROGRAM_BYTES, &written).problem != FILE_FINE || written != expected) {
            *what = Say(MSG_APPLY_VERIFY_FILE);
            return false;
        }
        return true;
    }

    Phrase ReasonOf(const FileResult& read) { return FileReason(read); }

    Phrase ResProblemText(bool empty, ResProblem problem)
    {
        // Emptiness is checked before the parse problem, which an empty .res never got.
        if (empty) return Say(MSG_APPLY_WHY_EMPTY);
        switch (problem) {
        case RES_ENDS_IN_HEADER: return Say(MSG_APPLY_WHY_RES_ENDS_IN_HEADER);
        case RES_HEADER_CUT: return Say(MSG_APPLY_WHY_RES_HEADER_CUT);
        case RES_ID_CUT: return Say(MSG_APPLY_WHY_RES_ID_CUT);
        case RES_DATA_CUT: return Say(MSG_APPLY_WHY_RES_DATA_CUT);
        case RES_TOO_MANY: return Say(MSG_APPLY_WHY_RES_TOO_MANY);
        // Every other problem is reported as a bad start of the file.
        default: return Say(MSG_APPLY_WHY_RES_START);
        }
    }

    Phrase PlanProblemText(PlanProblem problem, int problemNumber, const char* problemName)
    {
        // Made once for every case, though only some of the messages use it.
        std::string number = std::to_string(problemNumber);
        switch (problem) {
        case PLAN_NO_CLASS_STRING: return Say(MSG_APPLY_WHY_NO_CLASS, {{"number", number}});
        case PLAN_NO_VERSION: return Say(MSG_APPLY_WHY_NO_VERSION);
        case PLAN_VERSION_UNREADABLE: return Say(MSG_APPLY_WHY_VERSION_UNREADABLE);
        case PLAN_LACKS_BITMAP: return Say(MSG_APPLY_LACKS_BITMAP, {{"number", number}});
        case PLAN_LACKS_WAVE: return Say(MSG_APPLY_LACKS_WAVE, {{"name", problemName}});
        case PLAN_LACKS_ICON_GROUP: return Say(MSG_APPLY_LACKS_ICON_GROUP, {{"number", number}});
        case PLAN_LACKS_WHOLE_ICON_GROUP: return Say(MSG_APPLY_LACKS_WHOLE_ICON_GROUP, {{"number", number}});
        case PLAN_LACKS_ICON_IMAGE: return Say(MSG_APPLY_LACKS_ICON_IMAGE, {{"number", number}});
        case PLAN_LACKS_VERSION: return Say(MSG_APPLY_LACKS_VERSION);
        case PLAN_LACKS_STRING_BLOCK: return Say(MSG_APPLY_LACKS_STRING_BLOCK, {{"number", number}});
        case PLAN_TOO_MANY_ICON_IMAGES:
            return Say(MSG_APPLY_TOO_MANY_ICON_IMAGES,
                       {{"number", number}, {"limit", std::to_string(APPLY_MAX_ICON_IMAGES)}});
        case PLAN_TOO_MANY_UPDATES:
            return Say(MSG_APPLY_TOO_MANY_UPDATES, {{"limit", std::to_string(APPLY_MAX_UPDATES)}});
        default: return Say(MSG_APPLY_LACKS_READABLE_STRINGS);
        }
    }

    Phrase PeProblemText(PeProblem problem) { return ProgramReason(problem); }

    int ApplyRefused(BrandLauncherResult result, const ApplyPlan& plan, const BrandLauncherOutcome& outcome,
                     const ApplyRequest& request, const Phrase& resShown)
    {
        // Worked out up front; only the plan refusals use it.
        Phrase why = PlanProblemText(plan.problem, plan.problemNumber, plan.problemName);
        switch (result) {
        case BRAND_LAUNCHER_NOT_PROGRAM:
            Error(Say(MSG_APPLY_NOT_LAUNCHER, {{"file", request.exe}, {"reason", PeProblemText(outcome.peProblem)}}));
            return EXIT_USAGE;
        case BRAND_LAUNCHER_SIGNATURE_ELSEWHERE:
            Error(Say(MSG_APPLY_SIGNATURE_ELSEWHERE, {{"file", request.exe}}));
            return EXIT_USAGE;
        case BRAND_LAUNCHER_PLAN_REFUSED:
            // A plan refused because the file is not a launcher blames the launcher; any other
            // refusal blames the brand's .res.
            if (outcome.planResult == PLAN_NOT_LAUNCHER) {
                Error(Say(MSG_APPLY_NOT_LAUNCHER, {{"file", request.exe}, {"reason", why}}));
                return EXIT_USAGE;
            }
            Error(Say(outcome.planResult == PLAN_RES_UNUSABLE ? MSG_APPLY_RES_UNUSABLE : MSG_APPLY_RES_INCOMPLETE,
                      {{"file", resShown}, {"what", why}}));
            return EXIT_BRAND;
        default:
            // Every other result is a failure to update the program, reported with its PE problem.
            Error(Say(MSG_APPLY_CANNOT_UPDATE, {{"file", request.exe}, {"reason", PeProblemText(outcome.peProblem)}}));
            return EXIT_TOOL;
        }
    }
};

}  // namespace

int BuildBrand(const BuildRequest& request, ActionSink* sink)
{
    // Each entry point makes a fresh Action around the sink; Action keeps no other state between
    // calls.
    Action action = {sink};
    return action.Build(request);
}

int ApplyBrand(const ApplyRequest& request, ActionSink* sink)
{
    Action action = {sink};
    return action.Apply(request);
}

int TryBrand(const TryRequest& request, ActionSink* sink)
{
    Action action = {sink};
    return action.Try(request);
}

int MakeBrandedLauncher(const ApplyRequest& request, ActionSink* sink, BrandedLauncher* branded)
{
    Action action = {sink};
    return action.MakeBranded(request, branded);
}

Phrase FileReason(const FileResult& read)
{
    switch (read.problem) {
    case FILE_NOT_FOUND: return Say(MSG_REASON_NOT_FOUND);
    case FILE_IS_FOLDER: return Say(MSG_REASON_FOLDER);
    case FILE_IS_PIPE: return Say(MSG_REASON_PIPE);
    case FILE_IS_DEVICE: return Say(MSG_REASON_DEVICE);
    case FILE_TOO_LARGE: return Say(MSG_REASON_TOO_LARGE, {{"size", std::to_string(read.size)}});
    case FILE_IS_LINK: return Say(MSG_REASON_LINK);
    case FILE_HARD_LINKED: return Say(MSG_REASON_HARD_LINKED, {{"links", std::to_string(read.links)}});
    case FILE_OTHER_NAME:
    // A file found under another name and one outside its folder share one message, naming what
    // was found.
    case FILE_OUTSIDE: return Say(MSG_REASON_OTHER_NAME, {{"found", read.reason}});
    // Any other problem shows the reason text the read left, as it is.
    default: return Same(read.reason);
    }
}

Phrase ProgramReason(PeProblem problem)
{
    switch (problem) {
    case PE_NOT_PROGRAM:
    // A file that is not a program and one with bad headers share one message.
    case PE_BAD_HEADERS: return Say(MSG_APPLY_WHY_NOT_PROGRAM);
    case PE_RESOURCES_SHARED: return Say(MSG_APPLY_WHY_RESOURCES_SHARED);
    case PE_CANNOT_MOVE: return Say(MSG_APPLY_WHY_CANNOT_MOVE);
    case PE_DUPLICATE_RESOURCE: return Say(MSG_APPLY_WHY_DUPLICATE_RESOURCE);
    case PE_TOO_LARGE: return Say(MSG_APPLY_WHY_TOO_LARGE);
    case PE_TOO_MANY_RESOURCES: return Say(MSG_APPLY_WHY_TOO_MANY_RESOURCES);
    // Every other problem is reported as damaged resources.
    default: return Say(MSG_APPLY_WHY_RESOURCES_DAMAGED);
    }
}
