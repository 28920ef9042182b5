// Drives the brand studio's window from outside for the Wine end-to-end tests, through its own
// controls: text typed into its fields, its buttons clicked, its slider moved with the keys a
// person would press, its list and texts read, and a control's area captured from the screen.
//
// One command per line on standard input, one answer line on standard output, as probe.exe
// does. Controls are named as the layout names their boxes ("folder", "open", "problems", ...);
// texts travel as hex of their UTF-8 bytes. Built at the bitness of the studio it drives: the
// list's rows are read with messages whose structures live in the studio's own memory.
//
// Commands (times in ms):
//   find T                  wait for the studio window (shown); remember it
//   settext BOX HEX         WM_SETTEXT on the control
//   click BOX               BM_CLICK on the button, handled before the answer
//   key BOX VK [N]          WM_KEYDOWN and WM_KEYUP of virtual key VK on the control, N times
//   text BOX                the control's text (hex)
//   enabled BOX             1 or 0
//   rows BOX                the list's rows: count, then hex of rows joined by LF, cells by TAB
//   rect BOX                the control's rectangle on the screen
//   capture BOX PATHHEX     the control's area from the screen into a 24-bit BMP
//   alive                   whether the studio's process still runs
//   close                   post WM_CLOSE to the window
//   quit
#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "brand/studio/studio_controls.h"

namespace {

const DWORD SEND_TIMEOUT_MS = 60000;

HWND g_window;
DWORD g_pid;

const struct {
    const char* name;
    StudioBox box;
} BOXES[] = {{"folder", BOX_FOLDER},   {"open", BOX_OPEN},       {"browse", BOX_BROWSE},
             {"new", BOX_NEW},         {"recent", BOX_RECENT},   {"preview", BOX_PREVIEW},
             {"counter-label", BOX_COUNTER_LABEL}, {"counter", BOX_COUNTER}, {"play", BOX_PLAY},
             {"voice1", BOX_VOICE1},   {"voice2", BOX_VOICE2},   {"icon", BOX_ICON},
             {"version", BOX_VERSION}, {"problems-label", BOX_PROBLEMS_LABEL},
             {"problems", BOX_PROBLEMS}, {"try", BOX_TRY},       {"build", BOX_BUILD},
             {"apply", BOX_APPLY},     {"result", BOX_RESULT},   {"status", BOX_STATUS}};

void Answer(const std::string& line)
{
    fputs(line.c_str(), stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string Unhex(const char* hex)
{
    std::string out;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
        char pair[3] = {hex[i], hex[i + 1], 0};
        out += (char)strtol(pair, NULL, 16);
    }
    return out;
}

std::wstring Wide(const std::string& utf8)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), NULL, 0);
    std::wstring wide((size_t)n, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), &wide[0], n);
    return wide;
}

std::string Utf8(const wchar_t* wide, int length)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, wide, length, NULL, 0, NULL, NULL);
    std::string out((size_t)n, '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide, length, &out[0], n, NULL, NULL);
    return out;
}

HWND ControlNamed(const char* name)
{
    if (g_window == NULL || name == NULL) return NULL;
    for (const auto& b : BOXES) {
        if (strcmp(b.name, name) == 0) return GetDlgItem(g_window, StudioControlId(b.box));
    }
    return NULL;
}

bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = NULL)
{
    DWORD_PTR out = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, SEND_TIMEOUT_MS, &out)) return false;
    if (result) *result = (LRESULT)out;
    return true;
}

void Find(long timeout)
{
    DWORD start = GetTickCount();
    for (;;) {
        HWND window = FindWindowW(STUDIO_WINDOW_CLASS, NULL);
        if (window != NULL && IsWindowVisible(window)) {
            g_window = window;
            GetWindowThreadProcessId(window, &g_pid);
            char line[128];
            snprintf(line, sizeof line, "ok pid=%lu", (unsigned long)g_pid);
            Answer(line);
            return;
        }
        if ((long)(GetTickCount() - start) > timeout) {
            Answer("err timeout");
            return;
        }
        Sleep(20);
    }
}

std::string TextOf(HWND control)
{
    LRESULT length = 0;
    if (!Send(control, WM_GETTEXTLENGTH, 0, 0, &length)) return "";
    std::wstring text((size_t)length + 1, L'\0');
    LRESULT copied = 0;
    Send(control, WM_GETTEXT, (WPARAM)(length + 1), (LPARAM)&text[0], &copied);
    return Utf8(text.c_str(), (int)copied);
}

// The list's cells, read through a buffer in the studio's own memory.
std::string Rows(HWND list, int* count)
{
    LRESULT items = 0, columns = 0;
    Send(list, LVM_GETITEMCOUNT, 0, 0, &items);
    HWND header = NULL;
    LRESULT h = 0;
    if (Send(list, LVM_GETHEADER, 0, 0, &h)) header = (HWND)h;
    if (header) Send(header, HDM_GETITEMCOUNT, 0, 0, &columns);
    *count = (int)items;
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, g_pid);
    if (process == NULL) return "";
    const int width = 4096;
    SIZE_T size = sizeof(LVITEMW) + width * sizeof(wchar_t);
    char* remote = (char*)VirtualAllocEx(process, NULL, size, MEM_COMMIT, PAGE_READWRITE);
    std::string out;
    for (int row = 0; remote && row < (int)items; ++row) {
        if (row) out += "\n";
        for (int column = 0; column < (int)columns; ++column) {
            LVITEMW item;
            ZeroMemory(&item, sizeof(item));
            item.iSubItem = column;
            item.cchTextMax = width;
            item.pszText = (LPWSTR)(remote + sizeof(LVITEMW));
            SIZE_T moved = 0;
            WriteProcessMemory(process, remote, &item, sizeof(item), &moved);
            LRESULT length = 0;
            Send(list, LVM_GETITEMTEXTW, (WPARAM)row, (LPARAM)remote, &length);
            std::wstring text((size_t)width, L'\0');
            ReadProcessMemory(process, remote + sizeof(LVITEMW), &text[0], width * sizeof(wchar_t), &moved);
            if (column) out += "\t";
            out += Utf8(text.c_str(), (int)wcsnlen(text.c_str(), (size_t)width));
        }
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return out;
}

bool WriteBmp(const std::wstring& path, const void* bits, int width, int height)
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
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, &fileHeader, sizeof fileHeader, &written, 0) &&
              WriteFile(file, &info, sizeof info, &written, 0) &&
              WriteFile(file, bits, imageSize, &written, 0) && written == imageSize;
    CloseHandle(file);
    return ok;
}

// The control's area as the screen shows it, copied from the screen as a person sees it.
bool Capture(HWND control, const std::wstring& path)
{
    RECT r;
    GetWindowRect(control, &r);
    int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return false;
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
    void* bits = NULL;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    bool ok = false;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
        GdiFlush();
        ok = WriteBmp(path, bits, width, height);
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    return ok;
}

bool Run(char** words, int count)
{
    const char* command = words[0];
    const char* a = count > 1 ? words[1] : "";
    const char* b = count > 2 ? words[2] : "";
    const char* c = count > 3 ? words[3] : "";
    if (strcmp(command, "quit") == 0) return false;
    if (strcmp(command, "find") == 0) {
        Find(atol(a));
        return true;
    }
    if (strcmp(command, "alive") == 0) {
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, g_pid);
        bool alive = process != NULL && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
        if (process) CloseHandle(process);
        Answer(alive ? "ok alive=1" : "ok alive=0");
        return true;
    }
    if (strcmp(command, "close") == 0) {
        Answer(PostMessageW(g_window, WM_CLOSE, 0, 0) ? "ok" : "gone");
        return true;
    }
    HWND control = ControlNamed(a);
    if (control == NULL) {
        Answer(IsWindow(g_window) ? "err no such control" : "gone");
        return true;
    }
    if (strcmp(command, "settext") == 0) {
        std::wstring text = Wide(Unhex(b));
        Answer(Send(control, WM_SETTEXT, 0, (LPARAM)text.c_str()) ? "ok" : "err timeout");
    } else if (strcmp(command, "click") == 0) {
        Answer(Send(control, BM_CLICK, 0, 0) ? "ok" : "err timeout");
    } else if (strcmp(command, "key") == 0) {
        int times = count > 3 ? atoi(c) : 1;
        WPARAM key = (WPARAM)strtol(b, NULL, 0);
        bool ok = true;
        for (int i = 0; i < times && ok; ++i)
            ok = Send(control, WM_KEYDOWN, key, 1) && Send(control, WM_KEYUP, key, (LPARAM)0xC0000001);
        Answer(ok ? "ok" : "err timeout");
    } else if (strcmp(command, "text") == 0) {
        Answer("ok " + Hex(TextOf(control)));
    } else if (strcmp(command, "enabled") == 0) {
        Answer(IsWindowEnabled(control) ? "ok 1" : "ok 0");
    } else if (strcmp(command, "rows") == 0) {
        int rows = 0;
        std::string cells = Rows(control, &rows);
        Answer("ok " + std::to_string(rows) + " " + Hex(cells));
    } else if (strcmp(command, "rect") == 0) {
        RECT r;
        GetWindowRect(control, &r);
        char line[128];
        snprintf(line, sizeof line, "ok %ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
        Answer(line);
    } else if (strcmp(command, "capture") == 0) {
        Answer(Capture(control, Wide(Unhex(b))) ? "ok" : "err capture");
    } else {
        Answer("err unknown command");
    }
    return true;
}

}  // namespace

int main()
{
    char line[8192];
    char* words[8];
    Answer("ready");
    while (fgets(line, sizeof line, stdin)) {
        int count = 0;
        for (char* word = strtok(line, " \t\r\n"); word && count < 8; word = strtok(NULL, " \t\r\n"))
            words[count++] = word;
        if (count == 0) continue;
        if (!Run(words, count)) break;
    }
    return 0;
}
