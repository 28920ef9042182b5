// Drawing the launcher's pictures from parts, as the sample maker's pictures are drawn: the
// frame (background, small logo, mascot), text screens with two centred lines, the logo screen,
// glossy rounded buttons with a label, and dot strips. Pure: pictures and text in, pictures and
// the measurements the checks need out. Everything but the glyphs' shapes matches the
// reference tool's drawing bit for bit.
#pragma once
#include <string>

#include "artwork/layout.h"
#include "brand/picture/font.h"
#include "brand/picture/picture.h"

enum {
    // Text screens: two centred lines at these baselines, at TEXT_SIZE pixels by default.
    TEXT_BASELINE_1 = 137,
    TEXT_BASELINE_2 = 158,
    TEXT_SIZE = 17,
    // The band the lines' ink must stay in (right and bottom excluded).
    TEXT_BAND_LEFT = 22,
    TEXT_BAND_TOP = 119,
    TEXT_BAND_RIGHT = SCREEN_WIDTH - 22,
    TEXT_BAND_BOTTOM = 161,
    // The frame: the small logo's top left and box, the mascot's top and box (centred).
    SMALL_LOGO_LEFT = 32,
    SMALL_LOGO_TOP = 30,
    SMALL_LOGO_BOX_WIDTH = 200,
    SMALL_LOGO_BOX_HEIGHT = 24,
    MASCOT_TOP = 27,
    MASCOT_BOX_WIDTH = 200,
    MASCOT_BOX_HEIGHT = 80,
    // The logo screen: the logo centred on this point within its box; slogan and maker name.
    LOGO_CENTRE_X = SCREEN_WIDTH / 2,
    LOGO_CENTRE_Y = 134,
    LOGO_BOX_WIDTH = 460,
    LOGO_BOX_HEIGHT = 150,
    SLOGAN_BASELINE = 252,
    MAKER_BASELINE = 272,
    LOGO_TEXT_SIZE = 13,
    LOGO_TEXT_MARGIN = 10,
    // Buttons: the label's size, shrunk until it fits, but not below the smallest.
    LABEL_SIZE = 14,
    LABEL_MIN_SIZE = 9,
    LABEL_MARGIN = 16,
    BUTTON_RADIUS = 8,
    // Dots: 15 in a row at this pitch, each fitted into a square of DOT_DIAMETER pixels.
    DOT_COUNT = 15,
    DOT_PITCH = 19,
    DOT_LEFT = 5,
    DOT_DIAMETER = 15,
    DOT_TOP = (DOTS_HEIGHT - DOT_DIAMETER) / 2,
};

enum FitHow { FIT_SCALE, FIT_LETTERBOX };

// `picture` scaled down, keeping its shape, to fit in the box; never scaled up.
Picture FitWithin(const Picture& picture, int boxWidth, int boxHeight);
// `picture` brought to exactly width x height: stretched (FIT_SCALE), or kept in shape and
// centred on `background` (FIT_LETTERBOX).
Picture ScaleTo(const Picture& picture, int width, int height, FitHow how, Colour background);
// The blank frame: the background (a screen's size) with the small logo at the top left of the
// panel and the mascot at the top centre. RGBA (flatten it for the resource).
Picture DrawFrame(const Picture& background, const Picture& smallLogo, const Picture& mascot);

// A line of text drawn on a picture: whether it was drawn (empty lines are not) and its ink.
struct DrawnLine {
    bool drawn = false;
    TextBox box;
};

// `base` with two centred lines (either may be empty) in `colour` at `size` pixels.
Picture DrawTextScreen(const Picture& base, const std::string& line1, const std::string& line2,
                       const Font& font, int size, Colour colour, DrawnLine lines[2]);
// How far an ink box runs out of the text band on each side (0 when inside).
TextBox BandOverflow(const TextBox& box);
// The logo screen: `background` with the logo large in the centre and, near the bottom, the
// slogan (regular) over the maker's name (bold) in the accent colour.
Picture DrawLogoScreen(const Picture& logo, const std::string& slogan, const std::string& maker,
                       const Font& regular, const Font& bold, Colour accent, Colour background,
                       DrawnLine lines[2]);
// The same on a picture of the screen's size in place of the plain ground.
Picture DrawLogoScreenOn(const Picture& ground, const Picture& logo, const std::string& slogan,
                         const std::string& maker, const Font& regular, const Font& bold,
                         Colour accent, DrawnLine lines[2]);

struct ButtonColours {
    Colour edge, top, bottom, label, corner;
    // Corners left transparent (the corner colour unused), for a button laid over whatever
    // screen lies beneath it.
    bool clearCorners = false;
};
// The colours of a button in one hue: a darker edge, a gradient from a pale tint at the top to a
// stronger one at the bottom, and a black label.
ButtonColours AccentButtonColours(Colour accent);

struct DrawnButton {
    Picture picture;
    int labelSize = LABEL_SIZE;  // the size the label was drawn at
    int labelAdvance64 = 0;      // its advance at that size, in 1/64 pixel
    int room = 0;                // the width it had to fit in
};

// A rounded button with a soft vertical gradient, a darker edge and a gloss over its upper
// half; the corners outside the rounding take the corner colour. The label is shrunk down to
// LABEL_MIN_SIZE until it fits.
DrawnButton DrawButton(int width, int height, const std::string& label, const Font& font,
                       const ButtonColours& colours);
// The dot strip with the first `litCount` of its dots lit, on a ground of `background` at
// `groundAlpha` (0: a transparent ground, for a strip laid over the screen beneath it).
Picture DrawDotStrip(int litCount, const Picture& lit, const Picture& unlit, Colour background,
                     uint8_t groundAlpha = 255);
// A lit dot in one colour: a round ball of DOT_DIAMETER pixels, darker at its rim, with a gloss
// at its top left, on transparency.
Picture DrawAccentDot(Colour colour);
// `piece` laid with its transparency over the part of `ground` at (x, y) it covers: opaque,
// the size of `piece`, as the launcher shows it when it copies the result there.
Picture ComposeOver(const Picture& ground, const Picture& piece, int x, int y);
