// The built launcher.exe's resources as Windows sees them, and the artwork as LoadArtwork lays
// it out. Loads ..\..\launcher.exe (beside this program's build folder) as a data file.
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include "artwork/artwork_win.h"
#include "launcher/instance_win.h"
#include "resource.h"

// Tallies of passed and failed checks across every Check call; main turns g_failed into the exit
// code.
static int g_passed = 0;
static int g_failed = 0;

// Counts the result and prints only failures, so a clean run prints nothing but the final tally.
static void Check(bool ok, const char* what)
{
    if (ok) {
        ++g_passed;
    } else {
        ++g_failed;
        printf("FAIL: %s\n", what);
    }
}

// Filled by the resource enumeration in main. The flag starts true and any resource in another
// language clears it, so it means something only once g_resourceCount is above zero.
static bool g_allJapanese = true;
static int g_resourceCount = 0;

// Called once per language of each named resource, so the count is of type, name and language
// triples; returning TRUE keeps the enumeration going.
static BOOL CALLBACK OnLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR)
{
    ++g_resourceCount;
    if (language != MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)) g_allJapanese = false;
    return TRUE;
}

// The middle of a three-level walk: main enumerates types, each type's names come here, and each
// name's languages go to OnLanguage.
static BOOL CALLBACK OnName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR)
{
    EnumResourceLanguagesA(module, type, name, OnLanguage, 0);
    return TRUE;
}

static BOOL CALLBACK OnType(HMODULE module, LPSTR type, LONG_PTR)
{
    EnumResourceNamesA(module, type, OnName, 0);
    return TRUE;
}

// Returns the raw bytes of a resource and writes its size, or returns NULL and leaves size
// untouched when no Japanese copy exists. The arguments are name then type, while FindResourceExA
// takes type then name.
static const void* ResourceData(HMODULE module, LPCSTR name, LPCSTR type, DWORD* size)
{
    // Asks for the Japanese language only, so a resource stored only under a neutral or other
    // language is not found here.
    HRSRC found = FindResourceExA(module, type, name, MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    if (found == NULL) return NULL;
    *size = SizeofResource(module, found);
    return LockResource(LoadResource(module, found));
}

// Each entry gives an id with its expected width and height. A bitmap that fails to load leaves
// info zeroed, so it reports 0x0 and fails.
static void CheckBitmaps(HMODULE module)
{
    struct { int id; int width; int height; } bitmaps[] = {
        {IDB_BTN_START_NOW, 161, 33}, {IDB_BLANK, 500, 300}, {IDB_BTN_CANCEL, 101, 33},
        {IDB_BTN_CUSTOM, 161, 33}, {IDB_SCREEN_STARTING, 500, 300}, {IDB_SCREEN_NOTICE, 500, 300},
        {IDB_SCREEN_HINT, 500, 300}, {IDB_SCREEN_THANKS, 500, 300}, {IDB_SCREEN_LOGO, 500, 300},
    };
    char what[128];
    for (size_t i = 0; i < sizeof(bitmaps) / sizeof(bitmaps[0]); ++i) {
        // With a zero size and LR_DEFAULTSIZE the bitmap comes at the size it is stored in, which
        // is what the table is checked against.
        HBITMAP bitmap = (HBITMAP)LoadImageA(module, MAKEINTRESOURCEA(bitmaps[i].id), IMAGE_BITMAP,
                                             0, 0, LR_SHARED | LR_DEFAULTSIZE);
        BITMAP info;
        memset(&info, 0, sizeof(info));
        if (bitmap != NULL) GetObjectA(bitmap, sizeof(info), &info);
        snprintf(what, sizeof(what), "bitmap %d loads at %dx%d (got %ldx%ld)", bitmaps[i].id,
                 bitmaps[i].width, bitmaps[i].height, info.bmWidth, info.bmHeight);
        Check(info.bmWidth == bitmaps[i].width && info.bmHeight == bitmaps[i].height, what);
    }
    // Relies on the dot strip ids running consecutively from IDB_DOTS_ALL to IDB_DOTS_NONE; each
    // strip must be 289 by 22.
    for (int id = IDB_DOTS_ALL; id <= IDB_DOTS_NONE; ++id) {
        HBITMAP bitmap = (HBITMAP)LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0,
                                             LR_SHARED | LR_DEFAULTSIZE);
        BITMAP info;
        memset(&info, 0, sizeof(info));
        if (bitmap != NULL) GetObjectA(bitmap, sizeof(info), &info);
        snprintf(what, sizeof(what), "dot strip %d loads at 289x22", id);
        Check(info.bmWidth == 289 && info.bmHeight == 22, what);
    }
}

// Each clip lists the exact resource size and the sample count. For mono 16-bit audio the data
// chunk is samples times 2, plus a 44-byte header: for VOICE01, 126720 × 2 = 253440, and 253440 +
// 44 = 253484.
static void CheckClips(HMODULE module)
{
    struct { const char* name; DWORD size; DWORD samples; } clips[] = {
        {"VOICE01", 253484, 126720}, {"VOICE02", 857532, 428744}};
    char what[128];
    for (size_t i = 0; i < 2; ++i) {
        DWORD size = 0;
        // The clips are looked up by string name under the string type WAVE, not by numeric id.
        const unsigned char* data = (const unsigned char*)ResourceData(module, clips[i].name, "WAVE", &size);
        snprintf(what, sizeof(what), "%s found by name under type WAVE", clips[i].name);
        Check(data != NULL, what);
        if (data == NULL) continue;
        DWORD fmtSize, rate, byteRate, dataSize;
        WORD format, channels, align, bits;
        // Reads a canonical RIFF header at fixed offsets: fmt chunk size at 16, format tag at 20,
        // channels at 22, rate at 24, byte rate at 28, block align at 32, bits at 34, the "data"
        // tag at 36 and its size at 40. memcpy avoids unaligned reads.
        memcpy(&fmtSize, data + 16, 4);
        memcpy(&format, data + 20, 2);
        memcpy(&channels, data + 22, 2);
        memcpy(&rate, data + 24, 4);
        memcpy(&byteRate, data + 28, 4);
        memcpy(&align, data + 32, 2);
        memcpy(&bits, data + 34, 2);
        memcpy(&dataSize, data + 40, 4);
        snprintf(what, sizeof(what), "%s is a 44-byte-header PCM mono 44100 Hz 16-bit WAVE of %lu samples",
                 clips[i].name, (unsigned long)clips[i].samples);
        // The header must be exactly 44 bytes with nothing after the data. The byte rate is 44100
        // × 2 = 88200, the block align is 2, and dataSize + 44 must equal the whole resource.
        Check(size == clips[i].size && memcmp(data, "RIFF", 4) == 0 && memcmp(data + 8, "WAVEfmt ", 8) == 0 &&
                  fmtSize == 16 && format == 1 && channels == 1 && rate == 44100 && byteRate == 88200 &&
                  align == 2 && bits == 16 && memcmp(data + 36, "data", 4) == 0 &&
                  dataSize == clips[i].samples * 2 && dataSize + 44 == size,
              what);
    }
}

static void CheckStrings(HMODULE module)
{
    struct { int id; const char* text; } strings[] = {
        {IDS_CLASS_NAME_LOWER, "installer4_win32"},
        {IDS_INSTALLED_TAIL, "\x82\xaa\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b\x82\xb3\x82\xea\x82\xc4"
                             "\x82\xa2\x82\xdc\x82\xb7\x81\x42"},
        {IDS_SEE_GUIDE, "\x82\xb2\x95\x73\x96\xbe\x82\xc8\x93\x5f\x82\xcd\x81\x75\x83\x58\x83\x5e\x81\x5b"
                        "\x83\x67\x83\x4b\x83\x43\x83\x68\x81\x76\x82\xf0\x82\xb2\x97\x97\x82\xad\x82\xbe"
                        "\x82\xb3\x82\xa2\x81\x42"},
        {IDS_DEFAULT_TITLE, "\x8e\xa9\x93\xae\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b"},
        {IDS_CLASS_NAME, "INSTALLER4_WIN32"},
        {IDS_ALREADY, "\x82\xb7\x82\xc5\x82\xc9"},
    };
    char what[128];
    for (size_t i = 0; i < sizeof(strings) / sizeof(strings[0]); ++i) {
        // Starts empty so that a string that fails to load compares as empty and fails, rather
        // than comparing stale bytes.
        char text[1000] = "";
        // String tables are stored as UTF-16 and LoadStringA converts them to the ANSI code page,
        // so these byte comparisons hold only where that code page is 932.
        LoadStringA(module, strings[i].id, text, sizeof(text));
        snprintf(what, sizeof(what), "string %d loads as its code page 932 bytes", strings[i].id);
        Check(strcmp(text, strings[i].text) == 0, what);
    }
}

#pragma pack(push, 2)
// One image entry of a group icon resource: 14 bytes with 2-byte packing, ending in the id of the
// icon resource that holds the image.
struct GroupIconEntry {
    BYTE width, height, colors, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

static void CheckIcon(HMODULE module)
{
    DWORD size = 0;
    const BYTE* group = (const BYTE*)ResourceData(module, MAKEINTRESOURCEA(IDI_APP), RT_GROUP_ICON, &size);
    Check(group != NULL, "icon group 161");
    if (group == NULL) return;
    WORD count;
    // The group begins with three WORDs (reserved, type, count). The count is the third, at byte
    // 4, and the entries follow from byte 6.
    memcpy(&count, group + 4, 2);
    Check(count == 8, "icon group lists eight images");
    static const int expected[8][2] = {{48, 4}, {32, 4}, {16, 4}, {48, 24}, {32, 24}, {16, 24}, {32, 8}, {48, 8}};
    for (int i = 0; i < 8 && i < count; ++i) {
        GroupIconEntry entry;
        // Entry i starts at 6 + 14 × i, so the eighth (i = 7) starts at byte 104. Only width and
        // bit depth are compared.
        memcpy(&entry, group + 6 + i * sizeof(entry), sizeof(entry));
        char what[128];
        snprintf(what, sizeof(what), "icon image %d is %dx%d at %d bpp", i + 1, expected[i][0], expected[i][0],
                 expected[i][1]);
        Check(entry.width == expected[i][0] && entry.bitCount == expected[i][1], what);
    }
    Check(LoadIconA(module, MAKEINTRESOURCEA(IDI_APP)) != NULL, "the icon loads");
}

static void CheckVersion(HMODULE module)
{
    DWORD size = 0;
    // Version information is resource 1 of RT_VERSION, again looked up only in Japanese.
    const BYTE* block = (const BYTE*)ResourceData(module, MAKEINTRESOURCEA(1), RT_VERSION, &size);
    Check(block != NULL, "version block 1");
    if (block == NULL) return;
    // VerQueryValue needs a writable copy.
    static BYTE copy[8192];
    // A block larger than the buffer is cut to 8192 bytes, so values past that point are not
    // found.
    if (size > sizeof(copy)) size = sizeof(copy);
    memcpy(copy, block, size);
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT length = 0;
    Check(VerQueryValueA(copy, "\\", (void**)&fixed, &length) && fixed != NULL, "fixed version part");
    if (fixed == NULL) return;
    // Each DWORD holds two version parts, high word first: 0x00010000 reads as 1.0 and 0x00010001
    // as 1.1, giving 1.0.1.1.
    Check(fixed->dwFileVersionMS == 0x00010000 && fixed->dwFileVersionLS == 0x00010001, "file version 1.0.1.1");
    Check(fixed->dwProductVersionMS == 0x00010001 && fixed->dwProductVersionLS == 0, "product version 1.1.0.0");
    Check(fixed->dwFileFlagsMask == 0x17 && fixed->dwFileFlags == 0 && fixed->dwFileOS == 4 &&
              fixed->dwFileType == 1 && fixed->dwFileSubtype == 0 && fixed->dwFileDateMS == 0 &&
              fixed->dwFileDateLS == 0,
          "flags mask 0x17, flags 0, OS 4, type 1, subtype 0, date 0");
    struct { const char* key; const char* value; } entries[] = {
        {"CompanyName", "VELMORA CORPORATION"},
        {"FileDescription", "VELMORA \x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x89\x81\x5b"},
        {"FileVersion", "1, 0, 1, 1"},
        {"OriginalFilename", "installe.exe"},
        {"ProductName", "VELMORA \x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x89\x81\x5b"},
        {"ProductVersion", "1, 1, 0, 0"},
    };
    for (size_t i = 0; i < sizeof(entries) / sizeof(entries[0]); ++i) {
        char path[128];
        // String values are read from the block for language 0411 and code page 04b0, the same
        // pair the translation check below expects.
        snprintf(path, sizeof(path), "\\StringFileInfo\\041104b0\\%s", entries[i].key);
        char* value = NULL;
        length = 0;
        // For a missing key, value stays NULL, which fails the check.
        VerQueryValueA(copy, path, (void**)&value, &length);
        char what[160];
        snprintf(what, sizeof(what), "version entry %s", entries[i].key);
        Check(value != NULL && strcmp(value, entries[i].value) == 0, what);
    }
    char* copyright = NULL;
    VerQueryValueA(copy, "\\StringFileInfo\\041104b0\\LegalCopyright", (void**)&copyright, &length);
    Check(copyright != NULL && strstr(copyright, "VELMORA") != NULL, "version entry LegalCopyright");
    WORD* translation = NULL;
    // The translation value is a pair of WORDs, language then code page, so a single pair is 4
    // bytes long.
    VerQueryValueA(copy, "\\VarFileInfo\\Translation", (void**)&translation, &length);
    Check(translation != NULL && length == 4 && translation[0] == 0x0411 && translation[1] == 0x04B0,
          "translation 0x0411, 0x04B0");
}

// The lit state of each of the 15 dots of a strip, from the green channel at the dot's centre.
static int LitDots(HDC surface, bool lit[15])
{
    int count = 0;
    for (int dot = 0; dot < 15; ++dot) {
        // Dots are 19 pixels apart starting at x 5, and the sample sits 7 pixels into each dot on
        // row 11. That puts dot 0 at x 12 and dot 14 at x 278, inside the 289-pixel strip.
        COLORREF c = GetPixel(surface, 5 + 19 * dot + 7, 11);
        // A dot counts as lit only when green exceeds red by more than 40, so grey or dim dots
        // read as unlit.
        lit[dot] = GetGValue(c) > GetRValue(c) + 40;
        if (lit[dot]) ++count;
    }
    return count;
}

static void CheckArtworkLayout()
{
    // Fills the artwork globals checked below. It runs after main has pointed g_hInst at the
    // launcher's module.
    LoadArtwork(NULL);
    // Button rectangles in index order Cancel, Start now and Custom install, with right and bottom
    // exclusive. The first is 473 − 372 = 101 by 80 − 47 = 33, the size of the cancel bitmap; the
    // others are 161 by 33.
    static const RECT expected[3] = {{372, 47, 473, 80}, {312, 207, 473, 240}, {312, 242, 473, 275}};
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        char what[128];
        snprintf(what, sizeof(what), "button %d rectangle {%ld,%ld,%ld,%ld}", i, expected[i].left,
                 expected[i].top, expected[i].right, expected[i].bottom);
        Check(EqualRect(&g_buttonRect[i], &expected[i]) != FALSE, what);
        Check(g_buttonState[i] == BTN_IDLE, "buttons start idle");
    }
    RECT client = {0, 0, 500, 300};
    Check(EqualRect(&g_clientRect, &client) != FALSE, "client rectangle {0,0,500,300}");

    // The hit test the window procedure makes: each region holds the four corner points of its
    // rectangle, which takes in the left and top edges but not the right and bottom ones, and
    // no point just outside them; no point is in two regions.
    static const char* const names[BUTTON_COUNT] = {"Cancel", "Start now", "Custom install"};
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const RECT& r = expected[i];
        const struct { LONG x, y; bool inside; } points[] = {
            {r.left, r.top, true},          {r.right - 1, r.top, true},
            {r.left, r.bottom - 1, true},   {r.right - 1, r.bottom - 1, true},
            {r.left - 1, r.top, false},     {r.left, r.top - 1, false},
            {r.right, r.top, false},        {r.right - 1, r.top - 1, false},
            {r.left - 1, r.bottom - 1, false}, {r.left, r.bottom, false},
            {r.right, r.bottom - 1, false}, {r.right - 1, r.bottom, false},
        };
        for (size_t p = 0; p < sizeof(points) / sizeof(points[0]); ++p) {
            // Each point is tested against every region, so a point is expected inside only its
            // own button and outside the other two.
            for (int j = 0; j < BUTTON_COUNT; ++j) {
                bool hit = PtInRegion(g_buttonRegion[j], points[p].x, points[p].y) != FALSE;
                char what[128];
                snprintf(what, sizeof(what), "(%ld,%ld) is %sin %s", points[p].x, points[p].y,
                         points[p].inside && j == i ? "" : "not ", names[j]);
                Check(hit == (points[p].inside && j == i), what);
            }
        }
    }
    // Scans the two rows between button 1 (bottom 240, exclusive) and button 2 (top 242) across x
    // 300 to 479, wider than both buttons' span of 312 to 472.
    bool between = false;
    for (int y = 240; y <= 241; ++y)
        for (int x = 300; x < 480; ++x)
            for (int i = 0; i < BUTTON_COUNT; ++i)
                if (PtInRegion(g_buttonRegion[i], x, y)) between = true;
    Check(!between, "rows 240 and 241 belong to no button");

    bool lit[15];
    Check(LitDots(g_dotsSurface[0], lit) == 15, "slot 0 shows 15 lit dots");
    Check(LitDots(g_dotsSurface[15], lit) == 0, "slot 15 shows none");
    // With only the leftmost dot lit in slot 14, the dots go out from the right as the slot number
    // rises.
    Check(LitDots(g_dotsSurface[14], lit) == 1 && lit[0], "slot 14 shows only the leftmost");
    bool filling = true;
    // All 16 slots, 0 to 15, must follow 15 − s; for example, slot 3 shows 12 lit dots.
    for (int slot = 0; slot < 16; ++slot)
        if (LitDots(g_dotsSurface[slot], lit) != 15 - slot) filling = false;
    Check(filling, "slot s shows 15 - s lit dots");
}

int main()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(NULL, path, sizeof(path));
    // Keeps everything up to the last backslash, so only the file name is replaced. With no
    // backslash or a failed call, the run stops with exit code 2.
    char* slash = length ? strrchr(path, '\\') : NULL;
    if (slash == NULL) return 2;
    // For A\B\C\resources_check.exe this gives A\B\C\..\..\launcher.exe, that is A\launcher.exe.
    strcpy(slash + 1, "..\\..\\launcher.exe");
    // Loaded as a data file, the module's code never runs, but its resources can be found, loaded
    // and locked as usual.
    HMODULE module = LoadLibraryExA(path, NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (module == NULL) {
        printf("cannot load %s\n", path);
        return 2;
    }
    // Points the launcher's instance handle at this data-file module, so code that loads through
    // g_hInst reads launcher.exe's resources.
    g_hInst = module;

    EnumResourceTypesA(module, OnType, 0);
    // Requiring a nonzero count keeps an empty or unreadable resource section from passing.
    Check(g_resourceCount > 0 && g_allJapanese, "every resource is in language 1041");
    CheckBitmaps(module);
    CheckClips(module);
    CheckStrings(module);
    CheckIcon(module);
    CheckVersion(module);
    CheckArtworkLayout();

    printf("%d passed, %d failed\n", g_passed, g_failed);
    // Exit codes: 0 when every check passed, 1 when any failed, and 2 (returned earlier) when
    // launcher.exe could not be found or loaded.
    return g_failed == 0 ? 0 : 1;
}
