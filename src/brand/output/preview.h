// The preview: each stage of the countdown composed exactly as the launcher paints it (a
// screen, the buttons at their places, the dot strip), a contact sheet of the stages, and the
// icon's images enlarged.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "brand/convert/brand_convert.h"
#include "brand/picture/font.h"
#include "brand/picture/picture.h"

enum PreviewScreen { PREVIEW_LOGO, PREVIEW_THANKS, PREVIEW_NOTICE, PREVIEW_HINT };

// One paint the launcher makes: at which counter, the frame's file name, the screen, whether
// the buttons are drawn, and how many dots are lit (-1: no strip). Slot counter - 1 of the
// strip shows 16 - counter lit dots.
struct PreviewStage {
    int counter;
    const char* name;
    PreviewScreen screen;
    bool buttons;
    int lit;
};

enum { PREVIEW_STAGE_COUNT = 6 };
const PreviewStage PREVIEW_STAGES[PREVIEW_STAGE_COUNT] = {
    {20, "20-logo", PREVIEW_LOGO, false, -1},    {18, "18-thanks", PREVIEW_THANKS, false, -1},
    {16, "16-notice", PREVIEW_NOTICE, true, 0},  {11, "11-notice", PREVIEW_NOTICE, true, 5},
    {10, "10-hint", PREVIEW_HINT, true, 6},      {1, "01-hint", PREVIEW_HINT, true, 15},
};

// The window's picture for one paint: the screen, with the three buttons at their origins (when
// given) and the first DOTS_WIDTH x DOTS_HEIGHT of the strip at its place (when given).
Picture ComposeStage(const Picture& screen, const Picture* cancel, const Picture* startNow,
                     const Picture* custom, const Picture* strip);
// The marks of `screen` (a PICTURE_ index) drawn on a stage that shows it: each place a warning
// is about outlined in red, just outside the place, so that what is marked stays in view.
void DrawMarks(Picture* frame, const std::vector<PreviewMark>& marks, int screen);
// The six stages two by three on grey, each with "counter: name" beneath in white, drawn with
// `font` at 14 pixels. `frames` are in PREVIEW_STAGES order.
Picture ContactSheet(const std::vector<Picture>& frames, const Font& font);
// The icon's images side by side, each enlarged four times, on white.
Picture IconSheet(const uint8_t* ico, size_t size);
