// The launcher window: creation, the one-second countdown, painting from the counter alone,
// the three picture buttons, and the release of the surfaces.
#include <windows.h>
#include "artwork/artwork_win.h"
#include "artwork/layout.h"
#include "config/profile.h"
#include "config/program_folder_win.h"
#include "handoff/installer_win.h"
#include "handoff/product_check_win.h"
#include "launcher/buttons.h"
#include "launcher/countdown.h"
#include "launcher/sound_win.h"
#include "launcher/window_proc_win.h"

int g_countdown = COUNTDOWN_START;
int g_voiceStage = VOICE_STAGE_NONE;
bool g_timerRunning = false;
bool g_buttonsLive = false;
char g_linkValue[LINK_VALUE_WIDTH] = "";
HCURSOR g_handCursor = NULL;
HCURSOR g_arrowCursor = NULL;

static const char* const CLIP_NAME[] = {NULL, "VOICE01", "VOICE02"};

void HandOffWithLink(HWND window, const char* linkKey)
{
    char shellName[256];
    BuildIniPath(shellName, sizeof(shellName));
    // Read now, not earlier: a change to installer.ini during the countdown is honoured.
    ProfileGetString("LINK", linkKey, "", g_linkValue, sizeof(g_linkValue), shellName);
    RunInstaller(g_linkValue, window);
    DestroyWindow(window);
}

static void OnCreate(HWND window)
{
    g_handCursor = (HCURSOR)LoadImageA(NULL, MAKEINTRESOURCEA(32649), IMAGE_CURSOR, 0, 0,
                                       LR_SHARED | LR_DEFAULTSIZE);
    g_arrowCursor = (HCURSOR)LoadImageA(NULL, MAKEINTRESOURCEA(32512), IMAGE_CURSOR, 0, 0,
                                        LR_SHARED | LR_DEFAULTSIZE);
    CheckInstalledProducts(window);
    // The check may have destroyed the window; creation then fails and nothing is shown.
    // Otherwise the first paint starts VOICE01. winmm and the libraries it brings in take long
    // to load; loaded on a thread while the logo is decoded and the window shown, they are
    // mostly ready when the paint comes. Started any earlier, the load holds up the display
    // driver's and the window's own library loads instead, since libraries load one at a time.
    if (IsWindow(window)) StartLoadingSound();
    // The first paint shows the logo alone; the other pictures are decoded once it is on the
    // screen, long before the first tick needs them.
    LoadFirstPicture(window);
    SetTimer(window, IDT_COUNTDOWN, COUNTDOWN_PERIOD_MS, NULL);
    g_timerRunning = true;
}

static void OnTimer(HWND window)
{
    if (!g_timerRunning) return;
    LoadRestOfArtwork(window);
    TickResult tick = CountdownTick(g_countdown);
    g_countdown = tick.countdown;
    g_buttonsLive = tick.buttonsLive;
    if (tick.handOffDue) {
        KillTimer(window, IDT_COUNTDOWN);
        HandOffWithLink(window, "INSTALL");
        return;
    }
    InvalidateRect(window, &g_clientRect, FALSE);
}

static void OnPaint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    const RECT& p = ps.rcPaint;

    // The counter moves only in OnTimer, which has the whole artwork decoded first; before
    // that, the paint shows the logo alone.
    FramePlan plan = PlanFrame(g_countdown, &g_voiceStage);
    if (plan.clip != CLIP_NONE) PlayClip(CLIP_NAME[plan.clip]);

    // Only the repaint rectangle of the screen is refreshed; the rest of the back buffer keeps
    // the last full picture.
    BitBlt(g_backBuffer, p.left, p.top, p.right - p.left, p.bottom - p.top,
           g_screenSurface[plan.screen], p.left, p.top, SRCCOPY);
    if (plan.buttons) {
        for (int i = 0; i < BUTTON_COUNT; ++i) {
            const RECT& r = g_buttonRect[i];
            BitBlt(g_backBuffer, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   g_buttonSurface[i], 0, 0, SRCCOPY);
        }
    }
    if (plan.dotSlot != DOT_SLOT_NONE)
        BitBlt(g_backBuffer, DOTS_LEFT, DOTS_TOP, DOTS_WIDTH, DOTS_HEIGHT,
               g_dotsSurface[plan.dotSlot], 0, 0, SRCCOPY);

    BitBlt(dc, 0, 0, g_clientRect.right - g_clientRect.left,
           g_clientRect.bottom - g_clientRect.top, g_backBuffer, 0, 0, SRCCOPY);
    EndPaint(window, &ps);
    // Posted, so that the logo reaches the screen before the rest is decoded.
    if (!g_artworkComplete) PostMessageA(window, WM_LOAD_ARTWORK, 0, 0);
}

static void ReleaseSurface(HDC* surface)
{
    if (*surface != NULL) DeleteDC(*surface);
    *surface = NULL;
}

static void OnDestroy(HWND window)
{
    ReleaseSurface(&g_backBuffer);
    for (int i = 0; i < BUTTON_COUNT; ++i) ReleaseSurface(&g_buttonSurface[i]);
    for (int i = 0; i < SCREEN_COUNT; ++i) ReleaseSurface(&g_screenSurface[i]);
    for (int i = 0; i < DOT_SLOT_COUNT; ++i) ReleaseSurface(&g_dotsSurface[i]);
    SetCursor(g_arrowCursor);
    KillTimer(window, IDT_COUNTDOWN);
    PostQuitMessage(0);
}

static void OnMouseMove(LPARAM lParam)
{
    if (!g_buttonsLive) return;
    int x = LOWORD(lParam);
    int y = HIWORD(lParam);
    bool inRegion[BUTTON_COUNT];
    for (int i = 0; i < BUTTON_COUNT; ++i)
        inRegion[i] = g_buttonRegion[i] != NULL && PtInRegion(g_buttonRegion[i], x, y) != FALSE;
    bool overButton = TrackPointer(g_buttonState, inRegion);
    SetCursor(overButton ? g_handCursor : g_arrowCursor);
}

static void OnLeftButtonUp(HWND window)
{
    if (!g_buttonsLive) return;
    int fired[BUTTON_COUNT];
    int count = ReleaseButton(g_buttonState, fired);
    for (int i = 0; i < count; ++i) {
        switch (fired[i]) {
        case BTN_CANCEL:
            g_timerRunning = false;
            DestroyWindow(window);
            break;
        case BTN_START_NOW:
            HandOffWithLink(window, "INSTALL");
            break;
        case BTN_CUSTOM:
            HandOffWithLink(window, "CUSTUM");
            break;
        }
    }
}

LRESULT CALLBACK LauncherWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate(window);
        return 0;
    case WM_TIMER:
        OnTimer(window);
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_LOAD_ARTWORK:
        LoadRestOfArtwork(window);
        return 0;
    case WM_DESTROY:
        OnDestroy(window);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        return 0;
    case WM_LBUTTONDOWN:
        if (g_buttonsLive) PressButton(g_buttonState);
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp(window);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
