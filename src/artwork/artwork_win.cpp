// The artwork: every picture decoded once into a display-compatible surface, so that painting is
// nothing but copies.
#include <windows.h>
#include <string.h>
#include "artwork/artwork_win.h"
#include "artwork/layout.h"
#include "launcher/countdown.h"
#include "launcher/instance_win.h"
#include "resource.h"

// Index i of the three button arrays pairs with BUTTON_BITMAP[i] and BUTTON_ORIGIN[i]: cancel,
// start now, custom, in that order.
HDC g_buttonSurface[BUTTON_COUNT] = {NULL, NULL, NULL};
RECT g_buttonRect[BUTTON_COUNT];
HRGN g_buttonRegion[BUTTON_COUNT] = {NULL, NULL, NULL};
// LoadFirstPicture sets every entry back to BTN_IDLE, so a window made again starts with idle
// buttons.
int g_buttonState[BUTTON_COUNT] = {BTN_IDLE, BTN_IDLE, BTN_IDLE};
HDC g_screenSurface[SCREEN_COUNT];
HDC g_dotsSurface[DOT_SLOT_COUNT];
// The surface holding IDB_BLANK; its bitmap's size is what g_clientRect measures.
HDC g_backBuffer = NULL;
RECT g_clientRect;
// Set by the first call of LoadRestOfArtwork, so that later calls return without making the
// surfaces again.
bool g_artworkComplete = false;

static const int BUTTON_BITMAP[BUTTON_COUNT] = {IDB_BTN_CANCEL, IDB_BTN_START_NOW, IDB_BTN_CUSTOM};
static const POINT BUTTON_ORIGIN[BUTTON_COUNT] = {
    {CANCEL_LEFT, CANCEL_TOP}, {START_NOW_LEFT, START_NOW_TOP}, {CUSTOM_LEFT, CUSTOM_TOP}};
static const int SCREEN_BITMAP[SCREEN_COUNT] = {IDB_SCREEN_LOGO, IDB_SCREEN_THANKS,
                                                IDB_SCREEN_NOTICE, IDB_SCREEN_HINT,
                                                IDB_SCREEN_STARTING};
// Slot s shows 15 - s lit dots.
static const int DOTS_BITMAP[DOT_SLOT_COUNT] = {
    IDB_DOTS_ALL, IDB_DOTS_14, IDB_DOTS_13, IDB_DOTS_12, IDB_DOTS_11, IDB_DOTS_10,
    IDB_DOTS_9,   IDB_DOTS_8,  IDB_DOTS_7,  IDB_DOTS_6,  IDB_DOTS_5,  IDB_DOTS_4,
    IDB_DOTS_3,   IDB_DOTS_2,  IDB_DOTS_1,  IDB_DOTS_NONE};

// A new surface holding bitmap `id`; the bitmap stays selected for the surface's lifetime.
static HDC MakeSurface(HDC reference, int id, HBITMAP* bitmap)
{
    *bitmap = (HBITMAP)LoadImageA(g_hInst, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0,
                                  LR_SHARED | LR_DEFAULTSIZE);
    // With a NULL reference, CreateCompatibleDC gives a memory surface compatible with the screen,
    // so a failed GetDC still yields surfaces.
    HDC surface = CreateCompatibleDC(reference);
    // The surface is returned even when the bitmap did not load; it then keeps the memory
    // surface's default one-pixel monochrome bitmap.
    if (surface != NULL && *bitmap != NULL) SelectObject(surface, *bitmap);
    return surface;
}

static void MeasureBitmap(HBITMAP bitmap, LONG* width, LONG* height)
{
    // Zeroed first, so a bitmap that did not load reads as 0 x 0 rather than as stack leftovers.
    BITMAP bmp_info;
    memset(&bmp_info, 0, sizeof(bmp_info));
    // A bitmap that did not load measures 0 x 0: its button gets an empty rectangle and region,
    // which no point ever hits.
    if (bitmap != NULL) GetObjectA(bitmap, sizeof(bmp_info), &bmp_info);
    *width = bmp_info.bmWidth;
    *height = bmp_info.bmHeight;
}

void LoadFirstPicture(HWND window)
{
    HDC reference = GetDC(window);
    HBITMAP bitmap;
    LONG width, height;

    for (int i = 0; i < BUTTON_COUNT; ++i) g_buttonState[i] = BTN_IDLE;
    // The logo is the one screen the first paint needs, so it is made here and skipped later.
    g_screenSurface[SCREEN_LOGO] = MakeSurface(reference, SCREEN_BITMAP[SCREEN_LOGO], &bitmap);

    // The blank bitmap gives both the back buffer and the client size: a 500 x 300 blank gives the
    // rectangle (0, 0, 500, 300).
    g_backBuffer = MakeSurface(reference, IDB_BLANK, &bitmap);
    MeasureBitmap(bitmap, &width, &height);
    SetRect(&g_clientRect, 0, 0, width, height);

    // Only a reference for the surfaces; nothing draws through it later.
    if (reference != NULL) ReleaseDC(window, reference);
}

void LoadRestOfArtwork(HWND window)
{
    // The flag is set before any work, so a second call returns at once even if the first made
    // some surfaces with missing bitmaps.
    if (g_artworkComplete) return;
    g_artworkComplete = true;
    HDC reference = GetDC(window);
    HBITMAP bitmap;
    LONG width, height;

    for (int i = 0; i < BUTTON_COUNT; ++i) {
        g_buttonSurface[i] = MakeSurface(reference, BUTTON_BITMAP[i], &bitmap);
        MeasureBitmap(bitmap, &width, &height);
        // The origin comes from layout.h and the size from the bitmap: a 100 x 30 cancel bitmap at
        // (372, 47) gives (372, 47, 472, 77).
        RECT r = {BUTTON_ORIGIN[i].x, BUTTON_ORIGIN[i].y, BUTTON_ORIGIN[i].x + width,
                  BUTTON_ORIGIN[i].y + height};
        g_buttonRect[i] = r;
        // The region covers exactly the rectangle, so a 0 x 0 rectangle gives an empty region.
        g_buttonRegion[i] = CreateRectRgn(r.left, r.top, r.right, r.bottom);
    }
    for (int i = 0; i < SCREEN_COUNT; ++i) {
        // The logo surface made by LoadFirstPicture is kept, not replaced by a second one.
        if (i != SCREEN_LOGO)
            g_screenSurface[i] = MakeSurface(reference, SCREEN_BITMAP[i], &bitmap);
    }
    for (int i = 0; i < DOT_SLOT_COUNT; ++i)
        g_dotsSurface[i] = MakeSurface(reference, DOTS_BITMAP[i], &bitmap);

    if (reference != NULL) ReleaseDC(window, reference);
}

void LoadArtwork(HWND window)
{
    // The first picture comes first because it resets the button states; the second call does
    // nothing if the rest was already loaded.
    LoadFirstPicture(window);
    LoadRestOfArtwork(window);
}
