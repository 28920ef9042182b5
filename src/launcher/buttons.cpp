// The picture buttons' states: pointer moves, presses and releases.
#include "launcher/buttons.h"

bool TrackPointer(int states[BUTTON_COUNT], const bool inRegion[BUTTON_COUNT])
{
    bool overAny = false;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (inRegion[i]) {
            overAny = true;
            if (states[i] == BTN_IDLE) {
                states[i] = BTN_HOVER;
            }
        } else {
            // Leaving a button abandons a press on it: coming back does not restore it.
            states[i] = BTN_IDLE;
        }
    }
    return overAny;
}

void PressButton(int states[BUTTON_COUNT])
{
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (states[i] == BTN_HOVER) {
            states[i] = BTN_PRESSED;
            return;
        }
    }
}

int ReleaseButton(const int states[BUTTON_COUNT], int fired[BUTTON_COUNT])
{
    int count = 0;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (states[i] == BTN_PRESSED) {
            fired[count++] = i;
        }
    }
    return count;
}
