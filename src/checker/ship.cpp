// The checks of a folder about to ship, each by the code the launcher and the other commands
// share: the lint, the list of programs the launcher starts, the launcher's texts and the
// sample's content, the signature table.
#include "checker/ship.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <map>

#include "checker/folder_map.h"
#include "checker/host.h"
#include "checker/launcher_starts.h"
#include "checker/launcher_texts.h"
#include "checker/lint.h"
#include "checker/memory_registry.h"
#include "checker/report.h"
#include "config/ini_reader.h"
#include "console/command_word.h"
#include "console/cp932.h"
#include "console/sha256.h"
#include "console/utf8.h"
#include "handoff/product_check.h"
#include "pe/pe_image.h"
#include "pe/pe_signature.h"

namespace {

// The list's name at the folder root; AddSums leaves that one file out of the digests, so writing
// the list does not change them.
const char SUMS_FILE[] = "SHA256SUMS";
// Files named in a row, at most.
const size_t NAMED_FILES = 5;

std::string Num(size_t n) { return std::to_string(n); }

// Holds the options and the report; each method appends rows in the order it is called, which is
// the order the text and JSON outputs show them.
struct Checker {
    const ShipOptions& o;
    ShipReport* report;

    void Row(int level, const char* code, const Phrase& check, const std::string& file, const Phrase& result)
    {
        report->rows.push_back(ShipRow{level, code, check, file, result});
    }

    // A file of the folder as the author names it: the folder as typed, then the path in it.
    std::string Shown(const std::string& relative) const
    {
        // When the typed folder is empty, no separator is added and the result is just the
        // relative path.
        std::string path = o.folderShown;
        if (!path.empty() && path.back() != '/' && path.back() != '\\') path += HOST_SEPARATOR;
        // Both slash kinds become the host separator. For example, folder "dist" and
        // "bin/setup.exe" give "dist", separator, "bin", separator, "setup.exe".
        for (char c : relative) path += (c == '\\' || c == '/') ? HOST_SEPARATOR : c;
        return path;
    }

    std::string Command(const std::string& command) const
    {
        // Produces "program command folder", with the program and folder passed through
        // CommandWord for the host shell, so a user can paste the suggested command.
        return CommandWord(o.program, o.windowsCommands) + " " + command + " " +
               CommandWord(o.folderShown, o.windowsCommands);
    }

    // ---------------------------------------------------------------- the launcher

    // The launcher's bytes, or false with a row that says why.
    bool Launcher(std::string* image, std::string* shown)
    {
        std::string path;
        *shown = Shown(LAUNCHER_FILE_NAME);
        Phrase check = Say(MSG_SHIP_CHECK_LAUNCHER);
        if (!HostFindEntry(o.folder.c_str(), LAUNCHER_FILE_NAME, &path)) {
            Row(SHIP_FAILED, "launcher", check, *shown, Say(MSG_SHIP_LAUNCHER_MISSING));
            return false;
        }
        // The texts must read cleanly before the bytes are read; either failure gives one failed
        // row whose text comes from the texts' problem.
        LauncherTexts texts = ReadLauncherTexts(path);
        // The bytes are read only up to LAUNCHER_MAX_BYTES.
        if (texts.problem != LAUNCHER_TEXTS_READ || HostReadFileUpTo(path.c_str(), LAUNCHER_MAX_BYTES, image) != HOST_READ_OK) {
            Row(SHIP_FAILED, "launcher", check, *shown, LauncherProblemPhrase(texts));
            return false;
        }
        PeHeaders headers;
        PeProblem problem;
        ReadPeHeaders(reinterpret_cast<const uint8_t*>(image->data()), image->size(), &headers, &problem);
        // The passed row reports 64 or 32 bits from the PE headers.
        Row(SHIP_PASSED, "launcher", check, *shown, Say(MSG_SHIP_LAUNCHER_OK, {{"bits", headers.is64 ? "64" : "32"}}));
        return true;
    }

    Phrase KindWords(SampleKind kind)
    {
        // FindSampleContent yields only version, voices, icon and screens findings from its
        // tables, so the default case covers the screens kind.
        switch (kind) {
        case SAMPLE_VERSION: return Say(MSG_SHIP_KIND_VERSION);
        case SAMPLE_VOICES: return Say(MSG_SHIP_KIND_VOICES);
        case SAMPLE_ICON: return Say(MSG_SHIP_KIND_ICON);
        default: return Say(MSG_SHIP_KIND_SCREENS);
        }
    }

    void Brand(const std::string& image, const std::string& shown)
    {
        std::vector<SampleFinding> found;
        PeProblem problem;
        FindSampleContent(reinterpret_cast<const uint8_t*>(image.data()), image.size(), &found, &problem);
        // Groups finding names by kind, joined with ", ". For example, two screen bitmaps give
        // "blank, screen_logo". Because the map is ordered, rows come out in SampleKind order.
        std::map<int, std::string> byKind;
        for (const SampleFinding& f : found) byKind[f.kind] += (byKind[f.kind].empty() ? "" : ", ") + f.what;
        Phrase check = Say(MSG_SHIP_CHECK_BRAND);
        // A single passed row appears only when no sample content was found at all.
        if (byKind.empty()) Row(SHIP_PASSED, "brand", check, shown, Say(MSG_SHIP_BRAND_OK));
        for (const auto& kind : byKind) {
            // A kind named by --allow-sample turns its row into a note; any other kind found fails
            // the check.
            bool allowed = o.allowedSample[kind.first];
            Row(allowed ? SHIP_NOTE : SHIP_FAILED, "sample", check, shown,
                Say(allowed ? MSG_SHIP_SAMPLE_ALLOWED : MSG_SHIP_SAMPLE,
                    {{"what", KindWords((SampleKind)kind.first)}, {"resources", kind.second},
                     {"kind", SAMPLE_KIND_NAMES[kind.first]}}));
        }
    }

    // A certificate table where signing tools put it, at the end, holding Authenticode.
    static bool SignatureWellFormed(const std::string& image, uint32_t offset, uint32_t length)
    {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(image.data());
        // The table must be at least its 8-byte header, lie inside the image, and end fewer than 8
        // bytes before the image's end.
        if (length < 8 || (size_t)offset + length > image.size() || image.size() - (offset + length) >= 8) return false;
        // Reads the header fields in little-endian order: the 4-byte certificate length, then a
        // 2-byte revision and a 2-byte type, which must equal 0x0200 and 0x0002.
        uint32_t certificateLength = b[offset] | (b[offset + 1] << 8) | (b[offset + 2] << 16) | ((uint32_t)b[offset + 3] << 24);
        unsigned revision = b[offset + 4] | (b[offset + 5] << 8), type = b[offset + 6] | (b[offset + 7] << 8);
        // The length written in the header must exceed its own 8 bytes and fit within the table's
        // length.
        return certificateLength > 8 && certificateLength <= length && revision == 0x0200 && type == 0x0002;
    }

    void Signature(const std::string& image, const std::string& shown)
    {
        Phrase check = Say(MSG_SHIP_CHECK_SIGNATURE);
        uint32_t offset = 0, length = 0;
        if (!FindCertificateTable(reinterpret_cast<const uint8_t*>(image.data()), image.size(), &offset, &length)) {
            // A launcher with no certificate table is only a note when unsigned launchers are
            // allowed; otherwise the check fails.
            if (o.allowUnsigned)
                Row(SHIP_NOTE, "signature", check, shown, Say(MSG_SHIP_UNSIGNED_ALLOWED));
            else
                Row(SHIP_FAILED, "signature", check, shown, Say(MSG_SHIP_UNSIGNED));
            return;
        }
        // A malformed table fails here without the host verifier being run.
        if (!SignatureWellFormed(image, offset, length)) {
            Row(SHIP_FAILED, "signature", check, shown, Say(MSG_SHIP_SIGNATURE_DAMAGED));
            return;
        }
        std::string path;
        HostFindEntry(o.folder.c_str(), LAUNCHER_FILE_NAME, &path);
        HostSignature signature;
        // Verification runs on the launcher file on disk against the CA given in the options.
        HostVerifySignature(path.c_str(), o.ca, &signature);
        MessageArg args[] = {{"verifier", signature.verifier}, {"detail", signature.detail}};
        switch (signature.verdict) {
        case SIGNATURE_VERIFIED:
            Row(SHIP_PASSED, "signature", check, shown, Say(MSG_SHIP_SIGNATURE_VERIFIED, {args[0]}));
            break;
        case SIGNATURE_BROKEN:
            Row(SHIP_FAILED, "signature", check, shown, Say(MSG_SHIP_SIGNATURE_BROKEN, {args[1]}));
            break;
        case SIGNATURE_UNTRUSTED:
            Row(SHIP_FAILED, "signature", check, shown, Say(MSG_SHIP_SIGNATURE_UNTRUSTED, {args[0], args[1]}));
            break;
        // Any verdict not named above is reported as a note saying the signature went unverified.
        default:
            Row(SHIP_NOTE, "signature", check, shown, Say(MSG_SHIP_SIGNATURE_UNVERIFIED));
            break;
        }
    }

    // ---------------------------------------------------------------- installer.ini

    void Ini(std::string* bytes)
    {
        std::string ini;
        FindIniFile(o.folder.c_str(), &ini);
        std::string launcher;
        // Without a launcher file, the lint checks against the built-in launcher texts instead.
        LauncherTexts texts = HostFindEntry(o.folder.c_str(), LAUNCHER_FILE_NAME, &launcher)
                                  ? ReadLauncherTexts(launcher)
                                  : BuiltInLauncherTexts();
        LintReport lint;
        LintDistribution(o.folder.c_str(), ini.empty() ? 0 : ini.c_str(), o.programFolder.c_str(), texts, &lint);
        // `*bytes` stays empty when the folder has no installer.ini, and the later checks then
        // work from empty text.
        if (!ini.empty()) HostReadFile(ini.c_str(), bytes);
        // What the lint says of the launcher itself has rows of its own here.
        size_t errorCount = 0, warningCount = 0;
        for (const Finding& f : lint.findings) {
            // These codes are skipped because the launcher and brand checks already give them
            // their own rows here.
            if (f.code == "sample-launcher" || f.code == "launcher-unreadable") continue;
            // Any severity other than error is counted as a warning.
            ++(f.severity == SEVERITY_ERROR ? errorCount : warningCount);
        }
        Phrase errors = Say(errorCount == 1 ? MSG_ERRORS_ONE : MSG_ERRORS_MANY, {{"count", Num(errorCount)}});
        Phrase warnings = Say(warningCount == 1 ? MSG_WARNINGS_ONE : MSG_WARNINGS_MANY, {{"count", Num(warningCount)}});
        // One row sums up the lint: failed if any errors, a warning if only warnings, passed if
        // neither; the findings text includes the lint command to run.
        int level = errorCount ? SHIP_FAILED : warningCount ? SHIP_WARNING : SHIP_PASSED;
        Phrase result = level == SHIP_PASSED ? Say(MSG_SHIP_INI_CLEAN)
                                             : Say(MSG_SHIP_INI_FINDINGS, {{"errors", errors}, {"warnings", warnings},
                                                                           {"command", Command("lint")}});
        Row(level, "ini", Say(MSG_SHIP_CHECK_INI), Shown("installer.ini"), result);
    }

    // ---------------------------------------------------------------- the programs it starts

    Phrase RoleWords(int role, int rule)
    {
        // Roles other than the three named ones are described by their rule number.
        switch (role) {
        case START_INSTALLER: return Say(MSG_SHIP_ROLE_INSTALLER);
        case START_PREPARATORY: return Say(MSG_SHIP_ROLE_PREPARATORY);
        case START_SWITCH: return Say(MSG_SHIP_ROLE_SWITCH);
        default: return Say(MSG_SHIP_ROLE_RULE, {{"rule", Num(rule)}});
        }
    }

    void Programs(const std::string& ini)
    {
        LauncherStarts starts;
        FindLauncherStarts(ini, o.programFolder, &starts);
        // Maps the launcher's own folder onto the local folder, so MapToLocal can turn each
        // started program's path into a local path.
        SetFolderMap(starts.folder.c_str(), o.folder.c_str());
        for (const StartedProgram& program : starts.programs) {
            Phrase role = RoleWords(program.role, program.rule);
            std::string shown = Shown(Cp932ToUtf8(program.relative));
            std::string local, image;
            PeHeaders headers;
            PeProblem problem;
            // A program that cannot be mapped counts as missing; the installer role gets its own
            // missing text.
            if (!MapToLocal((starts.folder + program.relative).c_str(), &local)) {
                Row(SHIP_FAILED, "program", role, shown,
                    Say(program.role == START_INSTALLER ? MSG_SHIP_INSTALLER_MISSING : MSG_SHIP_PROGRAM_MISSING));
            } else if (HostIsDirectory(local.c_str())) {
                Row(SHIP_FAILED, "program", role, shown, Say(MSG_SHIP_PROGRAM_FOLDER));
            } else if (HostReadFileUpTo(local.c_str(), LAUNCHER_MAX_BYTES, &image) == HOST_READ_FAILED ||
                       !ReadPeHeaders(reinterpret_cast<const uint8_t*>(image.data()), image.size(), &headers, &problem)) {
                Row(SHIP_FAILED, "program", role, shown, Say(MSG_SHIP_PROGRAM_NOT_WINDOWS));
            } else {
                Row(SHIP_PASSED, "program", role, shown, Say(MSG_SHIP_PROGRAM_OK, {{"bits", headers.is64 ? "64" : "32"}}));
            }
        }
        for (const StartNote& note : starts.notes) {
            // Only notes of the outside kind become rows, and they show the note's path as given
            // rather than through Shown.
            if (note.kind == NOTE_OUTSIDE)
                Row(SHIP_NOTE, "program", RoleWords(note.role, note.rule), Cp932ToUtf8(note.path),
                    Say(MSG_SHIP_PROGRAM_OUTSIDE));
        }
    }

    // ---------------------------------------------------------------- the product's name

    void ProductNames(const std::string& ini)
    {
        std::string text = IniTextAsLauncherReads(ini);
        // The check runs only when [SWITCH] MSGBOX is nonzero; returning here before
        // MemoryRegistryUse means there is nothing to reset.
        if (IniGetInt(text.data(), text.size(), "SWITCH", "MSGBOX", 0) == 0) return;
        MemoryRegistryUse(o.registry);
        // Walks APP1, APP2 and so on, stopping at the first section whose KEY is empty or absent.
        for (int n = 1;; ++n) {
            char section[32];
            snprintf(section, sizeof(section), "APP%d", n);
            char key[RULE_VALUE_WIDTH], action[RULE_VALUE_WIDTH];
            IniGetString(text.data(), text.size(), section, "KEY", "", key, sizeof(key));
            if (key[0] == '\0') break;
            IniGetString(text.data(), text.size(), section, "ACTION", "", action, sizeof(action));
            // Rules with the MSG or LAUNCH actions have no product key to check, so they are
            // skipped.
            if (strcmp(action, "MSG") == 0 || strcmp(action, "LAUNCH") == 0) continue;
            Phrase check = Say(MSG_SHIP_CHECK_NAME);
            std::string rule = Num(n), shownKey = Cp932ToUtf8(key);
            // With no registry export given, every remaining rule becomes a note that its name
            // went unchecked.
            if (o.registry == nullptr) {
                Row(SHIP_NOTE, "display-name", check, Shown("installer.ini"),
                    Say(MSG_SHIP_NAME_UNCHECKED, {{"rule", rule}, {"key", shownKey}}));
                continue;
            }
            RegistryKey opened = 0;
            if (!MemoryRegistryOpen(key, &opened)) {
                Row(SHIP_NOTE, "display-name", check, o.registryShown,
                    Say(MSG_SHIP_NAME_ABSENT, {{"rule", rule}, {"key", shownKey}}));
                continue;
            }
            MemoryRegistryClose(opened);
            const RegValue* name = MemoryRegistryFind(key, "DisplayName");
            // The DisplayName data is cut at its first NUL; a missing value and an empty one both
            // lead to the warning.
            std::string value = name ? name->data.substr(0, name->data.find('\0')) : std::string();
            if (value.empty())
                Row(SHIP_WARNING, "display-name", check, o.registryShown,
                    Say(MSG_SHIP_NAME_EMPTY, {{"rule", rule}, {"key", shownKey}}));
            else
                Row(SHIP_PASSED, "display-name", check, o.registryShown,
                    Say(MSG_SHIP_NAME_OK, {{"rule", rule}, {"name", Cp932ToUtf8(value)}}));
        }
        // Clears the registry set at the start, so later callers do not see it.
        MemoryRegistryUse(nullptr);
    }

    // ---------------------------------------------------------------- SHA256SUMS

    static std::string Listed(const std::vector<std::string>& files)
    {
        std::string out;
        // For example, seven files give the first five names followed by ", ...".
        for (size_t i = 0; i < files.size() && i < NAMED_FILES; ++i) out += (i ? ", " : "") + files[i];
        if (files.size() > NAMED_FILES) out += ", ...";
        return out;
    }

    void Sums(bool failing)
    {
        Phrase check = Say(MSG_SHIP_CHECK_SUMS);
        std::string shown = Shown(SUMS_FILE);
        std::string sums, unreadable;
        // Computing the digests stops at the first unreadable file or folder, and the failed row
        // names it.
        if (!FolderSums(o.folder, &sums, &unreadable)) {
            Row(SHIP_FAILED, "sums", check, shown, Say(MSG_SHIP_SUMS_UNREADABLE, {{"file", Shown(unreadable)}}));
            return;
        }
        // FolderSums writes one line per file, each ending in a newline, so counting newlines
        // gives the number of files.
        size_t files = std::count(sums.begin(), sums.end(), '\n');
        std::string listedPath, listed;
        // When the folder already has a list, it is checked against the computed digests and never
        // rewritten.
        if (HostFindEntry(o.folder.c_str(), SUMS_FILE, &listedPath) && HostReadFile(listedPath.c_str(), &listed)) {
            SumsDifference d;
            CompareSums(listed, sums, &d);
            if (d.malformed) {
                Row(SHIP_FAILED, "sums", check, shown, Say(MSG_SHIP_SUMS_MALFORMED));
            } else if (d.changed.empty() && d.missing.empty() && d.unlisted.empty()) {
                Row(SHIP_PASSED, "sums", check, shown, Say(MSG_SHIP_SUMS_VERIFIED, {{"count", Num(d.checked)}}));
            } else {
                std::vector<Phrase> parts;
                if (!d.changed.empty()) parts.push_back(Say(MSG_SHIP_SUMS_CHANGED, {{"files", Listed(d.changed)}}));
                if (!d.missing.empty()) parts.push_back(Say(MSG_SHIP_SUMS_MISSING, {{"files", Listed(d.missing)}}));
                if (!d.unlisted.empty()) parts.push_back(Say(MSG_SHIP_SUMS_UNLISTED, {{"files", Listed(d.unlisted)}}));
                Phrase what;
                // The parts are joined with "; " in the order changed, missing, unlisted.
                for (size_t i = 0; i < parts.size(); ++i) what = what + (i ? Same("; ") : Phrase()) + parts[i];
                Row(SHIP_FAILED, "sums", check, shown, Say(MSG_SHIP_SUMS_DIFFER, {{"what", what}}));
            }
            return;
        }
        // A list written for a folder that fails would go out with it.
        if (failing) {
            Row(SHIP_NOTE, "sums", check, shown, Say(MSG_SHIP_SUMS_NOT_WRITTEN));
            return;
        }
        std::string reason;
        // The list is written at the folder root under SUMS_FILE; a failed write reports the
        // host's reason.
        if (!HostWriteFile((o.folder + HOST_SEPARATOR + SUMS_FILE).c_str(), sums, &reason))
            Row(SHIP_FAILED, "sums", check, shown, Say(MSG_SHIP_SUMS_CANNOT_WRITE, {{"reason", reason}}));
        else
            Row(SHIP_PASSED, "sums", check, shown, Say(MSG_SHIP_SUMS_WRITTEN, {{"count", Num(files)}}));
    }
};

// Recursive walk. Paths are relative and joined with '/', whatever the host's separator is. Once
// `*ok` is false, every level returns, leaving `*unreadable` set to the first path that failed.
void AddSums(const std::string& local, const std::string& relative, std::vector<std::pair<std::string, std::string>>* files,
             std::string* unreadable, bool* ok)
{
    std::vector<HostEntry> entries;
    if (!HostListFolder(local.c_str(), &entries)) {
        *unreadable = relative;
        *ok = false;
        return;
    }
    for (const HostEntry& entry : entries) {
        if (!*ok) return;
        std::string name = HostPathToUtf8(entry.name);
        std::string path = relative.empty() ? name : relative + "/" + name;
        std::string full = local + HOST_SEPARATOR + entry.name;
        // Entries marked `other` are skipped, and SHA256SUMS is skipped only at the root, so a
        // file of that name in a subfolder is still listed.
        if (entry.other || (relative.empty() && name == SUMS_FILE)) continue;
        if (entry.isFolder) {
            AddSums(full, path, files, unreadable, ok);
            continue;
        }
        std::string data;
        if (!HostReadFile(full.c_str(), &data)) {
            *unreadable = path;
            *ok = false;
            return;
        }
        uint8_t digest[32];
        Sha256(reinterpret_cast<const uint8_t*>(data.data()), data.size(), digest);
        files->push_back({path, Sha256Hex(digest)});
    }
}

// "digest  path" lines as a map from path to digest; false when a line is not one.
bool ReadSums(const std::string& text, std::map<std::string, std::string>* sums)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // Takes the text up to the next newline, or the rest of the text when none remains, so a
        // last line without a newline is still read.
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        // Strips a carriage return, so CRLF lists parse the same as LF lists.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // sha256sum marks a binary-mode line with '*' in place of the second blank.
        if (line.size() < 67 || line.find_first_not_of("0123456789abcdefABCDEF") != 64 || line[64] != ' ' ||
            (line[65] != ' ' && line[65] != '*'))
            return false;
        std::string digest = line.substr(0, 64);
        // Both lists pass through here before comparing, so upper- and lowercase digests compare
        // equal.
        for (char& c : digest) c = (char)tolower((unsigned char)c);
        (*sums)[line.substr(66)] = digest;
    }
    return true;
}

}  // namespace

bool FolderSums(const std::string& folder, std::string* sums, std::string* unreadable)
{
    std::vector<std::pair<std::string, std::string>> files;
    bool ok = true;
    AddSums(folder, "", &files, unreadable, &ok);
    if (!ok) return false;
    // Sorting the pairs puts them in path order, so the same folder always gives the same text.
    std::sort(files.begin(), files.end());
    sums->clear();
    // Each line is "digest", two spaces, then the path, which ReadSums accepts.
    for (const auto& file : files) *sums += file.second + "  " + file.first + "\n";
    return true;
}

void CompareSums(const std::string& listed, const std::string& actual, SumsDifference* d)
{
    *d = SumsDifference();
    std::map<std::string, std::string> want, have;
    if (!ReadSums(listed, &want) || !ReadSums(actual, &have)) {
        d->malformed = true;
        return;
    }
    // `checked` counts the listed paths, including any that are missing or changed.
    d->checked = (int)want.size();
    // Listed paths absent from disk are missing; listed paths whose digest differs are changed.
    // Paths come out in map order.
    for (const auto& w : want) {
        auto h = have.find(w.first);
        if (h == have.end())
            d->missing.push_back(w.first);
        else if (h->second != w.second)
            d->changed.push_back(w.first);
    }
    // Files on disk that are not in the list are unlisted.
    for (const auto& h : have) {
        if (want.count(h.first) == 0) d->unlisted.push_back(h.first);
    }
}

void CheckShipment(const ShipOptions& options, ShipReport* report)
{
    *report = ShipReport();
    report->folder = options.folderShown;
    Checker c = {options, report};
    std::string image, shown, ini;
    // The brand and signature checks need the launcher's bytes, so they run only when it was read.
    if (c.Launcher(&image, &shown)) {
        c.Brand(image, shown);
        c.Signature(image, shown);
    }
    // The ini bytes read here feed the program and product-name checks that follow.
    c.Ini(&ini);
    c.Programs(ini);
    c.ProductNames(ini);
    bool failing = false;
    for (const ShipRow& row : report->rows) failing = failing || row.level == SHIP_FAILED;
    // Every other check has added its rows by now, so the sums check sees whether the folder
    // fails.
    if (options.sums != SUMS_NONE) c.Sums(failing);
    // Errors and warnings are counted from the rows last, so they include the sums row.
    for (const ShipRow& row : report->rows) {
        if (row.level == SHIP_FAILED) ++report->errors;
        if (row.level == SHIP_WARNING) ++report->warnings;
    }
}

void CheckSums(const ShipOptions& options, ShipReport* report)
{
    *report = ShipReport();
    report->folder = options.folderShown;
    Checker c = {options, report};
    // Passing false lets a missing list be written, since no other check runs here.
    c.Sums(false);
    for (const ShipRow& row : report->rows) {
        if (row.level == SHIP_FAILED) ++report->errors;
        if (row.level == SHIP_WARNING) ++report->warnings;
    }
}

int ShipExitStatus(const ShipReport& report)
{
    // Any error gives 2; warnings only give 1; otherwise 0.
    return report.errors ? 2 : report.warnings ? 1 : 0;
}

size_t DisplayWidth(const std::string& utf8)
{
    size_t width = 0;
    // A byte sequence that does not decode still advances by one byte and counts as one column.
    for (size_t i = 0; i < utf8.size();) {
        unsigned c = 0;
        size_t n = DecodeUtf8(reinterpret_cast<const unsigned char*>(utf8.data()) + i, utf8.size() - i, &c);
        i += n ? n : 1;
        // Code points in these East Asian wide ranges take two terminal columns. For example,
        // three katakana count as 6.
        bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                    (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                    (c >= 0xFFE0 && c <= 0xFFE6);
        width += wide ? 2 : 1;
    }
    return width;
}

std::string ShipText(const ShipReport& report, Language language)
{
    std::vector<std::string> checks, levels;
    size_t checkWidth = 0, levelWidth = 0;
    for (const ShipRow& row : report.rows) {
        checks.push_back(row.check.In(language));
        // The level words are translated first so the column can fit the widest of them in the
        // chosen language.
        Phrase level = row.level == SHIP_FAILED    ? Say(MSG_SEVERITY_ERROR)
                       : row.level == SHIP_WARNING ? Say(MSG_SEVERITY_WARNING)
                       : row.level == SHIP_NOTE    ? Say(MSG_SHIP_LEVEL_NOTE)
                                                   : Say(MSG_SHIP_LEVEL_OK);
        levels.push_back(level.In(language));
        checkWidth = std::max(checkWidth, DisplayWidth(checks.back()));
        levelWidth = std::max(levelWidth, DisplayWidth(levels.back()));
    }
    std::string out = Say(MSG_SHIP_HEADING, {{"folder", report.folder}}).In(language) + "\n";
    for (size_t i = 0; i < report.rows.size(); ++i) {
        // Pads each column to its widest entry plus two spaces. For example, with widths 6 and 4
        // the shorter one gets 4 spaces.
        out += checks[i] + std::string(checkWidth - DisplayWidth(checks[i]) + 2, ' ');
        out += levels[i] + std::string(levelWidth - DisplayWidth(levels[i]) + 2, ' ');
        out += report.rows[i].file + ": " + report.rows[i].result.In(language) + "\n";
    }
    Phrase errors = Say(report.errors == 1 ? MSG_ERRORS_ONE : MSG_ERRORS_MANY, {{"count", Num(report.errors)}});
    Phrase warnings = Say(report.warnings == 1 ? MSG_WARNINGS_ONE : MSG_WARNINGS_MANY, {{"count", Num(report.warnings)}});
    // The closing line says not ready whenever any error exists; warnings alone still give ready.
    out += Say(report.errors ? MSG_SHIP_NOT_READY : MSG_SHIP_READY, {{"errors", errors}, {"warnings", warnings}})
               .In(language) +
           "\n";
    return out;
}

std::string ShipJson(const ShipReport& report, Language language)
{
    // Indexed by the row level, so the level values must run 0 to 3 in this order.
    static const char* const LEVELS[] = {"ok", "note", "warning", "error"};
    std::string out = "{\n  \"folder\": " + JsonString(report.folder) + ",\n  \"errors\": " + Num(report.errors) +
                      ",\n  \"warnings\": " + Num(report.warnings) + ",\n  \"checks\": [";
    for (size_t i = 0; i < report.rows.size(); ++i) {
        const ShipRow& r = report.rows[i];
        out += std::string(i ? "," : "") + "\n    {\"check\": " + JsonString(r.code) + ", \"level\": \"" +
               LEVELS[r.level] + "\", \"file\": " + JsonString(r.file) + ", \"message\": " +
               JsonString(r.result.In(LANG_EN)) + ", \"localized_message\": " + JsonString(r.result.In(language)) + "}";
    }
    // An empty list closes on the same line as its opening bracket.
    out += report.rows.empty() ? "]" : "\n  ]";
    out += ",\n  \"language\": " + JsonString(LanguageCode(language)) + "\n}\n";
    return out;
}
