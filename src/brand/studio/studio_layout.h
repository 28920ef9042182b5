// Where the studio window's controls go, for a client area and a DPI: the preview at the top
// left, its pixels the launcher's own (whole multiples only, so that a pixel is never blurred),
// the problems to its right, the actions and their results under them.
#pragma once

enum StudioBox {
    BOX_FOLDER_LABEL,
    BOX_FOLDER,
    BOX_OPEN,
    BOX_BROWSE,
    BOX_NEW,
    BOX_RECENT_LABEL,
    BOX_RECENT,
    BOX_PREVIEW,
    BOX_COUNTER_LABEL,
    BOX_COUNTER,
    BOX_PLAY,
    BOX_VOICE1,
    BOX_VOICE2,
    BOX_ICON_LABEL,
    BOX_ICON,
    BOX_VERSION_LABEL,
    BOX_VERSION,
    BOX_PROBLEMS_LABEL,
    BOX_PROBLEMS,
    BOX_TRY,
    BOX_BUILD,
    BOX_APPLY,
    BOX_RESULT_LABEL,
    BOX_RESULT,
    BOX_STATUS,
    BOX_COUNT
};

struct Box {
    int left, top, width, height;
};

struct StudioLayout {
    Box boxes[BOX_COUNT];
    int previewScale;  // device pixels per pixel of the launcher's window
};

// The smallest client area that holds everything at `dpi`.
void StudioMinimumSize(int dpi, int* width, int* height);

// The boxes for a client area of `width` x `height` at `dpi` (a smaller area is laid out as
// the smallest).
void LayOutStudio(int width, int height, int dpi, StudioLayout* layout);
