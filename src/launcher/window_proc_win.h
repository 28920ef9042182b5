// The launcher window's procedure and the state of its countdown.
#pragma once
#include <windows.h>

#include "config/settings.h"

enum { IDT_COUNTDOWN = 100, COUNTDOWN_PERIOD_MS = 1000 };
// Posted by the first paint: decode the pictures the logo did not need.
enum { WM_LOAD_ARTWORK = WM_APP + 1 };

extern int g_countdown;
extern int g_voiceStage;
extern bool g_timerRunning;
extern bool g_buttonsLive;
extern char g_linkValue[LINK_VALUE_WIDTH];
extern HCURSOR g_handCursor;
extern HCURSOR g_arrowCursor;

LRESULT CALLBACK LauncherWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Read `linkKey` of [LINK] and hand off to the installer; destroys the window when that fails.
void HandOffWithLink(HWND window, const char* linkKey);
