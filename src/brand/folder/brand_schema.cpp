// The keys of brand.toml and the launcher's pictures by name.
#include "brand/folder/brand_schema.h"

#include <string.h>

#include "config/settings.h"
#include "handoff/product_check.h"

// Each row pairs a section, written as its whole dotted name, with a key and the kind of value it
// takes; lookups scan in this order and the first match wins. The [pictures] keys from blank to
// dots_15 are spelled as in PICTURE_NAMES.
const SchemaKey SCHEMA[] = {
    {"version", "company_name", KIND_TEXT},
    {"version", "file_description", KIND_TEXT},
    {"version", "product_name", KIND_TEXT},
    {"version", "legal_copyright", KIND_TEXT},
    {"version", "product_version", KIND_VERSION},
    {"version", "original_filename", KIND_TEXT},
    {"texts", "default_caption", KIND_TEXT},
    {"texts", "installed_last_line", KIND_TEXT},
    {"pictures", "background", KIND_COLOUR},
    {"pictures", "blank", KIND_PICTURE},
    {"pictures", "screen_logo", KIND_PICTURE},
    {"pictures", "screen_thanks", KIND_PICTURE},
    {"pictures", "screen_notice", KIND_PICTURE},
    {"pictures", "screen_hint", KIND_PICTURE},
    {"pictures", "screen_starting", KIND_PICTURE},
    {"pictures", "btn_cancel", KIND_PICTURE},
    {"pictures", "btn_start_now", KIND_PICTURE},
    {"pictures", "btn_custom", KIND_PICTURE},
    {"pictures", "dots_00", KIND_PICTURE},
    {"pictures", "dots_01", KIND_PICTURE},
    {"pictures", "dots_02", KIND_PICTURE},
    {"pictures", "dots_03", KIND_PICTURE},
    {"pictures", "dots_04", KIND_PICTURE},
    {"pictures", "dots_05", KIND_PICTURE},
    {"pictures", "dots_06", KIND_PICTURE},
    {"pictures", "dots_07", KIND_PICTURE},
    {"pictures", "dots_08", KIND_PICTURE},
    {"pictures", "dots_09", KIND_PICTURE},
    {"pictures", "dots_10", KIND_PICTURE},
    {"pictures", "dots_11", KIND_PICTURE},
    {"pictures", "dots_12", KIND_PICTURE},
    {"pictures", "dots_13", KIND_PICTURE},
    {"pictures", "dots_14", KIND_PICTURE},
    {"pictures", "dots_15", KIND_PICTURE},
    {"icon", "file", KIND_FILE},
    {"icon", "fit", KIND_FIT},
    {"icon", "small", KIND_FILE},
    {"voices", "voice01", KIND_FILE},
    {"voices", "voice02", KIND_FILE},
    {"parts", "frame", KIND_PICTURE},
    {"parts", "logo", KIND_FILE},
    {"parts", "logo_small", KIND_FILE},
    {"parts", "mascot", KIND_FILE},
    {"parts", "dot_lit", KIND_FILE},
    {"parts", "dot_unlit", KIND_FILE},
    {"parts", "maker_name", KIND_TEXT},
    {"parts", "slogan", KIND_TEXT},
    {"parts", "font", KIND_FILE},
    {"parts", "font_bold", KIND_FILE},
    {"parts", "font_index", KIND_NUMBER},
    {"parts", "text_size", KIND_NUMBER},
    {"parts", "text_colour", KIND_COLOUR},
    {"parts", "accent_colour", KIND_COLOUR},
    {"parts", "logo_background", KIND_COLOUR},
    {"parts", "strip_background", KIND_COLOUR},
    {"parts.screens", "thanks", KIND_LINES},
    {"parts.screens", "notice", KIND_LINES},
    {"parts.screens", "hint", KIND_LINES},
    {"parts.screens", "starting", KIND_LINES},
    {"parts.backgrounds", "logo", KIND_PICTURE},
    {"parts.backgrounds", "thanks", KIND_PICTURE},
    {"parts.backgrounds", "notice", KIND_PICTURE},
    {"parts.backgrounds", "hint", KIND_PICTURE},
    {"parts.backgrounds", "starting", KIND_PICTURE},
    {"parts.buttons", "edge", KIND_COLOUR},
    {"parts.buttons", "top", KIND_COLOUR},
    {"parts.buttons", "bottom", KIND_COLOUR},
    {"parts.buttons", "label_colour", KIND_COLOUR},
    {"parts.buttons", "corner", KIND_COLOUR},
    {"parts.buttons", "cancel", KIND_BUTTON},
    {"parts.buttons", "start_now", KIND_BUTTON},
    {"parts.buttons", "custom", KIND_BUTTON},
};
// Derived from the array, so adding a row needs no other change.
const size_t SCHEMA_COUNT = sizeof(SCHEMA) / sizeof(SCHEMA[0]);

// Both section and key must match exactly; "parts.logo" and "parts.backgrounds.logo" are different
// rows.
bool SchemaKindOf(const std::string& section, const std::string& key, ValueKind* kind)
{
    for (size_t i = 0; i < SCHEMA_COUNT; ++i) {
        if (section == SCHEMA[i].section && key == SCHEMA[i].key) {
            *kind = SCHEMA[i].kind;
            return true;
        }
    }
    return false;
}

// True for any section at least one row names. "parts.buttons" is one, but "parts.buttons.cancel"
// is not, so a button's table is taken as a value rather than walked as a section.
bool SchemaHasSection(const std::string& section)
{
    for (size_t i = 0; i < SCHEMA_COUNT; ++i) {
        if (section == SCHEMA[i].section) return true;
    }
    return false;
}

// Indexed by the picture enum: PICTURE_SCREEN_LOGO, 1, gives "screen_logo", and PICTURE_DOTS_00 +
// 15 gives "dots_15".
const char* const PICTURE_NAMES[PICTURE_COUNT] = {
    "blank",   "screen_logo", "screen_thanks", "screen_notice", "screen_hint", "screen_starting",
    "btn_cancel", "btn_start_now", "btn_custom", "dots_00", "dots_01", "dots_02", "dots_03",
    "dots_04", "dots_05", "dots_06", "dots_07", "dots_08", "dots_09", "dots_10", "dots_11",
    "dots_12", "dots_13", "dots_14", "dots_15"};

// These ranges rely on the enum order: 0 to 5 are the blank and the screens, 6 to 8 the buttons,
// and 9 up to PICTURE_COUNT - 1 the sixteen dot strips.
bool IsScreenPicture(int picture) { return picture >= PICTURE_BLANK && picture <= PICTURE_SCREEN_STARTING; }
bool IsButtonPicture(int picture) { return picture >= PICTURE_BTN_CANCEL && picture <= PICTURE_BTN_CUSTOM; }
bool IsDotsPicture(int picture) { return picture >= PICTURE_DOTS_00 && picture < PICTURE_COUNT; }

// Any picture that is not a button gives an empty text.
const char* ButtonKeyOf(int picture)
{
    switch (picture) {
    case PICTURE_BTN_CANCEL: return "cancel";
    case PICTURE_BTN_START_NOW: return "start_now";
    case PICTURE_BTN_CUSTOM: return "custom";
    default: return "";
    }
}

// One byte less than each buffer width, leaving room for the terminating NUL: a buffer of N bytes
// holds N - 1 bytes of text.
const size_t CAPTION_MAX_BYTES = TITLE_WIDTH - 1;
const size_t MESSAGE_LINE_MAX_BYTES = RULE_VALUE_WIDTH - 1;

