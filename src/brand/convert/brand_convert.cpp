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

#include "console/sha256.h"
#include "brand/files/brand_files.h"
#include "brand/folder/file_problems.h"
#include "brand/folder/text_checks.h"
#include "brand/icon/icon.h"
#include "brand/picture/draw.h"
#include "brand/picture/picture_decode.h"
#include "brand/picture/picture_math.h"
#include "brand/picture/picture_ops.h"
#include "brand/voice/voice.h"

const char* const VERSION_TEXT_KEYS[4] = {"company_name", "file_description", "product_name",
                                          "legal_copyright"};

std::string SizeText(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

namespace {

// Which values a picture is drawn from. A picture the brand does not give as a finished file is
// drawn when the brand gives any of these, and taken from the sample otherwise.
const char* const FRAME_PARTS[] = {"parts.frame", "parts.logo_small", "parts.logo", "parts.mascot"};
const char* const TEXT_PARTS[] = {"pictures.blank", "parts.font", "parts.font_index",
                                  "parts.text_size", "parts.text_colour"};
const char* const LOGO_PARTS[] = {"parts.logo",      "parts.slogan",        "parts.maker_name",
                                  "parts.font",      "parts.font_bold",     "parts.font_index",
                                  "parts.accent_colour", "parts.logo_background"};
const char* const BUTTON_STYLE[] = {"parts.buttons.edge",         "parts.buttons.top",
                                    "parts.buttons.bottom",       "parts.buttons.label_colour",
                                    "parts.buttons.corner",       "parts.font", "parts.font_index"};
const char* const DOT_PARTS[] = {"parts.dot_lit", "parts.dot_unlit", "parts.strip_background"};

// The largest share of pixels all of a brand's pictures may hold together while it is converted.
const int64_t PICTURES_MAX_PIXELS = 48ll * 1024 * 1024;

const Colour WHITE = {255, 255, 255};

template <size_t N>
std::vector<std::string> Names(const char* const (&names)[N])
{
    return std::vector<std::string>(names, names + N);
}

std::string ColourText(Colour c)
{
    char text[8];
    snprintf(text, sizeof(text), "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

std::string RectText(int l, int t, int r, int b)
{
    return "(" + std::to_string(l) + ", " + std::to_string(t) + ")-(" + std::to_string(r) + ", " +
           std::to_string(b) + ")";
}

std::string SecondsText(double seconds)
{
    char text[32];
    snprintf(text, sizeof(text), "%.2f", seconds);
    return text;
}

// A part as the report names it: "logo", "buttons edge", "cancel label", "screens thanks".
std::string PartName(const std::string& name)
{
    size_t dot = name.rfind('.');
    std::string section = name.substr(0, dot), field = name.substr(dot + 1);
    if (section == "parts" || section == "pictures") return field;
    size_t last = section.rfind('.');
    return (last == std::string::npos ? section : section.substr(last + 1)) + " " + field;
}

Phrase ButtonTitle(int picture)
{
    switch (picture) {
    case PICTURE_BTN_CANCEL: return Say(MSG_BUTTON_CANCEL);
    case PICTURE_BTN_START_NOW: return Say(MSG_BUTTON_START_NOW);
    default: return Say(MSG_BUTTON_CUSTOM);
    }
}

Phrase JoinPhrases(const std::vector<Phrase>& items)
{
    Phrase out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out = out + Say(MSG_LIST_SEPARATOR);
        out = out + items[i];
    }
    return out;
}

struct Converter {
    const ConvertOptions* options;
    Problems* problems;
    Conversion* c;
    MergedBrand m;
    std::string description;  // the brand's brand.toml
    std::string sampleDescription;
    std::map<std::string, std::unique_ptr<Picture>> pictureCache;  // by path; null after an error
    std::map<std::string, std::vector<uint8_t>> digests;            // by path
    std::set<std::string> sampleDigests;
    bool sampleDigestsRead = false;
    int64_t pixels = 0;
    bool fontProblem = false;
    bool glyphsRefused[2] = {false, false};  // a face's damaged glyphs are reported once
    // Sample content: resource -> kinds, in the order found.
    std::vector<std::pair<std::string, std::vector<SampleKind>>> sampleContent;
    // Pictures drawn and the keys each was drawn from; each picture's candidate parts.
    std::map<std::string, std::vector<std::string>> drawnFrom;
    std::vector<std::pair<std::string, std::vector<std::string>>> candidates;

    // ------------------------------------------------------------ reading files

    std::string DescriptionOf(const BrandValue& v) const
    {
        return v.origin == ORIGIN_SAMPLE ? sampleDescription : description;
    }

    // Where a value is, for a message: the sample's text drawn with the brand's font or size is
    // the brand's to mend.
    Phrase Where(const BrandValue& v) const
    {
        if (v.origin == ORIGIN_SAMPLE && !c->brandIsSample)
            return Say(MSG_WHERE_SAMPLE, {{"file", description}, {"key", v.label}});
        return Same(DescriptionOf(v) + " " + v.label);
    }

    bool Read(const BrandValue& v, std::vector<uint8_t>* data)
    {
        FileResult result = ReadLimitedFile(v.text, MAX_FILE_BYTES, data);
        if (result.problem != FILE_FINE) {
            ReportFileProblem(problems, result, v.text, v.label, DescriptionOf(v));
            return false;
        }
        uint8_t digest[32];
        Sha256(data->data(), data->size(), digest);
        digests[v.text].assign(digest, digest + 32);
        return true;
    }

    // The RGBA picture of a file value, read once; null after an error was reported.
    const Picture* PictureOf(const BrandValue* v)
    {
        if (v == nullptr || v->none) return nullptr;
        auto cached = pictureCache.find(v->text);
        if (cached != pictureCache.end()) return cached->second.get();
        pictureCache[v->text] = nullptr;
        std::vector<uint8_t> data;
        if (!Read(*v, &data)) return nullptr;
        DecodedPicture decoded = DecodePicture(data.data(), data.size());
        if (decoded.problem == PICTURE_TOO_LARGE) {
            AddError(problems, MSG_PICTURE_TOO_LARGE,
                     {{"file", v->text}, {"found", SizeText(decoded.foundWidth, decoded.foundHeight)},
                      {"side", std::to_string(PICTURE_MAX_SIDE)},
                      {"pixels", std::to_string(PICTURE_MAX_PIXELS)}});
            return nullptr;
        }
        if (decoded.problem != PICTURE_FINE) {
            BrandMessageId reason = decoded.problem == PICTURE_UNKNOWN_KIND ? MSG_REASON_UNKNOWN_PICTURE
                                                                            : MSG_REASON_DAMAGED_PICTURE;
            AddError(problems, MSG_PICTURE_UNREADABLE, {{"file", v->text}, {"reason", Say(reason)}});
            return nullptr;
        }
        int64_t area = (int64_t)decoded.picture.width * decoded.picture.height;
        if (pixels + area > PICTURES_MAX_PIXELS) {
            AddError(problems, MSG_PICTURE_TOTAL_TOO_LARGE,
                     {{"file", v->text}, {"pixels", std::to_string(PICTURES_MAX_PIXELS)}});
            return nullptr;
        }
        pixels += area;
        if (decoded.cmyk) c->report.push_back(Say(MSG_REPORT_CMYK, {{"file", v->text}}));
        pictureCache[v->text].reset(new Picture(std::move(decoded.picture)));
        return pictureCache[v->text].get();
    }

    bool LoadFonts()
    {
        if (c->fontsLoaded) return true;
        if (fontProblem) return false;
        const BrandValue* faces[2] = {Value(m, "parts.font"), Value(m, "parts.font_bold")};
        int index = (int)Value(m, "parts.font_index")->number;
        for (int i = 0; i < 2; ++i) {
            const BrandValue& v = *faces[i];
            // The tool's own faces are mapped (a brand's are read: see MappedFile).
            FileResult result = v.origin == ORIGIN_DEFAULT
                                     ? MapToolFile(v.text, MAX_FILE_BYTES, &c->fontMaps[i])
                                     : ReadLimitedFile(v.text, MAX_FILE_BYTES, &c->fontBytes[i]);
            if (result.problem != FILE_FINE) {
                if (result.problem == FILE_NOT_FOUND)
                    AddError(problems, MSG_FONT_UNREADABLE,
                             {{"file", v.text}, {"reason", Say(MSG_REASON_NOT_FOUND)}});
                else
                    ReportFileProblem(problems, result, v.text, v.label, DescriptionOf(v));
                fontProblem = true;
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
        if (!glyphsRefused[face] && CheckFontText(c->fonts[face], text) != FONT_FINE) {
            glyphsRefused[face] = true;
            AddError(problems, MSG_FONT_UNREADABLE,
                     {{"file", Value(m, face == 0 ? "parts.font" : "parts.font_bold")->text},
                      {"reason", Say(MSG_REASON_FONT_DAMAGED)}});
        }
        std::vector<uint32_t> missing;
        for (uint32_t cp : CodePoints(text)) {
            bool space = cp == ' ' || cp == 0x3000 || (cp >= 0x09 && cp <= 0x0D);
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
        if (v == nullptr || v->none || c->brandIsSample) return false;
        if (v->origin == ORIGIN_SAMPLE) return true;
        if (!sampleDigestsRead) {
            sampleDigestsRead = true;
            ReadSampleDigests(options->sampleDir);
        }
        auto found = digests.find(v->text);
        std::vector<uint8_t> digest;
        if (found != digests.end()) {
            digest = found->second;
        } else {
            std::vector<uint8_t> data;
            if (ReadLimitedFile(v->text, MAX_FILE_BYTES, &data).problem != FILE_FINE) return false;
            uint8_t d[32];
            Sha256(data.data(), data.size(), d);
            digest.assign(d, d + 32);
        }
        return sampleDigests.count(std::string(digest.begin(), digest.end())) != 0;
    }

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

    bool IsSampleText(const std::string& name)
    {
        const BrandValue* v = Value(m, name);
        if (v == nullptr || c->brandIsSample || v->text.empty()) return false;
        if (v->origin == ORIGIN_SAMPLE) return true;
        if (m.sample == nullptr) return false;
        auto found = m.sample->values.find(name);
        return found != m.sample->values.end() && found->second.text == v->text;
    }

    std::vector<SampleKind>& ContentOf(const std::string& resource)
    {
        for (auto& entry : sampleContent) {
            if (entry.first == resource) return entry.second;
        }
        sampleContent.push_back({resource, {}});
        return sampleContent.back().second;
    }

    void Carries(const std::string& resource, SampleKind kind)
    {
        std::vector<SampleKind>& kinds = ContentOf(resource);
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }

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
            for (SampleKind k : entry.second) (options->allowedSample[k] ? allowed : shown).push_back(k);
            if (!allowed.empty())
                c->report.push_back(Say(MSG_REPORT_SAMPLE_ALLOWED,
                                             {{"resource", entry.first}, {"what", KindsText(allowed)}}));
            // The version texts have a message of their own, key by key.
            if (shown.empty() || entry.first == "version") continue;
            std::string names;
            for (SampleKind k : shown) names += std::string(names.empty() ? "" : ",") + SAMPLE_KIND_NAMES[k];
            AddProblem(problems, options->forbidSample, MSG_SAMPLE_CONTENT,
                       {{"resource", entry.first}, {"what", KindsText(shown)}, {"names", names}});
        }
    }

    // A part the brand gives that no picture is drawn from: its pictures are all finished ones.
    void ReportUnusedParts()
    {
        std::set<std::string> used;
        for (const auto& entry : drawnFrom) used.insert(entry.second.begin(), entry.second.end());
        std::vector<std::string> unused;
        std::vector<std::string> shadowing;
        for (const std::string& name : m.brand->order) {
            if (name.compare(0, 6, "parts.") != 0 || used.count(name)) continue;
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

    void ConvertTexts()
    {
        for (int i = 0; i < 4; ++i) {
            std::string name = std::string("version.") + VERSION_TEXT_KEYS[i];
            const BrandValue& v = *Value(m, name);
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
            c->versionTexts[i] = v.text;
            c->report.push_back(Say(MSG_REPORT_TEXT, {{"key", v.label}, {"value", v.text},
                                                           {"origin", OriginText(v)}}));
        }
        const BrandValue& pv = *Value(m, "version.product_version");
        memcpy(c->productVersion, pv.version, sizeof(c->productVersion));
        std::string shown = std::to_string(pv.version[0]) + "." + std::to_string(pv.version[1]) + "." +
                            std::to_string(pv.version[2]) + "." + std::to_string(pv.version[3]);
        c->report.push_back(Say(MSG_REPORT_TEXT, {{"key", pv.label}, {"value", shown},
                                                       {"origin", OriginText(pv)}}));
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
        const Picture* decoded = PictureOf(&v);
        if (decoded == nullptr) return false;
        std::string name = PICTURE_NAMES[picture];
        Picture pic = *decoded;
        bool fixed = !IsButtonPicture(picture);
        int wantW = IsDotsPicture(picture) ? DOTS_WIDTH : SCREEN_WIDTH;
        int wantH = IsDotsPicture(picture) ? DOTS_HEIGHT : SCREEN_HEIGHT;
        if (fixed && (pic.width != wantW || pic.height != wantH)) {
            if (v.fit == FIT_NONE) {
                AddError(problems, MSG_PICTURE_SIZE, {{"file", v.text}, {"resource", name},
                                                      {"want", SizeText(wantW, wantH)},
                                                      {"found", SizeText(pic.width, pic.height)}});
                return false;
            }
            std::string found = SizeText(pic.width, pic.height);
            pic = ScaleTo(pic, wantW, wantH, (FitHow)v.fit, background);
            c->report.push_back(Say(MSG_REPORT_FINISHED_FITTED,
                                         {{"resource", name}, {"file", v.text},
                                          {"how", Say(v.fit == FIT_SCALE ? MSG_FIT_SCALE : MSG_FIT_LETTERBOX)},
                                          {"found", found}, {"want", SizeText(wantW, wantH)}}));
        } else if (!fixed && (pic.width < 1 || pic.width > BUTTON_MAX || pic.height < 1 || pic.height > BUTTON_MAX)) {
            AddError(problems, MSG_PICTURE_BUTTON_SIZE, {{"file", v.text}, {"resource", name},
                                                         {"found", SizeText(pic.width, pic.height)},
                                                         {"max", std::to_string(BUTTON_MAX)}});
            return false;
        } else if (v.origin != ORIGIN_SAMPLE) {
            c->report.push_back(Say(MSG_REPORT_FINISHED, {{"resource", name}, {"file", v.text}}));
        }
        if (!IsOpaque(pic))
            c->report.push_back(Say(MSG_REPORT_FLATTENED, {{"resource", name}, {"file", v.text},
                                                                {"colour", ColourText(background)}}));
        *out = Flatten(pic, background);
        return true;
    }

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
        if (IsScreenPicture(picture) && source != SOURCE_DRAWN && IsSampleFile(v))
            Carries(PICTURE_NAMES[picture], SAMPLE_SCREENS);
    }

    bool DrawFramePicture(Picture* out)
    {
        const BrandValue& frame = *Value(m, "parts.frame");
        const Picture* background = PictureOf(&frame);
        std::string smallKey = "parts.logo_small";
        if (!Given(m, "parts.logo_small") && Given(m, "parts.logo")) smallKey = "parts.logo";
        const Picture* small = PictureOf(Value(m, smallKey));
        if (IsSampleFile(Value(m, smallKey))) Carries("blank", SAMPLE_LOGO);
        const BrandValue* mascotValue = Value(m, "parts.mascot");
        bool noMascot = mascotValue != nullptr && mascotValue->none;
        const Picture* mascot = noMascot ? nullptr : PictureOf(mascotValue);
        if (!noMascot && IsSampleFile(mascotValue)) Carries("blank", SAMPLE_MASCOT);
        if (background == nullptr || small == nullptr || (mascot == nullptr && !noMascot)) return false;
        Picture base = *background;
        if (base.width != SCREEN_WIDTH || base.height != SCREEN_HEIGHT) {
            if (frame.fit == FIT_NONE) {
                AddError(problems, MSG_PICTURE_SIZE,
                         {{"file", frame.text}, {"resource", Say(MSG_RESOURCE_FRAME)},
                          {"want", SizeText(SCREEN_WIDTH, SCREEN_HEIGHT)},
                          {"found", SizeText(base.width, base.height)}});
                return false;
            }
            base = ScaleTo(base, SCREEN_WIDTH, SCREEN_HEIGHT, (FitHow)frame.fit, WHITE);
        }
        Picture none = NewPicture(1, 1, WHITE, 0);
        *out = Flatten(DrawFrame(base, *small, noMascot ? none : *mascot), WHITE);
        return true;
    }

    // The checks of a drawn line against the text band.
    void CheckLine(const DrawnLine& line, const std::string& text, const Phrase& where)
    {
        if (!line.drawn) return;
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

    bool DrawTextScreenPicture(const Picture& blank, const std::string& key, Picture* out)
    {
        if (!LoadFonts()) return false;
        const BrandValue& v = *Value(m, key);
        const BrandValue& maker = *Value(m, "parts.maker_name");
        bool usesMaker = false;
        for (const std::string& line : v.lines) usesMaker = usesMaker || line.find("{maker_name}") != std::string::npos;
        if (usesMaker && maker.text.empty())
            AddError(problems, MSG_TEXT_EMPTY, {{"file", DescriptionOf(maker)}, {"key", maker.label}});
        std::string lines[2] = {FillMakerName(v.lines[0], maker.text), FillMakerName(v.lines[1], maker.text)};
        DrawnLine drawn[2];
        int size = (int)Value(m, "parts.text_size")->number;
        *out = DrawTextScreen(blank, lines[0], lines[1], c->fonts[0], size, Value(m, "parts.text_colour")->colour, drawn);
        for (int i = 0; i < 2; ++i) {
            if (!drawn[i].drawn) continue;
            Phrase where = Say(MSG_WHERE_LINE, {{"where", Where(v)}, {"number", std::to_string(i + 1)}});
            CheckGlyphs(0, lines[i], v);
            CheckLine(drawn[i], lines[i], where);
        }
        return true;
    }

    bool DrawLogoScreenPicture(Picture* out)
    {
        const Picture* logo = PictureOf(Value(m, "parts.logo"));
        if (!LoadFonts() || logo == nullptr) return false;
        const BrandValue& maker = *Value(m, "parts.maker_name");
        const BrandValue& slogan = *Value(m, "parts.slogan");
        if (IsSampleFile(Value(m, "parts.logo"))) Carries("screen_logo", SAMPLE_LOGO);
        if (IsSampleText("parts.slogan")) Carries("screen_logo", SAMPLE_SLOGAN);
        if (IsSampleText("parts.maker_name")) Carries("screen_logo", SAMPLE_MAKER_NAME);
        if (maker.text.empty()) AddError(problems, MSG_TEXT_EMPTY, {{"file", DescriptionOf(maker)}, {"key", maker.label}});
        DrawnLine drawn[2];
        *out = Flatten(DrawLogoScreen(*logo, slogan.text, maker.text, c->fonts[0], c->fonts[1],
                                      Value(m, "parts.accent_colour")->colour,
                                      Value(m, "parts.logo_background")->colour, drawn),
                       WHITE);
        int room = SCREEN_WIDTH - 2 * LOGO_TEXT_MARGIN;
        const BrandValue* values[2] = {&slogan, &maker};
        for (int i = 0; i < 2; ++i) {
            if (!drawn[i].drawn) continue;
            CheckGlyphs(i, values[i]->text, *values[i]);
            int width = drawn[i].box.right - drawn[i].box.left;
            if (width > room)
                AddError(problems, MSG_TEXT_TOO_WIDE,
                         {{"where", Where(*values[i])}, {"text", values[i]->text}, {"width", std::to_string(width)},
                          {"over", std::to_string(width - room)}, {"room", std::to_string(room)}});
        }
        return true;
    }

    bool DrawButtonPicture(const std::string& key, Picture* out)
    {
        if (!LoadFonts()) return false;
        const BrandValue& label = *Value(m, key + ".label");
        const BrandValue& size = *Value(m, key + ".size");
        ButtonColours colours = {Value(m, "parts.buttons.edge")->colour, Value(m, "parts.buttons.top")->colour,
                                 Value(m, "parts.buttons.bottom")->colour,
                                 Value(m, "parts.buttons.label_colour")->colour,
                                 Value(m, "parts.buttons.corner")->colour};
        DrawnButton button = DrawButton(size.width, size.height, label.text, c->fonts[0], colours);
        CheckGlyphs(0, label.text, label);
        double width = button.labelAdvance64 / 64.0;
        if (width > button.room)
            AddError(problems, MSG_LABEL_TOO_WIDE,
                     {{"where", Where(label)}, {"text", label.text}, {"width", std::to_string(PythonRound(width))},
                      {"size", std::to_string(LABEL_MIN_SIZE)},
                      {"over", std::to_string(PythonRound(width - button.room))}, {"room", std::to_string(button.room)},
                      {"button_width", std::to_string(size.width)}});
        *out = Flatten(button.picture, WHITE);
        return true;
    }

    bool DrawDotsPicture(int lit, Picture* out)
    {
        const Picture* on = PictureOf(Value(m, "parts.dot_lit"));
        const Picture* off = PictureOf(Value(m, "parts.dot_unlit"));
        if (on == nullptr || off == nullptr) return false;
        *out = Flatten(DrawDotStrip(lit, *on, *off, Value(m, "parts.strip_background")->colour), WHITE);
        return true;
    }

    void ConvertPictures()
    {
        const BrandValue* backgroundValue = Value(m, "pictures.background");
        Colour background = backgroundValue ? backgroundValue->colour : WHITE;
        Source sources[PICTURE_COUNT];

        // The frame first: the text screens are drawn on it.
        Source s = FinishedOr("blank", Names(FRAME_PARTS));
        const BrandValue* v = Value(m, "pictures.blank");
        if (s == SOURCE_DRAWN) {
            c->havePicture[PICTURE_BLANK] = DrawFramePicture(&c->pictures[PICTURE_BLANK]);
            Drawn("blank", Names(FRAME_PARTS));
        } else {
            c->havePicture[PICTURE_BLANK] = Finished(PICTURE_BLANK, *v, background, &c->pictures[PICTURE_BLANK]);
            if (s == SOURCE_SAMPLE) c->report.push_back(Say(MSG_REPORT_SAMPLE, {{"resource", "blank"}}));
        }
        SamplePicture(PICTURE_BLANK, s, v);
        sources[PICTURE_BLANK] = s;
        bool blankChanged = s != SOURCE_SAMPLE;

        for (int p = PICTURE_SCREEN_LOGO; p <= PICTURE_SCREEN_STARTING; ++p) {
            std::string name = PICTURE_NAMES[p];
            std::vector<std::string> parts;
            std::string key;
            if (p == PICTURE_SCREEN_LOGO) {
                parts = Names(LOGO_PARTS);
            } else {
                key = "parts.screens." + name.substr(strlen("screen_"));
                parts = Names(TEXT_PARTS);
                parts.push_back(key);
                for (const std::string& line : Value(m, key)->lines) {
                    if (line.find("{maker_name}") != std::string::npos) {
                        parts.push_back("parts.maker_name");
                        break;
                    }
                }
            }
            s = FinishedOr(name, parts);
            if (s == SOURCE_SAMPLE && p != PICTURE_SCREEN_LOGO && blankChanged) {
                s = SOURCE_DRAWN;  // the sample's text on the brand's frame
                drawnFrom[name] = parts;
            }
            v = Value(m, "pictures." + name);
            if (s == SOURCE_DRAWN) {
                if (p == PICTURE_SCREEN_LOGO) {
                    c->havePicture[p] = DrawLogoScreenPicture(&c->pictures[p]);
                    Drawn(name, parts);
                } else {
                    c->havePicture[p] = c->havePicture[PICTURE_BLANK] &&
                                        DrawTextScreenPicture(c->pictures[PICTURE_BLANK], key, &c->pictures[p]);
                    // Drawn on the frame: what the frame shows, this screen shows too.
                    for (SampleKind k : ContentOf("blank")) Carries(name, k);
                    if (std::find(parts.begin(), parts.end(), "parts.maker_name") != parts.end() &&
                        IsSampleText("parts.maker_name"))
                        Carries(name, SAMPLE_MAKER_NAME);
                    std::vector<std::string> all = parts;
                    all.insert(all.end(), std::begin(FRAME_PARTS), std::end(FRAME_PARTS));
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
        for (int lit = 0; lit < 16; ++lit) {
            int p = PICTURE_DOTS_00 + lit;
            std::string name = PICTURE_NAMES[p];
            s = FinishedOr(name, Names(DOT_PARTS));
            v = Value(m, "pictures." + name);
            if (s == SOURCE_DRAWN) {
                c->havePicture[p] = DrawDotsPicture(lit, &c->pictures[p]);
                drawnDots += (drawnDots.empty() ? "" : ", ") + name;
            } else {
                c->havePicture[p] = Finished(p, *v, background, &c->pictures[p]);
                if (s == SOURCE_SAMPLE) c->report.push_back(Say(MSG_REPORT_SAMPLE, {{"resource", name}}));
            }
        }
        if (!drawnDots.empty()) Drawn(drawnDots, Names(DOT_PARTS));

        CheckButtons(sources);
    }

    // No button may leave the picture, overlap another, or cover the dot strip.
    void CheckButtons(const Source* sources)
    {
        struct Rect {
            int picture;
            int l, t, r, b;
        };
        static const int ORIGINS[3][2] = {{CANCEL_LEFT, CANCEL_TOP}, {START_NOW_LEFT, START_NOW_TOP},
                                          {CUSTOM_LEFT, CUSTOM_TOP}};
        std::vector<Rect> rects;
        for (int i = 0; i < 3; ++i) {
            int p = PICTURE_BTN_CANCEL + i;
            if (!c->havePicture[p]) continue;
            rects.push_back({p, ORIGINS[i][0], ORIGINS[i][1], ORIGINS[i][0] + c->pictures[p].width,
                             ORIGINS[i][1] + c->pictures[p].height});
        }
        auto what = [&](int p) -> Phrase {
            if (sources[p] == SOURCE_DRAWN)
                return Where(*Value(m, std::string("parts.buttons.") + ButtonKeyOf(p) + ".size"));
            return Same(Value(m, std::string("pictures.") + PICTURE_NAMES[p])->text);
        };
        for (const Rect& r : rects) {
            if (r.r <= SCREEN_WIDTH && r.b <= SCREEN_HEIGHT) continue;
            Phrase right = Say(MSG_OVER_RIGHT, {{"pixels", std::to_string(r.r - SCREEN_WIDTH)}});
            Phrase below = Say(MSG_OVER_BELOW, {{"pixels", std::to_string(r.b - SCREEN_HEIGHT)}});
            Phrase over = r.r > SCREEN_WIDTH && r.b > SCREEN_HEIGHT
                              ? Say(MSG_OVER_BOTH, {{"right", right}, {"below", below}})
                              : (r.r > SCREEN_WIDTH ? right : below);
            AddError(problems, MSG_BUTTON_OUTSIDE,
                     {{"file", what(r.picture)}, {"button", ButtonTitle(r.picture)},
                      {"size", SizeText(r.r - r.l, r.b - r.t)}, {"left", std::to_string(r.l)},
                      {"top", std::to_string(r.t)}, {"right", std::to_string(r.r)},
                      {"bottom", std::to_string(r.b)}, {"over", over},
                      {"client", SizeText(SCREEN_WIDTH, SCREEN_HEIGHT)},
                      {"max", SizeText(SCREEN_WIDTH - r.l, SCREEN_HEIGHT - r.t)}});
        }
        auto overlap = [](const Rect& a, int l, int t, int r, int b, int* w, int* h) {
            *w = std::min(a.r, r) - std::max(a.l, l);
            *h = std::min(a.b, b) - std::max(a.t, t);
            return *w > 0 && *h > 0;
        };
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                int w, h;
                if (!overlap(rects[i], rects[j].l, rects[j].t, rects[j].r, rects[j].b, &w, &h)) continue;
                // Blame the button the brand changed when the other one is the sample's.
                const Rect* blamed = &rects[j];
                const Rect* kept = &rects[i];
                if (sources[rects[j].picture] == SOURCE_SAMPLE && sources[rects[i].picture] != SOURCE_SAMPLE)
                    std::swap(blamed, kept);
                AddError(problems, MSG_BUTTON_OVERLAP,
                         {{"file", what(blamed->picture)}, {"button", ButtonTitle(blamed->picture)},
                          {"rect", RectText(blamed->l, blamed->t, blamed->r, blamed->b)},
                          {"other", ButtonTitle(kept->picture)},
                          {"other_rect", RectText(kept->l, kept->t, kept->r, kept->b)},
                          {"overlap", SizeText(w, h)}});
            }
        }
        for (const Rect& r : rects) {
            int w, h;
            if (!overlap(r, DOTS_LEFT, DOTS_TOP, DOTS_LEFT + DOTS_WIDTH, DOTS_TOP + DOTS_HEIGHT, &w, &h)) continue;
            AddError(problems, MSG_BUTTON_STRIP,
                     {{"file", what(r.picture)}, {"button", ButtonTitle(r.picture)},
                      {"rect", RectText(r.l, r.t, r.r, r.b)},
                      {"strip", RectText(DOTS_LEFT, DOTS_TOP, DOTS_LEFT + DOTS_WIDTH, DOTS_TOP + DOTS_HEIGHT)},
                      {"overlap", SizeText(w, h)}});
        }
    }

    // ------------------------------------------------------------ icon

    Phrase IconReason(const IconLayout& layout)
    {
        switch (layout.problem) {
        case ICON_COUNT:
            return Say(MSG_ICON_WHY_COUNT, {{"count", std::to_string(layout.count)},
                                                 {"want", std::to_string(layout.want)}});
        case ICON_TRUNCATED: return Say(MSG_ICON_WHY_TRUNCATED);
        case ICON_FORMAT:
            return Say(MSG_ICON_WHY_FORMAT,
                            {{"number", std::to_string(layout.number)}, {"width", std::to_string(layout.width)},
                             {"height", std::to_string(layout.height)}, {"bits", std::to_string(layout.bits)},
                             {"size", std::to_string(layout.size)}, {"want_bits", std::to_string(layout.wantBits)}});
        case ICON_PLACE: return Say(MSG_ICON_WHY_PLACE, {{"number", std::to_string(layout.number)}});
        case ICON_BITMAP: return Say(MSG_ICON_WHY_BITMAP, {{"number", std::to_string(layout.number)}});
        case ICON_TRAILING: return Say(MSG_ICON_WHY_TRAILING);
        default: return Say(MSG_ICON_WHY_NOT_ICON);
        }
    }

    void ConvertIcon()
    {
        const BrandValue& v = *Value(m, "icon.file");
        std::vector<uint8_t> data;
        if (!Read(v, &data)) return;
        if (IsSampleFile(&v)) Carries("icon", SAMPLE_ICON);
        const BrandValue* fitValue = Value(m, "icon.fit");
        int fit = fitValue != nullptr && Given(m, "icon.fit")
                      ? (fitValue->text == "scale" ? (int)FIT_SCALE : (int)FIT_LETTERBOX)
                      : FIT_NONE;
        if (data.size() >= 4 && memcmp(data.data(), "\0\0\1\0", 4) == 0) {
            IconLayout layout = CheckIconLayout(data.data(), data.size());
            if (layout.problem == ICON_LAYOUT_FINE) {
                c->icon = data;
                c->report.push_back(v.origin != ORIGIN_SAMPLE
                                        ? Say(MSG_REPORT_ICON_FINISHED, {{"file", v.text}})
                                        : Say(MSG_REPORT_ICON_SAMPLE));
                return;
            }
            AddWarning(problems, MSG_ICON_NOT_LAUNCHER_ICON, {{"file", v.text}, {"reason", IconReason(layout)}});
        }
        const Picture* pic = PictureOf(&v);
        if (pic == nullptr) return;
        std::string found = SizeText(pic->width, pic->height);
        Picture square = *pic;
        if (pic->width != pic->height) {
            if (fit == FIT_NONE) {
                AddError(problems, MSG_ICON_NOT_SQUARE, {{"file", v.text}, {"found", found}});
                return;
            }
            square = SquareIconPicture(*pic, (FitHow)fit);
        }
        if (square.width < 48) AddWarning(problems, MSG_ICON_SMALL, {{"file", v.text}, {"found", found}});
        c->icon = IconFromPicture(square);
        c->report.push_back(Say(MSG_REPORT_ICON_MADE, {{"file", v.text}, {"found", found}}));
    }

    // ------------------------------------------------------------ voices

    Phrase VoiceFormatName(VoiceKind kind)
    {
        switch (kind) {
        case VOICE_KIND_FLAC: return Same("FLAC");
        case VOICE_KIND_MP3: return Same("MP3");
        case VOICE_KIND_AIFF: return Same("AIFF");
        case VOICE_KIND_OPUS: return Same("Ogg Opus");
        case VOICE_KIND_OGG_OTHER: return Say(MSG_VOICE_KIND_OGG_OTHER);
        default: return Say(MSG_VOICE_KIND_WAVE_OTHER);
        }
    }

    Phrase VoiceWhy(const VoiceFault& f)
    {
        std::string value = std::to_string(f.value), limit = std::to_string(f.limit);
        switch (f.problem) {
        case VOICE_WAVE_CHUNK_CUT: return Say(MSG_VOICE_WHY_CHUNK_CUT, {{"offset", value}});
        case VOICE_WAVE_NO_FORMAT: return Say(MSG_VOICE_WHY_NO_FORMAT);
        case VOICE_WAVE_FORMAT_CUT: return Say(MSG_VOICE_WHY_FORMAT_CUT, {{"bytes", value}});
        case VOICE_WAVE_NO_DATA: return Say(MSG_VOICE_WHY_NO_DATA);
        case VOICE_WAVE_DATA_CUT: return Say(MSG_VOICE_WHY_DATA_CUT, {{"declared", value}, {"present", limit}});
        case VOICE_WAVE_ENCODING: {
            char code[16];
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
        default: return Say(MSG_VOICE_WHY_VORBIS, {{"error", value}});
        }
    }

    Phrase SourceText(const VoiceSource& s)
    {
        Phrase out = Say(MSG_VOICE_SOURCE, {{"rate", std::to_string(s.rate)}, {"channels", std::to_string(s.channels)}});
        Phrase encoding = s.encoding == VOICE_ENCODING_VORBIS
                              ? Same("Ogg Vorbis")
                              : Say(s.encoding == VOICE_ENCODING_FLOAT ? MSG_VOICE_ENCODING_FLOAT
                                                                            : MSG_VOICE_ENCODING_INTEGER,
                                         {{"bits", std::to_string(s.bits)}});
        return out + Say(MSG_LIST_SEPARATOR) + encoding;
    }

    Phrase PeakText(int32_t peak)
    {
        if (peak == 0) return Say(MSG_VOICE_NO_SOUND);
        char text[32];
        snprintf(text, sizeof(text), "%.0f dBFS", 20 * log10(peak / 32768.0));
        return Same(text);
    }

    void ConvertVoices()
    {
        static const char* const NAMES[2] = {"voice01", "voice02"};
        static const char* const RESOURCES[2] = {"VOICE01", "VOICE02"};
        static const int LIMITS[2] = {VOICE01_SECONDS, VOICE02_SECONDS};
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
            if (problem == VOICE_TOO_LONG || problem == VOICE_FILE_TOO_LARGE) {
                AddError(problems, MSG_VOICE_TOO_LONG, {{"file", v.text}, {"length", SecondsText(fault.seconds)},
                                                        {"limit", std::to_string(VOICE_MAX_SECONDS)}});
                continue;
            }
            if (problem != VOICE_FINE) {
                AddError(problems, MSG_VOICE_DAMAGED, {{"file", v.text}, {"reason", VoiceWhy(fault)}});
                continue;
            }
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
            if (seconds > LIMITS[i])
                AddWarning(problems, i == 0 ? MSG_VOICE_VOICE01_LONG : MSG_VOICE_VOICE02_LONG,
                           {{"file", v.text}, {"length", length}, {"limit", std::to_string(LIMITS[i])},
                            {"cut", SecondsText(seconds - LIMITS[i])}});
            if (clip.peak < VOICE_SILENT_PEAK)
                AddWarning(problems, MSG_VOICE_SILENT, {{"file", v.text}, {"resource", resource},
                                                        {"peak", PeakText(clip.peak)}});
            if (clip.clipped)
                AddWarning(problems, MSG_VOICE_CLIPPED, {{"file", v.text}, {"resource", resource},
                                                         {"count", std::to_string(clip.clipped)}});
            c->clips[i].present = true;
            c->clips[i].samples = std::move(clip.samples);
            c->clips[i].seconds = seconds;
        }
    }
};

// The brand's digest: the SHA-256 of a listing of the files it uses, one line each, sorted by
// name: the file's SHA-256 in hex, two spaces, its path from the folder with "/" between folders
// (what sha256sum prints, run in the folder on those files).
std::string BrandDigest(const std::string& folder, std::vector<std::string> files)
{
    std::vector<std::pair<std::string, std::string>> named;
    for (const std::string& path : files) {
        std::string relative = path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
        while (!relative.empty() && (relative[0] == '/' || relative[0] == '\\')) relative.erase(0, 1);
        std::replace(relative.begin(), relative.end(), '\\', '/');
        named.push_back({relative, path});
    }
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    std::string listing;
    for (const auto& entry : named) {
        std::vector<uint8_t> data;
        if (ReadLimitedFile(entry.second, MAX_FILE_BYTES, &data).problem != FILE_FINE) return "";
        uint8_t digest[32];
        Sha256(data.data(), data.size(), digest);
        listing += Sha256Hex(digest) + "  " + entry.first + "\n";
    }
    uint8_t digest[32];
    Sha256((const uint8_t*)listing.data(), listing.size(), digest);
    return Sha256Hex(digest);
}

}  // namespace

bool ConvertBrand(const std::string& brandDir, const ConvertOptions& options, Problems* problems,
                  Conversion* conversion)
{
    conversion->brandDir = brandDir;
    std::string realBrand = RealPath(brandDir), realSample = RealPath(options.sampleDir);
    bool same = !realBrand.empty() && realBrand == realSample;
    BrandFolder sample, own;
    if (!same) {
        Problems sampleProblems;
        if (!ReadBrandFolder(options.sampleDir, ORIGIN_SAMPLE, &sampleProblems, &sample) ||
            sampleProblems.errors) {
            for (const Problem& p : sampleProblems.items) problems->items.push_back(p);
            problems->errors += sampleProblems.errors;
            problems->warnings += sampleProblems.warnings;
            return false;
        }
    }
    if (!ReadBrandFolder(brandDir, ORIGIN_BRAND, problems, &own)) return false;
    Converter k;
    k.options = &options;
    k.problems = problems;
    k.c = conversion;
    k.m.brand = &own;
    k.m.sample = same ? nullptr : &sample;
    SetDefaults(&k.m, options.fontRegular, options.fontBold);
    k.description = own.description;
    k.sampleDescription = same ? own.description : sample.description;
    conversion->brandIsSample = same;
    k.ConvertTexts();
    k.ConvertPictures();
    k.ConvertIcon();
    k.ConvertVoices();
    if (!same) {
        k.ReportSampleContent();
        k.ReportUnusedParts();
    }
    if (problems->errors == 0) {
        conversion->digest = BrandDigest(brandDir, BrandFiles(own));
        conversion->report.push_back(Say(MSG_REPORT_DIGEST, {{"digest", conversion->digest}}));
    }
    return true;
}
