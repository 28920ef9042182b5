// The studio's layout, in pixels at 96 DPI scaled to the window's DPI.
#include "brand/studio/studio_layout.h"

#include "artwork/layout.h"

namespace {

// Rounds to the nearest pixel, since 48 is half of 96. At 144 DPI, ROW gives (23*144+48)/96 = 35,
// where the exact value would be 34.5.
struct Scale {
    int dpi;
    int operator()(int at96) const { return (at96 * dpi + 48) / 96; }
};

// All sizes are in pixels at 96 DPI, and each passes through Scale before use.
const int MARGIN = 8, GAP = 6, ROW = 23, LABEL = 16, LABEL_GAP = 2, STATUS = 20;
const int FOLDER_LABEL = 170, OPEN = 80, BROWSE = 96, NEW = 150;
const int COUNTER_LABEL = 120, PLAY = 90, ACTION = 120;
const int RIGHT_MIN = 560, VERSION_MIN = 120, RESULT_MIN = 100, ICON_TEXT = 18;

// Only whole multiples are used. Anything from 96 up to 191 DPI gives 1, 192 gives 2, and 288
// gives 3. The preview is therefore not enlarged at 144 DPI.
int PreviewScale(int dpi) { return dpi >= 192 ? dpi / 96 : 1; }

void Place(StudioLayout* layout, StudioBox box, int left, int top, int width, int height)
{
    layout->boxes[box] = {left, top, width, height};
}

}  // namespace

void StudioMinimumSize(int dpi, int* width, int* height)
{
    Scale s = {dpi};
    int p = PreviewScale(dpi);
    *width = s(MARGIN) + SCREEN_WIDTH * p + s(2 * GAP) + s(RIGHT_MIN) + s(MARGIN);
    // Stacks the left column as LayOutStudio places it: the two top rows, the preview, the counter
    // and voice rows, the icon, the version box at its minimum, and the status line. A row added
    // there must be added here too.
    int left = s(MARGIN) + 2 * (s(ROW) + s(GAP)) + SCREEN_HEIGHT * p + 2 * (s(GAP) + s(ROW)) + s(GAP) +
               s(LABEL) + s(LABEL_GAP) + 48 * p + s(ICON_TEXT) + s(GAP) + s(LABEL) + s(LABEL_GAP) +
               s(VERSION_MIN) + s(GAP) + s(STATUS) + s(MARGIN);
    // The right column's stack: the two top rows, the problems beside the preview, the action row,
    // the result box at its minimum, and the status line.
    int right = s(MARGIN) + 2 * (s(ROW) + s(GAP)) + SCREEN_HEIGHT * p + s(GAP) + s(ROW) + s(GAP) + s(LABEL) +
                s(LABEL_GAP) + s(RESULT_MIN) + s(GAP) + s(STATUS) + s(MARGIN);
    *height = left > right ? left : right;
}

void LayOutStudio(int width, int height, int dpi, StudioLayout* layout)
{
    Scale s = {dpi};
    int p = PreviewScale(dpi);
    layout->previewScale = p;
    int minWidth, minHeight;
    StudioMinimumSize(dpi, &minWidth, &minHeight);
    // A smaller area is laid out as the minimum, so no box gets a negative width or height.
    if (width < minWidth) width = minWidth;
    if (height < minHeight) height = minHeight;
    int right = width - s(MARGIN);

    // Two rows across the top: the folder, then the recent folders.
    int y = s(MARGIN);
    // Holds the three buttons with a gap before each, which is why x starts one gap after right -
    // buttons.
    int buttons = s(OPEN) + s(BROWSE) + s(NEW) + 3 * s(GAP);
    // The label sits 4 pixels lower so that its text lines up with the control in its row.
    Place(layout, BOX_FOLDER_LABEL, s(MARGIN), y + s(4), s(FOLDER_LABEL), s(LABEL));
    int field = s(MARGIN) + s(FOLDER_LABEL) + s(GAP);
    Place(layout, BOX_FOLDER, field, y, right - buttons - field, s(ROW));
    int x = right - buttons + s(GAP);
    Place(layout, BOX_OPEN, x, y, s(OPEN), s(ROW));
    x += s(OPEN) + s(GAP);
    Place(layout, BOX_BROWSE, x, y, s(BROWSE), s(ROW));
    x += s(BROWSE) + s(GAP);
    Place(layout, BOX_NEW, x, y, s(NEW), s(ROW));
    y += s(ROW) + s(GAP);
    Place(layout, BOX_RECENT_LABEL, s(MARGIN), y + s(4), s(FOLDER_LABEL), s(LABEL));
    // A drop-down list's box holds its list too.
    Place(layout, BOX_RECENT, field, y, right - field, s(ROW) + s(200));
    int top = y + s(ROW) + s(GAP);

    // The status line is pinned to the bottom. `bottom` is the edge that the version and result
    // boxes stretch down to.
    int status = height - s(MARGIN) - s(STATUS);
    Place(layout, BOX_STATUS, s(MARGIN), status, width - 2 * s(MARGIN), s(STATUS));
    int bottom = status - s(GAP);

    // The left column: the preview and what belongs to it.
    int left = s(MARGIN), column = SCREEN_WIDTH * p;
    y = top;
    Place(layout, BOX_PREVIEW, left, y, column, SCREEN_HEIGHT * p);
    y += SCREEN_HEIGHT * p + s(GAP);
    Place(layout, BOX_COUNTER_LABEL, left, y + s(4), s(COUNTER_LABEL), s(LABEL));
    // The slider fills what the counter label and the play button leave of the column.
    Place(layout, BOX_COUNTER, left + s(COUNTER_LABEL) + s(GAP), y,
          column - s(COUNTER_LABEL) - s(PLAY) - 2 * s(GAP), s(ROW));
    Place(layout, BOX_PLAY, left + column - s(PLAY), y, s(PLAY), s(ROW));
    y += s(ROW) + s(GAP);
    // The second voice button is aligned to the right edge, so an odd remainder widens the gap
    // between them. For example, a column of 321 with a gap of 6 gives halves of 157 and a gap of
    // 7.
    int half = (column - s(GAP)) / 2;
    Place(layout, BOX_VOICE1, left, y, half, s(ROW));
    Place(layout, BOX_VOICE2, left + column - half, y, half, s(ROW));
    y += s(ROW) + s(GAP);
    Place(layout, BOX_ICON_LABEL, left, y, column, s(LABEL));
    y += s(LABEL) + s(LABEL_GAP);
    Place(layout, BOX_ICON, left, y, column, 48 * p + s(ICON_TEXT));
    y += 48 * p + s(ICON_TEXT) + s(GAP);
    Place(layout, BOX_VERSION_LABEL, left, y, column, s(LABEL));
    y += s(LABEL) + s(LABEL_GAP);
    Place(layout, BOX_VERSION, left, y, column, bottom - y);

    // The right column: the problems beside the preview, the actions and their results below.
    int rightLeft = left + column + s(2 * GAP), rightWidth = right - rightLeft;
    y = top;
    Place(layout, BOX_PROBLEMS_LABEL, rightLeft, y, rightWidth, s(LABEL));
    y += s(LABEL) + s(LABEL_GAP);
    // The problems list ends at the preview's bottom edge, so the action row lines up with the
    // counter row.
    Place(layout, BOX_PROBLEMS, rightLeft, y, rightWidth, top + SCREEN_HEIGHT * p - y);
    y = top + SCREEN_HEIGHT * p + s(GAP);
    // The three buttons share the width equally, capped at ACTION. At 96 DPI with a width of 560,
    // (560-12)/3 = 182, which is capped to 120.
    int action = (rightWidth - 2 * s(GAP)) / 3;
    if (action > s(ACTION)) action = s(ACTION);
    Place(layout, BOX_TRY, rightLeft, y, action, s(ROW));
    Place(layout, BOX_BUILD, rightLeft + action + s(GAP), y, action, s(ROW));
    Place(layout, BOX_APPLY, rightLeft + 2 * (action + s(GAP)), y, action, s(ROW));
    y += s(ROW) + s(GAP);
    Place(layout, BOX_RESULT_LABEL, rightLeft, y, rightWidth, s(LABEL));
    y += s(LABEL) + s(LABEL_GAP);
    // The result box stretches to `bottom`, taking any extra height, as the version box does on
    // the left.
    Place(layout, BOX_RESULT, rightLeft, y, rightWidth, bottom - y);
}
