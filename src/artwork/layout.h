// Where the pictures sit in the window. The brand tool (tools/brand) reads this file too, to
// check a brand's buttons against it and to compose its preview exactly as the window paints,
// so the numbers stay here, as plain "NAME = number" enumerators, and nowhere else.
#pragma once

enum {
    // Left and top edges of the buttons; the right and bottom edges come from the bitmaps.
    CANCEL_LEFT = 372,
    CANCEL_TOP = 47,
    START_NOW_LEFT = 312,
    START_NOW_TOP = 207,
    CUSTOM_LEFT = 312,
    CUSTOM_TOP = 242,
    // The dot strip: where it is copied and how much of each strip bitmap.
    DOTS_LEFT = 110,
    DOTS_TOP = 175,
    DOTS_WIDTH = 289,
    DOTS_HEIGHT = 22,
    // The full-window pictures (screens and the blank back buffer).
    SCREEN_WIDTH = 500,
    SCREEN_HEIGHT = 300
};
