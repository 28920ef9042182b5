// The platform's floor for the launcher's first paint: the launcher's window (the same class
// settings, size, style, caption and place) showing one 500 x 300 picture, the launcher's logo,
// with nothing else on the way to its first paint. The benchmark starts it in turn with the
// launcher and reads the launcher's start-up as a ratio to it.
//
// Built three times. floor.exe paints only. floor_sound.exe also starts one clip of the launcher's
// format right after its first blit, loading winmm from the system folder with the launcher's own
// code, as a program that must start a clip with its first picture does at the least.
// floor_clip_first.exe starts the clip the launcher's way: winmm loading on a thread from the
// window's creation on, and the clip started in the first paint before the picture is copied.
// Between it and the launcher lies only the launcher's own work.
//
// Like the launcher it ticks once a second, repainting each time, and after 20 ticks it ends
// with exit code 0, so that its CPU time and memory over a whole run compare too. WM_CLOSE ends
// it at once, as the launcher's close box does.
#include <windows.h>
#include "launcher/instance_win.h"
#include "launcher/sound_win.h"
#include "launcher/system_library_win.h"
#include "resource.h"

static const DWORD WINDOW_STYLE = WS_CAPTION | WS_SYSMENU;
static const DWORD FRAME_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
static const char CLASS_NAME[] = "INSTALLER4_WIN32";
// The launcher's default caption, in code page 932.
static const char TITLE[] = "\x8e\xa9\x93\xae\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b";
static const UINT_PTR TIMER_ID = 100;
static const int TICKS = 20;
static const int PICTURE_WIDTH = 500;
static const int PICTURE_HEIGHT = 300;

static HDC g_picture = NULL;
static int g_ticksLeft = TICKS;
static bool g_clipStarted = false;

static void OnPaint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
#ifdef FLOOR_CLIP_FIRST
    if (!g_clipStarted) PlayClip("VOICE01");
#endif
    BitBlt(dc, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, g_picture, 0, 0, SRCCOPY);
#if defined(FLOOR_SOUND) && !defined(FLOOR_CLIP_FIRST)
    if (!g_clipStarted) PlayClip("VOICE01");
#endif
    g_clipStarted = true;
    EndPaint(window, &ps);
}

static LRESULT CALLBACK FloorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
#ifdef FLOOR_CLIP_FIRST
        StartLoadingSound();
#endif
        HDC reference = GetDC(window);
        HBITMAP bitmap = (HBITMAP)LoadImageA(g_hInst, MAKEINTRESOURCEA(IDB_SCREEN_LOGO),
                                             IMAGE_BITMAP, 0, 0, LR_SHARED | LR_DEFAULTSIZE);
        g_picture = CreateCompatibleDC(reference);
        SelectObject(g_picture, bitmap);
        ReleaseDC(window, reference);
        SetTimer(window, TIMER_ID, 1000, NULL);
        return 0;
    }
    case WM_TIMER:
        if (--g_ticksLeft <= 0) {
            KillTimer(window, TIMER_ID);
            DestroyWindow(window);
        } else {
            InvalidateRect(window, NULL, FALSE);
        }
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_DESTROY:
        DeleteDC(g_picture);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
#ifdef FLOOR_SOUND
    RestrictDllSearch();
#endif
    g_hInst = instance;
    WNDCLASSEXA wcex;
    ZeroMemory(&wcex, sizeof(wcex));
    wcex.cbSize = sizeof(wcex);
    wcex.style = CS_HREDRAW | CS_VREDRAW;
    wcex.lpfnWndProc = FloorWndProc;
    wcex.hInstance = instance;
    wcex.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
    wcex.hCursor = (HCURSOR)LoadImageA(NULL, MAKEINTRESOURCEA(32512), IMAGE_CURSOR, 0, 0,
                                       LR_SHARED | LR_DEFAULTSIZE);
    wcex.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wcex.lpszClassName = CLASS_NAME;
    wcex.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
    RegisterClassExA(&wcex);

    RECT frame = {0, 0, PICTURE_WIDTH, PICTURE_HEIGHT};
    AdjustWindowRect(&frame, FRAME_STYLE, FALSE);
    RECT desktop = {0, 0, 0, 0};
    GetWindowRect(GetDesktopWindow(), &desktop);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    HWND window = CreateWindowExA(0, CLASS_NAME, TITLE, WINDOW_STYLE, (desktop.right - width) / 2,
                                  (desktop.bottom - height) / 2, width, height, NULL, NULL,
                                  instance, NULL);
    if (window == NULL) return 0;
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
