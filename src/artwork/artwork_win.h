// The artwork surfaces, button rectangles and regions, made once for the window.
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

extern bool g_artworkComplete;

// Every bitmap becomes a surface compatible with `window`'s display, decoded once; the buttons
// get their places and hit regions. The first paint shows the logo alone, so the window is
// shown as soon as the logo and the back buffer are ready (LoadFirstPicture, which also resets
// the button states); the rest follows right after that paint, or before it should anything
// need more (LoadRestOfArtwork, which does its work once).
void LoadFirstPicture(HWND window);
void LoadRestOfArtwork(HWND window);
// Both at once.
void LoadArtwork(HWND window);
