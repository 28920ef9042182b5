// The three picture buttons' states as rules on plain data.
#pragma once

enum { BTN_CANCEL = 0, BTN_START_NOW = 1, BTN_CUSTOM = 2, BUTTON_COUNT = 3 };
enum { BTN_IDLE = 0, BTN_HOVER = 1, BTN_PRESSED = 2 };

// A pointer move: buttons whose region holds the point go idle -> hover (hover and pressed stay),
// all others become idle. True when any region holds the point.
bool TrackPointer(int states[BUTTON_COUNT], const bool inRegion[BUTTON_COUNT]);

// A left press: the first hovered button in index order becomes pressed.
void PressButton(int states[BUTTON_COUNT]);

// A left release: the pressed buttons, in index order, whose actions fire; changes no state.
// Returns how many were written to `fired`.
int ReleaseButton(const int states[BUTTON_COUNT], int fired[BUTTON_COUNT]);
