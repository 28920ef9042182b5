// What brand.toml may hold: its sections and keys, the kind of value each takes, the launcher's
// pictures by the names a brand gives them, and the limits every value is checked against.
#pragma once
#include <stddef.h>

#include <string>

#include "artwork/layout.h"
#include "checker/sample_launcher.h"

enum ValueKind {
    KIND_TEXT,     // a text
    KIND_FIT,      // "scale" or "letterbox"
    KIND_FILE,     // a file of the brand folder
    KIND_PICTURE,  // a file, or { file = "...", fit = "..." }
    KIND_COLOUR,   // "#RRGGBB"
    KIND_NUMBER,   // a whole number from 0 to NUMBER_MAX
    KIND_VERSION,  // four numbers from 0 to 65535 joined by dots
    KIND_LINES,    // two texts
    KIND_BUTTON    // { label = "...", size = [w, h] }: two values, NAME.label and NAME.size
};

struct SchemaKey {
    const char* section;  // "parts.buttons"
    const char* key;      // "edge"
    ValueKind kind;
};

extern const SchemaKey SCHEMA[];
extern const size_t SCHEMA_COUNT;

// The kind of section.key; false when brand.toml may not hold it.
bool SchemaKindOf(const std::string& section, const std::string& key, ValueKind* kind);
bool SchemaHasSection(const std::string& section);

// The launcher's pictures in the order of its resources: the blank, the five screens, the three
// buttons and the sixteen dot strips, by the names brand.toml gives them.
enum {
    PICTURE_BLANK = 0,
    PICTURE_SCREEN_LOGO,
    PICTURE_SCREEN_THANKS,
    PICTURE_SCREEN_NOTICE,
    PICTURE_SCREEN_HINT,
    PICTURE_SCREEN_STARTING,
    PICTURE_BTN_CANCEL,
    PICTURE_BTN_START_NOW,
    PICTURE_BTN_CUSTOM,
    PICTURE_DOTS_00,
    PICTURE_COUNT = PICTURE_DOTS_00 + 16
};
extern const char* const PICTURE_NAMES[PICTURE_COUNT];
bool IsScreenPicture(int picture);  // the blank and the five screens: SCREEN_WIDTH x SCREEN_HEIGHT
bool IsButtonPicture(int picture);
bool IsDotsPicture(int picture);
// The button key of [parts.buttons] for a button picture ("cancel", "start_now", "custom").
const char* ButtonKeyOf(int picture);

enum {
    BUTTON_MAX = 500,      // a button's width and height, in pixels
    NUMBER_MAX = 400,      // font_index and text_size
    TEXT_MAX_CHARS = 256,  // the longest text a brand may give (the caption and message line have
                           // tighter limits of their own, in bytes of code page 932)
};
// The caption and the message line: the launcher keeps at most this many bytes of each (code
// page 932), the widths of its buffers less the NUL.
extern const size_t CAPTION_MAX_BYTES;
extern const size_t MESSAGE_LINE_MAX_BYTES;

// The voice clips: VOICE01 starts with the logo at counter 20 and is stopped by VOICE02 at 16;
// VOICE02 is silenced by the hand-off at 0; one tick a second.
enum { VOICE01_SECONDS = 20 - 16, VOICE02_SECONDS = 16 - 0 };

// The kinds of the sample maker's content a brand may carry, by the names --allow-sample takes
// (SampleKind, SAMPLE_KIND_NAMES): launcher-check names them alike in a built launcher.
