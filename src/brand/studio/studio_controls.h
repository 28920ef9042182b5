// The studio window's class and the identifiers of its controls, one a box of the layout, for
// the window and for whatever drives it from outside (the end-to-end tests).
#pragma once
#include "brand/studio/studio_layout.h"

#define STUDIO_WINDOW_CLASS L"LauncherBrandStudio"

enum { STUDIO_CONTROL_BASE = 1000 };

// The identifier of the control laid out in `box`.
inline int StudioControlId(StudioBox box) { return STUDIO_CONTROL_BASE + (int)box; }

// The counter slider runs left to right as the count does: position 0 is counter 20.
enum { STUDIO_SLIDER_MAX = 20 };
inline int CounterOfSlider(int position) { return STUDIO_SLIDER_MAX - position; }
inline int SliderOfCounter(int counter) { return STUDIO_SLIDER_MAX - counter; }
