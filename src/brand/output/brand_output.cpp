// The converted brand's files, and writing them to the output folder whole or not at all.
#include "brand/output/brand_output.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <set>
#include <utility>

#include "brand/files/brand_files.h"
#include "brand/files/folder_files.h"
#include "brand/files/output_files.h"
#include "console/sha256.h"
#include "brand/icon/icon.h"
#include "brand/output/preview.h"
#include "brand/picture/bmp_write.h"
#include "brand/picture/png_write.h"
#include "brand/resources/apply_plan.h"
#include "brand/resources/brand_res.h"
#include "brand/voice/wave_file.h"
#include "launcher/countdown.h"
#include "launcher_version.h"
#include "pe/res_file.h"
#include "pe/res_writer.h"
#include "resource.h"

const char OUTPUT_MARKER[] = ".launcher-brand-output";

namespace {

const char MARKER_TEXT[] =
    "This folder was written by launcher-brand build. The next build into it\n"
    "replaces it as a whole; do not keep anything of your own here.\n";
// After the text, the record: one line per file the tool wrote, as sha256sum prints them.
const char RECORD_START[] = "\nWritten:\n";

bool Inside(const std::string& real, const std::string& base)
{
    return real == base || (real.size() > base.size() && real.compare(0, base.size(), base) == 0 &&
                            (real[base.size()] == '/' || real[base.size()] == '\\'));
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                snprintf(escaped, sizeof(escaped), "\\u%04x", c);
                out += escaped;
            } else {
                out += (char)c;
            }
        }
    }
    return out + "\"";
}

// brand.json: what the converted brand holds, for the tests and for a person; laid out as
// Python's json.dumps(sort_keys=True, indent=1) lays it out.
std::string Description(const Conversion& c, size_t voiceBytes[2])
{
    std::string j = "{\n";
    j += " \"buttons\": {\n";
    const char* buttons[3] = {"btn_cancel", "btn_custom", "btn_start_now"};
    const int pictures[3] = {PICTURE_BTN_CANCEL, PICTURE_BTN_CUSTOM, PICTURE_BTN_START_NOW};
    for (int i = 0; i < 3; ++i) {
        const Picture& p = c.pictures[pictures[i]];
        j += std::string("  \"") + buttons[i] + "\": [\n   " + std::to_string(p.width) + ",\n   " +
             std::to_string(p.height) + "\n  ]" + (i < 2 ? ",\n" : "\n");
    }
    j += " },\n";
    j += " \"digest\": " + JsonString(c.digest) + ",\n";
    j += " \"texts\": {\n";
    j += "  \"default_caption\": " + JsonString(c.defaultCaption) + ",\n";
    j += "  \"installed_last_line\": " + JsonString(c.installedLastLine) + "\n";
    j += " },\n";
    j += " \"version\": {\n";
    j += "  \"company_name\": " + JsonString(c.versionTexts[VERSION_COMPANY_NAME]) + ",\n";
    j += "  \"file_description\": " + JsonString(c.versionTexts[VERSION_FILE_DESCRIPTION]) + ",\n";
    j += "  \"legal_copyright\": " + JsonString(c.versionTexts[VERSION_LEGAL_COPYRIGHT]) + ",\n";
    j += "  \"original_filename\": " + JsonString(c.originalFilename) + ",\n";
    j += "  \"product_name\": " + JsonString(c.versionTexts[VERSION_PRODUCT_NAME]) + ",\n";
    j += "  \"product_version\": [\n";
    for (int i = 0; i < 4; ++i)
        j += "   " + std::to_string(c.productVersion[i]) + (i < 3 ? ",\n" : "\n");
    j += "  ]\n";
    j += " },\n";
    j += " \"voices\": {\n";
    for (int i = 0; i < 2; ++i) {
        j += std::string("  \"VOICE0") + (char)('1' + i) + "\": {\n";
        j += "   \"bytes\": " + std::to_string(voiceBytes[i]) + ",\n";
        j += "   \"samples\": " + std::to_string(c.clips[i].samples.size()) + "\n";
        j += std::string("  }") + (i == 0 ? ",\n" : "\n");
    }
    j += " }\n";
    j += "}\n";
    return j;
}

std::string ReportText(const Conversion& c, const Problems& problems, Language language)
{
    std::string text = Say(MSG_REPORT_TITLE, {{"folder", c.brandDir}}).In(language) + "\n";
    for (const Phrase& line : c.report) text += "  " + line.In(language) + "\n";
    text += Say(MSG_REPORT_PROBLEMS).In(language) + "\n";
    std::vector<std::string> lines = ProblemLines(problems, language);
    if (lines.empty()) lines.push_back(Say(MSG_REPORT_NONE).In(language));
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The picture each stage of the preview shows, by its screen: where its warnings are outlined.
const int PICTURE_OF_PREVIEW[4] = {PICTURE_SCREEN_LOGO, PICTURE_SCREEN_THANKS, PICTURE_SCREEN_NOTICE,
                                   PICTURE_SCREEN_HINT};

bool PreviewFiles(const Conversion& c, const std::string& sheetFontPath,
                  std::map<std::string, std::vector<uint8_t>>* files)
{
    std::vector<Picture> frames;
    for (const PreviewStage& stage : PREVIEW_STAGES) {
        Picture frame = PreviewFrame(c, stage.counter);
        (*files)[std::string("preview/") + stage.name + ".png"] = PngBytes(frame);
        // The stages themselves are exactly what the launcher paints; the sheet also shows
        // where the warnings are.
        DrawMarks(&frame, c.marks, PICTURE_OF_PREVIEW[stage.screen]);
        frames.push_back(frame);
    }
    // Labelled in the brand's face when it was loaded to draw with, else in the tool's own.
    MappedFile mapped;
    Font own;
    const Font* font = c.fontsLoaded ? &c.fonts[0] : nullptr;
    if (font == nullptr && MapToolFile(sheetFontPath, MAX_FILE_BYTES, &mapped).problem == FILE_FINE &&
        LoadFont(mapped.data, mapped.size, 0, &own) == FONT_FINE)
        font = &own;
    if (font != nullptr) (*files)["preview/contact-sheet.png"] = PngBytes(ContactSheet(frames, *font));
    (*files)["preview/icon.png"] = PngBytes(IconSheet(c.icon.data(), c.icon.size()));
    return true;
}

BrandParts PartsOf(const Conversion& c)
{
    BrandParts parts;
    for (int i = 0; i < BRAND_BITMAP_COUNT; ++i) {
        for (int p = 0; p < PICTURE_COUNT; ++p) {
            if (strcmp(PICTURE_NAMES[p], BRAND_BITMAP_FILES[i].name) == 0) parts.bitmaps[i] = BmpBytes(c.pictures[p]);
        }
    }
    for (int i = 0; i < BRAND_VOICE_COUNT; ++i)
        parts.voices[i] = LauncherWaveBytes(c.clips[i].samples.data(), c.clips[i].samples.size());
    parts.icon = c.icon;
    parts.defaultCaption = c.defaultCaption;
    parts.installedLastLine = c.installedLastLine;
    parts.companyName = c.versionTexts[VERSION_COMPANY_NAME];
    parts.fileDescription = c.versionTexts[VERSION_FILE_DESCRIPTION];
    parts.productName = c.versionTexts[VERSION_PRODUCT_NAME];
    parts.legalCopyright = c.versionTexts[VERSION_LEGAL_COPYRIGHT];
    parts.originalFilename = c.originalFilename;
    memcpy(parts.productVersion, c.productVersion, sizeof(parts.productVersion));
    // The program's own version, which branding a built launcher keeps anyway.
    const uint16_t own[4] = {LAUNCHER_FILEVERSION};
    memcpy(parts.fileVersion, own, sizeof(parts.fileVersion));
    return parts;
}

// The build's own resources with the brand's put in, as branding a built launcher puts them in:
// the same plan, applied to a resource file instead of a program.
bool BrandedRes(const std::vector<uint8_t>& base, const std::vector<uint8_t>& brand, std::vector<uint8_t>* out)
{
    static ResEntry baseEntries[RES_MAX_ENTRIES], brandEntries[RES_MAX_ENTRIES];
    ResProblem problem;
    int baseCount = base.empty() ? -1 : ParseResFile(base.data(), base.size(), baseEntries, RES_MAX_ENTRIES, &problem);
    int brandCount = ParseResFile(brand.data(), brand.size(), brandEntries, RES_MAX_ENTRIES, &problem);
    if (baseCount < 0 || brandCount < 0) return false;
    const ResEntry* version = FindResEntry(baseEntries, baseCount, ResNumber(RES_TYPE_VERSION), ResNumber(1),
                                           LANGUAGE_JAPANESE);
    const ResEntry* strings = FindResEntry(baseEntries, baseCount, ResNumber(RES_TYPE_STRING),
                                           ResNumber((uint16_t)StringBlockOf(IDS_DEFAULT_TITLE)),
                                           LANGUAGE_JAPANESE);
    static ApplyPlan plan;
    if (PlanBrandUpdate(brandEntries, brandCount, version ? version->data : NULL, version ? version->size : 0,
                        strings ? strings->data : NULL, strings ? strings->size : 0, &plan) != PLAN_OK)
        return false;
    std::vector<ResFileEntry> entries;
    for (int i = 0; i < baseCount; ++i) {
        const ResEntry& e = baseEntries[i];
        entries.push_back({ResKeyOf(e.type), ResKeyOf(e.name), e.language, ResMemoryFlags(ResKeyOf(e.type)),
                           std::vector<uint8_t>(e.data, e.data + e.size)});
    }
    for (int i = 0; i < plan.count; ++i) {
        const ApplyUpdate& u = plan.updates[i];
        ResFileEntry entry = {ResKeyOf(u.type), ResKeyOf(u.name), LANGUAGE_JAPANESE, ResMemoryFlags(ResKeyOf(u.type)),
                              std::vector<uint8_t>(u.data, u.data + u.size)};
        bool replaced = false;
        for (ResFileEntry& e : entries) {
            if (SameResKey(e.type, entry.type) && SameResKey(e.name, entry.name) && e.language == entry.language) {
                e.data = entry.data;
                replaced = true;
            }
        }
        if (!replaced) entries.push_back(entry);
    }
    return WriteResFile(entries, out);
}

// The marker of a folder holding `files`: the text, then what the tool writes there (every file
// but the marker itself), each with its SHA-256, so that the next build can tell the tool's own
// files from anyone else's, and a marker put there by hand replaces nothing.
std::vector<uint8_t> MarkerBytes(const std::map<std::string, std::vector<uint8_t>>& files)
{
    std::string text = std::string(MARKER_TEXT) + RECORD_START;
    for (const auto& file : files) {
        if (file.first == OUTPUT_MARKER) continue;
        uint8_t digest[32];
        Sha256(file.second.data(), file.second.size(), digest);
        text += Sha256Hex(digest) + "  " + file.first + "\n";
    }
    return Bytes(text);
}

// A name the tool writes into an output folder (the earlier tool wrote a marker without a
// record; its folders are known by these names).
bool IsOutputName(const std::string& name)
{
    if (name == "brand.res" || name == "launcher.res" || name == "brand.json" || name == OUTPUT_MARKER ||
        name == "art/voice01.wav" || name == "art/voice02.wav" || name == "art/app.ico" ||
        name == "preview/contact-sheet.png" || name == "preview/icon.png" || name == "preview/report.txt")
        return true;
    for (int p = 0; p < PICTURE_COUNT; ++p)
        if (name == std::string("art/") + PICTURE_NAMES[p] + ".bmp") return true;
    for (const PreviewStage& stage : PREVIEW_STAGES)
        if (name == std::string("preview/") + stage.name + ".png") return true;
    return false;
}

// What an output folder's marker says the tool wrote there: name -> SHA-256 in hex ("" for a
// marker of the earlier tool, which recorded no digests). False when `out` holds no marker the
// tool wrote: none, a link or anything but a file, or other text.
bool ReadOutputRecord(const std::string& out, std::map<std::string, std::string>* record)
{
    record->clear();
    FolderFiles files;
    files.folder = out;
    std::vector<uint8_t> data;
    if (ReadFolderFile(&files, OUTPUT_MARKER, MAX_DESCRIPTION_BYTES, &data).result.problem != FILE_FINE) return false;
    std::string text(data.begin(), data.end());
    if (text == MARKER_TEXT) return true;
    std::string head = std::string(MARKER_TEXT) + RECORD_START;
    if (text.compare(0, head.size(), head) != 0) return false;
    for (size_t at = head.size(); at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) return false;
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.size() < 67 || line.compare(64, 2, "  ") != 0 ||
            line.find_first_not_of("0123456789abcdef") < 64)
            return false;
        (*record)[line.substr(66)] = line.substr(0, 64);
    }
    return !record->empty();
}

// The first file or folder below `folder` (its name from `out`, as `prefix` gives it) that the
// record does not account for: not listed, or holding other bytes than the tool wrote; a folder
// counts when a listed file lies in it. Links are never followed: a link is not the tool's.
bool FindForeign(const std::string& out, const std::string& prefix,
                 const std::map<std::string, std::string>& record, bool old, FolderFiles* files,
                 std::string* foreign)
{
    std::vector<std::string> names;
    if (!ListFolder(JoinPath(out, prefix), &names)) {
        *foreign = prefix;
        return true;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string relative = prefix.empty() ? name : prefix + "/" + name;
        std::string path = JoinPath(out, relative);
        if (!IsLink(path) && IsFolder(path)) {
            bool holdsOurs = false;
            for (const auto& entry : record)
                holdsOurs = holdsOurs || entry.first.compare(0, relative.size() + 1, relative + "/") == 0;
            if (old) holdsOurs = relative == "art" || relative == "preview";
            if (!holdsOurs) {
                *foreign = relative;
                return true;
            }
            if (FindForeign(out, relative, record, old, files, foreign)) return true;
            continue;
        }
        if (relative == OUTPUT_MARKER) continue;
        auto listed = record.find(relative);
        bool ours = old ? IsOutputName(relative) : listed != record.end();
        if (ours && !old) {
            FolderFile f = ReadFolderFile(files, relative, MAX_FILE_BYTES, nullptr);
            ours = f.result.problem == FILE_FINE && Sha256Hex(f.sha256) == listed->second;
        }
        if (!ours) {
            *foreign = relative;
            return true;
        }
    }
    return false;
}

// Removes from `folder` (an earlier output, renamed aside) the files the record lists and then
// the folders left empty; what else is there stays. True when the folder is gone.
bool RemoveRecorded(const std::string& folder, const std::map<std::string, std::string>& record, bool old)
{
    std::vector<std::string> names;
    if (old) {
        // The earlier tool's marker lists nothing: its names are the tool's fixed ones.
        for (const char* sub : {"", "art", "preview"}) {
            std::vector<std::string> found;
            ListFolder(sub[0] ? JoinPath(folder, sub) : folder, &found);
            for (const std::string& name : found) {
                std::string relative = sub[0] ? std::string(sub) + "/" + name : name;
                if (IsOutputName(relative)) names.push_back(relative);
            }
        }
    } else {
        for (const auto& entry : record) names.push_back(entry.first);
    }
    names.push_back(OUTPUT_MARKER);
    std::set<std::string> folders;
    for (const std::string& name : names) {
        std::string path = JoinPath(folder, name);
        if (!IsLink(path) && IsFolder(path)) continue;
        RemoveFile(path);
        for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
            folders.insert(name.substr(0, slash));
    }
    // Deepest first.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) RemoveEmptyFolder(JoinPath(folder, *it));
    return RemoveEmptyFolder(folder).empty();
}

}  // namespace

bool CheckOutputFolder(const std::string& out, const std::string& brandDir, Phrase* refusal)
{
    // Where the output would really be: "other/../brand/out" is inside the brand even before
    // "other" exists.
    std::string realOut = ResolvedPath(out);
    std::string realBrand = RealPath(brandDir);
    if (!realBrand.empty()) {
        if (Inside(realOut, realBrand)) {
            *refusal = Say(MSG_OUTPUT_INSIDE_BRAND, {{"file", out}, {"folder", brandDir}});
            return false;
        }
        if (Inside(realBrand, realOut)) {
            *refusal = Say(MSG_OUTPUT_HOLDS_BRAND, {{"file", out}, {"folder", brandDir}});
            return false;
        }
    }
    if (!PathExists(out)) return true;
    if (IsLink(out) || !IsFolder(out)) {
        *refusal = Say(MSG_OUTPUT_NOT_FOLDER, {{"file", out}});
        return false;
    }
    std::vector<std::string> names;
    ListFolder(out, &names);
    if (!names.empty()) {
        std::map<std::string, std::string> record;
        if (!PathExists(JoinPath(out, OUTPUT_MARKER))) {
            *refusal = Say(MSG_OUTPUT_NOT_OURS, {{"file", out}, {"marker", OUTPUT_MARKER}});
            return false;
        }
        if (!ReadOutputRecord(out, &record)) {
            *refusal = Say(MSG_OUTPUT_MARKER_NOT_OURS, {{"file", out}, {"marker", OUTPUT_MARKER}});
            return false;
        }
        FolderFiles files;
        files.folder = out;
        std::string foreign;
        if (FindForeign(out, "", record, record.empty(), &files, &foreign)) {
            *refusal = Say(MSG_OUTPUT_FOREIGN, {{"file", out}, {"found", foreign}});
            return false;
        }
    }
    std::string cwd = RealPath(CurrentFolder());
    if (!cwd.empty() && Inside(cwd, realOut)) {
        *refusal = Say(MSG_OUTPUT_HOLDS_CWD, {{"file", out}});
        return false;
    }
    return true;
}

ConvertedResProblem ConvertedResRecorded(const std::string& folder, const std::vector<uint8_t>& res)
{
    std::map<std::string, std::string> record;
    if (!ReadOutputRecord(folder, &record)) return CONVERTED_RES_NOT_RECORDED;
    if (record.empty()) {
        // The earlier tool's folder: its marker lists nothing, so the folder must hold nothing
        // but the tool's own files.
        FolderFiles files;
        files.folder = folder;
        std::string foreign;
        return FindForeign(folder, "", record, true, &files, &foreign) ? CONVERTED_RES_NOT_RECORDED
                                                                     : CONVERTED_RES_RECORDED;
    }
    auto listed = record.find("brand.res");
    if (listed == record.end()) return CONVERTED_RES_NOT_RECORDED;
    uint8_t digest[32];
    Sha256(res.data(), res.size(), digest);
    return Sha256Hex(digest) == listed->second ? CONVERTED_RES_RECORDED : CONVERTED_RES_CHANGED;
}

Picture PreviewFrame(const Conversion& c, int counter)
{
    // The launcher's plan, not a table of our own: the frame at any counter is the one it paints.
    static const int SCREEN_PICTURES[] = {PICTURE_SCREEN_LOGO, PICTURE_SCREEN_THANKS, PICTURE_SCREEN_NOTICE,
                                          PICTURE_SCREEN_HINT, PICTURE_SCREEN_STARTING};
    int voiceStage = VOICE_STAGE_NONE;
    FramePlan plan = PlanFrame(counter, &voiceStage);
    // Slot s of the strip holds the strip with 15 - s dots lit.
    const Picture* strip = plan.dotSlot == DOT_SLOT_NONE ? nullptr : &c.pictures[PICTURE_DOTS_00 + 15 - plan.dotSlot];
    return ComposeStage(c.pictures[SCREEN_PICTURES[plan.screen]],
                        plan.buttons ? &c.pictures[PICTURE_BTN_CANCEL] : nullptr,
                        plan.buttons ? &c.pictures[PICTURE_BTN_START_NOW] : nullptr,
                        plan.buttons ? &c.pictures[PICTURE_BTN_CUSTOM] : nullptr, strip);
}

bool BrandResBytes(const Conversion& conversion, std::vector<uint8_t>* res, Phrase* error)
{
    BrandResProblem problem;
    int which = 0;
    if (WriteBrandRes(PartsOf(conversion), res, &problem, &which)) return true;
    *error = Say(MSG_TOOL_INTERNAL, {{"reason", "brand.res: " + std::to_string((int)problem) + "/" +
                                                          std::to_string(which)}});
    return false;
}

bool ConvertedFiles(const Conversion& c, const Problems& problems, const OutputOptions& options,
                    std::map<std::string, std::vector<uint8_t>>* files, Phrase* error)
{
    files->clear();
    for (int p = 0; p < PICTURE_COUNT; ++p)
        (*files)[std::string("art/") + PICTURE_NAMES[p] + ".bmp"] = BmpBytes(c.pictures[p]);
    size_t voiceBytes[2];
    for (int i = 0; i < 2; ++i) {
        std::vector<uint8_t> wave = LauncherWaveBytes(c.clips[i].samples.data(), c.clips[i].samples.size());
        voiceBytes[i] = wave.size();
        (*files)[std::string("art/voice0") + (char)('1' + i) + ".wav"] = std::move(wave);
    }
    (*files)["art/app.ico"] = c.icon;
    if (options.res || !options.baseRes.empty()) {
        std::vector<uint8_t> res;
        if (!BrandResBytes(c, &res, error)) return false;
        if (!options.baseRes.empty()) {
            std::vector<uint8_t> base, launcher;
            FileResult read = ReadLimitedFile(options.baseRes, MAX_FILE_BYTES, &base);
            if (read.problem != FILE_FINE || !BrandedRes(base, res, &launcher)) {
                *error = Say(MSG_OUTPUT_BASE_RES, {{"file", options.baseRes}});
                return false;
            }
            (*files)["launcher.res"] = std::move(launcher);
        }
        if (options.res) (*files)["brand.res"] = std::move(res);
    }
    (*files)["brand.json"] = Bytes(Description(c, voiceBytes));
    if (options.preview) {
        PreviewFiles(c, options.sheetFont, files);
        (*files)["preview/report.txt"] = Bytes(ReportText(c, problems, options.language));
    }
    (*files)[OUTPUT_MARKER] = MarkerBytes(*files);
    return true;
}

bool WriteOutputFolder(const std::string& out, const std::string& brandDir,
                       const std::map<std::string, std::vector<uint8_t>>& files, Phrase* error,
                       std::string* left)
{
    if (left != nullptr) left->clear();
    // The place checked is the place written: "DIR/" and "a/../DIR" name DIR.
    std::string absolute = ResolvedPath(out);
    std::string parent = ParentFolder(absolute);
    std::string reason = MakeFolders(parent);
    std::string work;
    if (reason.empty()) reason = MakeFolderBeside(parent, "." + BaseName(absolute) + ".", &work);
    if (!reason.empty()) {
        *error = Say(MSG_OUTPUT_WRITE_FAILED, {{"file", out}, {"reason", reason}});
        return false;
    }
    for (const auto& file : files) {
        std::string path = JoinPath(work, file.first);
        reason = MakeFolders(ParentFolder(path));
        if (reason.empty()) reason = WriteNewFile(path, file.second.data(), file.second.size());
        if (!reason.empty()) break;
    }
    // Checked again right before the swap: the folder may have changed while the brand was
    // converted.
    Phrase refusal;
    if (reason.empty() && !CheckOutputFolder(out, brandDir, &refusal)) {
        RemoveTree(work);
        *error = refusal;
        return false;
    }
    std::map<std::string, std::string> record;
    bool hadMarker = reason.empty() && ReadOutputRecord(absolute, &record);
    std::string old;
    if (reason.empty() && PathExists(absolute)) {
        old = absolute + ".old-" + BaseName(work);
        reason = RenamePath(absolute, old);
    }
    if (reason.empty()) {
        reason = RenamePath(work, absolute);
        if (!reason.empty() && !old.empty()) RenamePath(old, absolute);
    }
    if (!reason.empty()) {
        RemoveTree(work);
        *error = Say(MSG_OUTPUT_WRITE_FAILED, {{"file", out}, {"reason", reason}});
        return false;
    }
    // Of the earlier output only what the tool wrote goes (an empty folder has no marker):
    // anything put there since the check stays, in the folder renamed aside.
    if (!old.empty() && !RemoveRecorded(old, record, hadMarker && record.empty()) && left != nullptr)
        *left = old;
    return true;
}
