// The artwork surfaces, button rectangles and regions, made once when the window is created.
#pragma once
#include <windows.h>
#include "launcher/buttons.h"

enum { SCREEN_COUNT = 5, DOT_SLOT_COUNT = 16 };

extern HDC g_buttonSurface[BUTTON_COUNT];
extern RECT g_buttonRect[BUTTON_COUNT];
extern HRGN g_buttonRegion[BUTTON_COUNT];
extern int g_buttonState[BUTTON_COUNT];
extern HDC g_screenSurface[SCREEN_COUNT];
extern HDC g_dotsSurface[DOT_SLOT_COUNT];
extern HDC g_backBuffer;
extern RECT g_clientRect;

// Turn every bitmap into a surface compatible with `window`'s display, place the buttons and
// their hit regions, reset the button states, and prepare the back buffer.
void LoadArtwork(HWND window);
