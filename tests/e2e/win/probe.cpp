// Drives the launcher window from outside for the Wine end-to-end tests.
//
// Reads one command per line on standard input and answers each with exactly one line on
// standard output, flushed at once, so that one probe process serves a whole test without
// paying Wine's process start for every step. Answers start with "ok", "err" or a status word;
// texts that come from the system (captions, message box texts) are given as hex bytes because
// they are in the ANSI code page, not in the test runner's encoding.
//
// Messages that must have been handled before the next step (ticks, mouse) are sent with
// SendMessageTimeout rather than posted: a sent message has been through the window procedure
// when the call returns, whereas a posted one may still wait in the queue behind a later sent
// message, which makes post-then-check races. Posting is still available for the close box and
// for tests that want the real message loop.
//
// Commands (client coordinates; times in ms):
//   acp                       the ANSI code page
//   desktop                   the desktop window's rectangle
//   find T [visible]          wait for the launcher window (shown), remember it and describe it
//   info                      describe the remembered window again, or "gone"
//   tick N [T]                send N WM_TIMER, each handled before the next
//   posttick N                post N WM_TIMER (timer 100) to the message loop
//   move X Y | down | up      send WM_MOUSEMOVE / WM_LBUTTONDOWN / WM_LBUTTONUP
//   send M W L [T] | post M W L   any message
//   close                     post WM_CLOSE, as the close box does
//   realmove X Y | realdown | realup   the screen pointer, through the system's input
//   park                      the screen pointer back to the desktop's bottom-right corner
//   refcursor hand|arrow|end  show a system cursor under the pointer, for comparison
//   capture PATH              the client area from the screen into a 24-bit BMP
//   pixel X Y                 one pixel of the client area from the screen
//   invalidate [L T R B]      repaint (part of) the client area and wait for the paint
//   scribble [L T R B]        paint (part of) the client area magenta on the screen, from outside
//   flush                     let a pending paint through
//   cursor                    the pointer as GetCursorInfo reports it
//   msgbox T [C] | msgbox_ok  wait for a "確認" message box (or one captioned C, hex bytes) of
//                             another process; press its OK
//   gone T                    wait until the remembered window no longer exists
//   alive PID | kill PID | processes NAME
//   bits PID                  32 or 64: whether that process runs as a 32-bit one (WoW64)
//   watch start | watch report    whether the launcher window was ever visible
//   quit
#include <windows.h>
#include <tlhelp32.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum {
    LINE_WIDTH = 4096,
    HEX_WIDTH = 8192,
    TEXT_WIDTH = 2048,
    SEND_TIMEOUT_MS = 3000,
    POLL_MS = 5
};

static const char LAUNCHER_CLASS[] = "INSTALLER4_WIN32";
// "確認" in code page 932: the caption of the launcher's message boxes.
static const char CONFIRM_CAPTION[] = "\x8a\x6d\x94\x46";

static HWND g_window;   // the launcher window found by the last "find"
static HWND g_msgBox;   // the message box found by the last "msgbox"

// Visibility watcher: a thread that polls the launcher window so that a short showing is seen.
static volatile LONG g_watchRunning;
static volatile LONG g_watchSeen;
static volatile LONG g_watchVisibleEver;
static volatile LONG g_watchHiddenAfterVisible;
static volatile LONG g_watchVisibleNow;
static HANDLE g_watchThread;

static void Answer(const char* fmt, ...)
{
    char line[LINE_WIDTH];
    va_list args;
    va_start(args, fmt);
    vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    fputs(line, stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

static void ToHex(const char* bytes, size_t count, char* out, size_t width)
{
    static const char digits[] = "0123456789abcdef";
    size_t at = 0;
    for (size_t i = 0; i < count && at + 2 < width; ++i) {
        unsigned char c = (unsigned char)bytes[i];
        out[at++] = digits[c >> 4];
        out[at++] = digits[c & 15];
    }
    out[at] = 0;
}

static long ParseNumber(const char* text, long fallback)
{
    if (!text || !*text) return fallback;
    char* end = 0;
    long value = strtol(text, &end, 0);
    return end == text ? fallback : value;
}

static bool IsClass(HWND window, const char* name)
{
    char className[256];
    if (!GetClassNameA(window, className, sizeof className)) return false;
    return strcmp(className, name) == 0;
}

struct FindLauncher {
    HWND found;
    int count;
};

static BOOL CALLBACK FindLauncherProc(HWND window, LPARAM param)
{
    FindLauncher* find = (FindLauncher*)param;
    if (IsClass(window, LAUNCHER_CLASS)) {
        if (!find->found) find->found = window;
        ++find->count;
    }
    return TRUE;
}

static HWND FindLauncherWindow(int* count)
{
    FindLauncher find = {0, 0};
    EnumWindows(FindLauncherProc, (LPARAM)&find);
    if (count) *count = find.count;
    return find.found;
}

static void DescribeWindow(HWND window)
{
    if (!window || !IsWindow(window)) {
        Answer("gone");
        return;
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char caption[TEXT_WIDTH];
    int length = GetWindowTextA(window, caption, sizeof caption);
    if (length < 0) length = 0;
    char captionHex[HEX_WIDTH];
    ToHex(caption, (size_t)length, captionHex, sizeof captionHex);
    RECT client = {0, 0, 0, 0};
    GetClientRect(window, &client);
    RECT outer = {0, 0, 0, 0};
    GetWindowRect(window, &outer);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    LONG style = GetWindowLongA(window, GWL_STYLE);
    Answer("ok hwnd=%p pid=%lu visible=%d caption=%s client=%ld,%ld window=%ld,%ld,%ld,%ld "
           "origin=%ld,%ld style=0x%08lx",
           (void*)window, (unsigned long)pid, IsWindowVisible(window) ? 1 : 0, captionHex,
           client.right - client.left, client.bottom - client.top, outer.left, outer.top,
           outer.right, outer.bottom, origin.x, origin.y, (unsigned long)style);
}

// find TIMEOUT_MS [visible]: wait for the launcher window (and, if asked, for it to be shown).
static void CommandFind(const char* timeoutText, const char* mode)
{
    DWORD timeout = (DWORD)ParseNumber(timeoutText, 10000);
    bool wantVisible = mode && strcmp(mode, "visible") == 0;
    DWORD start = GetTickCount();
    for (;;) {
        int count = 0;
        HWND window = FindLauncherWindow(&count);
        if (count > 1) {
            Answer("err multiple %d", count);
            return;
        }
        if (window && (!wantVisible || IsWindowVisible(window))) {
            g_window = window;
            DescribeWindow(window);
            return;
        }
        if (GetTickCount() - start > timeout) {
            Answer(window ? "err timeout hidden" : "err timeout");
            return;
        }
        Sleep(POLL_MS);
    }
}

// Outcome of sending one message to the launcher window: "done" when the window procedure has
// handled it and the window is still there, "gone" when the window no longer exists afterwards
// (destroyed by the handler, or its process ended), "timeout" when the window's thread did not
// take the message in time (it is blocked).
static const char* SendToWindow(UINT message, WPARAM wParam, LPARAM lParam, DWORD timeout)
{
    if (!g_window || !IsWindow(g_window)) return "gone";
    DWORD_PTR result = 0;
    SetLastError(0);
    if (SendMessageTimeoutA(g_window, message, wParam, lParam, SMTO_NORMAL, timeout, &result))
        return IsWindow(g_window) ? "done" : "gone";
    // The window procedure may have ended the process (a hand-off) or destroyed the window.
    for (int i = 0; i < 200; ++i) {
        if (!IsWindow(g_window)) return "gone";
        Sleep(POLL_MS);
    }
    return GetLastError() == ERROR_TIMEOUT ? "timeout" : "failed";
}

// tick N [TIMEOUT_MS]: N countdown ticks, each handled before the next is sent.
static void CommandTick(const char* countText, const char* timeoutText)
{
    long count = ParseNumber(countText, 1);
    DWORD timeout = (DWORD)ParseNumber(timeoutText, SEND_TIMEOUT_MS);
    long handled = 0;
    const char* status = "done";
    for (long i = 0; i < count; ++i) {
        status = SendToWindow(WM_TIMER, 100, 0, timeout);
        if (strcmp(status, "done") != 0) break;
        ++handled;
    }
    Answer("ok handled=%ld status=%s", handled, status);
}

// posttick N: N ticks through the message loop, as the system timer delivers them. Their
// handling is not awaited.
static void CommandPostTick(const char* countText)
{
    long count = ParseNumber(countText, 1);
    long posted = 0;
    for (long i = 0; i < count; ++i)
        if (PostMessageA(g_window, WM_TIMER, 100, 0)) ++posted;
    Answer("ok posted=%ld", posted);
}

static void CommandSend(UINT message, WPARAM wParam, LPARAM lParam, const char* timeoutText)
{
    DWORD timeout = (DWORD)ParseNumber(timeoutText, SEND_TIMEOUT_MS);
    Answer("ok status=%s", SendToWindow(message, wParam, lParam, timeout));
}

static void CommandPost(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!g_window || !IsWindow(g_window)) {
        Answer("gone");
        return;
    }
    Answer(PostMessageA(g_window, message, wParam, lParam) ? "ok" : "err post %lu",
           (unsigned long)GetLastError());
}

// Real input: the pointer is moved on the screen and the button pressed through the system's
// input queue, so the system's hit testing and WM_SETCURSOR run as for a user.
static void CommandRealMove(const char* xText, const char* yText)
{
    POINT point = {ParseNumber(xText, 0), ParseNumber(yText, 0)};
    if (!g_window || !IsWindow(g_window)) {
        Answer("gone");
        return;
    }
    ClientToScreen(g_window, &point);
    SetCursorPos(point.x, point.y);
    // Mouse input is processed asynchronously; wait until the window's thread has seen it.
    DWORD_PTR result = 0;
    SendMessageTimeoutA(g_window, WM_NULL, 0, 0, SMTO_NORMAL, SEND_TIMEOUT_MS, &result);
    POINT now = {0, 0};
    GetCursorPos(&now);
    Answer("ok screen=%ld,%ld", now.x, now.y);
}

static void CommandRealButton(bool down)
{
    INPUT input;
    ZeroMemory(&input, sizeof input);
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    UINT sent = SendInput(1, &input, sizeof input);
    Answer(sent == 1 ? "ok" : "err sendinput %lu", (unsigned long)GetLastError());
}

static bool WriteBmp(const char* path, const void* bits, int width, int height)
{
    int stride = ((width * 3) + 3) & ~3;
    DWORD imageSize = (DWORD)stride * (DWORD)height;
    BITMAPFILEHEADER fileHeader;
    ZeroMemory(&fileHeader, sizeof fileHeader);
    fileHeader.bfType = 0x4d42;
    fileHeader.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    fileHeader.bfSize = fileHeader.bfOffBits + imageSize;
    BITMAPINFOHEADER info;
    ZeroMemory(&info, sizeof info);
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = imageSize;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, &fileHeader, sizeof fileHeader, &written, 0) &&
              WriteFile(file, &info, sizeof info, &written, 0) &&
              WriteFile(file, bits, imageSize, &written, 0) && written == imageSize;
    CloseHandle(file);
    return ok;
}

// capture PATH: the client area as the screen shows it, as a 24-bit bottom-up BMP. Copied from
// the screen rather than through PrintWindow, which does not reach a window that draws only in
// WM_PAINT.
static void CommandCapture(const char* path)
{
    if (!path || !*path) {
        Answer("err path");
        return;
    }
    if (!g_window || !IsWindow(g_window)) {
        Answer("gone");
        return;
    }
    RECT client = {0, 0, 0, 0};
    GetClientRect(g_window, &client);
    POINT origin = {0, 0};
    ClientToScreen(g_window, &origin);
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) {
        Answer("err empty");
        return;
    }
    BITMAPINFO info;
    ZeroMemory(&info, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = 0;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, 0, 0);
    bool ok = false;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        ok = WriteBmp(path, bits, width, height);
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    if (ok)
        Answer("ok %d %d", width, height);
    else
        Answer("err capture %lu", (unsigned long)GetLastError());
}

// pixel X Y: one pixel of the client area as the screen shows it, as RRGGBB.
static void CommandPixel(const char* xText, const char* yText)
{
    if (!g_window || !IsWindow(g_window)) {
        Answer("gone");
        return;
    }
    POINT point = {ParseNumber(xText, 0), ParseNumber(yText, 0)};
    ClientToScreen(g_window, &point);
    HDC screen = GetDC(NULL);
    COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(NULL, screen);
    Answer("ok %02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// scribble [L T R B]: paint that part of the client area (all of it when no rectangle is given)
// magenta on the screen, from this process. The launcher's own picture is not touched, so a
// capture shows the launcher's picture there again only once the launcher has repainted it.
static void CommandScribble(const char* const* words, int count)
{
    if (!g_window || !IsWindow(g_window)) {
        Answer("gone");
        return;
    }
    RECT area = {0, 0, 0, 0};
    GetClientRect(g_window, &area);
    if (count >= 5)
        SetRect(&area, ParseNumber(words[1], 0), ParseNumber(words[2], 0), ParseNumber(words[3], 0),
                ParseNumber(words[4], 0));
    HDC dc = GetDC(g_window);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 255));
    int filled = dc && brush ? FillRect(dc, &area, brush) : 0;
    GdiFlush();
    if (brush) DeleteObject(brush);
    if (dc) ReleaseDC(g_window, dc);
    Answer(filled ? "ok" : "err scribble %lu", (unsigned long)GetLastError());
}

// invalidate [L T R B]: have the window repaint that part of its client area (all of it when no
// rectangle is given) and wait until the paint is done.
static void CommandInvalidate(const char* const* words, int count)
{
    if (!g_window || !IsWindow(g_window)) {
        Answer("gone");
        return;
    }
    BOOL ok;
    if (count >= 5) {
        RECT area = {ParseNumber(words[1], 0), ParseNumber(words[2], 0), ParseNumber(words[3], 0),
                     ParseNumber(words[4], 0)};
        ok = RedrawWindow(g_window, &area, 0, RDW_INVALIDATE | RDW_UPDATENOW);
    } else {
        ok = RedrawWindow(g_window, 0, 0, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    Answer(ok ? "ok" : "err redraw %lu", (unsigned long)GetLastError());
}

// flush: deliver a paint that the window has pending (after a tick) before looking at the screen.
static void CommandFlush()
{
    if (!g_window || !IsWindow(g_window)) {
        Answer("gone");
        return;
    }
    DWORD_PTR result = 0;
    SendMessageTimeoutA(g_window, WM_NULL, 0, 0, SMTO_NORMAL, SEND_TIMEOUT_MS, &result);
    RedrawWindow(g_window, 0, 0, RDW_UPDATENOW);
    Answer("ok");
}

static bool SameCursorImage(HCURSOR a, HCURSOR b)
{
    ICONINFO infoA, infoB;
    if (!GetIconInfo(a, &infoA)) return false;
    if (!GetIconInfo(b, &infoB)) {
        if (infoA.hbmMask) DeleteObject(infoA.hbmMask);
        if (infoA.hbmColor) DeleteObject(infoA.hbmColor);
        return false;
    }
    bool same = infoA.xHotspot == infoB.xHotspot && infoA.yHotspot == infoB.yHotspot;
    if (same) {
        BITMAP bitmapA, bitmapB;
        GetObjectA(infoA.hbmMask, sizeof bitmapA, &bitmapA);
        GetObjectA(infoB.hbmMask, sizeof bitmapB, &bitmapB);
        same = bitmapA.bmWidth == bitmapB.bmWidth && bitmapA.bmHeight == bitmapB.bmHeight;
        if (same) {
            int size = bitmapA.bmWidthBytes * bitmapA.bmHeight;
            char* bytesA = (char*)malloc((size_t)size);
            char* bytesB = (char*)malloc((size_t)size);
            same = bytesA && bytesB && GetBitmapBits(infoA.hbmMask, size, bytesA) == size &&
                   GetBitmapBits(infoB.hbmMask, size, bytesB) == size &&
                   memcmp(bytesA, bytesB, (size_t)size) == 0;
            free(bytesA);
            free(bytesB);
        }
    }
    HBITMAP bitmaps[4] = {infoA.hbmMask, infoA.hbmColor, infoB.hbmMask, infoB.hbmColor};
    for (HBITMAP bitmap : bitmaps)
        if (bitmap) DeleteObject(bitmap);
    return same;
}

// cursor: the pointer's shape as the system reports it, compared with the shared hand and arrow.
static void CommandCursor()
{
    CURSORINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    if (!GetCursorInfo(&info)) {
        Answer("err cursorinfo %lu", (unsigned long)GetLastError());
        return;
    }
    HCURSOR hand = LoadCursorA(NULL, (LPCSTR)IDC_HAND);
    HCURSOR arrow = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    int isHand = info.hCursor == hand ? 1 : 0;
    int isArrow = info.hCursor == arrow ? 1 : 0;
    int imageHand = info.hCursor && !isHand && SameCursorImage(info.hCursor, hand) ? 1 : 0;
    int imageArrow = info.hCursor && !isArrow && SameCursorImage(info.hCursor, arrow) ? 1 : 0;
    HCURSOR classCursor = 0;
    if (g_window && IsWindow(g_window))
        classCursor = (HCURSOR)GetClassLongPtrA(g_window, GCLP_HCURSOR);
    Answer("ok handle=%p flags=%lu pos=%ld,%ld hand=%d arrow=%d hand_image=%d arrow_image=%d "
           "class_cursor=%p",
           (void*)info.hCursor, (unsigned long)info.flags, info.ptScreenPos.x, info.ptScreenPos.y,
           isHand, isArrow, imageHand, imageArrow, (void*)classCursor);
}

struct FindBox {
    DWORD ownPid;
    HWND found;
    const char* caption;  // in the ANSI code page
};

static BOOL CALLBACK FindBoxProc(HWND window, LPARAM param)
{
    FindBox* find = (FindBox*)param;
    if (!IsClass(window, "#32770")) return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == find->ownPid) return TRUE;
    char caption[64];
    int length = GetWindowTextA(window, caption, sizeof caption);
    if (length == (int)strlen(find->caption) && memcmp(caption, find->caption, length) == 0) {
        find->found = window;
        return FALSE;
    }
    return TRUE;
}

struct BoxParts {
    char text[TEXT_WIDTH];
    int textLength;
    int icons;
    int buttons;
    HWND ok;
};

static BOOL CALLBACK BoxPartsProc(HWND child, LPARAM param)
{
    BoxParts* parts = (BoxParts*)param;
    char className[64];
    if (!GetClassNameA(child, className, sizeof className)) return TRUE;
    if (lstrcmpiA(className, "Button") == 0) {
        ++parts->buttons;
        if (GetDlgCtrlID(child) == IDOK) parts->ok = child;
    } else if (lstrcmpiA(className, "Static") == 0) {
        LONG style = GetWindowLongA(child, GWL_STYLE);
        if ((style & SS_TYPEMASK) == SS_ICON) {
            ++parts->icons;
        } else {
            char text[TEXT_WIDTH];
            int length = GetWindowTextA(child, text, sizeof text);
            if (length > 0 && parts->textLength == 0) {
                memcpy(parts->text, text, (size_t)length);
                parts->textLength = length;
            }
        }
    }
    return TRUE;
}

// msgbox TIMEOUT_MS [CAPTION_HEX]: wait for a message box of another process captioned "確認"
// (or the caption given as hex bytes) and describe it.
static void CommandMsgBox(const char* timeoutText, const char* captionHex)
{
    DWORD timeout = (DWORD)ParseNumber(timeoutText, 10000);
    DWORD start = GetTickCount();
    static char caption[64];
    snprintf(caption, sizeof caption, "%s", CONFIRM_CAPTION);
    if (captionHex && captionHex[0]) {
        size_t n = 0;
        for (; captionHex[2 * n] && captionHex[2 * n + 1] && n + 1 < sizeof caption; ++n) {
            char pair[3] = {captionHex[2 * n], captionHex[2 * n + 1], 0};
            caption[n] = (char)strtoul(pair, 0, 16);
        }
        caption[n] = 0;
    }
    FindBox find = {GetCurrentProcessId(), 0, caption};
    for (;;) {
        find.found = 0;
        EnumWindows(FindBoxProc, (LPARAM)&find);
        if (find.found && IsWindowVisible(find.found)) break;
        if (GetTickCount() - start > timeout) {
            Answer("err timeout");
            return;
        }
        Sleep(POLL_MS);
    }
    g_msgBox = find.found;
    // The text control is filled while the box is being made; wait until it shows something.
    BoxParts parts;
    for (int i = 0; i < 400; ++i) {
        ZeroMemory(&parts, sizeof parts);
        EnumChildWindows(g_msgBox, BoxPartsProc, (LPARAM)&parts);
        if (parts.textLength > 0 || parts.ok) break;
        Sleep(POLL_MS);
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(g_msgBox, &pid);
    HWND owner = GetWindow(g_msgBox, GW_OWNER);
    char ownerClass[256] = "";
    if (owner) GetClassNameA(owner, ownerClass, sizeof ownerClass);
    char textHex[HEX_WIDTH];
    ToHex(parts.text, (size_t)parts.textLength, textHex, sizeof textHex);
    Answer("ok hwnd=%p pid=%lu text=%s icons=%d buttons=%d owner_class=%s owner_visible=%d",
           (void*)g_msgBox, (unsigned long)pid, textHex, parts.icons, parts.buttons,
           ownerClass[0] ? ownerClass : "-", owner && IsWindowVisible(owner) ? 1 : 0);
}

// msgbox_ok: press OK on the box found by the last "msgbox".
static void CommandMsgBoxOk()
{
    if (!g_msgBox || !IsWindow(g_msgBox)) {
        Answer("gone");
        return;
    }
    HWND ok = GetDlgItem(g_msgBox, IDOK);
    BOOL posted = PostMessageA(g_msgBox, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)ok);
    Answer(posted ? "ok" : "err post %lu", (unsigned long)GetLastError());
}

// gone TIMEOUT_MS: wait until the window found last no longer exists.
static void CommandGone(const char* timeoutText)
{
    DWORD timeout = (DWORD)ParseNumber(timeoutText, 10000);
    DWORD start = GetTickCount();
    while (g_window && IsWindow(g_window)) {
        if (GetTickCount() - start > timeout) {
            Answer("err timeout");
            return;
        }
        Sleep(POLL_MS);
    }
    Answer("ok");
}

static void CommandAlive(const char* pidText)
{
    DWORD pid = (DWORD)ParseNumber(pidText, 0);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) {
        Answer("ok alive=0");
        return;
    }
    DWORD code = 0;
    BOOL got = GetExitCodeProcess(process, &code);
    CloseHandle(process);
    Answer("ok alive=%d", got && code == STILL_ACTIVE ? 1 : 0);
}

static void CommandKill(const char* pidText)
{
    DWORD pid = (DWORD)ParseNumber(pidText, 0);
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (!process) {
        Answer("ok killed=0");
        return;
    }
    BOOL done = TerminateProcess(process, 1);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
    Answer("ok killed=%d", done ? 1 : 0);
}

// bits PID: 32 or 64. On a 64-bit system a 32-bit process runs under WoW64; on a 32-bit system
// every process is a 32-bit one.
static void CommandBits(const char* pidText)
{
    DWORD pid = (DWORD)ParseNumber(pidText, 0);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) {
        Answer("err open %lu", (unsigned long)GetLastError());
        return;
    }
    BOOL wow64 = FALSE;
    BOOL got = IsWow64Process(process, &wow64);
    CloseHandle(process);
    if (!got) {
        Answer("err query %lu", (unsigned long)GetLastError());
        return;
    }
    BOOL selfWow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &selfWow64);
    bool system64 = sizeof(void*) == 8 || selfWow64;
    Answer("ok bits=%d", system64 && !wow64 ? 64 : 32);
}

// processes NAME: the ids of the running processes with that executable name.
static void CommandProcesses(const char* name)
{
    char list[LINE_WIDTH] = "";
    size_t used = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot != INVALID_HANDLE_VALUE) {
        PROCESSENTRY32 entry;
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32First(snapshot, &entry); more;
             more = Process32Next(snapshot, &entry)) {
            if (name && lstrcmpiA(entry.szExeFile, name) != 0) continue;
            int n = snprintf(list + used, sizeof list - used, "%s%lu", used ? "," : "",
                             (unsigned long)entry.th32ProcessID);
            if (n < 0 || (size_t)n >= sizeof list - used) break;
            used += (size_t)n;
        }
        CloseHandle(snapshot);
    }
    Answer("ok pids=%s", used ? list : "-");
}

static DWORD WINAPI WatchThread(LPVOID)
{
    bool wasVisible = false;
    while (g_watchRunning) {
        HWND window = FindLauncherWindow(0);
        if (window) {
            InterlockedExchange(&g_watchSeen, 1);
            bool visible = IsWindowVisible(window) != 0;
            if (visible) InterlockedExchange(&g_watchVisibleEver, 1);
            if (wasVisible && !visible && IsWindow(window))
                InterlockedExchange(&g_watchHiddenAfterVisible, 1);
            wasVisible = visible;
            InterlockedExchange(&g_watchVisibleNow, visible ? 1 : 0);
        } else {
            InterlockedExchange(&g_watchVisibleNow, 0);
            wasVisible = false;
        }
        Sleep(1);
    }
    return 0;
}

// watch start | watch report: record whether the launcher window ever became visible, and
// whether it was hidden again while it still existed.
static void CommandWatch(const char* what)
{
    if (what && strcmp(what, "start") == 0) {
        if (!g_watchThread) {
            g_watchSeen = g_watchVisibleEver = g_watchHiddenAfterVisible = 0;
            g_watchRunning = 1;
            g_watchThread = CreateThread(0, 0, WatchThread, 0, 0, 0);
        }
        Answer(g_watchThread ? "ok" : "err thread");
        return;
    }
    Answer("ok seen=%ld visible_ever=%ld hidden_after_visible=%ld visible_now=%ld",
           (long)g_watchSeen, (long)g_watchVisibleEver, (long)g_watchHiddenAfterVisible,
           (long)g_watchVisibleNow);
}

// Reference pointer shapes: a small window of the probe's own, at the desktop's top-left corner,
// whose class cursor is a shared system cursor; with the pointer over it the screen shows that
// cursor, which the test runner reads from the X server to compare the launcher's pointer with.
static HWND g_referenceWindow;
static HANDLE g_referenceReady;
static LPCSTR g_referenceCursorId;

static LRESULT CALLBACK ReferenceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

static DWORD WINAPI ReferenceThread(LPVOID)
{
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = ReferenceProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.hCursor = LoadCursorA(NULL, g_referenceCursorId);
    windowClass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    windowClass.lpszClassName = "PROBE_REFERENCE_CURSOR";
    UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
    RegisterClassA(&windowClass);
    g_referenceWindow = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass.lpszClassName,
                                        "", WS_POPUP | WS_VISIBLE, 0, 0, 32, 32, NULL, NULL,
                                        windowClass.hInstance, NULL);
    SetEvent(g_referenceReady);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

static void EndReferenceCursor()
{
    if (!g_referenceWindow) return;
    DWORD thread = GetWindowThreadProcessId(g_referenceWindow, NULL);
    HANDLE handle = OpenThread(SYNCHRONIZE, FALSE, thread);
    PostMessageA(g_referenceWindow, WM_CLOSE, 0, 0);
    if (handle) {
        WaitForSingleObject(handle, 5000);
        CloseHandle(handle);
    }
    g_referenceWindow = NULL;
}

// refcursor hand|arrow|end: show that system cursor under the pointer, or take the window away.
static void CommandReferenceCursor(const char* which)
{
    EndReferenceCursor();
    if (!which || strcmp(which, "end") == 0) {
        Answer("ok");
        return;
    }
    if (strcmp(which, "hand") == 0)
        g_referenceCursorId = (LPCSTR)IDC_HAND;
    else if (strcmp(which, "arrow") == 0)
        g_referenceCursorId = (LPCSTR)IDC_ARROW;
    else {
        Answer("err cursor %s", which);
        return;
    }
    if (!g_referenceReady) g_referenceReady = CreateEventA(NULL, FALSE, FALSE, NULL);
    HANDLE thread = CreateThread(NULL, 0, ReferenceThread, NULL, 0, NULL);
    if (!thread || WaitForSingleObject(g_referenceReady, 5000) != WAIT_OBJECT_0 ||
        !g_referenceWindow) {
        Answer("err window");
        return;
    }
    CloseHandle(thread);
    SetCursorPos(16, 16);
    // The pointer move reaches the window's thread as input; wait until it has been handled.
    DWORD_PTR result = 0;
    SendMessageTimeoutA(g_referenceWindow, WM_NULL, 0, 0, SMTO_NORMAL, SEND_TIMEOUT_MS, &result);
    Answer("ok");
}

// The screen pointer rests in the desktop's bottom-right corner, away from the centred launcher
// window: resting over the window it would make the system send pointer moves of its own that
// undo the ones the tests send.
static void ParkPointer()
{
    RECT desktop = {0, 0, 0, 0};
    GetWindowRect(GetDesktopWindow(), &desktop);
    SetCursorPos(desktop.right - 1, desktop.bottom - 1);
}

static int SplitWords(char* line, const char** words, int capacity)
{
    int count = 0;
    char* at = line;
    while (*at && count < capacity) {
        while (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n') ++at;
        if (!*at) break;
        words[count++] = at;
        while (*at && *at != ' ' && *at != '\t' && *at != '\r' && *at != '\n') ++at;
        if (*at) *at++ = 0;
    }
    return count;
}

static LPARAM PointParam(const char* xText, const char* yText)
{
    return MAKELPARAM((WORD)ParseNumber(xText, 0), (WORD)ParseNumber(yText, 0));
}

static bool RunCommand(const char* const* words, int count)
{
    const char* name = words[0];
    const char* a = count > 1 ? words[1] : 0;
    const char* b = count > 2 ? words[2] : 0;
    const char* c = count > 3 ? words[3] : 0;
    const char* d = count > 4 ? words[4] : 0;
    if (strcmp(name, "quit") == 0) {
        Answer("ok");
        return false;
    } else if (strcmp(name, "acp") == 0) {
        Answer("ok %u", GetACP());
    } else if (strcmp(name, "desktop") == 0) {
        RECT desktop = {0, 0, 0, 0};
        GetWindowRect(GetDesktopWindow(), &desktop);
        Answer("ok %ld %ld %ld %ld", desktop.left, desktop.top, desktop.right, desktop.bottom);
    } else if (strcmp(name, "find") == 0) {
        CommandFind(a, b);
    } else if (strcmp(name, "info") == 0) {
        DescribeWindow(g_window);
    } else if (strcmp(name, "tick") == 0) {
        CommandTick(a, b);
    } else if (strcmp(name, "posttick") == 0) {
        CommandPostTick(a);
    } else if (strcmp(name, "move") == 0) {
        CommandSend(WM_MOUSEMOVE, 0, PointParam(a, b), c);
    } else if (strcmp(name, "down") == 0) {
        CommandSend(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(a, b), c);
    } else if (strcmp(name, "up") == 0) {
        CommandSend(WM_LBUTTONUP, 0, PointParam(a, b), c);
    } else if (strcmp(name, "send") == 0) {
        CommandSend((UINT)ParseNumber(a, 0), (WPARAM)ParseNumber(b, 0), (LPARAM)ParseNumber(c, 0),
                    d);
    } else if (strcmp(name, "post") == 0) {
        CommandPost((UINT)ParseNumber(a, 0), (WPARAM)ParseNumber(b, 0), (LPARAM)ParseNumber(c, 0));
    } else if (strcmp(name, "close") == 0) {
        CommandPost(WM_CLOSE, 0, 0);
    } else if (strcmp(name, "refcursor") == 0) {
        CommandReferenceCursor(a);
    } else if (strcmp(name, "park") == 0) {
        ParkPointer();
        Answer("ok");
    } else if (strcmp(name, "realmove") == 0) {
        CommandRealMove(a, b);
    } else if (strcmp(name, "realdown") == 0) {
        CommandRealButton(true);
    } else if (strcmp(name, "realup") == 0) {
        CommandRealButton(false);
    } else if (strcmp(name, "capture") == 0) {
        CommandCapture(a);
    } else if (strcmp(name, "pixel") == 0) {
        CommandPixel(a, b);
    } else if (strcmp(name, "scribble") == 0) {
        CommandScribble(words, count);
    } else if (strcmp(name, "invalidate") == 0) {
        CommandInvalidate(words, count);
    } else if (strcmp(name, "flush") == 0) {
        CommandFlush();
    } else if (strcmp(name, "cursor") == 0) {
        CommandCursor();
    } else if (strcmp(name, "msgbox") == 0) {
        CommandMsgBox(a, b);
    } else if (strcmp(name, "msgbox_ok") == 0) {
        CommandMsgBoxOk();
    } else if (strcmp(name, "gone") == 0) {
        CommandGone(a);
    } else if (strcmp(name, "alive") == 0) {
        CommandAlive(a);
    } else if (strcmp(name, "kill") == 0) {
        CommandKill(a);
    } else if (strcmp(name, "processes") == 0) {
        CommandProcesses(a);
    } else if (strcmp(name, "bits") == 0) {
        CommandBits(a);
    } else if (strcmp(name, "watch") == 0) {
        CommandWatch(a);
    } else {
        Answer("err unknown %s", name);
    }
    return true;
}

int main()
{
    char line[LINE_WIDTH];
    const char* words[16];
    ParkPointer();
    Answer("ready");
    while (fgets(line, sizeof line, stdin)) {
        int count = SplitWords(line, words, 16);
        if (count == 0) continue;
        if (!RunCommand(words, count)) break;
    }
    EndReferenceCursor();
    if (g_watchThread) {
        g_watchRunning = 0;
        WaitForSingleObject(g_watchThread, 1000);
    }
    return 0;
}
