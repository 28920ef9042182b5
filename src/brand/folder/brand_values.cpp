// Reading brand.toml: every key checked against the schema, every value against what its kind
// may hold, every file kept inside the brand folder.
#include "brand/folder/brand_values.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "brand/files/brand_files.h"
#include "brand/files/brand_paths.h"
#include "brand/folder/file_problems.h"
#include "brand/folder/text_checks.h"
#include "brand/folder/toml.h"

namespace {

// Both the name read below the brand folder and the first entry of BrandFiles.
const char DESCRIPTION[] = "brand.toml";

// "pictures.background" gives "[pictures] background"; "parts.buttons.cancel.label" gives
// "[parts.buttons] cancel.label"; a name with no dot is returned as it is.
std::string Label(const std::string& name)
{
    size_t dot = name.rfind('.');
    // "parts.buttons.cancel.label": the button's own two values are named after the button.
    for (const char* button : {"cancel", "start_now", "custom"}) {
        std::string prefix = std::string("parts.buttons.") + button + ".";
        if (name.compare(0, prefix.size(), prefix) == 0)
            return "[parts.buttons] " + name.substr(strlen("parts.buttons."));
    }
    if (dot == std::string::npos) return name;
    return "[" + name.substr(0, dot) + "] " + name.substr(dot + 1);
}

// A value of brand.toml as a message shows what was found.
Phrase Describe(const toml::node& node)
{
    // Strings are shown quoted, numbers as written, and arrays element by element, so [120, "x"]
    // shows as [120, "x"].
    if (node.is_string()) return Same("\"" + *node.value<std::string>() + "\"");
    if (node.is_boolean()) return Same(*node.value<bool>() ? "true" : "false");
    if (node.is_integer()) return Same(std::to_string(*node.value<int64_t>()));
    if (node.is_table()) return Say(MSG_FOUND_TABLE);
    if (node.is_array()) {
        Phrase out = Same("[");
        const toml::array& array = *node.as_array();
        for (size_t i = 0; i < array.size(); ++i) {
            if (i) out = out + Same(", ");
            out = out + Describe(*array.get(i));
        }
        return out + Same("]");
    }
    // Floating-point values use %g, so 1.5 shows as "1.5".
    if (node.is_floating_point()) {
        char text[64];
        snprintf(text, sizeof(text), "%g", *node.value<double>());
        return Same(text);
    }
    std::string shown;
    if (node.is_date()) shown = "a date";
    return Say(MSG_FOUND_OTHER);
}

bool ParseColour(const std::string& text, Colour* colour)
{
    // Exactly "#" and six hex digits of either case; "#fff" and "ff0000" are refused.
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned value = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = (unsigned)(c - '0');
        else if (c >= 'a' && c <= 'f') digit = (unsigned)(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = (unsigned)(c - 'A' + 10);
        else return false;
        // Example "#1A2b3C": value becomes 0x1A2B3C, so r is 0x1A, g 0x2B and b 0x3C.
        value = value * 16 + digit;
    }
    colour->r = (uint8_t)(value >> 16);
    colour->g = (uint8_t)(value >> 8);
    colour->b = (uint8_t)value;
    return true;
}

// "1.2.0.0": four numbers of 1 to 5 digits, each at most 65535, blanks around the whole allowed.
bool ParseVersion(std::string text, uint16_t version[4])
{
    // Blanks are trimmed from both ends only; a text of blanks alone is refused.
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return false;
    text = text.substr(begin, end - begin + 1);
    int part = 0;
    size_t digits = 0;
    unsigned long value = 0;
    // Position `text.size()` acts as a final dot, closing the last number.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '.') {
            if (digits == 0 || digits > 5 || value > 65535 || part > 3) return false;
            version[part++] = (uint16_t)value;
            digits = 0;
            value = 0;
        } else if (text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + (unsigned long)(text[i] - '0');
            ++digits;
        } else {
            return false;
        }
    }
    return part == 4;
}

// Walk visits each key, Take checks it by its kind (File and Button for those kinds), and Keep
// stores it only once every check passed; all problems go to `problems`.
struct Reader {
    BrandFolder* brand;
    Problems* problems;

    // A wrong type of value, reported with what the key expects and what was found.
    void Bad(const std::string& name, BrandMessageId expected, const toml::node& node)
    {
        AddError(problems, MSG_BRAND_BAD_TYPE, {{"file", brand->description}, {"key", Label(name)},
                                                {"expected", Say(expected)},
                                                {"found", Describe(node)}});
    }

    // A control character or an over-long text, reported; true when there was one. Texts end up
    // in pictures and in the version block, where a line break has no place.
    bool TextProblem(const std::string& label, const std::string& text)
    {
        Phrase chars;
        size_t length = 0;
        // Control characters are reported first; the length is only checked when there are none.
        if (FindControlCharacters(text, &chars)) {
            AddError(problems, MSG_TEXT_CONTROL, {{"file", brand->description}, {"key", label},
                                                  {"chars", chars}});
            return true;
        }
        // The length counts characters, not bytes, and is only compared when CountCharacters
        // succeeds.
        if (CountCharacters(text, &length) && length > TEXT_MAX_CHARS) {
            AddError(problems, MSG_TEXT_TOO_MANY_CHARS,
                     {{"file", brand->description}, {"key", label},
                      {"length", std::to_string(length)}, {"limit", std::to_string(TEXT_MAX_CHARS)}});
            return true;
        }
        return false;
    }

    // Reports under the key whatever FindStrayPlaceholder found; true when it found something.
    bool PlaceholderProblem(const std::string& label, const std::string& text)
    {
        std::string found;
        if (!FindStrayPlaceholder(text, &found)) return false;
        AddError(problems, MSG_BRAND_BAD_PLACEHOLDER,
                 {{"file", brand->description}, {"key", label}, {"found", found}});
        return true;
    }

    // A name enters `order` once, at its first keep; a later value of the same name replaces the
    // stored one but keeps its place.
    void Keep(BrandValue value)
    {
        if (brand->values.find(value.name) == brand->values.end()) brand->order.push_back(value.name);
        brand->values[value.name] = value;
    }

    // Each value carries the folder's origin and the bracketed label its messages use.
    BrandValue New(const std::string& name, ValueKind kind)
    {
        BrandValue v;
        v.name = name;
        v.label = Label(name);
        v.origin = brand->origin;
        v.kind = kind;
        return v;
    }

    void File(const std::string& name, ValueKind kind, const toml::node& node, const std::string& label)
    {
        BrandValue v = New(name, kind);
        const toml::node* file = &node;
        // A picture may be a table: keys other than file and fit only warn, while a bad fit or a
        // missing file refuses the value.
        if (kind == KIND_PICTURE && node.is_table()) {
            const toml::table& table = *node.as_table();
            for (auto&& [key, inner] : table) {
                std::string k(key.str());
                if (k != "file" && k != "fit")
                    AddWarning(problems, MSG_BRAND_UNKNOWN_KEY,
                               {{"file", brand->description}, {"key", label + "." + k}});
            }
            // With no fit given, `v.fit` keeps its default.
            if (const toml::node* fit = table.get("fit")) {
                std::string how = fit->value<std::string>().value_or("");
                if (how == "scale") v.fit = FIT_SCALE;
                else if (how == "letterbox") v.fit = FIT_LETTERBOX;
                else {
                    AddError(problems, MSG_BRAND_BAD_FIT, {{"file", brand->description}, {"key", label},
                                                           {"found", Describe(*fit)}});
                    return;
                }
            }
            file = table.get("file");
            if (file == nullptr) {
                AddError(problems, MSG_BRAND_BAD_TYPE,
                         {{"file", brand->description}, {"key", label},
                          {"expected", Say(MSG_EXPECT_FILE)}, {"found", Say(MSG_FOUND_TABLE)}});
                return;
            }
        }
        // An empty string is allowed only for parts.mascot, given as a plain string or as a
        // picture table's file; it is kept as `none` with no path.
        if (name == "parts.mascot" && file->is_string() && file->value<std::string>()->empty()) {
            v.none = true;  // a brand without a mascot
            Keep(v);
            return;
        }
        // Any other key needs a non-empty string.
        if (!file->is_string() || file->value<std::string>()->empty()) {
            Bad(name, MSG_EXPECT_FILE, *file);
            return;
        }
        std::string relative = *file->value<std::string>();
        std::string normal, part;
        NameProblem refused = NormalBrandName(relative, &normal, &part);
        // A fine name is joined to the folder in its normal form, a refused one as written;
        // refused names are reported below and never kept.
        v.text = JoinPath(brand->folder, refused == NAME_FINE ? normal : relative);
        v.relative = normal;
        // A name leading outside the folder has its own message, naming the folder.
        if (refused == NAME_OUTSIDE) {
            AddError(problems, MSG_FILE_OUTSIDE, {{"file", relative}, {"key", label},
                                                  {"folder", brand->folder}});
            return;
        }
        if (refused != NAME_FINE) {
            ReportBadName(problems, refused, part, relative, label);
            return;
        }
        Keep(v);
    }

    void Button(const std::string& name, const toml::node& node, const std::string& label)
    {
        if (!node.is_table()) {
            Bad(name, MSG_EXPECT_BUTTON, node);
            return;
        }
        const toml::table& table = *node.as_table();
        // Unknown keys in the button's table are warnings; the known ones are still read.
        for (auto&& [key, inner] : table) {
            std::string k(key.str());
            if (k != "label" && k != "size")
                AddWarning(problems, MSG_BRAND_UNKNOWN_KEY,
                           {{"file", brand->description}, {"key", label + "." + k}});
        }
        // label and size are separate values: a brand may change one and keep the other.
        if (const toml::node* text = table.get("label")) {
            if (!text->is_string()) {
                Bad(name + ".label", MSG_EXPECT_TEXT, *text);
            } else if (!TextProblem(label + ".label", *text->value<std::string>())) {
                BrandValue v = New(name + ".label", KIND_TEXT);
                v.text = *text->value<std::string>();
                Keep(v);
            }
        }
        if (const toml::node* size = table.get("size")) {
            const toml::array* pair = size->as_array();
            // The size must be an array of exactly two integers, each from 1 to BUTTON_MAX: [120,
            // 40] gives width 120 and height 40. The loop stops at the first bad element.
            bool ok = pair != nullptr && pair->size() == 2;
            int dims[2] = {0, 0};
            for (size_t i = 0; ok && i < 2; ++i) {
                const toml::node* n = pair->get(i);
                ok = n->is_integer() && *n->value<int64_t>() >= 1 && *n->value<int64_t>() <= BUTTON_MAX;
                if (ok) dims[i] = (int)*n->value<int64_t>();
            }
            if (!ok) {
                AddError(problems, MSG_BRAND_BAD_SIZE,
                         {{"file", brand->description}, {"key", label + ".size"},
                          {"max", std::to_string(BUTTON_MAX)}, {"found", Describe(*size)}});
            } else {
                BrandValue v = New(name + ".size", KIND_BUTTON);
                v.width = dims[0];
                v.height = dims[1];
                Keep(v);
            }
        }
    }

    // Each kind is checked in turn and any problem returns early, so a value with a problem is
    // never kept; only the Keep after the switch stores it.
    void Take(const std::string& name, ValueKind kind, const toml::node& node)
    {
        std::string label = Label(name);
        BrandValue v = New(name, kind);
        switch (kind) {
        case KIND_TEXT:
            if (!node.is_string()) return Bad(name, MSG_EXPECT_TEXT, node);
            v.text = *node.value<std::string>();
            // The caption and the message line have a check of their own for what code page 932
            // cannot show, control characters among it.
            if (name != "texts.default_caption" && name != "texts.installed_last_line" &&
                TextProblem(label, v.text))
                return;
            if (PlaceholderProblem(label, v.text)) return;
            // Only keys of the [version] section, whose prefix is eight characters long.
            if (name.compare(0, 8, "version.") == 0) {
                // Explorer shows the version block's texts as they are: a right-to-left override
                // would show another name than the one written.
                Phrase chars;
                if (FindFormatCharacters(v.text, &chars)) {
                    AddError(problems, MSG_TEXT_FORMAT_CHARS,
                             {{"file", brand->description}, {"key", label}, {"chars", chars}});
                    return;
                }
            }
            break;
        case KIND_FIT: {
            // A value that is not a string reads as "", which is refused like any other word.
            std::string how = node.value<std::string>().value_or("");
            if (how != "scale" && how != "letterbox") {
                AddError(problems, MSG_BRAND_BAD_FIT, {{"file", brand->description}, {"key", label},
                                                       {"found", Describe(node)}});
                return;
            }
            v.text = how;
            break;
        }
        case KIND_NUMBER:
            // Whole numbers from 0 to NUMBER_MAX inclusive.
            if (!node.is_integer() || *node.value<int64_t>() < 0 || *node.value<int64_t>() > NUMBER_MAX)
                return Bad(name, MSG_EXPECT_NUMBER, node);
            v.number = (long)*node.value<int64_t>();
            break;
        case KIND_COLOUR:
            if (!node.is_string() || !ParseColour(*node.value<std::string>(), &v.colour)) {
                AddError(problems, MSG_BRAND_BAD_COLOUR, {{"file", brand->description}, {"key", label},
                                                          {"found", Describe(node)}});
                return;
            }
            break;
        case KIND_VERSION:
            // A version must be a string, so a bare number is refused here.
            if (!node.is_string() || !ParseVersion(*node.value<std::string>(), v.version)) {
                AddError(problems, MSG_VERSION_BAD, {{"file", brand->description}, {"key", label},
                                                     {"found", Describe(node)}});
                return;
            }
            break;
        case KIND_LINES: {
            const toml::array* array = node.as_array();
            bool ok = array != nullptr && array->size() == 2 && array->get(0)->is_string() &&
                      array->get(1)->is_string();
            if (!ok) {
                AddError(problems, MSG_BRAND_BAD_LINES, {{"file", brand->description}, {"key", label},
                                                         {"found", Describe(node)}});
                return;
            }
            // Both lines are checked under the same label; the first problem stops the value.
            for (size_t i = 0; i < 2; ++i) v.lines.push_back(*array->get(i)->value<std::string>());
            for (const std::string& line : v.lines) {
                if (TextProblem(label, line) || PlaceholderProblem(label, line)) return;
            }
            break;
        }
        // Files, pictures and buttons keep their own values, so they return before the Keep below.
        case KIND_FILE:
        case KIND_PICTURE:
            return File(name, kind, node, label);
        case KIND_BUTTON:
            return Button(name, node, label);
        }
        Keep(v);
    }

    void Walk(const toml::table& table, const std::string& prefix)
    {
        // In the order brand.toml gives them (a table keeps its keys sorted), so that messages
        // and the report follow the file.
        std::vector<std::pair<std::string, const toml::node*>> keys;
        for (auto&& [key, node] : table) keys.push_back({std::string(key.str()), &node});
        // Stable sort by line and then column of each value's start.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            const toml::source_position& pa = a.second->source().begin;
            const toml::source_position& pb = b.second->source().begin;
            return pa.line != pb.line ? pa.line < pb.line : pa.column < pb.column;
        });
        for (const auto& entry : keys) {
            const toml::node& node = *entry.second;
            std::string name = prefix + entry.first;
            // Only tables named as schema sections are walked into; any other table, such as a
            // picture or a button, is handed to Take as a value.
            if (node.is_table() && SchemaHasSection(name)) {
                Walk(*node.as_table(), name + ".");
                continue;
            }
            // Split at the last dot: "parts.buttons.edge" gives section "parts.buttons" and field
            // "edge"; a top-level key has section "", which no row has.
            size_t dot = name.rfind('.');
            std::string section = dot == std::string::npos ? "" : name.substr(0, dot);
            std::string field = dot == std::string::npos ? name : name.substr(dot + 1);
            ValueKind kind;
            // Unknown keys warn and are skipped; reading goes on.
            if (!SchemaKindOf(section, field, &kind)) {
                AddWarning(problems, MSG_BRAND_UNKNOWN_KEY,
                           {{"file", brand->description}, {"key", Label(name)}});
                continue;
            }
            Take(name, kind, node);
        }
    }
};

}  // namespace

// False with an error for a missing folder, a missing or unreadable brand.toml, a text that is not
// UTF-8, or a syntax error. Problems in single values do not make it false: `ok` is set once the
// walk ends.
bool ReadBrandFolder(const std::string& folder, ValueOrigin origin, Problems* problems,
                     BrandFolder* brand)
{
    *brand = BrandFolder();
    brand->folder = folder;
    brand->description = JoinPath(folder, DESCRIPTION);
    brand->origin = origin;
    if (!IsFolder(folder)) {
        AddError(problems, MSG_BRAND_NO_FOLDER, {{"folder", folder}});
        return false;
    }
    std::vector<uint8_t> data;
    brand->files.folder = folder;
    // brand.toml is read through the same records as every other brand file, so its bytes are
    // recorded and hashed too.
    FileResult read = ReadFolderFile(&brand->files, DESCRIPTION, MAX_DESCRIPTION_BYTES, &data).result;
    // A missing brand.toml has its own message; every other read problem goes to
    // ReportFileProblem.
    if (read.problem == FILE_NOT_FOUND) {
        AddError(problems, MSG_BRAND_NO_TOML, {{"file", brand->description}});
        return false;
    }
    if (read.problem != FILE_FINE) {
        ReportFileProblem(problems, read, brand->description, DESCRIPTION, brand->description, folder);
        return false;
    }
    std::string text(data.begin(), data.end());
    // A leading UTF-8 byte order mark is dropped before the check and the parse.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    size_t bad = 0;
    // `bad` is the offset of the first invalid byte, shown in hex with that offset.
    if (!IsUtf8(text, &bad)) {
        // Notepad saves in three encodings: name the one it was, and the setting that saves UTF-8.
        SavedEncoding saved = GuessSavedEncoding(text);
        if (saved != SAVED_UNKNOWN) {
            AddError(problems, saved == SAVED_UTF16 ? MSG_BRAND_SAVED_UTF16 : MSG_BRAND_SAVED_SHIFT_JIS,
                     {{"file", brand->description}});
            return false;
        }
        char byte[8];
        snprintf(byte, sizeof(byte), "0x%02X", (unsigned char)text[bad]);
        AddError(problems, MSG_BRAND_NOT_UTF8,
                 {{"file", brand->description},
                  {"reason", Say(MSG_REASON_BAD_UTF8, {{"byte", byte},
                                                            {"offset", std::to_string(bad)}})}});
        return false;
    }
    // The file's name is given as the source name that parse errors refer to.
    toml::parse_result parsed = toml::parse(std::string_view(text), std::string_view(DESCRIPTION));
    if (!parsed) {
        const toml::parse_error& e = parsed.error();
        // The parser's own words are English: the English message gives them, the Japanese
        // one says where.
        Phrase reason;
        // Only the English text is set here.
        reason.text[LANG_EN] = " (" + std::string(e.description()) + ")";
        AddError(problems, MSG_BRAND_TOML_SYNTAX,
                 {{"file", brand->description}, {"line", std::to_string(e.source().begin.line)},
                  {"column", std::to_string(e.source().begin.column)}, {"reason", reason}});
        return false;
    }
    Reader reader = {brand, problems};
    reader.Walk(parsed.table(), "");
    brand->ok = true;
    return true;
}

// brand.toml first, then each file and picture in the order they were kept, each relative name
// once; a mascot given as none adds nothing.
std::vector<std::string> BrandFiles(const BrandFolder& brand)
{
    std::vector<std::string> files = {DESCRIPTION};
    for (const std::string& name : brand.order) {
        const BrandValue& v = brand.values.at(name);
        if ((v.kind == KIND_FILE || v.kind == KIND_PICTURE) && !v.none &&
            std::find(files.begin(), files.end(), v.relative) == files.end())
            files.push_back(v.relative);
    }
    return files;
}

// The defaults sit apart from any folder, labelled by bare name; later calls overwrite the same
// entries.
void SetDefaults(MergedBrand* merged, const std::string& fontRegular, const std::string& fontBold)
{
    auto add = [merged](const std::string& name, ValueKind kind) -> BrandValue& {
        BrandValue& v = merged->defaults[name];
        v.name = name;
        v.label = name;
        v.origin = ORIGIN_DEFAULT;
        v.kind = kind;
        return v;
    };
    add("parts.font", KIND_FILE).text = fontRegular;
    add("parts.font_bold", KIND_FILE).text = fontBold;
    add("parts.font_index", KIND_NUMBER).number = 0;  // "Noto Sans CJK JP" inside the collections
    // A text size of 17 unless a brand or the sample gives one.
    add("parts.text_size", KIND_NUMBER).number = 17;
}

// The brand's own value first, then the sample's, then the defaults; either folder may be null,
// and null comes back when none has the name.
const BrandValue* Value(const MergedBrand& merged, const std::string& name)
{
    for (const BrandFolder* folder : {merged.brand, merged.sample}) {
        if (folder == nullptr) continue;
        auto found = folder->values.find(name);
        if (found != folder->values.end()) return &found->second;
    }
    auto found = merged.defaults.find(name);
    return found == merged.defaults.end() ? nullptr : &found->second;
}

// True only for a value the brand itself gave, never for one from the sample or the defaults.
bool Given(const MergedBrand& merged, const std::string& name)
{
    return merged.brand != nullptr && merged.brand->values.count(name) != 0;
}

// "{{" and "}}" become single braces and "{maker_name}" becomes the name. Example with maker name
// "Kit": "{{maker_name}} by {maker_name}" gives "{maker_name} by Kit". A lone brace is copied as
// it is.
std::string FillMakerName(const std::string& text, const std::string& makerName)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "{{") == 0 || text.compare(i, 2, "}}") == 0) {
            out += text[i];
            i += 2;
        } else if (text.compare(i, 12, "{maker_name}") == 0) {
            out += makerName;
            i += 12;
        } else {
            out += text[i++];
        }
    }
    return out;
}
