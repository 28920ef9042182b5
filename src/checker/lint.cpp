// The lint: installer.ini judged by the launcher's reading rules, and the distribution folder.
// The checks themselves are grouped by family (lint_checks.h); this file runs them in order and
// sorts and counts what they found.
#include "checker/lint.h"

#include <algorithm>

#include "checker/folder_map.h"
#include "checker/host.h"
#include "checker/lint_checks.h"
#include "checker/sample_launcher.h"

// A launcher that is still the sample's: a folder about to ship should carry the publisher's.
static void CheckLauncherBrand(Lint* lint, const std::string& file)
{
    // Any failure here ends the check without a finding: the file cannot be read within
    // LAUNCHER_MAX_BYTES, FindSampleContent fails, or it finds no sample content.
    std::string image;
    std::vector<SampleFinding> found;
    PeProblem problem;
    if (HostReadFileUpTo(file.c_str(), LAUNCHER_MAX_BYTES, &image) != HOST_READ_OK ||
        !FindSampleContent(reinterpret_cast<const uint8_t*>(image.data()), image.size(), &found, &problem) ||
        found.empty())
        return;
    // seen keeps each kind's name once in kinds, in the order first found. For example, findings
    // of kinds A, B, A give "A, B".
    bool seen[SAMPLE_KIND_COUNT] = {};
    std::string kinds;
    for (const SampleFinding& f : found) {
        if (!seen[f.kind]) kinds += std::string(kinds.empty() ? "" : ", ") + SAMPLE_KIND_NAMES[f.kind];
        seen[f.kind] = true;
    }
    AddFinding(lint, SEVERITY_WARNING, 0, "sample-launcher", "", "",
               Say(MSG_SAMPLE_LAUNCHER, {{"file", HostPathToUtf8(file)}, {"kinds", kinds}}));
}

bool FindIniFile(const char* localFolder, std::string* path)
{
    // When the entry found is a folder, the result is false but *path still holds its name.
    // LintDistribution ignores the result and goes by path.
    return HostFindEntry(localFolder, "installer.ini", path) && !HostIsDirectory(path->c_str());
}

void LintDistribution(const char* localFolder, const char* iniPath, const char* programFolder,
                      const LauncherTexts& texts, LintReport* report)
{
    *report = LintReport();
    Lint lint;
    lint.report = report;
    // The paths must be computed first: SetFolderMap takes their program folder, and the checks
    // below read lint.paths.
    ComputeLauncherPaths(programFolder, &lint.paths);
    report->programFolder = lint.paths.programFolder;
    SetFolderMap(lint.paths.programFolder.c_str(), localFolder);

    std::string raw;
    std::string path = iniPath ? iniPath : "";
    if (path.empty())
        FindIniFile(localFolder, &path);
    // No path at all and a path that could not be read give different messages below.
    bool haveFile = !path.empty() && HostReadFile(path.c_str(), &raw);
    report->encoding = "none";
    if (haveFile) {
        report->iniPath = path;
    } else {
        AddFinding(&lint, SEVERITY_WARNING, 0, "no-ini", "", "",
                   path.empty() ? Say(MSG_NO_INI_IN_FOLDER)
                                : Say(MSG_NO_INI_AT, {{"path", HostPathToUtf8(path)}}));
    }

    // When the encoding cannot be judged, the text is emptied, so the later checks see no lines
    // rather than bytes read the wrong way.
    bool judged = haveFile && ReadEncoding(&lint, raw);
    if (!judged)
        lint.text.clear();
    // Lines are scanned even from empty text, so lint.lines is valid for every check below.
    ScanIniLines(lint.text.data(), lint.text.size(), &lint.lines);
    if (judged && (report->encoding == "cp932" || report->encoding == "utf-16le"))
        CheckCp932Lines(&lint);
    int disagreeing = 0;
    // This compares the lint's own line scan with the reader's. disagreeing becomes the line of
    // the finding.
    if (!IniLinesAgreeWithReader(lint.text.data(), lint.text.size(), lint.lines, &disagreeing)) {
        AddFinding(&lint, SEVERITY_ERROR, disagreeing, "checker-fault", "", "", Say(MSG_CHECKER_FAULT));
    }
    // The order matters. CheckLines fills sectionLine and keyLine, which KeyLine and LineOf use in
    // every later family. ruleCount from the walk bounds the rule checks and the folder check.
    // Findings on one line keep this order through the stable sort.
    CheckLines(&lint);
    CheckValues(&lint);
    int ruleCount = CheckRuleSections(&lint);
    CheckRules(&lint, ruleCount);
    CheckCommandLines(&lint, ruleCount);
    CheckLaunchPaths(&lint);
    CheckFolder(&lint, ruleCount);
    if (texts.problem != LAUNCHER_TEXTS_READ)
        AddFinding(&lint, SEVERITY_ERROR, 0, "launcher-unreadable", "", "", LauncherProblemPhrase(texts));
    else if (!texts.file.empty())
        CheckLauncherBrand(&lint, texts.file);

    std::stable_sort(report->findings.begin(), report->findings.end(),
                     [](const Finding& a, const Finding& b) {
                         int la = a.line ? a.line : 1 << 30;
                         int lb = b.line ? b.line : 1 << 30;
                         return la < lb;
                     });
    report->errors = 0;
    report->warnings = 0;
    for (const Finding& f : report->findings) {
        // Every finding that is not an error counts as a warning.
        if (f.severity == SEVERITY_ERROR)
            ++report->errors;
        else
            ++report->warnings;
    }
}

int LintExitStatus(const LintReport& report)
{
    // For example, 0 errors and 3 warnings give 1; any error gives 2, whatever the warnings.
    return report.errors ? 2 : report.warnings ? 1 : 0;
}
