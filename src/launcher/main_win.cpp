// Start-up: the window class, the fixed-size window centred on the desktop, the message loop.
#include <windows.h>
#include "config/profile.h"
#include "config/program_folder_win.h"
#include "config/settings.h"
#include "launcher/instance_win.h"
#include "launcher/system_library_win.h"
#include "launcher/window_proc_win.h"
#include "resource.h"

// Buffer size for the class name that WinMain loads from the IDS_CLASS_NAME string; LoadStringA
// cuts a longer string to fit.
enum { CLASS_NAME_WIDTH = 100 };

// Empty until WinMain loads it, and both RegisterClassExA and CreateWindowExA read it, so the
// string must be loaded before either call.
char g_className[CLASS_NAME_WIDTH] = "";
char g_title[TITLE_WIDTH] = "";

// Caption and system menu only, with no sizing border or maximize box, so the client size read
// from installer.ini stays as it is.
static const DWORD WINDOW_STYLE = WS_CAPTION | WS_SYSMENU;
// The frame is computed with the minimize box too; it does not change the frame's size.
static const DWORD FRAME_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The return value is not checked; should registration fail, CreateWindowExA fails and WinMain
// returns 0.
ATOM RegisterLauncherClass(HINSTANCE instance)
{
    WNDCLASSEXA wcex;
    ZeroMemory(&wcex, sizeof(wcex));
    wcex.cbSize = sizeof(wcex);
    wcex.style = CS_HREDRAW | CS_VREDRAW;
    wcex.lpfnWndProc = LauncherWndProc;
    wcex.cbClsExtra = 0;
    wcex.cbWndExtra = 0;
    wcex.hInstance = instance;
    wcex.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
    wcex.hCursor = (HCURSOR)LoadImageA(NULL, MAKEINTRESOURCEA(32512), IMAGE_CURSOR, 0, 0,
                                       LR_SHARED | LR_DEFAULTSIZE);
    wcex.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wcex.lpszMenuName = NULL;
    wcex.lpszClassName = g_className;
    wcex.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
    return RegisterClassExA(&wcex);
}

BOOL CreateLauncherWindow(HINSTANCE instance, int showCommand)
{
    char iniPath[256];
    BuildIniPath(iniPath, sizeof(iniPath));
    // WIDTH and HEIGHT of [WINDOW] give the client area, not the outer window; ClientSizeOrDefault
    // decides which values stand.
    int width = ClientSizeOrDefault(ProfileGetInt("WINDOW", "WIDTH", DEFAULT_CLIENT_WIDTH, iniPath),
                                    DEFAULT_CLIENT_WIDTH);
    int height = ClientSizeOrDefault(ProfileGetInt("WINDOW", "HEIGHT", DEFAULT_CLIENT_HEIGHT, iniPath),
                                     DEFAULT_CLIENT_HEIGHT);

    char defaultTitle[TITLE_WIDTH] = "";
    // The string resource is only the fallback: a TITLE in installer.ini replaces it in g_title.
    LoadStringA(GetModuleHandleA(NULL), IDS_DEFAULT_TITLE, defaultTitle, sizeof(defaultTitle));
    ProfileGetString("WINDOW", "TITLE", defaultTitle, g_title, sizeof(g_title), iniPath);

    RECT WinRect = {0, 0, width, height};
    // Grows the client rectangle by the frame, so outerWidth and outerHeight are the full window
    // size.
    AdjustWindowRect(&WinRect, FRAME_STYLE, FALSE);
    RECT DesktopRect = {0, 0, 0, 0};
    GetWindowRect(GetDesktopWindow(), &DesktopRect);

    // Set before CreateWindowExA, because WM_CREATE runs inside that call and its handlers load
    // resources through g_hInst.
    g_hInst = instance;
    int outerWidth = WinRect.right - WinRect.left;
    int outerHeight = WinRect.bottom - WinRect.top;
    // Integer division rounds toward zero, also for a desktop smaller than the window.
    int x = (DesktopRect.right - outerWidth) / 2;
    // Example: a desktop 1920 wide and a window 656 wide give x = (1920 - 656) / 2 = 632.
    int y = (DesktopRect.bottom - outerHeight) / 2;

    HWND window = CreateWindowExA(0, g_className, g_title, WINDOW_STYLE, x, y, outerWidth,
                                  outerHeight, NULL, NULL, instance, NULL);
    // Also reached when the window is destroyed during WM_CREATE, so nothing is shown.
    if (window == NULL) return FALSE;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return TRUE;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    // Must come before anything loads a library by name; a false result needs no handling here,
    // since LoadSystemLibrary then returns NULL.
    RestrictDllSearch();
    if (!CheckProgramFolder()) return 0;
    LoadStringA(instance, IDS_CLASS_NAME, g_className, sizeof(g_className));
    RegisterLauncherClass(instance);
    if (!CreateLauncherWindow(instance, showCommand)) return 0;

    MSG msg;
    // Ends on WM_QUIT, posted by the window's WM_DESTROY handler; its wParam becomes the exit
    // code.
    while (GetMessageA(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
