// The studio window. One window procedure; the controls are the system's (common controls 6),
// laid out by studio_layout, keyboard-driven through IsDialogMessage and a few accelerators.
// The brand is looked at on a thread of its own whenever its folder changes, and each action
// runs on another; both hand their results back by a posted message, so the window never
// waits for a conversion or a launcher run.
#include "brand/studio/studio_window_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include <stdio.h>

#include <memory>
#include <vector>

#include "artwork/layout.h"
#include "brand/files/brand_files.h"
#include "brand/files/output_files.h"
#include "brand/output/brand_output.h"
#include "brand/starter.h"
#include "brand/studio/folder_watch_win.h"
#include "brand/studio/problem_rows.h"
#include "brand/studio/recent_folders.h"
#include "brand/studio/studio_actions.h"
#include "brand/studio/studio_controls.h"
#include "brand/studio/studio_look.h"
#include "brand/studio/studio_system_win.h"
#include "brand/studio/try_action.h"
#include "console/wide_text_win.h"
#include "launcher/buttons.h"
#include "launcher/countdown.h"

#ifndef WM_DPICHANGED
// The message number for a DPI change, for headers that do not define it.
#define WM_DPICHANGED 0x02E0
#endif

namespace {

// Messages the window's threads post to it.
enum {
    // Values from WM_APP upward belong to the program, apart from the system's and the controls'
    // messages.
    WM_STUDIO_CHANGED = WM_APP + 1,  // the brand folder changed; wParam: the brand's generation
    WM_STUDIO_LOOKED,                // a look is done; lParam: LookDone*, owned from here on
    WM_STUDIO_ACTED                  // an action is done; lParam: ActionReport*, owned from here on
};
// IDT_PLAY steps the count while playing; IDT_SETTLE starts a look once changes stop coming.
enum { IDT_PLAY = 1, IDT_SETTLE = 2 };
// Command ids sent by the accelerator table in RunStudioWindow for F5, Ctrl+O and Ctrl+N.
enum { IDM_RECHECK = 2001, IDM_BROWSE, IDM_NEW };
// An editor's save comes as a few changes in a row: the look waits this long after the last.
const UINT SETTLE_MS = 50;
// Play lowers the counter by one each second.
const UINT PLAY_MS = 1000;

// Everything the look thread reads, copied out of the globals; the thread owns it and frees it
// when it returns.
struct LookJob {
    HWND window;
    unsigned generation;
    std::string brandDir;
    ConvertOptions options;
    LARGE_INTEGER since;  // the first change this look answers
};

// Made by the look thread and handed over by WM_STUDIO_LOOKED; the thread frees it itself when the
// post fails.
struct LookDone {
    unsigned generation;
    LARGE_INTEGER since;
    StudioLook look;
};

// Carries its own copy of the setup and the chosen targets, so the action thread reads no window
// state.
struct ActionJob {
    HWND window;
    StudioAction action;
    std::string brandDir;
    std::string out;
    std::vector<ApplyTarget> targets;
    StudioSetup setup;
};

// ------------------------------------------------------------ the window's state

StudioSetup g_setup;
// Set in WM_CREATE, before the controls exist, so every helper can use it from then on.
HWND g_window;
// Indexed by StudioBox and filled by CreateControls.
HWND g_controls[BOX_COUNT];
// Owned here: MakeFont replaces it on each DPI change and deletes the old one, and RunStudioWindow
// deletes the last.
HFONT g_font;
// 96 is the unscaled DPI that Scaled and the layout measure from.
int g_dpi = 96;
// Each box's place and the preview's whole-number scale, worked out again by LayOut on every size
// or DPI change.
StudioLayout g_layout;
HCURSOR g_handCursor;
HACCEL g_accelerators;

std::string g_brandDir;     // the brand open ("" before the first)
unsigned g_generation;      // of the brand open: what a look of another brand brings is dropped
// Null before a brand is open or when the watch could not start.
FolderWatch* g_watch;
std::string g_watchProblem;  // why the folder is not watched, or empty
// The one look running, or null: StartLook never starts a second one and only asks for another
// after it.
HANDLE g_lookThread;
bool g_lookAgain;           // a change came while the last look ran
bool g_changeWaiting;       // a change not yet looked at; since when:
// Set at the first change of a burst and kept through the rest, so the status times the look from
// that first change.
LARGE_INTEGER g_changeSince;

std::unique_ptr<LookDone> g_look;        // the last look
// Kept when a look brings no conversion, so the preview goes on showing the last frames that could
// be drawn.
std::unique_ptr<Conversion> g_frames;    // of the last look whose frames could be drawn
// The rows the problem list shows; each list item's lParam is its index here.
std::vector<ProblemRow> g_rows;
std::vector<uint32_t> g_frameBits;       // the frame at g_counter, as a 32-bit top-down DIB
// The conversion g_frameBits came from; it is set to null whenever g_frames changes, so the next
// paint builds the bits again.
const Conversion* g_frameBitsOf;
// -1 matches no counter, so the first paint always builds the frame.
int g_frameBitsCounter = -1;

// The count the preview shows; play lowers it one step at a time to 0.
int g_counter = COUNTDOWN_START;
bool g_playing;
// PlanFrame carries this from frame to frame to decide when a voice clip starts; it is reset
// whenever play starts.
int g_voiceStage = VOICE_STAGE_NONE;
// The per-button state that TrackPointer, PressButton and ReleaseButton read and change.
int g_buttonState[BUTTON_COUNT];
// -1 means no button is under the pointer; the window uses it to name a button once, as the
// pointer enters it.
int g_hovered = -1;

// The one action running, or null; Act refuses another while it is set.
HANDLE g_actionThread;
// Kept only to name the running action in the busy message.
StudioAction g_actionRunning;
// The brand core keeps some of its work in buffers of its own (the command line runs one
// command at a time): a look and an action take turns with it.
CRITICAL_SECTION g_coreLock;

// Every call into the brand core from a look or an action thread sits between these two.
void TakeCore() { EnterCriticalSection(&g_coreLock); }
void GiveCore() { LeaveCriticalSection(&g_coreLock); }
// Newest first, as LoadRecentFolders gives it; the combo box's item indexes match it.
std::vector<std::string> g_recent;

// ------------------------------------------------------------ small helpers

std::wstring Wide(const std::string& utf8)
{
    std::wstring wide;
    Utf8ToWide(utf8, &wide);
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    std::string utf8;
    WideToUtf8(wide.c_str(), wide.size(), &utf8);
    return utf8;
}

// Every text shown goes through here, in the language fixed at start.
std::string In(const Phrase& phrase) { return phrase.In(g_setup.language); }

HWND Control(StudioBox box) { return g_controls[box]; }

void SetText(StudioBox box, const std::string& utf8) { SetWindowTextW(Control(box), Wide(utf8).c_str()); }

// The buffer is one unit longer for the terminator GetWindowText writes, then cut: five characters
// are read into six units and kept as five.
std::string TextOf(StudioBox box)
{
    int length = GetWindowTextLengthW(Control(box));
    std::wstring text((size_t)length + 1, L'\0');
    GetWindowTextW(Control(box), &text[0], length + 1);
    text.resize((size_t)length);
    return Utf8(text);
}

void Status(const Phrase& phrase) { SetText(BOX_STATUS, In(phrase)); }

// The ticks between the two readings divided by ticks per second: 3,000,000 ticks at 10,000,000 a
// second is 0.3 seconds.
double SecondsSince(LARGE_INTEGER since)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return (double)(now.QuadPart - since.QuadPart) / (double)frequency.QuadPart;
}

// Two decimals: 1.234 shows as "1.23".
std::string Seconds(double seconds)
{
    char text[32];
    snprintf(text, sizeof(text), "%.2f", seconds);
    return text;
}

// Local time with two digits for each part, as in "09:05:07".
std::string ClockTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[16];
    snprintf(text, sizeof(text), "%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
    return text;
}

// ------------------------------------------------------------ DPI, font and layout

int WindowDpi(HWND window)
{
    typedef UINT(WINAPI * GetDpiForWindowFn)(HWND);
    // Looked up once; without GetDpiForWindow, or for a null window, the screen's DPI is read
    // instead, and a zero reading becomes 96.
    static GetDpiForWindowFn forWindow =
        (GetDpiForWindowFn)(void*)GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    if (forWindow != NULL && window != NULL) return (int)forWindow(window);
    HDC screen = GetDC(NULL);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    return dpi > 0 ? dpi : 96;
}

// The outer size of a client area at the window's DPI.
SIZE OuterSize(int width, int height, DWORD style, DWORD exStyle)
{
    typedef BOOL(WINAPI * AdjustForDpiFn)(LPRECT, DWORD, BOOL, DWORD, UINT);
    // The ForDpi call measures the frame at the window's DPI when it exists; the older call
    // measures at the system's DPI.
    static AdjustForDpiFn adjust =
        (AdjustForDpiFn)(void*)GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi");
    // The rect starts as the client area at the origin, and after adjusting it spans the frame and
    // caption, so its width and height are the outer size.
    RECT rect = {0, 0, width, height};
    if (adjust != NULL)
        adjust(&rect, style, FALSE, exStyle, (UINT)g_dpi);
    else
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    SIZE size = {rect.right - rect.left, rect.bottom - rect.top};
    return size;
}

// The system's message font at the window's DPI.
void MakeFont()
{
    typedef BOOL(WINAPI * ParametersForDpiFn)(UINT, UINT, PVOID, UINT, UINT);
    // Looked up once; when it is missing or fails, the system metrics are scaled by hand below.
    static ParametersForDpiFn forDpi =
        (ParametersForDpiFn)(void*)GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics;
    ZeroMemory(&metrics, sizeof(metrics));
    metrics.cbSize = sizeof(metrics);
    bool scaled = forDpi != NULL &&
                  forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, (UINT)g_dpi) != FALSE;
    if (!scaled) {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        int systemDpi = WindowDpi(NULL);
        // The height is scaled from the system's DPI to the window's: -12 at 96 becomes -18 at
        // 144.
        metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, g_dpi, systemDpi);
    }
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    // Every control gets the new font before the old one is deleted, so none is left holding a
    // deleted font.
    for (HWND control : g_controls) {
        if (control != NULL) SendMessageW(control, WM_SETFONT, (WPARAM)font, FALSE);
    }
    if (g_font != NULL) DeleteObject(g_font);
    g_font = font;
}

void LayOut()
{
    RECT client;
    GetClientRect(g_window, &client);
    // All boxes are worked out from the client size and the DPI, and the controls are then moved
    // in one deferred batch.
    LayOutStudio(client.right, client.bottom, g_dpi, &g_layout);
    // The deferred moves repaint once at the end, not once per control; when a DeferWindowPos
    // fails it returns null and the rest are not queued.
    HDWP moves = BeginDeferWindowPos(BOX_COUNT);
    for (int b = 0; b < BOX_COUNT; ++b) {
        const Box& box = g_layout.boxes[b];
        if (moves != NULL)
            moves = DeferWindowPos(moves, g_controls[b], NULL, box.left, box.top, box.width, box.height,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves != NULL) EndDeferWindowPos(moves);
    // The message column takes what the list's other columns leave.
    const Box& list = g_layout.boxes[BOX_PROBLEMS];
    // The first three columns keep the widths SetColumnWidths gave them.
    int fixed = 0;
    for (int column = 0; column < 3; ++column)
        fixed += (int)SendMessageW(Control(BOX_PROBLEMS), LVM_GETCOLUMNWIDTH, (WPARAM)column, 0);
    // Room is left for a scroll bar and a 4-pixel margin, and the column is never narrower than
    // 120: a 700-wide list with 326 fixed and a 17-wide bar gives 353.
    int rest = list.width - fixed - GetSystemMetrics(SM_CXVSCROLL) - 4;
    SendMessageW(Control(BOX_PROBLEMS), LVM_SETCOLUMNWIDTH, 3, rest > 120 ? rest : 120);
    // The boxes have moved, so the whole window is erased and painted again.
    InvalidateRect(g_window, NULL, TRUE);
}

// Scales a size given at 96 DPI to the window's DPI: 56 at 144 DPI is 84.
int Scaled(int at96) { return MulDiv(at96, g_dpi, 96); }

void SetColumnWidths()
{
    // The level, file and key columns; LayOut sets the message column from what is left.
    const int widths[3] = {Scaled(56), Scaled(120), Scaled(150)};
    for (int column = 0; column < 3; ++column)
        SendMessageW(Control(BOX_PROBLEMS), LVM_SETCOLUMNWIDTH, (WPARAM)column, widths[column]);
}

// ------------------------------------------------------------ what the window shows

const StudioLook* Look() { return g_look ? &g_look->look : nullptr; }

// Fills the phrase's counter slot with the current count.
void ShowCounterLabel() { SetText(BOX_COUNTER_LABEL, In(Say(MSG_STUDIO_COUNTER, {{"counter", std::to_string(g_counter)}}))); }

// The frame at the counter, as the launcher paints it: the preview core's own picture.
void MakeFrameBits()
{
    // The bits are rebuilt only when the conversion or the counter changed, so repeated paints of
    // one frame reuse them.
    const Conversion* from = g_frames.get();
    if (from == g_frameBitsOf && g_counter == g_frameBitsCounter) return;
    g_frameBitsOf = from;
    g_frameBitsCounter = g_counter;
    g_frameBits.clear();
    if (from == nullptr) return;
    Picture frame = PreviewFrame(*from, g_counter);
    // A frame of any other size leaves the bits empty, and the preview then paints its gray
    // message.
    if (frame.width != SCREEN_WIDTH || frame.height != SCREEN_HEIGHT) return;
    g_frameBits.resize((size_t)SCREEN_WIDTH * SCREEN_HEIGHT);
    for (size_t i = 0; i < g_frameBits.size(); ++i) {
        const uint8_t* p = &frame.rgba[i * 4];
        // RGBA bytes become a DIB pixel with blue in the low byte, then green, then red, and alpha
        // dropped: (10,20,30,255) becomes 0x000A141E.
        g_frameBits[i] = (uint32_t)p[2] | ((uint32_t)p[1] << 8) | ((uint32_t)p[0] << 16);
    }
}

void DrawPreview(const DRAWITEMSTRUCT* item)
{
    MakeFrameBits();
    const RECT& r = item->rcItem;
    // With no frame, the start text shows before any brand is open, and the no-preview text after.
    if (g_frameBits.empty()) {
        FillRect(item->hDC, &r, (HBRUSH)GetStockObject(GRAY_BRUSH));
        std::wstring text = Wide(In(g_brandDir.empty() ? Say(MSG_STUDIO_START) : Say(MSG_STUDIO_NO_PREVIEW)));
        RECT inner = {r.left + Scaled(16), r.top + Scaled(16), r.right - Scaled(16), r.bottom - Scaled(16)};
        SetBkMode(item->hDC, TRANSPARENT);
        SetTextColor(item->hDC, RGB(255, 255, 255));
        HGDIOBJ old = SelectObject(item->hDC, g_font);
        DrawTextW(item->hDC, text.c_str(), (int)text.size(), &inner, DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(item->hDC, old);
        return;
    }
    BITMAPINFO info;
    ZeroMemory(&info, sizeof(info));
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = SCREEN_WIDTH;
    // A negative height makes the DIB top-down, the order the rows were filled in.
    info.bmiHeader.biHeight = -SCREEN_HEIGHT;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    int scale = g_layout.previewScale;
    // At scale 1 the frame is copied pixel for pixel to the box's top left.
    if (scale == 1) {
        SetDIBitsToDevice(item->hDC, r.left, r.top, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0, 0, SCREEN_HEIGHT,
                          g_frameBits.data(), &info, DIB_RGB_COLORS);
    } else {
        // Whole multiples, each pixel a square of pixels: nothing blurred or mixed.
        SetStretchBltMode(item->hDC, COLORONCOLOR);
        // The picture is exactly scale times the frame, from the box's top left; this code paints
        // nothing else of the box.
        StretchDIBits(item->hDC, r.left, r.top, SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, 0, 0, SCREEN_WIDTH,
                      SCREEN_HEIGHT, g_frameBits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
}

// The icon's images side by side at their own size, in groups of one colour depth, each group
// named beneath.
void DrawIcon(const DRAWITEMSTRUCT* item)
{
    const RECT& r = item->rcItem;
    // The background is filled first, so the box is cleared even when there is no look to draw.
    FillRect(item->hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
    const StudioLook* look = Look();
    if (look == nullptr) return;
    // groupLeft marks where the first image of the current colour depth began, for its label.
    int scale = g_layout.previewScale, x = r.left, groupLeft = r.left;
    HGDIOBJ old = SelectObject(item->hDC, g_font);
    SetBkMode(item->hDC, TRANSPARENT);
    SetTextColor(item->hDC, GetSysColor(COLOR_BTNTEXT));
    for (size_t n = 0; n < look->icon.size(); ++n) {
        const IconImageShown& image = look->icon[n];
        // Each image is square, image.size on a side, and is turned into DIB pixels the same way
        // as the preview frame.
        std::vector<uint32_t> bits((size_t)image.size * image.size);
        for (size_t i = 0; i < bits.size(); ++i) {
            const uint8_t* p = &image.picture.rgba[i * 4];
            bits[i] = (uint32_t)p[2] | ((uint32_t)p[1] << 8) | ((uint32_t)p[0] << 16);
        }
        BITMAPINFO info;
        ZeroMemory(&info, sizeof(info));
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = image.size;
        info.bmiHeader.biHeight = -image.size;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(item->hDC, COLORONCOLOR);
        int size = image.size * scale;
        StretchDIBits(item->hDC, x, r.top + 48 * scale - size, size, size, 0, 0, image.size, image.size, bits.data(),
                      &info, DIB_RGB_COLORS, SRCCOPY);
        x += size + Scaled(4);
        // A group ends at the last image or where the next one has another depth, so images share
        // a label only when they stand next to each other in look->icon.
        bool groupEnds = n + 1 == look->icon.size() || look->icon[n + 1].bits != image.bits;
        if (groupEnds) {
            std::wstring label = Wide(In(Say(MSG_STUDIO_ICON_DEPTH, {{"bits", std::to_string(image.bits)}})));
            // The label runs from the group's left edge to a little past its last image, below the
            // line.
            RECT text = {groupLeft, r.top + 48 * scale + Scaled(2), x + Scaled(12), r.bottom};
            DrawTextW(item->hDC, label.c_str(), (int)label.size(), &text, DT_LEFT | DT_NOPREFIX | DT_SINGLELINE);
            // A gap before the next group.
            x += Scaled(16);
            groupLeft = x;
        }
    }
    SelectObject(item->hDC, old);
}

void ShowVoices()
{
    const StudioLook* look = Look();
    // Two buttons, for VOICE01 and VOICE02; a button with no clip is shown disabled.
    for (int i = 0; i < 2; ++i) {
        StudioBox box = i == 0 ? BOX_VOICE1 : BOX_VOICE2;
        std::string resource = i == 0 ? "VOICE01" : "VOICE02", number = std::to_string(i + 1);
        bool have = look != nullptr && !look->voices[i].empty();
        SetText(box, In(have ? Say(MSG_STUDIO_VOICE, {{"resource", resource},
                                                      {"seconds", Seconds(look->voiceSeconds[i])},
                                                      {"number", number}})
                             : Say(MSG_STUDIO_NO_VOICE, {{"resource", resource}, {"number", number}})));
        EnableWindow(Control(box), have);
    }
}

void ShowVersion()
{
    const StudioLook* look = Look();
    std::string text;
    if (look == nullptr || look->version.empty()) {
        text = In(Say(MSG_STUDIO_VERSION_NONE));
    } else {
        // Each row goes on a line of its own, label then value, with CR LF as the edit control
        // needs.
        for (const VersionRow& row : look->version) text += In(row.label) + ": " + In(row.value) + "\r\n";
    }
    SetText(BOX_VERSION, text);
}

void SetCell(HWND list, int row, int column, const std::string& text)
{
    std::wstring wide = Wide(text);
    LVITEMW item;
    ZeroMemory(&item, sizeof(item));
    item.iSubItem = column;
    item.pszText = &wide[0];
    SendMessageW(list, LVM_SETITEMTEXTW, (WPARAM)row, (LPARAM)&item);
}

void ShowProblems()
{
    const StudioLook* look = Look();
    HWND list = Control(BOX_PROBLEMS);
    // Redrawing is off while the list is emptied and filled again, so it paints once at the end.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    // Rebuilt from the look each time; without a look the list stays empty.
    g_rows = look ? ProblemRows(look->problems, g_brandDir) : std::vector<ProblemRow>();
    for (size_t i = 0; i < g_rows.size(); ++i) {
        const ProblemRow& row = g_rows[i];
        std::wstring level = Wide(In(Say(row.error ? MSG_LEVEL_ERROR : MSG_LEVEL_WARNING)));
        LVITEMW item;
        ZeroMemory(&item, sizeof(item));
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = (int)i;
        item.pszText = &level[0];
        // The list is not sorted, so a row's lParam and its item index are both its index in
        // g_rows.
        item.lParam = (LPARAM)i;
        // The sub-items are set on the index the list returns for the new row.
        int at = (int)SendMessageW(list, LVM_INSERTITEMW, 0, (LPARAM)&item);
        SetCell(list, at, 1, row.file);
        SetCell(list, at, 2, In(row.key));
        SetCell(list, at, 3, In(row.text));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, NULL, TRUE);
    // Without a look the summary slot is filled with empty text.
    Phrase summary = look ? Say(MSG_SUMMARY_CHECKED, {{"errors", std::to_string(look->problems.errors)},
                                                      {"warnings", std::to_string(look->problems.warnings)}})
                          : Same("");
    SetText(BOX_PROBLEMS_LABEL, In(Say(MSG_STUDIO_PROBLEMS, {{"summary", summary}})));
}

void RepaintPreview()
{
    // Invalidated without erasing and painted at once, so the new frame shows before the caller
    // goes on.
    InvalidateRect(Control(BOX_PREVIEW), NULL, FALSE);
    UpdateWindow(Control(BOX_PREVIEW));
}

// ------------------------------------------------------------ the count, the buttons, the voices

void ResetButtons()
{
    for (int& state : g_buttonState) state = BTN_IDLE;
    g_hovered = -1;
}

void ShowCounter()
{
    // The slider follows the counter through SliderOfCounter, the mapping that CounterOfSlider
    // reverses in WM_HSCROLL.
    SendMessageW(Control(BOX_COUNTER), TBM_SETPOS, TRUE, SliderOfCounter(g_counter));
    ShowCounterLabel();
    // Each new frame starts with no button pressed or hovered.
    ResetButtons();
    if (g_playing && g_look) {
        // While playing, PlanFrame may ask for a clip at this count; its bytes live in g_look, and
        // ShowLook stops clips before it replaces the look.
        FramePlan plan = PlanFrame(g_counter, &g_voiceStage);
        if (plan.clip != CLIP_NONE) PlayClip(&g_look->look.voices[plan.clip == CLIP_VOICE01 ? 0 : 1]);
    }
    RepaintPreview();
}

void StopPlaying()
{
    // Returns at once when not playing, so a clip started by a voice button keeps playing.
    if (!g_playing) return;
    g_playing = false;
    KillTimer(g_window, IDT_PLAY);
    PlayClip(nullptr);
    SetText(BOX_PLAY, In(Say(MSG_STUDIO_PLAY)));
}

void StartPlaying()
{
    // At 0 or below, play starts over from COUNTDOWN_START; otherwise it goes on from the current
    // counter.
    if (g_counter <= 0) g_counter = COUNTDOWN_START;
    g_playing = true;
    g_voiceStage = VOICE_STAGE_NONE;
    SetText(BOX_PLAY, In(Say(MSG_STUDIO_STOP)));
    // The timer is set before ShowCounter, so the first frame and its clip come at once and the
    // first step a second later.
    SetTimer(g_window, IDT_PLAY, PLAY_MS, NULL);
    ShowCounter();
}

void PlayTick()
{
    if (g_counter > 0) {
        --g_counter;
        ShowCounter();
    }
    if (g_counter <= 0) {
        g_playing = false;  // the clip stops with the next action, as the hand-off stops it
        KillTimer(g_window, IDT_PLAY);
        PlayClip(nullptr);
        SetText(BOX_PLAY, In(Say(MSG_STUDIO_PLAY)));
    }
}

Phrase ButtonName(int button)
{
    // Any button that is neither cancel nor start-now is named as the custom one.
    return Say(button == BTN_CANCEL ? MSG_BUTTON_CANCEL : button == BTN_START_NOW ? MSG_BUTTON_START_NOW
                                                                                  : MSG_BUTTON_CUSTOM);
}

// The pointer over the preview, as the launcher tracks it over its window: the buttons answer
// only while they are live (counters 16 to 1), and only the pointer changes.
bool ButtonsLive() { return g_frames && g_counter >= 1 && g_counter <= 16; }

// Which buttons' regions hold the point (client coordinates of the window), as the launcher's
// regions are: a button's picture at its place in the frame.
void RegionsHolding(POINT point, bool inRegion[BUTTON_COUNT])
{
    // The preview box's place in the client area; a point inside it is turned into frame pixels by
    // dividing by the scale.
    const Box& box = g_layout.boxes[BOX_PREVIEW];
    int scale = g_layout.previewScale;
    bool inside = ButtonsLive() && point.x >= box.left && point.y >= box.top && point.x < box.left + box.width &&
                  point.y < box.top + box.height;
    // At scale 2, a point 101 pixels right of the box's left edge is frame x 50; outside the box,
    // or with the buttons not live, both are -1.
    int x = inside ? (point.x - box.left) / scale : -1, y = inside ? (point.y - box.top) / scale : -1;
    const int lefts[BUTTON_COUNT] = {CANCEL_LEFT, START_NOW_LEFT, CUSTOM_LEFT};
    const int tops[BUTTON_COUNT] = {CANCEL_TOP, START_NOW_TOP, CUSTOM_TOP};
    const int pictures[BUTTON_COUNT] = {PICTURE_BTN_CANCEL, PICTURE_BTN_START_NOW, PICTURE_BTN_CUSTOM};
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // A region is the button picture's rectangle at its fixed place in the frame, taken from
        // the last drawable conversion.
        const Picture* p = inside ? &g_frames->pictures[pictures[i]] : nullptr;
        inRegion[i] = p != nullptr && x >= lefts[i] && y >= tops[i] && x < lefts[i] + p->width && y < tops[i] + p->height;
    }
}

void TrackPreviewPointer(POINT point)
{
    // While the buttons are not live nothing changes; their states stay as ResetButtons left them.
    if (!ButtonsLive()) return;
    bool inRegion[BUTTON_COUNT];
    RegionsHolding(point, inRegion);
    TrackPointer(g_buttonState, inRegion);
    // When regions overlap, the last button holding the point counts as hovered.
    int hovered = -1;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (inRegion[i]) hovered = i;
    }
    // The status names a button only as the pointer comes onto it, not on every move.
    if (hovered != g_hovered && hovered >= 0) Status(Say(MSG_STUDIO_BUTTON_LIVE, {{"button", ButtonName(hovered)}}));
    g_hovered = hovered;
}

void ReleasePreviewButton()
{
    if (!ButtonsLive()) return;
    int fired[BUTTON_COUNT];
    // ReleaseButton fills `fired` and returns how many buttons fired.
    int count = ReleaseButton(g_buttonState, fired);
    for (int i = 0; i < count; ++i) {
        BrandMessageId action = fired[i] == BTN_CANCEL ? MSG_STUDIO_FIRES_CANCEL
                                : fired[i] == BTN_START_NOW ? MSG_STUDIO_FIRES_INSTALL
                                                            : MSG_STUDIO_FIRES_CUSTOM;
        Status(Say(MSG_STUDIO_BUTTON_FIRED, {{"button", ButtonName(fired[i])}, {"action", Say(action)}}));
    }
    // A fired button ends the launcher's run; here the next click starts afresh.
    if (count > 0) ResetButtons();
}

// ------------------------------------------------------------ looking at the brand

DWORD WINAPI LookThread(void* parameter)
{
    // The job belongs to this thread and is freed when it returns.
    std::unique_ptr<LookJob> job((LookJob*)parameter);
    LookDone* done = new LookDone;
    done->generation = job->generation;
    done->since = job->since;
    // The look runs inside the core lock, so it waits while an action holds the core.
    TakeCore();
    LookAtBrand(job->brandDir, job->options, &done->look);
    GiveCore();
    // When the window is gone the post fails and nothing would take the result, so it is freed
    // here.
    if (!PostMessageW(job->window, WM_STUDIO_LOOKED, 0, (LPARAM)done)) delete done;
    return 0;
}

void StartLook()
{
    // There is nothing to look at before a brand is open.
    if (g_brandDir.empty()) return;
    if (g_lookThread != NULL) {
        // With a look running, only one more is asked for after it, and any further requests fold
        // into that one.
        g_lookAgain = true;
        return;
    }
    // The job takes the brand's path and generation as they are now; if the brand is replaced, its
    // result is dropped on arrival.
    LookJob* job = new LookJob{g_window, g_generation, g_brandDir, g_setup.convert, g_changeSince};
    // With no change waiting (a brand just opened, or F5), the look is timed from now; otherwise
    // from the first change of the burst.
    if (!g_changeWaiting) QueryPerformanceCounter(&job->since);
    g_changeWaiting = false;
    g_lookThread = CreateThread(NULL, 0, LookThread, job, 0, NULL);
    // If no thread starts, the job is freed and no look runs until the next change or F5.
    if (g_lookThread == NULL) delete job;
}

void ShowLook(std::unique_ptr<LookDone> done)
{
    // The clips playing belong to the look before.
    PlayClip(nullptr);
    // A look that could not convert the brand brings no conversion: the old frames stay, and the
    // status marks them stale.
    bool drawn = done->look.conversion != nullptr;
    if (drawn) {
        g_frames = std::move(done->look.conversion);
        // New frames, so the cached bits belong to the old conversion and are rebuilt on the next
        // paint.
        g_frameBitsOf = nullptr;
    }
    g_look = std::move(done);
    ShowProblems();
    ShowVoices();
    ShowVersion();
    InvalidateRect(Control(BOX_ICON), NULL, TRUE);
    RepaintPreview();
    UpdateWindow(g_window);
    Phrase status = Say(MSG_STUDIO_CHECKED, {{"time", ClockTime()},
                                             {"seconds", Seconds(SecondsSince(g_look->since))},
                                             {"convert", Seconds(g_look->look.convertSeconds)}});
    // The stale note appears only when frames from an earlier look are still shown.
    if (!drawn && g_frames) status = status + Same(" ") + Say(MSG_STUDIO_PREVIEW_STALE);
    // A watch that could not start replaces the check report in the status, since later edits to
    // the folder will not be seen.
    if (!g_watchProblem.empty())
        status = Say(MSG_STUDIO_WATCH_FAILED, {{"folder", g_brandDir}, {"reason", g_watchProblem}});
    Status(status);
}

void LookDoneArrived(LookDone* arrived)
{
    // Owned from here and freed whether it is shown or dropped.
    std::unique_ptr<LookDone> done(arrived);
    // The thread has already posted its result, so its handle is closed and the next look may
    // start.
    if (g_lookThread != NULL) {
        CloseHandle(g_lookThread);
        g_lookThread = NULL;
    }
    // Read and cleared before ShowLook, so a request made during the last look is answered exactly
    // once.
    bool again = g_lookAgain;
    g_lookAgain = false;
    // A look of a brand since replaced carries another generation and is dropped unseen.
    if (done->generation == g_generation) ShowLook(std::move(done));
    if (again) StartLook();
}

void FolderChanged(WPARAM generation)
{
    // Changes reported by the watch of a brand that is no longer open are ignored.
    if (generation != g_generation) return;
    if (!g_changeWaiting) {
        g_changeWaiting = true;
        QueryPerformanceCounter(&g_changeSince);
    }
    // Setting the timer again pushes it back: saves coming 20 ms apart start a single look 50 ms
    // after the last one.
    SetTimer(g_window, IDT_SETTLE, SETTLE_MS, NULL);
}

void FillRecent()
{
    // The items are rebuilt from g_recent in its order, so a selection index is a g_recent index.
    HWND combo = Control(BOX_RECENT);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& folder : g_recent) SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)Wide(folder).c_str());
}

void OpenBrand(std::string folder)
{
    while (!folder.empty() && (folder.back() == ' ' || folder.back() == '"')) folder.pop_back();
    while (!folder.empty() && (folder.front() == ' ' || folder.front() == '"')) folder.erase(0, 1);
    // After trimming, `  "C:\Brand"` is C:\Brand; when only spaces and quotes were given, nothing
    // is opened.
    if (folder.empty()) return;
    // Made absolute, so the watch, the title and the recent list all hold the full path.
    folder = AbsolutePath(folder);
    if (!IsFolder(folder)) {
        Status(Say(MSG_STUDIO_NOT_FOLDER, {{"folder", folder}}));
        return;
    }
    // Everything tied to the old brand stops before the switch: play, clips and the folder watch.
    StopPlaying();
    PlayClip(nullptr);
    StopFolderWatch(g_watch);
    g_watch = NULL;
    // A new generation makes any look or change still on its way for the old brand be dropped when
    // it arrives.
    ++g_generation;
    g_brandDir = folder;
    // The old look and frames go, so the preview shows its no-preview text until this brand's
    // first look arrives.
    g_look.reset();
    g_frames.reset();
    g_frameBitsOf = nullptr;
    ShowProblems();
    ShowVoices();
    ShowVersion();
    RepaintPreview();
    SetText(BOX_FOLDER, folder);
    SetWindowTextW(g_window, Wide(In(Say(MSG_STUDIO_TITLE_FOLDER, {{"folder", BaseName(folder)}}))).c_str());
    // RememberFolder gives the new list with this folder in it, and the list is saved to the
    // registry straight away.
    g_recent = RememberFolder(g_recent, folder, true);
    SaveRecentFolders(g_recent);
    FillRecent();
    g_watchProblem.clear();
    // The watch posts WM_STUDIO_CHANGED with this generation; when it fails it returns null and
    // g_watchProblem says why, for ShowLook's status.
    g_watch = StartFolderWatch(g_window, WM_STUDIO_CHANGED, g_generation, folder, &g_watchProblem);
    Status(Say(MSG_STUDIO_CHECKING, {{"folder", folder}}));
    // The first look of this brand is timed from now, not from a change.
    g_changeWaiting = false;
    StartLook();
}

void NewBrand()
{
    // The picker starts in the folder that holds the open brand, or wherever the system chooses
    // when none is open.
    std::string start = g_brandDir.empty() ? "" : ParentFolder(g_brandDir);
    std::string folder = PickFolder(g_window, In(Say(MSG_STUDIO_NEW_TITLE)), start);
    if (folder.empty()) return;
    // Writes the starter files into the folder picked; result.problem says how it went.
    StarterResult result = WriteStarter(folder, g_setup.language);
    Phrase said;
    switch (result.problem) {
    case STARTER_FINE:
        said = Say(MSG_STUDIO_NEW_WRITTEN, {{"file", result.file}, {"art", JoinPath(folder, "art")},
                                            {"voices", JoinPath(folder, "voices")}});
        break;
    case STARTER_EXISTS: said = Say(MSG_INIT_EXISTS, {{"file", result.file}}); break;
    case STARTER_NOT_FOLDER: said = Say(MSG_INIT_NOT_FOLDER, {{"file", folder}}); break;
    default: said = Say(MSG_OUTPUT_WRITE_FAILED, {{"file", result.file}, {"reason", result.reason}}); break;
    }
    SetText(BOX_RESULT, In(said));
    // A folder that already held a brand is opened as well as a fresh one; on any other failure
    // the open brand stays.
    if (result.problem == STARTER_FINE || result.problem == STARTER_EXISTS) OpenBrand(folder);
}

void OpenProblemFile(int index)
{
    // Indexes come from the list's notifications or its selection, and -1 means nothing is
    // selected.
    if (index < 0 || index >= (int)g_rows.size()) return;
    const ProblemRow& row = g_rows[(size_t)index];
    // Decided again now: the folder may have changed since the list was made.
    OpenWith how = HowToOpen(row.path, g_brandDir);
    if (how == OPEN_NOTHING) {
        Status(Say(MSG_STUDIO_OPEN_NOTHING));
        return;
    }
    // An empty reason means the program started.
    std::string reason = OpenForPerson(g_window, row.path, how);
    if (!reason.empty()) Status(Say(MSG_STUDIO_OPEN_FAILED, {{"file", row.path}, {"reason", reason}}));
}

// ------------------------------------------------------------ the actions

DWORD WINAPI ActionThread(void* parameter)
{
    std::unique_ptr<ActionJob> job((ActionJob*)parameter);
    ActionReport* report = new ActionReport;
    switch (job->action) {
    case STUDIO_TRY: {
        // Try takes its turns with the core itself: it waits for a launcher run in between.
        CoreTurn turn = {TakeCore, GiveCore};
        *report = RunTryAction(job->brandDir, job->setup.convert, job->setup.tryFiles, turn);
        break;
    }
    // Build and apply hold the core for the whole of their run.
    case STUDIO_BUILD:
        TakeCore();
        *report = RunBuildAction(job->brandDir, job->out, job->setup.convert, job->setup.language, job->setup.sheetFont);
        GiveCore();
        break;
    case STUDIO_APPLY:
        TakeCore();
        *report = RunApplyAction(job->brandDir, job->targets, job->setup.convert, job->setup.verifyWithSystem);
        GiveCore();
        break;
    }
    // When the window is gone the post fails and the report is freed here.
    if (!PostMessageW(job->window, WM_STUDIO_ACTED, 0, (LPARAM)report)) delete report;
    return 0;
}

void EnableActions(bool enable)
{
    // The three action buttons are turned off and on together.
    for (StudioBox box : {BOX_TRY, BOX_BUILD, BOX_APPLY}) EnableWindow(Control(box), enable);
}

void StartAction(ActionJob* job)
{
    // Recorded before the thread starts, to name it in the busy message.
    g_actionRunning = job->action;
    EnableActions(false);
    SetText(BOX_RESULT, In(Say(MSG_STUDIO_RUNNING, {{"action", ActionName(job->action)}})));
    g_actionThread = CreateThread(NULL, 0, ActionThread, job, 0, NULL);
    // When no thread starts, the job is freed and the buttons come back; g_actionThread stays
    // null, so the next Act is not refused.
    if (g_actionThread == NULL) {
        delete job;
        EnableActions(true);
    }
}

void Act(StudioAction action)
{
    // Only one action runs at a time, and a second is refused with the name of the one running.
    if (g_actionThread != NULL) {
        SetText(BOX_RESULT, In(Say(MSG_STUDIO_BUSY, {{"action", ActionName(g_actionRunning)}})));
        return;
    }
    if (g_brandDir.empty()) {
        SetText(BOX_RESULT, In(Say(MSG_STUDIO_NO_BRAND)));
        return;
    }
    std::unique_ptr<ActionJob> job(new ActionJob);
    job->window = g_window;
    job->action = action;
    job->brandDir = g_brandDir;
    // The job carries its own copy of the setup, and only the thread reads it.
    job->setup = g_setup;
    // Everything is written only where the person chooses, in the system's own dialogs.
    std::string start = ParentFolder(g_brandDir);
    if (action == STUDIO_BUILD) {
        // Build writes into a folder the person picks, and cancelling the picker cancels the
        // build.
        job->out = PickFolder(g_window, In(Say(MSG_STUDIO_BUILD_TITLE)), start);
        if (job->out.empty()) return;
    } else if (action == STUDIO_APPLY) {
        std::string programs = In(Say(MSG_STUDIO_PROGRAMS));
        std::vector<std::string> exes = PickPrograms(g_window, In(Say(MSG_STUDIO_APPLY_PICK_TITLE)), programs, start);
        // Each program picked gets a save dialog of its own; cancelling any one cancels the whole
        // apply, so picking two and cancelling the second save runs nothing.
        for (const std::string& exe : exes) {
            std::string out = PickSaveProgram(g_window, In(Say(MSG_STUDIO_APPLY_SAVE_TITLE, {{"exe", exe}})), programs,
                                              start, BaseName(exe));
            if (out.empty()) return;
            job->targets.push_back({exe, out});
        }
        // With no programs picked there is nothing to apply.
        if (job->targets.empty()) return;
    }
    // Ownership passes to StartAction, and from it to the thread.
    StartAction(job.release());
}

void ActionArrived(ActionReport* arrived)
{
    // Owned from here and freed when this returns.
    std::unique_ptr<ActionReport> report(arrived);
    if (g_actionThread != NULL) {
        CloseHandle(g_actionThread);
        g_actionThread = NULL;
    }
    // ReportText puts the report into the person's language.
    SetText(BOX_RESULT, ReportText(*report, g_setup.language));
    EnableActions(true);
}

// ------------------------------------------------------------ the window

void CreateControls(HWND window)
{
    // The module the window was created from, used again for its children.
    HINSTANCE instance = (HINSTANCE)GetWindowLongPtrW(window, GWLP_HINSTANCE);
    struct Spec {
        StudioBox box;
        const wchar_t* className;
        DWORD style;
        DWORD exStyle;
    };
    const DWORD child = WS_CHILD | WS_VISIBLE;
    // One spec per box, listed in StudioBox order; each child is stored under spec.box.
    const Spec specs[BOX_COUNT] = {
        {BOX_FOLDER_LABEL, L"STATIC", child | SS_LEFT, 0},
        {BOX_FOLDER, L"EDIT", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
        {BOX_OPEN, L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {BOX_BROWSE, L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {BOX_NEW, L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {BOX_RECENT_LABEL, L"STATIC", child | SS_LEFT, 0},
        {BOX_RECENT, L"COMBOBOX", child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
        // The preview and the icon take no input: their pointer messages reach the window.
        {BOX_PREVIEW, L"STATIC", child | SS_OWNERDRAW, 0},
        {BOX_COUNTER_LABEL, L"STATIC", child | SS_LEFT, 0},
        {BOX_COUNTER, TRACKBAR_CLASSW, child | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 0},
        {BOX_PLAY, L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {BOX_VOICE1, L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {BOX_VOICE2, L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {BOX_ICON_LABEL, L"STATIC", child | SS_LEFT, 0},
        {BOX_ICON, L"STATIC", child | SS_OWNERDRAW, 0},
        {BOX_VERSION_LABEL, L"STATIC", child | SS_LEFT, 0},
        {BOX_VERSION, L"EDIT", child | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
         WS_EX_CLIENTEDGE},
        {BOX_PROBLEMS_LABEL, L"STATIC", child | SS_LEFT, 0},
        {BOX_PROBLEMS, WC_LISTVIEWW, child | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
         WS_EX_CLIENTEDGE},
        {BOX_TRY, L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {BOX_BUILD, L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {BOX_APPLY, L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {BOX_RESULT_LABEL, L"STATIC", child | SS_LEFT, 0},
        {BOX_RESULT, L"EDIT", child | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
         WS_EX_CLIENTEDGE},
        {BOX_STATUS, L"STATIC", child | SS_LEFT | SS_ENDELLIPSIS | SS_NOPREFIX, 0},
    };
    // Created in the order of the boxes: the order Tab takes them in.
    for (const Spec& spec : specs) {
        // Each child gets the id StudioControlId gives its box, which Command and WM_NOTIFY
        // compare against; LayOut sets its real size and place later.
        g_controls[spec.box] =
            CreateWindowExW(spec.exStyle, spec.className, L"", spec.style, 0, 0, 10, 10, window,
                            (HMENU)(INT_PTR)StudioControlId(spec.box), instance, NULL);
    }
    const struct {
        StudioBox box;
        BrandMessageId text;
    } texts[] = {{BOX_FOLDER_LABEL, MSG_STUDIO_FOLDER_LABEL}, {BOX_OPEN, MSG_STUDIO_OPEN},
                 {BOX_BROWSE, MSG_STUDIO_BROWSE},            {BOX_NEW, MSG_STUDIO_NEW},
                 {BOX_RECENT_LABEL, MSG_STUDIO_RECENT_LABEL}, {BOX_PLAY, MSG_STUDIO_PLAY},
                 {BOX_ICON_LABEL, MSG_STUDIO_ICON_LABEL},    {BOX_VERSION_LABEL, MSG_STUDIO_VERSION_LABEL},
                 {BOX_TRY, MSG_STUDIO_TRY},                  {BOX_BUILD, MSG_STUDIO_BUILD},
                 {BOX_APPLY, MSG_STUDIO_APPLY},              {BOX_RESULT_LABEL, MSG_STUDIO_RESULT_LABEL},
                 {BOX_STATUS, MSG_STUDIO_START}};
    // Boxes not listed here start empty and are filled by the Show functions.
    for (const auto& t : texts) SetText(t.box, In(Say(t.text)));

    HWND slider = Control(BOX_COUNTER);
    // The slider runs from 0 to STUDIO_SLIDER_MAX, and CounterOfSlider turns a position back into
    // a counter.
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, STUDIO_SLIDER_MAX));
    // Page Up and Page Down move it by one step.
    SendMessageW(slider, TBM_SETPAGESIZE, 0, 1);
    ShowCounterLabel();

    HWND list = Control(BOX_PROBLEMS);
    // Whole-row selection, double buffering and tips for cut-off text.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    const BrandMessageId columns[4] = {MSG_STUDIO_COLUMN_LEVEL, MSG_STUDIO_COLUMN_FILE, MSG_STUDIO_COLUMN_KEY,
                                       MSG_STUDIO_COLUMN_TEXT};
    for (int i = 0; i < 4; ++i) {
        std::wstring heading = Wide(In(Say(columns[i])));
        LVCOLUMNW column;
        ZeroMemory(&column, sizeof(column));
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = &heading[0];
        // 100 is only a first width; SetColumnWidths and LayOut set the real ones.
        column.cx = 100;
        column.iSubItem = i;
        SendMessageW(list, LVM_INSERTCOLUMNW, (WPARAM)i, (LPARAM)&column);
    }
    ShowProblems();
    ShowVoices();
    ShowVersion();
    // The recent list is read once here and written by OpenBrand whenever a brand opens.
    g_recent = LoadRecentFolders();
    FillRecent();
}

void Command(WORD id, WORD code)
{
    // The Open button, or Enter while the folder box has focus; IsDialogMessage turns Enter into
    // IDOK.
    if (id == StudioControlId(BOX_OPEN) || (id == IDOK && GetFocus() == Control(BOX_FOLDER))) {
        OpenBrand(TextOf(BOX_FOLDER));
    } else if (id == IDOK && GetFocus() == Control(BOX_PROBLEMS)) {
        // Enter on the list opens the selected row's file; with nothing selected the index is -1
        // and nothing happens.
        OpenProblemFile((int)SendMessageW(Control(BOX_PROBLEMS), LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED));
    } else if (id == StudioControlId(BOX_RECENT) || (id == IDOK && GetFocus() == Control(BOX_RECENT))) {
        int chosen = (int)SendMessageW(Control(BOX_RECENT), CB_GETCURSEL, 0, 0);
        if (chosen < 0 || chosen >= (int)g_recent.size()) return;
        std::string folder = g_recent[(size_t)chosen];
        // Moving through the list only shows the folder in the box; it opens when the list closes
        // or on Enter, and only when it is not the brand already open.
        if (code == CBN_SELCHANGE) {
            SetText(BOX_FOLDER, folder);
        } else if (id == IDOK || code == CBN_CLOSEUP) {
            if (folder != g_brandDir) OpenBrand(folder);
        }
    } else if (id == StudioControlId(BOX_BROWSE) || id == IDM_BROWSE) {
        std::string folder = PickFolder(g_window, In(Say(MSG_STUDIO_OPEN_TITLE)), g_brandDir);
        if (!folder.empty()) OpenBrand(folder);
    } else if (id == StudioControlId(BOX_NEW) || id == IDM_NEW) {
        NewBrand();
    } else if (id == IDM_RECHECK) {
        // F5 looks again now, timed from the key press.
        g_changeWaiting = false;
        StartLook();
    } else if (id == StudioControlId(BOX_PLAY)) {
        if (g_playing)
            StopPlaying();
        else
            StartPlaying();
    } else if (id == StudioControlId(BOX_VOICE1) || id == StudioControlId(BOX_VOICE2)) {
        // A voice played alone stops the countdown first, so its clips do not cut in.
        StopPlaying();
        if (g_look) PlayClip(&g_look->look.voices[id == StudioControlId(BOX_VOICE1) ? 0 : 1]);
    } else if (id == StudioControlId(BOX_TRY)) {
        Act(STUDIO_TRY);
    } else if (id == StudioControlId(BOX_BUILD)) {
        Act(STUDIO_BUILD);
    } else if (id == StudioControlId(BOX_APPLY)) {
        Act(STUDIO_APPLY);
    }
}

LRESULT CALLBACK StudioWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // Set here rather than after CreateWindowEx returns, because the rest of WM_CREATE already
        // needs it.
        g_window = window;
        g_dpi = WindowDpi(window);
        CreateControls(window);
        // The font is made after the controls, so each control receives it.
        MakeFont();
        SetColumnWidths();
        // Files or folders dropped on the window arrive as WM_DROPFILES.
        DragAcceptFiles(window, TRUE);
        return 0;
    case WM_SIZE:
        // A minimized window reports a zero client area, so the boxes are not laid out then.
        if (wParam != SIZE_MINIMIZED) LayOut();
        return 0;
    case WM_GETMINMAXINFO: {
        int width, height;
        // The window cannot be dragged smaller than the layout's minimum, measured at its current
        // DPI.
        StudioMinimumSize(g_dpi, &width, &height);
        SIZE outer = OuterSize(width, height, (DWORD)GetWindowLongPtrW(window, GWL_STYLE),
                               (DWORD)GetWindowLongPtrW(window, GWL_EXSTYLE));
        ((MINMAXINFO*)lParam)->ptMinTrackSize.x = outer.cx;
        ((MINMAXINFO*)lParam)->ptMinTrackSize.y = outer.cy;
        return 0;
    }
    case WM_DPICHANGED: {
        // The new DPI is in the high word; x and y are the same.
        g_dpi = HIWORD(wParam);
        MakeFont();
        SetColumnWidths();
        const RECT* suggested = (const RECT*)lParam;
        // The system's suggested rectangle places and sizes the window for the new DPI before the
        // boxes are laid out again.
        SetWindowPos(window, NULL, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        LayOut();
        return 0;
    }
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY: {
        const NMHDR* header = (const NMHDR*)lParam;
        // Only the problem list's notifications are handled.
        if (header->idFrom != (UINT_PTR)StudioControlId(BOX_PROBLEMS)) return 0;
        // Fires on a double-click or Enter on a row.
        if (header->code == LVN_ITEMACTIVATE) OpenProblemFile(((const NMITEMACTIVATE*)lParam)->iItem);
        // The chosen problem whole on the status line, which the list's column may cut.
        const NMLISTVIEW* change = (const NMLISTVIEW*)lParam;
        // Acts only when a row becomes selected and the row is within g_rows.
        if (header->code == LVN_ITEMCHANGED && (change->uNewState & LVIS_SELECTED) && change->iItem >= 0 &&
            change->iItem < (int)g_rows.size())
            Status(g_rows[(size_t)change->iItem].text);
        return 0;
    }
    case WM_HSCROLL:
        if ((HWND)lParam == Control(BOX_COUNTER)) {
            // Reads the counter at the slider's new position, however it was moved; a move that
            // lands on the same counter changes nothing.
            int counter = CounterOfSlider((int)SendMessageW(Control(BOX_COUNTER), TBM_GETPOS, 0, 0));
            if (counter != g_counter) {
                // Moving the slider by hand ends play.
                StopPlaying();
                g_counter = counter;
                ShowCounter();
            }
        }
        return 0;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* item = (const DRAWITEMSTRUCT*)lParam;
        if (item->CtlID == (UINT)StudioControlId(BOX_PREVIEW)) DrawPreview(item);
        if (item->CtlID == (UINT)StudioControlId(BOX_ICON)) DrawIcon(item);
        // Both owner-drawn boxes are painted here.
        return TRUE;
    }
    case WM_MOUSEMOVE: {
        // Read as signed 16-bit values, so a point left of or above the client area stays
        // negative.
        POINT point = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        TrackPreviewPointer(point);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // A press counts only while the buttons are live; the release goes through
        // ReleasePreviewButton, which checks again.
        if (ButtonsLive()) PressButton(g_buttonState);
        return 0;
    case WM_LBUTTONUP:
        ReleasePreviewButton();
        return 0;
    case WM_SETCURSOR:
        // Only the window's own client area is handled; children and the frame get the default
        // cursor.
        if (LOWORD(lParam) == HTCLIENT && (HWND)wParam == window) {
            // The hand over a live button, as the launcher shows it; the class arrow elsewhere.
            POINT point;
            GetCursorPos(&point);
            ScreenToClient(window, &point);
            bool inRegion[BUTTON_COUNT];
            RegionsHolding(point, inRegion);
            // The hand shows when any of the three regions holds the point.
            if (inRegion[0] || inRegion[1] || inRegion[2]) {
                SetCursor(g_handCursor);
                return TRUE;
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_TIMER:
        if (wParam == IDT_PLAY) PlayTick();
        if (wParam == IDT_SETTLE) {
            // The settle timer is killed first, so it fires once per burst of changes.
            KillTimer(window, IDT_SETTLE);
            StartLook();
        }
        return 0;
    case WM_DROPFILES: {
        HDROP drop = (HDROP)wParam;
        // Only the first dropped item is opened; the length has no terminator, so the buffer is
        // one unit longer.
        UINT length = DragQueryFileW(drop, 0, NULL, 0);
        std::wstring name((size_t)length + 1, L'\0');
        DragQueryFileW(drop, 0, &name[0], length + 1);
        name.resize(length);
        // The drop handle is released once the name has been copied.
        DragFinish(drop);
        OpenBrand(Utf8(name));
        return 0;
    }
    case WM_STUDIO_CHANGED:
        FolderChanged(wParam);
        return 0;
    case WM_STUDIO_LOOKED:
        LookDoneArrived((LookDone*)lParam);
        return 0;
    case WM_STUDIO_ACTED:
        ActionArrived((ActionReport*)lParam);
        return 0;
    case WM_DESTROY:
        // Play, clips and the folder watch stop before the window goes.
        StopPlaying();
        PlayClip(nullptr);
        StopFolderWatch(g_watch);
        g_watch = NULL;
        // The threads end on their own; their posted results find no window and are let go.
        for (HANDLE* thread : {&g_lookThread, &g_actionThread}) {
            if (*thread != NULL) {
                // A running look or action is waited for here, so the window blocks until it is
                // done.
                WaitForSingleObject(*thread, INFINITE);
                CloseHandle(*thread);
                *thread = NULL;
            }
        }
        // Ends the message loop in RunStudioWindow.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int RunStudioWindow(HINSTANCE instance, int show, const StudioSetup& setup)
{
    // A copy that the window code reads for the whole run.
    g_setup = setup;
    // Made before the window exists, since every look and action thread takes it.
    InitializeCriticalSection(&g_coreLock);
    // LR_SHARED makes this a system-owned cursor, so it is never destroyed here.
    g_handCursor = (HCURSOR)LoadImageW(NULL, MAKEINTRESOURCEW(32649), IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE);
    WNDCLASSEXW windowClass;
    ZeroMemory(&windowClass, sizeof(windowClass));
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = StudioWndProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = (HCURSOR)LoadImageW(NULL, MAKEINTRESOURCEW(32512), IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE);
    // A system colour index plus one is how a class names a system colour as its brush.
    windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = STUDIO_WINDOW_CLASS;
    windowClass.hIcon = LoadIconW(NULL, MAKEINTRESOURCEW(32512));
    // Without the class no window can be made, and the program returns 1.
    if (!RegisterClassExW(&windowClass)) return 1;

    // WS_CLIPCHILDREN keeps the window's own painting off its controls; WS_EX_CONTROLPARENT lets
    // IsDialogMessage tab into the children.
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, exStyle = WS_EX_CONTROLPARENT;
    // Created small at first; WM_CREATE has set g_dpi by the time the size below is worked out.
    HWND window = CreateWindowExW(exStyle, STUDIO_WINDOW_CLASS, Wide(In(Say(MSG_STUDIO_TITLE))).c_str(), style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, NULL, NULL, instance, NULL);
    if (window == NULL) return 1;
    // The smallest size that holds everything, at the window's own DPI.
    int width, height;
    StudioMinimumSize(g_dpi, &width, &height);
    SIZE outer = OuterSize(width, height, style, exStyle);
    SetWindowPos(window, NULL, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, show);
    UpdateWindow(window);
    // Focus starts in the folder box, so a typed path opens on Enter.
    SetFocus(Control(BOX_FOLDER));
    // A folder given on the command line opens once the window is showing.
    if (!setup.openFirst.empty()) OpenBrand(setup.openFirst);

    const ACCEL keys[] = {{FVIRTKEY, VK_F5, IDM_RECHECK},
                          {FVIRTKEY | FCONTROL, 'O', IDM_BROWSE},
                          {FVIRTKEY | FCONTROL, 'N', IDM_NEW}};
    // The table is checked against the main window whichever control has focus.
    g_accelerators = CreateAcceleratorTableW((ACCEL*)keys, 3);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        // Accelerators come first, then the dialog keys (Tab, Enter, arrows), then normal
        // dispatch.
        if (TranslateAcceleratorW(window, g_accelerators, &message)) continue;
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DestroyAcceleratorTable(g_accelerators);
    if (g_font != NULL) DeleteObject(g_font);
    // The code PostQuitMessage gave, which is 0.
    return (int)message.wParam;
}
