// Converting a brand: texts and version, pictures (finished, drawn from parts, or the sample's),
// the icon and the voice clips, every check with its message, the report of where each part
// came from, and what the brand carries of the sample maker.
#include "brand/convert/brand_convert.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "brand/convert/part_checks.h"
#include "brand/files/brand_files.h"
#include "brand/files/folder_files.h"
#include "brand/files/output_files.h"
#include "console/sha256.h"
#include "brand/folder/file_problems.h"
#include "brand/folder/text_checks.h"
#include "brand/icon/icon.h"
#include "brand/picture/draw.h"
#include "brand/picture/picture_decode.h"
#include "brand/picture/picture_math.h"
#include "brand/picture/picture_ops.h"
#include "brand/picture/contrast.h"
#include "brand/voice/voice.h"
#include "launcher/countdown.h"
#include "resource.h"

// ConvertTexts reads "version." followed by each of these four keys, in this order, and stores
// each text in the matching slot of c->versionTexts. The array sits outside the unnamed namespace,
// so it has external linkage.
const char* const VERSION_TEXT_KEYS[4] = {"company_name", "file_description", "product_name",
                                          "legal_copyright"};

namespace {

// Which values a picture is drawn from. A picture the brand does not give as a finished file is
// drawn when the brand gives any of these, and taken from the sample otherwise.
const char* const FRAME_PARTS[] = {"parts.frame", "parts.logo_small", "parts.logo", "parts.mascot"};
const char* const TEXT_PARTS[] = {"pictures.blank", "parts.font", "parts.font_index",
                                  "parts.text_size", "parts.text_colour"};
// The parts of the logo screen. ConvertPictures adds parts.backgrounds.logo, so a brand that gives
// only a background for the logo screen also has that screen drawn.
const char* const LOGO_PARTS[] = {"parts.logo",      "parts.slogan",        "parts.maker_name",
                                  "parts.font",      "parts.font_bold",     "parts.font_index",
                                  "parts.accent_colour", "parts.logo_background"};
const char* const BUTTON_STYLE[] = {"parts.buttons.edge",         "parts.buttons.top",
                                    "parts.buttons.bottom",       "parts.buttons.label_colour",
                                    "parts.buttons.corner",       "parts.font", "parts.font_index"};
// The same parts serve all sixteen dot strips. parts.accent_colour is added when the dots follow
// the accent.
const char* const DOT_PARTS[] = {"parts.dot_lit", "parts.dot_unlit", "parts.strip_background"};

// The largest share of pixels all of a brand's pictures may hold together while it is converted.
const int64_t PICTURES_MAX_PIXELS = 48ll * 1024 * 1024;

// Used as the ground when a drawn frame, a drawn logo screen or a fitted ground is flattened, and
// for a button or strip with no screen under it. It is also the background for finished pictures
// when the merged brand has no pictures.background value.
const Colour WHITE = {255, 255, 255};
// Text below this contrast with its ground over most of its box is hard to read; and a small
// logo shrunk below this share of its height is too.
const double MIN_CONTRAST = 3.0;
// CheckSmallLogo takes 100 × shown height / original height, with integer division. A logo 100
// pixels high that is shown 30 pixels high gives 30, which is under 40 and is warned. One shown 40
// high passes.
const int SMALL_LOGO_MIN_PERCENT = 40;
// Windows' interface font is about 12 pixels high; the title bar of the 500-pixel window leaves
// about 330 pixels for the caption beside the icon and the buttons, and a message box of the
// usual width about 400 for a line.
const int SYSTEM_TEXT_SIZE = 12;
// CheckTextWidths compares the caption's advance at 12 pixels with this. An advance of 21184
// sixty-fourths divides to exactly 331 pixels, which is over 330, so MSG_CAPTION_LONG is given. An
// advance of 330 pixels passes.
const int CAPTION_ROOM = 330;
// The same check for texts.installed_last_line, which gives MSG_MESSAGE_LINE_LONG when the width
// is over 400 pixels.
const int MESSAGE_LINE_ROOM = 400;

// The array's length N is deduced from the reference. Each entry of a part list therefore goes
// into the vector, and the lists need no terminating null.
template <size_t N>
std::vector<std::string> Names(const char* const (&names)[N])
{
    return std::vector<std::string>(names, names + N);
}

// The colour in upper-case hex, two digits per channel. For example, {255, 128, 0} gives
// "#FF8000". Seven characters and the terminator fill the 8-byte buffer.
std::string ColourText(Colour c)
{
    char text[8];
    snprintf(text, sizeof(text), "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// Two decimals are kept, so 3.456 seconds prints as "3.46". Voice lengths, limits and the part
// that would be cut all use this format.
std::string SecondsText(double seconds)
{
    char text[32];
    snprintf(text, sizeof(text), "%.2f", seconds);
    return text;
}

// A part as the report names it: "logo", "buttons edge", "cancel label", "screens thanks".
std::string PartName(const std::string& name)
{
    // The name is split at its last dot. A section of "parts" or "pictures" leaves just the field,
    // so "parts.logo" gives "logo". For any other section, the section's last segment goes first:
    // "parts.buttons.edge" gives "buttons edge" and "parts.buttons.cancel.label" gives "cancel
    // label".
    size_t dot = name.rfind('.');
    std::string section = name.substr(0, dot), field = name.substr(dot + 1);
    if (section == "parts" || section == "pictures") return field;
    size_t last = section.rfind('.');
    return (last == std::string::npos ? section : section.substr(last + 1)) + " " + field;
}

// MSG_LIST_SEPARATOR goes between items but not before the first. An empty list gives an empty
// Phrase, and one item comes back alone.
Phrase JoinPhrases(const std::vector<Phrase>& items)
{
    Phrase out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out = out + Say(MSG_LIST_SEPARATOR);
        out = out + items[i];
    }
    return out;
}

// The state of one conversion. ConvertBrand sets the pointers, the merged brand and the
// descriptions, then calls the Convert and Report methods in a fixed order. The caches and sets
// below carry what one step learns to the later steps: decoded pictures, reported files, the
// sample maker's content, and the parts each picture was drawn from.
struct Converter {
    // The caller's options: the sample's folder, which kinds of sample content are allowed, and
    // whether sample content is an error (forbidSample).
    const ConvertOptions* options;
    // Every error and warning of the conversion is added here. ConvertBrand counts
    // problems->errors to decide whether the digest is made.
    Problems* problems;
    // The result, filled step by step: texts, pictures and havePicture flags, icon, clips, report
    // lines, and marks for the preview. Its brandIsSample flag is read by nearly every check.
    Conversion* c;
    // Looked up through Value and Given by dotted key. Each value's origin tells whether the
    // brand, the sample or a default supplied it. m.sample is null when the brand is the sample
    // itself.
    MergedBrand m;
    BrandFolder* own = nullptr;     // the brand, whose files are read through own->files
    BrandFolder* sample = nullptr;  // the sample's (the brand itself when it is the sample)
    std::string description;  // the brand's brand.toml
    // The name DescriptionOf gives for sample values. It is the brand's own description when the
    // brand is the sample.
    std::string sampleDescription;
    // Decoded pictures by the file's identity (any name that reaches the same file shares one),
    // and by the value's file name; null after an error.
    std::map<std::pair<int, FileIdentity>, std::unique_ptr<Picture>> pictureCache;
    // A null entry is stored before a value is read or decoded. After a failure, a second lookup
    // of the same name returns null at once, with no second read and no second message.
    std::map<std::pair<int, std::string>, const Picture*> pictureByName;
    std::set<std::pair<int, std::string>> reported;  // files whose problem was reported
    // The SHA-256 of every readable file under the sample folder, as raw 32-byte strings. It is
    // filled once, on the first IsSampleFile call that needs it.
    std::set<std::string> sampleDigests;
    bool sampleDigestsRead = false;
    // The running total of decoded pixels. Decoded passes PICTURES_MAX_PIXELS minus this as the
    // budget, and adds to it only after a successful decode.
    int64_t pixels = 0;
    // Once set, LoadFonts returns false at once, so a broken font is reported a single time
    // however many pictures need it.
    bool fontProblem = false;
    bool glyphsRefused[2] = {false, false};  // a face's damaged glyphs are reported once
    // The four text screens share one text size, so an out-of-range size is reported once, not
    // once per screen.
    bool textSizeRefused = false;
    bool groundOwn[PICTURE_COUNT] = {};      // a screen drawn on a background of its own
    // Sample content: resource -> kinds, in the order found.
    std::vector<std::pair<std::string, std::vector<SampleKind>>> sampleContent;
    // Pictures drawn and the keys each was drawn from; each picture's candidate parts.
    std::map<std::string, std::vector<std::string>> drawnFrom;
    // Filled by FinishedOr in the order pictures are considered, whether or not they end up drawn.
    // ReportUnusedParts lists the shadowing pictures in this order.
    std::vector<std::pair<std::string, std::vector<std::string>>> candidates;

    // ------------------------------------------------------------ reading files

    std::string DescriptionOf(const BrandValue& v) const
    {
        // Values from the sample, and only those, are placed in the sample's description; brand
        // and default values name the brand's own brand.toml.
        return v.origin == ORIGIN_SAMPLE ? sampleDescription : description;
    }

    // Where a value is, for a message: the sample's text drawn with the brand's font or size is
    // the brand's to mend.
    Phrase Where(const BrandValue& v) const
    {
        // A sample value that reaches a message while a separate sample is in use gets
        // MSG_WHERE_SAMPLE, with the brand's description and the key. Otherwise the message shows
        // the file of the value's origin and its label, unchanged in both languages.
        if (v.origin == ORIGIN_SAMPLE && !c->brandIsSample)
            return Say(MSG_WHERE_SAMPLE, {{"file", description}, {"key", v.label}});
        return Same(DescriptionOf(v) + " " + v.label);
    }

    // Default values also map to the brand's folder here. LoadFonts does not go through this for
    // them: it maps the tool's own font files.
    BrandFolder* FolderOf(const BrandValue& v) { return v.origin == ORIGIN_SAMPLE ? sample : own; }

    // The file of a value through its folder's files (brand/files/folder_files.h): its bytes in
    // `*data` when asked for, its record in `*record`; false, reported once, when it cannot be
    // read.
    bool Read(const BrandValue& v, std::vector<uint8_t>* data, FolderFile* record = nullptr)
    {
        BrandFolder* folder = FolderOf(v);
        // Any read is capped at MAX_FILE_BYTES. ReadFolderFile records the result in the folder's
        // files, so a later FolderFileRecord call finds it without reading the file again.
        FolderFile f = ReadFolderFile(&folder->files, v.relative, MAX_FILE_BYTES, data);
        if (record != nullptr) *record = f;
        if (f.result.problem == FILE_FINE) return true;
        // The key is the origin with the relative path. A file named by several keys is reported
        // under the first key that reads it, and the later reads fail quietly.
        if (reported.insert({(int)v.origin, v.relative}).second)
            ReportFileProblem(problems, f.result, v.text, v.label, DescriptionOf(v), folder->folder);
        return false;
    }

    // The RGBA picture of a file value, decoded once per file; null after an error was
    // reported. The brand's pixels are counted before a picture is decoded, so that a brand past
    // the budget costs no decoding. `bytes`: the file's, when the caller has just read them.
    const Picture* PictureOf(const BrandValue* v, const std::vector<uint8_t>* bytes = nullptr)
    {
        // Two caches are consulted. pictureByName answers a repeated key at once. pictureCache,
        // keyed by the file's identity, lets two names that reach the same file share one decoded
        // picture. A value marked none, or absent, has no picture.
        if (v == nullptr || v->none) return nullptr;
        std::pair<int, std::string> name = {(int)v->origin, v->relative};
        auto named = pictureByName.find(name);
        if (named != pictureByName.end()) return named->second;
        pictureByName[name] = nullptr;
        FolderFile record;
        std::vector<uint8_t> data;
        // A file read before (as the icon, say) is known by its identity without reading it.
        bool known = FolderFileRecord(FolderOf(*v)->files, v->relative, &record) &&
                     record.result.problem == FILE_FINE;
        if (known) {
            auto cached = pictureCache.find({(int)v->origin, record.result.identity});
            if (cached != pictureCache.end()) return pictureByName[name] = cached->second.get();
        }
        // The bytes are read here unless the caller passed them and the file already has a good
        // record. Reading also fills `record`, whose identity keys the cache below.
        if (bytes == nullptr || !known) {
            if (!Read(*v, &data, &record)) return nullptr;
            bytes = &data;
        }
        std::pair<int, FileIdentity> identity = {(int)v->origin, record.result.identity};
        auto cached = pictureCache.find(identity);
        if (cached != pictureCache.end()) return pictureByName[name] = cached->second.get();
        // A null entry under the identity is stored before decoding. If decoding fails, any later
        // name that reaches the same file gets null without decoding again or reporting a second
        // error.
        pictureCache[identity] = nullptr;
        return pictureByName[name] = Decoded(*v, *bytes, &pictureCache[identity]);
    }

    // The picture in `data` for the value `v`, decoded into `*into` when it is within the limits
    // and the brand's budget; null after an error was reported.
    const Picture* Decoded(const BrandValue& v, const std::vector<uint8_t>& data, std::unique_ptr<Picture>* into)
    {
        // Only what is left of the brand's budget is offered. For example, after 50,000,000 pixels
        // have been decoded, 331,648 of the 50,331,648 remain, and a larger picture comes back as
        // PICTURE_OVER_BUDGET without being decoded.
        DecodedPicture decoded = DecodePicture(data.data(), data.size(), PICTURES_MAX_PIXELS - pixels);
        if (decoded.problem == PICTURE_TOO_LARGE) {
            AddError(problems, MSG_PICTURE_TOO_LARGE,
                     {{"file", v.text}, {"found", SizeText(decoded.foundWidth, decoded.foundHeight)},
                      {"side", std::to_string(PICTURE_MAX_SIDE)},
                      {"pixels", std::to_string(PICTURE_MAX_PIXELS)}});
            return nullptr;
        }
        if (decoded.problem == PICTURE_OVER_BUDGET) {
            AddError(problems, MSG_PICTURE_TOTAL_TOO_LARGE,
                     {{"file", v.text}, {"pixels", std::to_string(PICTURES_MAX_PIXELS)}});
            return nullptr;
        }
        if (decoded.problem != PICTURE_FINE) {
            BrandMessageId reason = decoded.problem == PICTURE_UNKNOWN_KIND ? MSG_REASON_UNKNOWN_PICTURE
                                                                            : MSG_REASON_DAMAGED_PICTURE;
            AddError(problems, MSG_PICTURE_UNREADABLE, {{"file", v.text}, {"reason", Say(reason)}});
            return nullptr;
        }
        // The size is added only once the picture has decoded, so pictures refused above do not
        // use up the budget.
        pixels += (int64_t)decoded.picture.width * decoded.picture.height;
        // CMYK pictures are still used; the report only notes that the file was CMYK.
        if (decoded.cmyk) c->report.push_back(Say(MSG_REPORT_CMYK, {{"file", v.text}}));
        into->reset(new Picture(std::move(decoded.picture)));
        return into->get();
    }

    // Both faces are loaded together, since most drawings need only the regular one and the logo
    // screen needs both. parts.font_index applies to both faces. A success is kept in
    // c->fontsLoaded, and a failure in fontProblem, so later calls return at once.
    bool LoadFonts()
    {
        if (c->fontsLoaded) return true;
        if (fontProblem) return false;
        const BrandValue* faces[2] = {Value(m, "parts.font"), Value(m, "parts.font_bold")};
        int index = (int)Value(m, "parts.font_index")->number;
        for (int i = 0; i < 2; ++i) {
            const BrandValue& v = *faces[i];
            // The tool's own faces are mapped (a brand's are read: see MappedFile).
            FileResult result;
            std::string folder = ParentFolder(v.text);
            // Default faces are the tool's own files, mapped from its folder. Faces from the brand
            // or the sample are read through that folder's files, so their bytes stay in
            // c->fontBytes for as long as c->fonts use them.
            if (v.origin == ORIGIN_DEFAULT) {
                result = MapToolFile(v.text, MAX_FILE_BYTES, &c->fontMaps[i]);
            } else {
                BrandFolder* from = FolderOf(v);
                folder = from->folder;
                result = ReadFolderFile(&from->files, v.relative, MAX_FILE_BYTES, &c->fontBytes[i]).result;
            }
            if (result.problem != FILE_FINE) {
                if (result.problem == FILE_NOT_FOUND)
                    AddError(problems, MSG_FONT_UNREADABLE,
                             {{"file", v.text}, {"reason", Say(MSG_REASON_NOT_FOUND)}});
                else
                    ReportFileProblem(problems, result, v.text, v.label, DescriptionOf(v), folder);
                fontProblem = true;
                // The other face is still tried, so a brand with two broken fonts hears of both in
                // one run.
                continue;
            }
            const uint8_t* bytes = v.origin == ORIGIN_DEFAULT ? c->fontMaps[i].data : c->fontBytes[i].data();
            size_t size = v.origin == ORIGIN_DEFAULT ? c->fontMaps[i].size : c->fontBytes[i].size();
            FontProblem problem = LoadFont(bytes, size, index, &c->fonts[i]);
            if (problem != FONT_FINE) {
                BrandMessageId reason = problem == FONT_NO_FACE   ? MSG_REASON_FONT_NO_FACE
                                        : problem == FONT_DAMAGED ? MSG_REASON_FONT_DAMAGED
                                                                  : MSG_REASON_NOT_A_FONT;
                AddError(problems, MSG_FONT_UNREADABLE,
                         {{"file", v.text}, {"reason", Say(reason, {{"index", std::to_string(index)}})}});
                fontProblem = true;
            }
        }
        c->fontsLoaded = !fontProblem;
        return c->fontsLoaded;
    }

    // Refuse a font with a glyph the text needs that cannot be drawn safely (it was drawn as
    // nothing); warn about characters the font draws as its empty box.
    void CheckGlyphs(int face, const std::string& text, const BrandValue& v)
    {
        // The damaged-glyph error is given once per face, whichever text reaches it first. The
        // missing-character warning below is given per text.
        if (!glyphsRefused[face] && CheckFontText(c->fonts[face], text) != FONT_FINE) {
            glyphsRefused[face] = true;
            AddError(problems, MSG_FONT_UNREADABLE,
                     {{"file", Value(m, face == 0 ? "parts.font" : "parts.font_bold")->text},
                      {"reason", Say(MSG_REASON_FONT_DAMAGED)}});
        }
        std::vector<uint32_t> missing;
        for (uint32_t cp : CodePoints(text)) {
            // Spaces are never counted as missing: the ASCII space, the ideographic space U+3000,
            // and the control characters from tab to carriage return.
            bool space = cp == ' ' || cp == 0x3000 || (cp >= 0x09 && cp <= 0x0D);
            // Each missing code point is listed once, in the order it first occurs in the text.
            if (!space && !FontHasGlyph(c->fonts[face], cp) &&
                std::find(missing.begin(), missing.end(), cp) == missing.end())
                missing.push_back(cp);
        }
        if (missing.empty()) return;
        std::string chars;
        for (uint32_t cp : missing) {
            if (!chars.empty()) chars += " ";
            std::vector<uint32_t> one = {cp};
            std::string utf8;
            // The character itself, as the text holds it.
            for (size_t i = 0, at = 0; i < text.size(); i = at) {
                at = i + 1;
                while (at < text.size() && ((unsigned char)text[at] & 0xC0) == 0x80) ++at;
                if (CodePoints(text.substr(i, at - i)) == one) {
                    utf8 = text.substr(i, at - i);
                    break;
                }
            }
            chars += utf8;
        }
        const BrandValue* font = Value(m, face == 0 ? "parts.font" : "parts.font_bold");
        AddWarning(problems, MSG_FONT_MISSING_GLYPHS,
                   {{"file", font->text}, {"chars", chars}, {"key", Where(v)}});
    }

    // ------------------------------------------------------------ the sample maker's content

    bool IsSampleFile(const BrandValue* v)
    {
        // The answer is always false when the brand is the sample. It is always true for a value
        // taken from the sample. For the brand's own files the answer goes by content, so a sample
        // file copied into the brand counts whatever it is called.
        if (v == nullptr || v->none || c->brandIsSample) return false;
        if (v->origin == ORIGIN_SAMPLE) return true;
        // The whole sample folder is hashed once, and only when a brand file must be compared with
        // it.
        if (!sampleDigestsRead) {
            sampleDigestsRead = true;
            ReadSampleDigests(options->sampleDir);
        }
        // The digest of the very bytes read for the conversion (read here when the value was not
        // needed otherwise).
        FolderFile record;
        // When the file was read before, its recorded digest is used. Otherwise it is read here
        // with no buffer asked for, which still yields the digest and records the file for later
        // use.
        if (!FolderFileRecord(FolderOf(*v)->files, v->relative, &record))
            record = ReadFolderFile(&FolderOf(*v)->files, v->relative, MAX_FILE_BYTES, nullptr);
        if (record.result.problem != FILE_FINE) return false;
        return sampleDigests.count(std::string((const char*)record.sha256, 32)) != 0;
    }

    // Subfolders are walked recursively. Files that cannot be read within MAX_FILE_BYTES are left
    // out. A folder that cannot be listed adds nothing, so no file matches it.
    void ReadSampleDigests(const std::string& folder)
    {
        std::vector<std::string> names;
        if (!ListFolder(folder, &names)) return;
        for (const std::string& name : names) {
            std::string path = JoinPath(folder, name);
            if (IsFolder(path)) {
                ReadSampleDigests(path);
                continue;
            }
            std::vector<uint8_t> data;
            if (ReadLimitedFile(path, MAX_FILE_BYTES, &data).problem != FILE_FINE) continue;
            uint8_t d[32];
            Sha256(data.data(), data.size(), d);
            sampleDigests.insert(std::string((const char*)d, 32));
        }
    }

    // Empty texts never count. A brand text counts when the brand's value under the same key
    // equals the sample's word for word.
    bool IsSampleText(const std::string& name)
    {
        const BrandValue* v = Value(m, name);
        if (v == nullptr || c->brandIsSample || v->text.empty()) return false;
        if (v->origin == ORIGIN_SAMPLE) return true;
        if (m.sample == nullptr) return false;
        auto found = m.sample->values.find(name);
        return found != m.sample->values.end() && found->second.text == v->text;
    }

    // The resources stay in the order first asked for, which is the order ReportSampleContent
    // reports them in. Asking creates an empty entry, and ReportSampleContent skips an entry that
    // has nothing to show.
    std::vector<SampleKind>& ContentOf(const std::string& resource)
    {
        for (auto& entry : sampleContent) {
            if (entry.first == resource) return entry.second;
        }
        sampleContent.push_back({resource, {}});
        return sampleContent.back().second;
    }

    // Each kind is recorded once per resource, in the order first found.
    void Carries(const std::string& resource, SampleKind kind)
    {
        std::vector<SampleKind>& kinds = ContentOf(resource);
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }

    // NAMES is indexed by SampleKind, so its order must match that enum's.
    Phrase KindsText(const std::vector<SampleKind>& kinds)
    {
        static const BrandMessageId NAMES[SAMPLE_KIND_COUNT] = {
            MSG_SAMPLE_VERSION, MSG_SAMPLE_VOICES, MSG_SAMPLE_LOGO,    MSG_SAMPLE_MASCOT,
            MSG_SAMPLE_MAKER_NAME, MSG_SAMPLE_SLOGAN, MSG_SAMPLE_SCREENS, MSG_SAMPLE_ICON};
        std::vector<Phrase> items;
        for (SampleKind k : kinds) items.push_back(Say(NAMES[k]));
        return JoinPhrases(items);
    }

    // One problem per resource that carries the sample maker: a warning, an error when the
    // sample is forbidden, or a line of the report when the brand lets it through.
    void ReportSampleContent()
    {
        for (const auto& entry : sampleContent) {
            std::vector<SampleKind> shown, allowed;
            // The kinds the options allow go into a report line, and the other kinds into a
            // problem.
            for (SampleKind k : entry.second) (options->allowedSample[k] ? allowed : shown).push_back(k);
            if (!allowed.empty())
                c->report.push_back(Say(MSG_REPORT_SAMPLE_ALLOWED,
                                             {{"resource", entry.first}, {"what", KindsText(allowed)}}));
            // The version texts have a message of their own, key by key.
            if (shown.empty() || entry.first == "version") continue;
            std::string names;
            // The kinds are joined with commas and no spaces, using their SAMPLE_KIND_NAMES,
            // alongside the phrase for people.
            for (SampleKind k : shown) names += std::string(names.empty() ? "" : ",") + SAMPLE_KIND_NAMES[k];
            // AddProblem is given options->forbidSample, which selects an error or a warning, as
            // the comment on this method states.
            AddProblem(problems, options->forbidSample, MSG_SAMPLE_CONTENT,
                       {{"resource", entry.first}, {"what", KindsText(shown)}, {"names", names}});
        }
    }

    // A part the brand gives that no picture is drawn from: its pictures are all finished ones.
    void ReportUnusedParts()
    {
        // A part counts as used when a drawn picture lists it in drawnFrom. Only pictures chosen
        // as drawn add to that map.
        std::set<std::string> used;
        for (const auto& entry : drawnFrom) used.insert(entry.second.begin(), entry.second.end());
        std::vector<std::string> unused;
        std::vector<std::string> shadowing;
        for (const std::string& name : m.brand->order) {
            // Only the brand's own keys are checked, in the order of brand.toml, and only those
            // under "parts.".
            if (name.compare(0, 6, "parts.") != 0 || used.count(name)) continue;
            // A part is reported only when some picture had it as a candidate. Every picture that
            // had it is then named as shadowing it. For example, a brand that gives both
            // pictures.blank and parts.frame has a finished blank, and parts.frame is reported
            // against "blank".
            bool candidate = false;
            for (const auto& entry : candidates) {
                if (std::find(entry.second.begin(), entry.second.end(), name) == entry.second.end()) continue;
                candidate = true;
                if (std::find(shadowing.begin(), shadowing.end(), entry.first) == shadowing.end())
                    shadowing.push_back(entry.first);
            }
            if (candidate) unused.push_back(m.brand->values.at(name).label);
        }
        if (unused.empty()) return;
        std::string keys, pictures;
        for (const std::string& k : unused) keys += (keys.empty() ? "" : ", ") + k;
        // In the order of the pictures.
        for (const auto& entry : candidates) {
            if (std::find(shadowing.begin(), shadowing.end(), entry.first) != shadowing.end())
                pictures += (pictures.empty() ? "" : ", ") + entry.first;
        }
        AddWarning(problems, MSG_PART_UNUSED, {{"file", description}, {"keys", keys}, {"pictures", pictures}});
    }

    // ------------------------------------------------------------ texts and version

    Phrase OriginText(const BrandValue& v)
    {
        return Say(v.origin == ORIGIN_SAMPLE ? MSG_REPORT_ORIGIN_SAMPLE : MSG_REPORT_ORIGIN_BRAND);
    }

    // The name Explorer shows as the program's original file name: the launcher's own unless
    // the brand names the file it ships.
    void ConvertOriginalFilename()
    {
        // When the merged brand has no value at all, the launcher's own TEXT_ORIGINAL_FILENAME is
        // used and reported as the launcher's. Only a given name goes through
        // CheckOriginalFilename.
        const BrandValue* v = Value(m, "version.original_filename");
        if (v == nullptr) {
            c->originalFilename = TEXT_ORIGINAL_FILENAME;
            c->report.push_back(Say(MSG_REPORT_TEXT, {{"key", "[version] original_filename"},
                                                      {"value", c->originalFilename},
                                                      {"origin", Say(MSG_REPORT_ORIGIN_LAUNCHER)}}));
            return;
        }
        c->originalFilename = v->text;
        c->report.push_back(Say(MSG_REPORT_TEXT, {{"key", v->label}, {"value", v->text}, {"origin", OriginText(*v)}}));
        CheckOriginalFilename(v->text, DescriptionOf(*v), v->label, problems);
    }

    // The caption and the message line as Windows shows them, in its 12-pixel interface font
    // (measured with the tool's face, which is near it): a caption wider than the title bar of
    // the launcher's window is cut, a line wider than a message box usually is breaks.
    void CheckTextWidths()
    {
        // The widths are checked only for texts the brand gives itself, and never when the brand
        // is the sample.
        if (c->brandIsSample) return;
        struct Limit {
            const char* name;
            int room;
            BrandMessageId id;
        } limits[] = {{"texts.default_caption", CAPTION_ROOM, MSG_CAPTION_LONG},
                      {"texts.installed_last_line", MESSAGE_LINE_ROOM, MSG_MESSAGE_LINE_LONG}};
        for (const Limit& l : limits) {
            if (!Given(m, l.name)) continue;
            const BrandValue& v = *Value(m, l.name);
            // Empty texts are skipped here because ConvertTexts has already reported them as
            // errors. If the fonts cannot load, their errors are already reported and no width is
            // measured.
            if (v.text.empty() || !LoadFonts()) continue;
            // TextAdvance64 is divided by 64 and rounded with PythonRound to give whole pixels.
            // For example, 21184 gives 331.
            int width = (int)PythonRound(TextAdvance64(c->fonts[0], SYSTEM_TEXT_SIZE, v.text) / 64.0);
            if (width > l.room)
                AddWarning(problems, l.id, {{"file", description}, {"key", v.label}, {"width", std::to_string(width)},
                                            {"room", std::to_string(l.room)}});
        }
    }

    void ConvertTexts()
    {
        for (int i = 0; i < 4; ++i) {
            std::string name = std::string("version.") + VERSION_TEXT_KEYS[i];
            const BrandValue& v = *Value(m, name);
            // A text of only spaces, tabs, carriage returns or line feeds counts as empty and is
            // an error. Such a text gets no sample check.
            bool blank = v.text.find_first_not_of(" \t\r\n") == std::string::npos;
            if (blank) {
                AddError(problems, MSG_TEXT_EMPTY, {{"file", DescriptionOf(v)}, {"key", v.label}});
            } else if (v.origin == ORIGIN_SAMPLE && !c->brandIsSample) {
                Carries("version", SAMPLE_VERSION);
                if (!options->allowedSample[SAMPLE_VERSION])
                    AddProblem(problems, options->forbidSample, MSG_TEXT_FROM_SAMPLE,
                               {{"file", description}, {"key", "[version] " + std::string(VERSION_TEXT_KEYS[i])},
                                {"value", v.text}});
            } else if (IsSampleText(name)) {
                Carries("version", SAMPLE_VERSION);
                if (!options->allowedSample[SAMPLE_VERSION])
                    AddProblem(problems, options->forbidSample, MSG_TEXT_IS_SAMPLE,
                               {{"file", DescriptionOf(v)}, {"key", v.label}, {"value", v.text}});
            }
            // The text is stored and reported even after an error, so the report lists each
            // version text in full.
            c->versionTexts[i] = v.text;
            c->report.push_back(Say(MSG_REPORT_TEXT, {{"key", v.label}, {"value", v.text},
                                                           {"origin", OriginText(v)}}));
        }
        ConvertOriginalFilename();
        const BrandValue& pv = *Value(m, "version.product_version");
        memcpy(c->productVersion, pv.version, sizeof(c->productVersion));
        std::string shown = std::to_string(pv.version[0]) + "." + std::to_string(pv.version[1]) + "." +
                            std::to_string(pv.version[2]) + "." + std::to_string(pv.version[3]);
        c->report.push_back(Say(MSG_REPORT_TEXT, {{"key", pv.label}, {"value", shown},
                                                       {"origin", OriginText(pv)}}));
        // These two texts must be empty-free, encodable in code page 932, and within a byte limit
        // once encoded.
        struct Limited {
            const char* name;
            size_t limit;
            std::string* into;
        } limited[] = {{"texts.default_caption", CAPTION_MAX_BYTES, &c->defaultCaption},
                       {"texts.installed_last_line", MESSAGE_LINE_MAX_BYTES, &c->installedLastLine}};
        for (const Limited& l : limited) {
            const BrandValue& v = *Value(m, l.name);
            *l.into = v.text;
            c->report.push_back(Say(MSG_REPORT_TEXT, {{"key", v.label}, {"value", v.text},
                                                           {"origin", OriginText(v)}}));
            // An empty text gets no encoding check; a text that cannot be encoded gets no length
            // check. Each text therefore has at most one error here.
            if (v.text.empty()) {
                AddError(problems, MSG_TEXT_EMPTY, {{"file", DescriptionOf(v)}, {"key", v.label}});
                continue;
            }
            std::string cp932;
            Phrase bad;
            if (!ToCp932(v.text, &cp932, &bad)) {
                AddError(problems, MSG_TEXT_NOT_CP932, {{"file", DescriptionOf(v)}, {"key", v.label},
                                                        {"chars", bad}});
                continue;
            }
            // The limit counts code page 932 bytes, not characters. For example, ten double-byte
            // Japanese characters take 20 bytes.
            if (cp932.size() > l.limit)
                AddError(problems, MSG_TEXT_TOO_LONG,
                         {{"file", DescriptionOf(v)}, {"key", v.label}, {"length", std::to_string(cp932.size())},
                          {"limit", std::to_string(l.limit)}});
        }
    }

    // ------------------------------------------------------------ pictures

    // A finished picture of the brand (or the sample's), checked and flattened; false after an
    // error.
    bool Finished(int picture, const BrandValue& v, Colour background, Picture* out)
    {
        // Only buttons may have any size (1 to BUTTON_MAX on each side). A dot strip must be
        // DOTS_WIDTH × DOTS_HEIGHT, and the blank and screens must be SCREEN_WIDTH ×
        // SCREEN_HEIGHT, unless the value asks for a fit.
        const Picture* decoded = PictureOf(&v);
        if (decoded == nullptr) return false;
        std::string name = PICTURE_NAMES[picture];
        // The decoded picture is shared by every key naming the file, and may be large: judged
        // where it is, and copied only once it is known to be used.
        const Picture* pic = decoded;
        Picture scaled;
        bool fixed = !IsButtonPicture(picture);
        int wantW = IsDotsPicture(picture) ? DOTS_WIDTH : SCREEN_WIDTH;
        int wantH = IsDotsPicture(picture) ? DOTS_HEIGHT : SCREEN_HEIGHT;
        std::string found = SizeText(decoded->width, decoded->height);
        if (fixed && (decoded->width != wantW || decoded->height != wantH)) {
            // Without a fit, a wrong size is an error and nothing is used. With one, ScaleTo makes
            // a copy at the wanted size, given `background`, and the report says which fit was
            // used and the sizes before and after.
            if (v.fit == FIT_NONE) {
                AddError(problems, MSG_PICTURE_SIZE, {{"file", v.text}, {"resource", name},
                                                      {"want", SizeText(wantW, wantH)}, {"found", found}});
                return false;
            }
            scaled = ScaleTo(*decoded, wantW, wantH, (FitHow)v.fit, background);
            pic = &scaled;
            c->report.push_back(Say(MSG_REPORT_FINISHED_FITTED,
                                         {{"resource", name}, {"file", v.text},
                                          {"how", Say(v.fit == FIT_SCALE ? MSG_FIT_SCALE : MSG_FIT_LETTERBOX)},
                                          {"found", found}, {"want", SizeText(wantW, wantH)}}));
        } else if (!fixed && (decoded->width < 1 || decoded->width > BUTTON_MAX || decoded->height < 1 ||
                              decoded->height > BUTTON_MAX)) {
            AddError(problems, MSG_PICTURE_BUTTON_SIZE, {{"file", v.text}, {"resource", name}, {"found", found},
                                                         {"max", std::to_string(BUTTON_MAX)}});
            return false;
        } else if (v.origin != ORIGIN_SAMPLE) {
            c->report.push_back(Say(MSG_REPORT_FINISHED, {{"resource", name}, {"file", v.text}}));
        }
        // A button's or strip's transparency shows the screen beneath it (ComposeOverScreens).
        if (!fixed || IsDotsPicture(picture)) {
            *out = *pic;
            return true;
        }
        if (!IsOpaque(*pic))
            c->report.push_back(Say(MSG_REPORT_FLATTENED, {{"resource", name}, {"file", v.text},
                                                                {"colour", ColourText(background)}}));
        *out = Flatten(*pic, background);
        return true;
    }

    // Each given part is listed once under its PartName, in the order of `parts`, and parts the
    // brand or sample does not give are left out. The message differs when the sample's pictures
    // fill the rest.
    void Drawn(const std::string& resource, const std::vector<std::string>& parts)
    {
        std::vector<std::string> given;
        for (const std::string& p : parts) {
            std::string part = PartName(p);
            if (Given(m, p) && std::find(given.begin(), given.end(), part) == given.end()) given.push_back(part);
        }
        std::string list;
        for (const std::string& g : given) list += (list.empty() ? "" : ", ") + g;
        c->report.push_back(Say(c->brandIsSample ? MSG_REPORT_DRAWN : MSG_REPORT_DRAWN_WITH_SAMPLE,
                                     {{"resource", resource}, {"part", list}}));
    }

    enum Source { SOURCE_FINISHED, SOURCE_DRAWN, SOURCE_SAMPLE };

    // A finished picture wins over any of its parts, and any one given part is enough to have the
    // picture drawn. The candidate list is kept in every case, for ReportUnusedParts.
    Source FinishedOr(const std::string& name, const std::vector<std::string>& parts)
    {
        candidates.push_back({name, parts});
        if (Given(m, "pictures." + name)) return SOURCE_FINISHED;
        for (const std::string& p : parts) {
            if (Given(m, p)) {
                drawnFrom[name] = parts;
                return SOURCE_DRAWN;
            }
        }
        return SOURCE_SAMPLE;
    }

    void SamplePicture(int picture, Source source, const BrandValue* v)
    {
        // Only screens count as carrying the sample's screens, and only when they are not drawn. A
        // finished or kept screen file counts when its bytes match a sample file.
        if (IsScreenPicture(picture) && source != SOURCE_DRAWN && IsSampleFile(v))
            Carries(PICTURE_NAMES[picture], SAMPLE_SCREENS);
    }

    // A ground of the screen's size from a picture value (the frame, or a screen's own
    // background), fitted when the brand asks; null after an error.
    bool GroundPicture(const BrandValue& v, const Phrase& resource, Picture* out)
    {
        // A ground already at the screen's size is copied as it is. Any other size needs the
        // value's fit, and is scaled with white given to ScaleTo.
        const Picture* picture = PictureOf(&v);
        if (picture == nullptr) return false;
        // The decoded picture may be large and is shared by every key naming the file: copied
        // only at the screen's size.
        if (picture->width == SCREEN_WIDTH && picture->height == SCREEN_HEIGHT) {
            *out = *picture;
            return true;
        }
        if (v.fit == FIT_NONE) {
            AddError(problems, MSG_PICTURE_SIZE,
                     {{"file", v.text}, {"resource", resource}, {"want", SizeText(SCREEN_WIDTH, SCREEN_HEIGHT)},
                      {"found", SizeText(picture->width, picture->height)}});
            return false;
        }
        *out = ScaleTo(*picture, SCREEN_WIDTH, SCREEN_HEIGHT, (FitHow)v.fit, WHITE);
        return true;
    }

    // The small logo and the mascot on a ground: the frame of `resource` (the blank, or a text
    // screen with a background of its own).
    bool DrawFramePicture(const BrandValue& ground, const Phrase& groundName, const std::string& resource,
                          Picture* out)
    {
        Picture base;
        bool haveBase = GroundPicture(ground, groundName, &base);
        std::string smallKey = "parts.logo_small";
        // When the brand gives parts.logo but not parts.logo_small, the big logo is used in the
        // small logo's place. In every other case parts.logo_small is used, possibly the sample's.
        if (!Given(m, "parts.logo_small") && Given(m, "parts.logo")) smallKey = "parts.logo";
        const Picture* small = PictureOf(Value(m, smallKey));
        if (IsSampleFile(Value(m, smallKey))) Carries(resource, SAMPLE_LOGO);
        const BrandValue* mascotValue = Value(m, "parts.mascot");
        // A mascot set to none is not looked up. A 1×1 fully transparent picture is passed to
        // DrawFrame in its place.
        bool noMascot = mascotValue != nullptr && mascotValue->none;
        const Picture* mascot = noMascot ? nullptr : PictureOf(mascotValue);
        if (!noMascot && IsSampleFile(mascotValue)) Carries(resource, SAMPLE_MASCOT);
        // Every picture is looked up before any failure returns, so one run reports each broken
        // file.
        if (!haveBase || small == nullptr || (mascot == nullptr && !noMascot)) return false;
        // The small logo is judged only when the blank is drawn, not again for every text screen
        // drawn on a ground of its own.
        if (resource == "blank") CheckSmallLogo(*Value(m, smallKey), *small);
        Picture none = NewPicture(1, 1, WHITE, 0);
        *out = Flatten(DrawFrame(base, *small, noMascot ? none : *mascot), WHITE);
        return true;
    }

    // The small logo shrunk so far that it cannot be read (a wide two-line logo in a 24-pixel
    // row): a picture drawn for the place reads better.
    void CheckSmallLogo(const BrandValue& v, const Picture& picture)
    {
        // Only a small logo the brand gives itself is judged, and never when the brand is the
        // sample.
        if (!Given(m, v.name) || c->brandIsSample) return;
        Picture shown = FitWithin(picture, SMALL_LOGO_BOX_WIDTH, SMALL_LOGO_BOX_HEIGHT);
        // Integer division truncates. For example, a 300×100 logo shown at 90×30 gives 30 percent,
        // below SMALL_LOGO_MIN_PERCENT, so it is warned. The sizes before and after, and the box,
        // go into the message.
        int percent = (int)(100LL * shown.height / picture.height);
        if (percent >= SMALL_LOGO_MIN_PERCENT) return;
        AddWarning(problems, MSG_LOGO_SMALL_SHRUNK,
                   {{"file", v.text}, {"key", v.label}, {"found", SizeText(picture.width, picture.height)},
                    {"shown", SizeText(shown.width, shown.height)}, {"percent", std::to_string(percent)},
                    {"box", SizeText(SMALL_LOGO_BOX_WIDTH, SMALL_LOGO_BOX_HEIGHT)}});
    }

    // A drawn text that does not stand out from its ground: warned, and outlined in the
    // preview. Only where the brand chose the text's colour or its ground: the sample's own
    // pairs are the sample's.
    void CheckContrast(int screen, const Picture& ground, const DrawnLine& line, const std::string& text,
                       const BrandValue& colour, const Phrase& where)
    {
        if (!line.drawn) return;
        ContrastShare share = LowContrastShare(ground, line.box, colour.colour, MIN_CONTRAST);
        // The warning needs more than half of the box's counted pixels to fall below MIN_CONTRAST.
        // With 1000 pixels, 500 low ones pass and 501 warn, with a share printed as 50 because of
        // integer division. A box that counts no pixels is never warned.
        if (share.pixels == 0 || share.low * 2 <= share.pixels) return;
        char worst[16];
        snprintf(worst, sizeof(worst), "%.1f", share.worst);
        AddWarning(problems, MSG_TEXT_LOW_CONTRAST,
                   {{"where", where}, {"text", text}, {"colour", ColourText(colour.colour)},
                    {"share", std::to_string(100 * share.low / share.pixels)},
                    {"box", RectText(line.box.left, line.box.top, line.box.right, line.box.bottom)},
                    {"worst", worst}, {"key", Where(colour)}});
        // The box is also kept as a mark on this screen for the preview.
        c->marks.push_back({screen, line.box.left, line.box.top, line.box.right, line.box.bottom});
    }

    // The checks of a drawn line against the text band.
    void CheckLine(const DrawnLine& line, const std::string& text, const Phrase& where)
    {
        if (!line.drawn) return;
        // The checks run in this order: a line wider than the band, then a line crossing the
        // band's top or bottom, then one crossing its left or right side. Only the first that
        // applies is reported. TEXT_BAND_BOTTOM is an exclusive end, so the message shows
        // TEXT_BAND_BOTTOM - 1 as the last row inside.
        int room = TEXT_BAND_RIGHT - TEXT_BAND_LEFT;
        int width = line.box.right - line.box.left;
        TextBox over = BandOverflow(line.box);
        if (width > room) {
            AddError(problems, MSG_TEXT_TOO_WIDE, {{"where", where}, {"text", text}, {"width", std::to_string(width)},
                                                   {"over", std::to_string(width - room)},
                                                   {"room", std::to_string(room)}});
        } else if (over.top || over.bottom) {
            AddError(problems, MSG_TEXT_OUTSIDE_BAND,
                     {{"where", where}, {"text", text}, {"over", std::to_string(std::max(over.top, over.bottom))},
                      {"side", Say(over.top ? MSG_SIDE_ABOVE : MSG_SIDE_BELOW)},
                      {"top", std::to_string(TEXT_BAND_TOP)}, {"bottom", std::to_string(TEXT_BAND_BOTTOM - 1)}});
        } else if (over.left || over.right) {
            AddError(problems, MSG_TEXT_TOO_WIDE,
                     {{"where", where}, {"text", text}, {"width", std::to_string(width)},
                      {"over", std::to_string(std::max(over.left, over.right))}, {"room", std::to_string(room)}});
        }
    }

    bool DrawTextScreenPicture(int screen, const Picture& blank, const std::string& key, bool groundChosen,
                               Picture* out)
    {
        if (!LoadFonts()) return false;
        const BrandValue& v = *Value(m, key);
        const BrandValue& maker = *Value(m, "parts.maker_name");
        bool usesMaker = false;
        // A maker name is needed only when one of the screen's lines uses {maker_name}. An empty
        // one is then an error, and the placeholder is filled with the empty text.
        for (const std::string& line : v.lines) usesMaker = usesMaker || line.find("{maker_name}") != std::string::npos;
        if (usesMaker && maker.text.empty())
            AddError(problems, MSG_TEXT_EMPTY, {{"file", DescriptionOf(maker)}, {"key", maker.label}});
        // Both lines are filled before drawing. DrawTextScreen reports in `drawn` which lines it
        // drew, and only those are checked.
        std::string lines[2] = {FillMakerName(v.lines[0], maker.text), FillMakerName(v.lines[1], maker.text)};
        DrawnLine drawn[2];
        int size = (int)Value(m, "parts.text_size")->number;
        // A size of 0, a negative size, or one above FONT_MAX_SIZE fails every text screen, not
        // only the first. The error is given once.
        if (size < 1 || size > FONT_MAX_SIZE) {
            // Nothing would be drawn, and a screen without its text is no screen to ship.
            if (!textSizeRefused)
                AddError(problems, MSG_TEXT_SIZE_UNDRAWN,
                         {{"where", Where(*Value(m, "parts.text_size"))}, {"size", std::to_string(size)},
                          {"max", std::to_string(FONT_MAX_SIZE)}});
            textSizeRefused = true;
            return false;
        }
        const BrandValue& colour = *Value(m, "parts.text_colour");
        *out = DrawTextScreen(blank, lines[0], lines[1], c->fonts[0], size, colour.colour, drawn);
        for (int i = 0; i < 2; ++i) {
            if (!drawn[i].drawn) continue;
            Phrase where = Say(MSG_WHERE_LINE, {{"where", Where(v)}, {"number", std::to_string(i + 1)}});
            CheckGlyphs(0, lines[i], v);
            CheckLine(drawn[i], lines[i], where);
            // Contrast is judged only when the brand chose the ground (a frame, a finished blank
            // or a screen background) or the text colour. The sample's own pairing is never
            // judged.
            if (groundChosen || Given(m, colour.name)) CheckContrast(screen, blank, drawn[i], lines[i], colour, where);
        }
        return true;
    }

    bool DrawLogoScreenPicture(const std::string& groundKey, Picture* out)
    {
        const Picture* logo = PictureOf(Value(m, "parts.logo"));
        Picture ground;
        bool ownGround = Given(m, groundKey);
        const BrandValue& plain = *Value(m, "parts.logo_background");
        // A given ground that cannot be used stops the drawing early. Without one, the screen is
        // filled with parts.logo_background, fully opaque.
        if (ownGround && !GroundPicture(*Value(m, groundKey), Same(Value(m, groundKey)->label), &ground))
            return false;
        if (!ownGround) ground = NewPicture(SCREEN_WIDTH, SCREEN_HEIGHT, plain.colour, 255);
        // The sample content below is recorded only once a logo and the fonts are available.
        if (!LoadFonts() || logo == nullptr) return false;
        const BrandValue& maker = *Value(m, "parts.maker_name");
        const BrandValue& slogan = *Value(m, "parts.slogan");
        if (IsSampleFile(Value(m, "parts.logo"))) Carries("screen_logo", SAMPLE_LOGO);
        if (IsSampleText("parts.slogan")) Carries("screen_logo", SAMPLE_SLOGAN);
        if (IsSampleText("parts.maker_name")) Carries("screen_logo", SAMPLE_MAKER_NAME);
        if (maker.text.empty()) AddError(problems, MSG_TEXT_EMPTY, {{"file", DescriptionOf(maker)}, {"key", maker.label}});
        DrawnLine drawn[2];
        const BrandValue& accent = *Value(m, "parts.accent_colour");
        *out = Flatten(DrawLogoScreenOn(ground, *logo, slogan.text, maker.text, c->fonts[0], c->fonts[1],
                                        accent.colour, drawn),
                       WHITE);
        // What the lines lie on: the ground with the logo, as drawn before them.
        DrawnLine none[2];
        // The same screen is drawn again with empty texts, to get the ground the lines are drawn
        // on (logo included) for the contrast check.
        Picture drawnGround = DrawLogoScreenOn(ground, *logo, "", "", c->fonts[0], c->fonts[1], accent.colour, none);
        // The contrast is judged when the brand chose the ground, the plain background or the
        // accent colour used for the texts.
        bool chosen = ownGround || Given(m, plain.name) || Given(m, accent.name);
        int room = SCREEN_WIDTH - 2 * LOGO_TEXT_MARGIN;
        const BrandValue* values[2] = {&slogan, &maker};
        for (int i = 0; i < 2; ++i) {
            if (!drawn[i].drawn) continue;
            // The slogan is checked against face 0 (parts.font) and the maker name against face 1
            // (parts.font_bold), the order in which both the texts and the fonts are passed to
            // DrawLogoScreenOn.
            CheckGlyphs(i, values[i]->text, *values[i]);
            int width = drawn[i].box.right - drawn[i].box.left;
            if (width > room)
                AddError(problems, MSG_TEXT_TOO_WIDE,
                         {{"where", Where(*values[i])}, {"text", values[i]->text}, {"width", std::to_string(width)},
                          {"over", std::to_string(width - room)}, {"room", std::to_string(room)}});
            if (chosen && !c->brandIsSample)
                CheckContrast(PICTURE_SCREEN_LOGO, drawnGround, drawn[i], values[i]->text, accent, Where(*values[i]));
        }
        return true;
    }

    // The three colours of the buttons' body: the brand's own, else its accent's, else the
    // sample's.
    ButtonColours ButtonStyle()
    {
        // The merged values come first: the brand's own where given, else the sample's or
        // defaults.
        ButtonColours colours = {Value(m, "parts.buttons.edge")->colour, Value(m, "parts.buttons.top")->colour,
                                 Value(m, "parts.buttons.bottom")->colour,
                                 Value(m, "parts.buttons.label_colour")->colour,
                                 Value(m, "parts.buttons.corner")->colour};
        // When the buttons follow the accent, the edge, top and bottom come from the accent
        // colour. The label comes from the accent too, unless the brand gives its own label
        // colour.
        if (ButtonsFollowAccent()) {
            ButtonColours accent = AccentButtonColours(Value(m, "parts.accent_colour")->colour);
            colours.edge = accent.edge;
            colours.top = accent.top;
            colours.bottom = accent.bottom;
            if (!Given(m, "parts.buttons.label_colour")) colours.label = accent.label;
        }
        // A corner colour the brand does not ask for is no colour: the screen shows through.
        colours.clearCorners = !Given(m, "parts.buttons.corner");
        return colours;
    }

    // The buttons follow the accent only when the brand gives an accent and none of edge, top or
    // bottom. Any one of those three keeps all of them as merged.
    bool ButtonsFollowAccent()
    {
        return Given(m, "parts.accent_colour") && !Given(m, "parts.buttons.edge") &&
               !Given(m, "parts.buttons.top") && !Given(m, "parts.buttons.bottom");
    }

    // The dots follow the accent unless the brand gives its own lit dot. The unlit dot stays as
    // merged either way.
    bool DotsFollowAccent() { return Given(m, "parts.accent_colour") && !Given(m, "parts.dot_lit"); }

    bool DrawButtonPicture(const std::string& key, Picture* out)
    {
        if (!LoadFonts()) return false;
        const BrandValue& label = *Value(m, key + ".label");
        const BrandValue& size = *Value(m, key + ".size");
        // The button is drawn at the size from its .size key, with the label in the regular face
        // and the style of ButtonStyle.
        DrawnButton button = DrawButton(size.width, size.height, label.text, c->fonts[0], ButtonStyle());
        CheckGlyphs(0, label.text, label);
        // labelAdvance64 is divided by 64 to compare with the room inside the button. The message
        // rounds both the width and the excess, and names LABEL_MIN_SIZE as the size.
        double width = button.labelAdvance64 / 64.0;
        if (width > button.room)
            AddError(problems, MSG_LABEL_TOO_WIDE,
                     {{"where", Where(label)}, {"text", label.text}, {"width", std::to_string(PythonRound(width))},
                      {"size", std::to_string(LABEL_MIN_SIZE)},
                      {"over", std::to_string(PythonRound(width - button.room))}, {"room", std::to_string(button.room)},
                      {"button_width", std::to_string(size.width)}});
        *out = button.picture;
        return true;
    }

    bool DrawDotsPicture(int lit, Picture* out)
    {
        Picture accentDot;
        // The lit dot is drawn from the accent colour or taken from parts.dot_lit. The unlit dot
        // is always a picture, and either one missing means no strip.
        const Picture* on = nullptr;
        if (DotsFollowAccent()) {
            accentDot = DrawAccentDot(Value(m, "parts.accent_colour")->colour);
            on = &accentDot;
        } else {
            on = PictureOf(Value(m, "parts.dot_lit"));
        }
        const Picture* off = PictureOf(Value(m, "parts.dot_unlit"));
        if (on == nullptr || off == nullptr) return false;
        // A ground the brand does not ask for is no ground: the screen shows between the dots.
        bool ground = Given(m, "parts.strip_background");
        *out = DrawDotStrip(lit, *on, *off, Value(m, "parts.strip_background")->colour, ground ? 255 : 0);
        return true;
    }

    // Blank first, then the five screens, the three buttons and the sixteen strips. After that
    // come the button checks, the composition of see-through pieces onto screens, and the check
    // for kept sample looks, all three reading `sources`.
    void ConvertPictures()
    {
        const BrandValue* backgroundValue = Value(m, "pictures.background");
        // The fallback colour for pictures.background is white.
        Colour background = backgroundValue ? backgroundValue->colour : WHITE;
        Source sources[PICTURE_COUNT];

        // The frame first: the text screens are drawn on it.
        Source s = FinishedOr("blank", Names(FRAME_PARTS));
        const BrandValue* v = Value(m, "pictures.blank");
        if (s == SOURCE_DRAWN) {
            c->havePicture[PICTURE_BLANK] = DrawFramePicture(*Value(m, "parts.frame"), Say(MSG_RESOURCE_FRAME), "blank",
                                                             &c->pictures[PICTURE_BLANK]);
            Drawn("blank", Names(FRAME_PARTS));
        } else {
            c->havePicture[PICTURE_BLANK] = Finished(PICTURE_BLANK, *v, background, &c->pictures[PICTURE_BLANK]);
            if (s == SOURCE_SAMPLE) c->report.push_back(Say(MSG_REPORT_SAMPLE, {{"resource", "blank"}}));
        }
        SamplePicture(PICTURE_BLANK, s, v);
        sources[PICTURE_BLANK] = s;
        // When the blank is not the sample's, a text screen the brand does not touch is still
        // drawn on the brand's blank, so no screen shows the sample's frame.
        bool blankChanged = s != SOURCE_SAMPLE;
        // Marks the frame as the brand's choice, for the text screens' contrast checks.
        bool frameChosen = Given(m, "parts.frame") || Given(m, "pictures.blank");

        // The loop runs over the enum from the logo screen to the starting screen, so the screens
        // must lie in that order in the enum.
        for (int p = PICTURE_SCREEN_LOGO; p <= PICTURE_SCREEN_STARTING; ++p) {
            std::string name = PICTURE_NAMES[p];
            // "screen_thanks" becomes "thanks", which gives the keys parts.backgrounds.thanks and
            // parts.screens.thanks.
            std::string shortName = name.substr(strlen("screen_"));
            std::string groundKey = "parts.backgrounds." + shortName;
            std::vector<std::string> parts;
            std::string key;
            if (p == PICTURE_SCREEN_LOGO) {
                parts = Names(LOGO_PARTS);
            } else {
                key = "parts.screens." + shortName;
                parts = Names(TEXT_PARTS);
                parts.push_back(key);
                for (const std::string& line : Value(m, key)->lines) {
                    // The maker name counts as a part of a text screen only when one of its lines
                    // uses the placeholder.
                    if (line.find("{maker_name}") != std::string::npos) {
                        parts.push_back("parts.maker_name");
                        break;
                    }
                }
            }
            parts.push_back(groundKey);
            s = FinishedOr(name, parts);
            // The logo screen is not redrawn this way: it does not lie on the frame.
            if (s == SOURCE_SAMPLE && p != PICTURE_SCREEN_LOGO && blankChanged) {
                s = SOURCE_DRAWN;  // the sample's text on the brand's frame
                drawnFrom[name] = parts;
            }
            v = Value(m, "pictures." + name);
            // Only a drawn screen can have its own ground; for finished and sample screens this
            // stays false.
            groundOwn[p] = s == SOURCE_DRAWN && Given(m, groundKey);
            if (s == SOURCE_DRAWN) {
                if (p == PICTURE_SCREEN_LOGO) {
                    c->havePicture[p] = DrawLogoScreenPicture(groundKey, &c->pictures[p]);
                    Drawn(name, parts);
                } else {
                    // The report lists the frame's parts as well, because the screen shows them.
                    // drawnFrom keeps only `parts`.
                    std::vector<std::string> all = parts;
                    all.insert(all.end(), std::begin(FRAME_PARTS), std::end(FRAME_PARTS));
                    Picture frame;
                    bool haveFrame;
                    if (groundOwn[p]) {
                        // A ground of its own, with the frame's small logo and mascot on it.
                        const BrandValue& ground = *Value(m, groundKey);
                        haveFrame = DrawFramePicture(ground, Same(ground.label), name, &frame);
                        // An own ground replaces the frame, so parts.frame is not named among the
                        // parts this screen was drawn from.
                        all.erase(std::find(all.begin(), all.end(), "parts.frame"));
                    } else {
                        // The blank must already be converted. A missing blank leaves the screen
                        // without a picture and adds no second error.
                        haveFrame = c->havePicture[PICTURE_BLANK];
                        if (haveFrame) frame = c->pictures[PICTURE_BLANK];
                        // Drawn on the frame: what the frame shows, this screen shows too.
                        for (SampleKind k : ContentOf("blank")) Carries(name, k);
                    }
                    c->havePicture[p] = haveFrame && DrawTextScreenPicture(p, frame, key, groundOwn[p] || frameChosen,
                                                                           &c->pictures[p]);
                    if (std::find(parts.begin(), parts.end(), "parts.maker_name") != parts.end() &&
                        IsSampleText("parts.maker_name"))
                        Carries(name, SAMPLE_MAKER_NAME);
                    Drawn(name, all);
                }
            } else {
                c->havePicture[p] = Finished(p, *v, background, &c->pictures[p]);
                if (s == SOURCE_SAMPLE) c->report.push_back(Say(MSG_REPORT_SAMPLE, {{"resource", name}}));
            }
            SamplePicture(p, s, v);
            sources[p] = s;
        }
        for (int p = PICTURE_BTN_CANCEL; p <= PICTURE_BTN_CUSTOM; ++p) {
            std::string name = PICTURE_NAMES[p];
            std::string key = std::string("parts.buttons.") + ButtonKeyOf(p);
            std::vector<std::string> parts = Names(BUTTON_STYLE);
            // The accent counts as a button part only when the buttons follow it, so it is neither
            // listed nor reported unused otherwise.
            if (ButtonsFollowAccent()) parts.push_back("parts.accent_colour");
            parts.push_back(key + ".label");
            parts.push_back(key + ".size");
            s = FinishedOr(name, parts);
            v = Value(m, "pictures." + name);
            if (s == SOURCE_DRAWN) {
                c->havePicture[p] = DrawButtonPicture(key, &c->pictures[p]);
                Drawn(name, parts);
            } else {
                c->havePicture[p] = Finished(p, *v, background, &c->pictures[p]);
                if (s == SOURCE_SAMPLE) c->report.push_back(Say(MSG_REPORT_SAMPLE, {{"resource", name}}));
            }
            sources[p] = s;
        }

        std::string drawnDots;
        std::vector<std::string> dotParts = Names(DOT_PARTS);
        if (DotsFollowAccent()) dotParts.push_back("parts.accent_colour");
        // There are sixteen strips, drawn with `lit` from 0 to 15. Each one is decided separately,
        // since a finished strip may stand next to drawn ones.
        for (int lit = 0; lit < 16; ++lit) {
            int p = PICTURE_DOTS_00 + lit;
            std::string name = PICTURE_NAMES[p];
            s = FinishedOr(name, dotParts);
            v = Value(m, "pictures." + name);
            if (s == SOURCE_DRAWN) {
                c->havePicture[p] = DrawDotsPicture(lit, &c->pictures[p]);
                // The drawn strips are named together in a single report line after the loop.
                drawnDots += (drawnDots.empty() ? "" : ", ") + name;
            } else {
                c->havePicture[p] = Finished(p, *v, background, &c->pictures[p]);
                if (s == SOURCE_SAMPLE) c->report.push_back(Say(MSG_REPORT_SAMPLE, {{"resource", name}}));
            }
            sources[p] = s;
        }
        if (!drawnDots.empty()) Drawn(drawnDots, dotParts);

        CheckButtons(sources);
        ComposeOverScreens(sources);
        CheckKeptLook(sources);
    }

    // The screens the launcher shows a button or strip over, with the ticks it shows each, by
    // the launcher's own plan of its paints.
    static std::map<int, int> ScreensUnder(int picture)
    {
        // The launcher's countdown is replayed from COUNTDOWN_START down to 0, passing PlanFrame
        // the stage it updates. Each tick where the piece shows adds one to the count of the
        // screen painted that tick.
        std::map<int, int> ticks;
        int stage = VOICE_STAGE_NONE;
        for (int counter = COUNTDOWN_START; counter >= 0; --counter) {
            FramePlan plan = PlanFrame(counter, &stage);
            // A strip shows when the plan's dot slot maps to it. Slot 0 maps to PICTURE_DOTS_00 +
            // 15, and slot 15 to PICTURE_DOTS_00.
            bool shown = IsButtonPicture(picture)
                             ? plan.buttons
                             : plan.dotSlot != DOT_SLOT_NONE && PICTURE_DOTS_00 + 15 - plan.dotSlot == picture;
            if (shown) ++ticks[PICTURE_SCREEN_LOGO + plan.screen];
        }
        return ticks;
    }

    // The launcher copies fixed pictures, so the buttons and strips are laid with their
    // transparency over the screen pixels beneath them here, once: over the screen that shows
    // them longest.
    void ComposeOverScreens(const Source* sources)
    {
        // Indexed by p - PICTURE_BTN_CANCEL, so the rows follow the buttons' order in the enum:
        // cancel, start now, custom.
        static const int ORIGINS[3][2] = {{CANCEL_LEFT, CANCEL_TOP}, {START_NOW_LEFT, START_NOW_TOP},
                                          {CUSTOM_LEFT, CUSTOM_TOP}};
        std::map<int, std::string> composed;  // screen -> the pictures laid over it
        // The loop runs from the first button to the end of the enum, covering the buttons and all
        // dot strips. A missing or fully opaque piece is left as it is.
        for (int p = PICTURE_BTN_CANCEL; p < PICTURE_COUNT; ++p) {
            if (!c->havePicture[p] || IsOpaque(c->pictures[p])) continue;
            Picture& piece = c->pictures[p];
            int x = DOTS_LEFT, y = DOTS_TOP;
            if (IsButtonPicture(p)) {
                x = ORIGINS[p - PICTURE_BTN_CANCEL][0];
                y = ORIGINS[p - PICTURE_BTN_CANCEL][1];
            }
            std::map<int, int> screens = ScreensUnder(p);
            int shown = -1;
            for (const auto& entry : screens) {
                // The screen with the most ticks is chosen. On a tie, the strict comparison keeps
                // the screen that comes first in the map's order.
                if (shown < 0 || entry.second > screens[shown]) shown = entry.first;
            }
            // A piece that never shows, or whose screen has no picture, is flattened on white so
            // that no alpha remains.
            if (shown < 0 || !c->havePicture[shown]) {
                piece = Flatten(piece, WHITE);
                continue;
            }
            // The other screens are compared while the piece still has its alpha, before it is
            // overwritten below.
            for (const auto& entry : screens) {
                if (entry.first != shown && c->havePicture[entry.first])
                    CheckGroundAlike(p, sources[p], piece, x, y, shown, entry.first);
            }
            // The piece is replaced by the chosen screen's pixels seen through it, at its origin,
            // and its name is added to that screen's report line.
            piece = ComposeOver(c->pictures[shown], piece, x, y);
            std::string& names = composed[shown];
            names += (names.empty() ? "" : ", ") + std::string(PICTURE_NAMES[p]);
        }
        for (const auto& entry : composed)
            c->report.push_back(Say(MSG_REPORT_COMPOSED, {{"resource", entry.second},
                                                          {"screen", PICTURE_NAMES[entry.first]}}));
    }

    // Where two screens that show one button differ under its see-through pixels, one picture
    // cannot fit both: said, and outlined in the preview of the screen it was not laid over.
    void CheckGroundAlike(int p, Source source, const Picture& piece, int x, int y, int shown, int other)
    {
        const Picture& a = c->pictures[shown];
        const Picture& b = c->pictures[other];
        int l = SCREEN_WIDTH, t = SCREEN_HEIGHT, r = 0, bottom = 0;
        for (int yy = 0; yy < piece.height; ++yy) {
            for (int xx = 0; xx < piece.width; ++xx) {
                // The fourth byte of each pixel is its alpha. Fully opaque pixels hide the screen,
                // so they are skipped.
                if (piece.rgba[((size_t)yy * piece.width + xx) * 4 + 3] == 255) continue;
                int sx = x + xx, sy = y + yy;
                // Pixels that fall outside the screen are skipped.
                if (sx >= SCREEN_WIDTH || sy >= SCREEN_HEIGHT) continue;
                size_t at = ((size_t)sy * SCREEN_WIDTH + sx) * 4;
                // Only the three colour bytes are compared; the screens' alpha is ignored.
                if (memcmp(&a.rgba[at], &b.rgba[at], 3) == 0) continue;
                l = std::min(l, sx);
                t = std::min(t, sy);
                // The box's right and bottom are exclusive. For example, differences at x = 10 to
                // 12 on row 5 give the box (10, 5, 13, 6).
                r = std::max(r, sx + 1);
                bottom = std::max(bottom, sy + 1);
            }
        }
        // r stays 0 only when no pixel differs, and then nothing is said.
        if (r == 0) return;
        // A drawn button is the brand's to mend in brand.toml (its screens or its corner), a
        // finished one in its picture.
        Phrase what = source == SOURCE_DRAWN ? Same(description)
                                             : Same(Value(m, std::string("pictures.") + PICTURE_NAMES[p])->text);
        AddWarning(problems, MSG_BUTTON_GROUND_DIFFERS,
                   {{"file", what}, {"button", ButtonTitle(p)}, {"rect", RectText(l, t, r, bottom)},
                    {"shown", PICTURE_NAMES[shown]}, {"other", PICTURE_NAMES[other]}});
        // The mark goes on the screen the piece was not composed over, where the mismatch will
        // show.
        c->marks.push_back({other, l, t, r, bottom});
    }

    // A brand that gives its own logo or colours but keeps one of the sample's frame, buttons
    // or dots: its look clashes with the sample's, part by part.
    void CheckKeptLook(const Source* sources)
    {
        // Nothing is checked unless the brand gives at least one key of its own look, listed by
        // label. Each kept part (frame, buttons, dots) then gets its own warning.
        if (c->brandIsSample) return;
        static const char* const OWN_LOOK[] = {
            "parts.logo", "parts.logo_small", "parts.frame", "parts.text_colour", "parts.accent_colour",
            "parts.logo_background", "parts.strip_background", "parts.dot_lit", "parts.dot_unlit",
            "parts.buttons.edge", "parts.buttons.top", "parts.buttons.bottom", "parts.buttons.label_colour",
            "parts.buttons.corner", "parts.backgrounds.logo", "parts.backgrounds.thanks",
            "parts.backgrounds.notice", "parts.backgrounds.hint", "parts.backgrounds.starting"};
        std::string given;
        for (const char* key : OWN_LOOK) {
            if (Given(m, key)) given += (given.empty() ? "" : ", ") + m.brand->values.at(key).label;
        }
        if (given.empty()) return;
        // The frame: a text screen that shows the sample's striped panel.
        const BrandValue* frame = Value(m, "parts.frame");
        // A finished blank rules this out. Otherwise the frame counts as the sample's when it
        // comes from the sample or its bytes match a sample file.
        bool sampleFrame = !Given(m, "pictures.blank") && (frame->origin == ORIGIN_SAMPLE || IsSampleFile(frame));
        std::string screens;
        // Only the text screens are checked; the logo screen is not drawn on the frame.
        for (int p = PICTURE_SCREEN_THANKS; p <= PICTURE_SCREEN_STARTING; ++p) {
            // A text screen keeps the sample's look when it is the sample's picture, or when it is
            // drawn without a ground of its own on the sample's frame.
            bool kept = sources[p] == SOURCE_SAMPLE || (sources[p] == SOURCE_DRAWN && !groundOwn[p] && sampleFrame);
            if (kept) screens += (screens.empty() ? "" : ", ") + std::string(PICTURE_NAMES[p]);
        }
        if (!screens.empty())
            AddWarning(problems, MSG_LOOK_KEPT, {{"file", description}, {"own", given},
                                                 {"part", Say(MSG_LOOK_FRAME, {{"screens", screens}})},
                                                 {"keys", Say(MSG_LOOK_FRAME_KEYS)}});
        // The buttons: the sample's green, finished or drawn.
        bool sampleButtons = false;
        for (int p = PICTURE_BTN_CANCEL; p <= PICTURE_BTN_CUSTOM; ++p) {
            bool ownColours = ButtonsFollowAccent() || Given(m, "parts.buttons.edge") ||
                              Given(m, "parts.buttons.top") || Given(m, "parts.buttons.bottom");
            // Drawn buttons keep the sample's body colours unless the brand gives edge, top or
            // bottom, or the buttons follow its accent.
            if (sources[p] == SOURCE_SAMPLE || (sources[p] == SOURCE_DRAWN && !ownColours)) sampleButtons = true;
        }
        if (sampleButtons)
            AddWarning(problems, MSG_LOOK_KEPT, {{"file", description}, {"own", given},
                                                 {"part", Say(MSG_LOOK_BUTTONS)}, {"keys", Say(MSG_LOOK_BUTTONS_KEYS)}});
        // The dots: the sample's green lit dot, finished or drawn.
        bool sampleDots = false;
        const BrandValue* lit = Value(m, "parts.dot_lit");
        // The loop starts after PICTURE_DOTS_00, the strip drawn with lit = 0.
        for (int p = PICTURE_DOTS_00 + 1; p < PICTURE_COUNT; ++p) {
            // A drawn strip keeps the sample's look when its lit dot is the sample's, by origin or
            // by content, and does not follow the accent.
            bool sampleLit = !DotsFollowAccent() && (lit->origin == ORIGIN_SAMPLE || IsSampleFile(lit));
            if (sources[p] == SOURCE_SAMPLE || (sources[p] == SOURCE_DRAWN && sampleLit)) sampleDots = true;
        }
        if (sampleDots)
            AddWarning(problems, MSG_LOOK_KEPT, {{"file", description}, {"own", given},
                                                 {"part", Say(MSG_LOOK_DOTS)}, {"keys", Say(MSG_LOOK_DOTS_KEYS)}});
    }

    // No button may leave the picture, overlap another, or cover the dot strip.
    void CheckButtons(const Source* sources)
    {
        std::vector<ButtonPlace> buttons;
        for (int p = PICTURE_BTN_CANCEL; p <= PICTURE_BTN_CUSTOM; ++p) {
            if (!c->havePicture[p]) continue;
            // A drawn button's problems point at its size key, a finished one's at its file. The
            // last field is true when the button is not the sample's picture.
            Phrase where = sources[p] == SOURCE_DRAWN
                               ? Where(*Value(m, std::string("parts.buttons.") + ButtonKeyOf(p) + ".size"))
                               : Same(Value(m, std::string("pictures.") + PICTURE_NAMES[p])->text);
            buttons.push_back({p, c->pictures[p].width, c->pictures[p].height, where, sources[p] != SOURCE_SAMPLE});
        }
        CheckButtonPlaces(buttons, problems);
    }

    // ------------------------------------------------------------ icon

    void ConvertIcon()
    {
        const BrandValue& v = *Value(m, "icon.file");
        std::vector<uint8_t> data;
        // An unreadable icon was reported by Read, and leaves c->icon untouched.
        if (!Read(v, &data)) return;
        if (IsSampleFile(&v)) Carries("icon", SAMPLE_ICON);
        const BrandValue* fitValue = Value(m, "icon.fit");
        // A fit is used only when the brand gives icon.fit: "scale" selects FIT_SCALE and any
        // other text FIT_LETTERBOX.
        int fit = fitValue != nullptr && Given(m, "icon.fit")
                      ? (fitValue->text == "scale" ? (int)FIT_SCALE : (int)FIT_LETTERBOX)
                      : FIT_NONE;
        // Data that starts like an ICO file is kept byte for byte when CheckIconLayout accepts it.
        // If not, a warning gives the reason, and the data is decoded below as a picture.
        if (data.size() >= 4 && memcmp(data.data(), "\0\0\1\0", 4) == 0) {
            IconLayout layout = CheckIconLayout(data.data(), data.size());
            if (layout.problem == ICON_LAYOUT_FINE) {
                c->icon = data;
                c->report.push_back(v.origin != ORIGIN_SAMPLE
                                        ? Say(MSG_REPORT_ICON_FINISHED, {{"file", v.text}})
                                        : Say(MSG_REPORT_ICON_SAMPLE));
                return;
            }
            AddWarning(problems, MSG_ICON_NOT_LAUNCHER_ICON, {{"file", v.text}, {"reason", IconLayoutReason(layout)}});
        }
        // The bytes just read are passed on, so the file is not read a second time.
        const Picture* pic = PictureOf(&v, &data);
        if (pic == nullptr) return;
        std::string found = SizeText(pic->width, pic->height);
        Picture squared;
        const Picture* square = pic;
        // A square picture is used as it is. A non-square one needs icon.fit, and
        // SquareIconPicture squares it with that fit. `found` keeps the size before squaring for
        // the messages.
        if (pic->width != pic->height) {
            if (fit == FIT_NONE) {
                AddError(problems, MSG_ICON_NOT_SQUARE, {{"file", v.text}, {"found", found}});
                return;
            }
            squared = SquareIconPicture(*pic, (FitHow)fit);
            square = &squared;
        }
        if (square->width < 48) AddWarning(problems, MSG_ICON_SMALL, {{"file", v.text}, {"found", found}});
        // The 16-pixel images from a picture drawn for them, when the brand gives one.
        const BrandValue* smallValue = Given(m, "icon.small") ? Value(m, "icon.small") : nullptr;
        const Picture* small = smallValue != nullptr ? PictureOf(smallValue) : nullptr;
        // A small picture that could not be read was already reported, and no icon is made.
        if (smallValue != nullptr && small == nullptr) return;
        // The small picture must be exactly 16×16.
        if (small != nullptr && (small->width != 16 || small->height != 16)) {
            AddError(problems, MSG_ICON_SMALL_SIZE,
                     {{"file", smallValue->text}, {"found", SizeText(small->width, small->height)}});
            return;
        }
        // The warning is given only when the main picture is larger than 16 pixels, no small
        // picture is given, and the brand is not the sample.
        if (small == nullptr && !c->brandIsSample && square->width > 16)
            AddWarning(problems, MSG_ICON_NO_SMALL, {{"file", v.text}, {"found", found}});
        c->icon = small != nullptr ? IconFromPictures(*square, *small) : IconFromPicture(*square);
        c->report.push_back(Say(MSG_REPORT_ICON_MADE, {{"file", v.text}, {"found", found}}));
        if (small != nullptr) c->report.push_back(Say(MSG_REPORT_ICON_SMALL, {{"file", smallValue->text}}));
    }

    // ------------------------------------------------------------ voices

    Phrase VoiceFormatName(VoiceKind kind)
    {
        switch (kind) {
        case VOICE_KIND_OGG_FLAC: return Same("Ogg FLAC");
        case VOICE_KIND_MP3: return Same("MP3");
        case VOICE_KIND_AIFF: return Same("AIFF");
        case VOICE_KIND_OPUS: return Same("Ogg Opus");
        case VOICE_KIND_OGG_OTHER: return Say(MSG_VOICE_KIND_OGG_OTHER);
        default: return Say(MSG_VOICE_KIND_WAVE_OTHER);
        }
    }

    Phrase VoiceWhy(const VoiceFault& f)
    {
        // Each fault fills `value` and `limit` in its own way, for instance as declared and
        // present sizes, which is why the cases pair them differently.
        std::string value = std::to_string(f.value), limit = std::to_string(f.limit);
        switch (f.problem) {
        case VOICE_WAVE_CHUNK_CUT: return Say(MSG_VOICE_WHY_CHUNK_CUT, {{"offset", value}});
        case VOICE_WAVE_NO_FORMAT: return Say(MSG_VOICE_WHY_NO_FORMAT);
        case VOICE_WAVE_FORMAT_CUT: return Say(MSG_VOICE_WHY_FORMAT_CUT, {{"bytes", value}});
        case VOICE_WAVE_NO_DATA: return Say(MSG_VOICE_WHY_NO_DATA);
        case VOICE_WAVE_DATA_CUT: return Say(MSG_VOICE_WHY_DATA_CUT, {{"declared", value}, {"present", limit}});
        case VOICE_WAVE_ENCODING: {
            char code[16];
            // The encoding code is shown as four upper-case hex digits, for example "0x0055".
            snprintf(code, sizeof(code), "0x%04X", (unsigned)f.value);
            return Say(MSG_VOICE_WHY_ENCODING, {{"code", code}});
        }
        case VOICE_WAVE_BITS: return Say(MSG_VOICE_WHY_BITS, {{"bits", value}});
        case VOICE_WAVE_BLOCK_ALIGN: return Say(MSG_VOICE_WHY_BLOCK_ALIGN, {{"declared", value}, {"expected", limit}});
        case VOICE_RATE_RANGE:
            return Say(MSG_VOICE_WHY_RATE, {{"rate", value}, {"min", std::to_string(VOICE_MIN_SOURCE_RATE)},
                                                 {"max", std::to_string(VOICE_MAX_SOURCE_RATE)}});
        case VOICE_CHANNELS_RANGE:
            return Say(MSG_VOICE_WHY_CHANNELS, {{"channels", value}, {"max", std::to_string(VOICE_MAX_CHANNELS)}});
        case VOICE_OGG_CUT: return Say(MSG_VOICE_WHY_OGG_CUT, {{"offset", value}});
        case VOICE_OGG_PAGE_DAMAGED: return Say(MSG_VOICE_WHY_OGG_PAGE, {{"offset", value}});
        case VOICE_FLAC_DAMAGED: return Say(MSG_VOICE_WHY_FLAC);
        default: return Say(MSG_VOICE_WHY_VORBIS, {{"error", value}});
        }
    }

    Phrase SourceText(const VoiceSource& s)
    {
        // The rate and channels come first, then the encoding: Vorbis by name, FLAC or integer or
        // float samples with their bit depth, joined with the list separator.
        Phrase out = Say(MSG_VOICE_SOURCE, {{"rate", std::to_string(s.rate)}, {"channels", std::to_string(s.channels)}});
        Phrase encoding = s.encoding == VOICE_ENCODING_VORBIS ? Same("Ogg Vorbis")
                          : s.encoding == VOICE_ENCODING_FLAC
                              ? Say(MSG_VOICE_ENCODING_FLAC, {{"bits", std::to_string(s.bits)}})
                              : Say(s.encoding == VOICE_ENCODING_FLOAT ? MSG_VOICE_ENCODING_FLOAT
                                                                       : MSG_VOICE_ENCODING_INTEGER,
                                    {{"bits", std::to_string(s.bits)}});
        return out + Say(MSG_LIST_SEPARATOR) + encoding;
    }

    Phrase PeakText(int32_t peak)
    {
        if (peak == 0) return Say(MSG_VOICE_NO_SOUND);
        char text[32];
        // The peak is measured against 32768. A peak of 16384 gives 20 × log10(0.5) ≈ -6.02,
        // printed as "-6 dBFS". A peak of 0 is handled above, since its logarithm would have no
        // finite value.
        snprintf(text, sizeof(text), "%.0f dBFS", 20 * log10(peak / 32768.0));
        return Same(text);
    }

    void ConvertVoices()
    {
        static const char* const NAMES[2] = {"voice01", "voice02"};
        static const char* const RESOURCES[2] = {"VOICE01", "VOICE02"};
        static const int LIMITS[2] = {VOICE01_SECONDS, VOICE02_SECONDS};
        // Each clip is converted on its own. A failure on the first still lets the second be read
        // and reported.
        for (int i = 0; i < 2; ++i) {
            const BrandValue& v = *Value(m, std::string("voices.") + NAMES[i]);
            std::string resource = RESOURCES[i];
            std::vector<uint8_t> data;
            if (!Read(v, &data)) continue;
            VoiceClip clip;
            VoiceFault fault;
            VoiceProblem problem = LoadVoice(data.data(), data.size(), &clip, &fault);
            if (problem == VOICE_NOT_SOUND) {
                AddError(problems, MSG_VOICE_NOT_SOUND, {{"file", v.text}});
                continue;
            }
            if (problem == VOICE_FORMAT_NOT_READ) {
                AddError(problems, MSG_VOICE_FORMAT_NOT_READ, {{"file", v.text}, {"format", VoiceFormatName(fault.kind)}});
                continue;
            }
            // Both problems are reported as too long, with the length in fault.seconds and
            // VOICE_MAX_SECONDS as the limit.
            if (problem == VOICE_TOO_LONG || problem == VOICE_FILE_TOO_LARGE) {
                AddError(problems, MSG_VOICE_TOO_LONG, {{"file", v.text}, {"length", SecondsText(fault.seconds)},
                                                        {"limit", std::to_string(VOICE_MAX_SECONDS)}});
                continue;
            }
            if (problem != VOICE_FINE) {
                AddError(problems, MSG_VOICE_DAMAGED, {{"file", v.text}, {"reason", VoiceWhy(fault)}});
                continue;
            }
            // Sample content is recorded only for clips that loaded.
            if (IsSampleFile(&v)) Carries(resource, SAMPLE_VOICES);
            double seconds = VoiceSeconds(clip);
            std::string length = SecondsText(seconds);
            if (v.origin == ORIGIN_SAMPLE)
                c->report.push_back(Say(MSG_REPORT_VOICE_SAMPLE, {{"resource", resource}, {"length", length}}));
            else if (clip.asIs)
                c->report.push_back(Say(MSG_REPORT_VOICE_AS_IS, {{"resource", resource}, {"file", v.text},
                                                                      {"length", length}}));
            else
                c->report.push_back(Say(MSG_REPORT_VOICE_CONVERTED,
                                             {{"resource", resource}, {"file", v.text},
                                              {"source", SourceText(clip.source)}, {"length", length}}));
            // Going over the clip's own limit only warns, and says how much is past it. For
            // example, 6.25 seconds against a limit of 5 gives the cut "1.25".
            if (seconds > LIMITS[i])
                AddWarning(problems, i == 0 ? MSG_VOICE_VOICE01_LONG : MSG_VOICE_VOICE02_LONG,
                           {{"file", v.text}, {"length", length}, {"limit", std::to_string(LIMITS[i])},
                            {"cut", SecondsText(seconds - LIMITS[i])}});
            // A peak below VOICE_SILENT_PEAK and any clipped samples are warned, but the clip is
            // still used.
            if (clip.peak < VOICE_SILENT_PEAK)
                AddWarning(problems, MSG_VOICE_SILENT, {{"file", v.text}, {"resource", resource},
                                                        {"peak", PeakText(clip.peak)}});
            if (clip.clipped)
                AddWarning(problems, MSG_VOICE_CLIPPED, {{"file", v.text}, {"resource", resource},
                                                         {"count", std::to_string(clip.clipped)}});
            // Only a clip that loaded is marked present, with its samples moved in and its length
            // stored.
            c->clips[i].present = true;
            c->clips[i].samples = std::move(clip.samples);
            c->clips[i].seconds = seconds;
        }
    }
};

// The brand's digest: the SHA-256 of a listing of the files it uses, one line each, sorted by
// name: the file's SHA-256 in hex, two spaces, its name below the folder with "/" between
// folders (what sha256sum prints, run in the folder on those files). Each file's SHA-256 is that
// of the bytes read to convert it (a file no conversion needed is read here); "" when one
// cannot be read.
std::string BrandDigest(BrandFolder* brand)
{
    // The names are sorted by byte value, so the listing, and with it the digest, does not depend
    // on the folder's order.
    std::vector<std::string> names = BrandFiles(*brand);
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names) {
        // brand.toml is read under the description's own limit, every other file under
        // MAX_FILE_BYTES. Files read during the conversion return their recorded digest.
        FolderFile record = ReadFolderFile(&brand->files, name, name == "brand.toml" ? MAX_DESCRIPTION_BYTES : MAX_FILE_BYTES,
                                           nullptr);
        // One unreadable file makes the whole digest the empty text.
        if (record.result.problem != FILE_FINE) return "";
        // Each line holds 64 hex digits, two spaces and the file's normalised name, for example "…
        // pictures/logo.png", followed by a line feed.
        listing += Sha256Hex(record.sha256) + "  " + record.normal + "\n";
    }
    uint8_t digest[32];
    // The digest is the SHA-256 of the whole listing, in hex.
    Sha256((const uint8_t*)listing.data(), listing.size(), digest);
    return Sha256Hex(digest);
}

}  // namespace

// Returns false only when the sample or the brand cannot be read as a folder. Otherwise it returns
// true, and the caller judges the result by problems->errors.
bool ConvertBrand(const std::string& brandDir, const ConvertOptions& options, Problems* problems,
                  Conversion* conversion)
{
    conversion->brandDir = brandDir;
    std::string realBrand = RealPath(brandDir), realSample = RealPath(options.sampleDir);
    // The brand counts as the sample only when both paths resolve to the same real path. A path
    // that does not resolve yields an empty text and never matches.
    bool same = !realBrand.empty() && realBrand == realSample;
    BrandFolder sample, own;
    if (!same) {
        Problems sampleProblems;
        // Problems of the sample are copied to the caller only when the sample fails; a sample
        // that reads without errors passes none of its warnings on.
        if (!ReadBrandFolder(options.sampleDir, ORIGIN_SAMPLE, &sampleProblems, &sample) ||
            sampleProblems.errors) {
            for (const Problem& p : sampleProblems.items) problems->items.push_back(p);
            problems->errors += sampleProblems.errors;
            problems->warnings += sampleProblems.warnings;
            return false;
        }
    }
    // Problems from reading the brand go straight into the caller's list.
    if (!ReadBrandFolder(brandDir, ORIGIN_BRAND, problems, &own)) return false;
    Converter k;
    k.options = &options;
    k.problems = problems;
    k.c = conversion;
    k.m.brand = &own;
    k.m.sample = same ? nullptr : &sample;
    k.own = &own;
    k.sample = same ? &own : &sample;
    // Defaults fill the keys neither the brand nor the sample gives, including the tool's two
    // fonts.
    SetDefaults(&k.m, options.fontRegular, options.fontBold);
    k.description = own.description;
    k.sampleDescription = same ? own.description : sample.description;
    // This is set before any step runs, since every check consults it.
    conversion->brandIsSample = same;
    // Texts come first, then pictures. The widths are checked after the pictures, which may
    // already have loaded the fonts, then the icon and the voices. The reports come last, once
    // every step has recorded its sample content and candidate parts.
    k.ConvertTexts();
    k.ConvertPictures();
    k.CheckTextWidths();
    k.ConvertIcon();
    k.ConvertVoices();
    // With the brand as the sample, there is no sample content to report and no sample for a part
    // to shadow.
    if (!same) {
        k.ReportSampleContent();
        k.ReportUnusedParts();
    }
    // The digest is made only for a brand with no errors, and the report ends with it.
    if (problems->errors == 0) {
        conversion->digest = BrandDigest(&own);
        conversion->report.push_back(Say(MSG_REPORT_DIGEST, {{"digest", conversion->digest}}));
    }
    return true;
}
