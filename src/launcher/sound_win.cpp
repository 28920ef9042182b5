// The voice clips. winmm.dll is not one of the DLLs Windows always takes from its system folder,
// so it is not imported: it is loaded at run time from System32 by full path.
#include <windows.h>
#include <mmsystem.h>
#include <string.h>
#include "config/text.h"
#include "launcher/instance_win.h"
#include "launcher/sound_win.h"

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif
#ifndef BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE
#define BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE 0x00000001
#endif
#ifndef BASE_SEARCH_PATH_PERMANENT
#define BASE_SEARCH_PATH_PERMANENT 0x00008000
#endif

typedef BOOL(WINAPI* PlaySoundAFn)(LPCSTR, HMODULE, DWORD);
typedef BOOL(WINAPI* SetDefaultDllDirectoriesFn)(DWORD);
typedef BOOL(WINAPI* SetSearchPathModeFn)(DWORD);

static PlaySoundAFn g_playSound = NULL;
static bool g_winmmTried = false;
// The thread loading winmm ahead of the first clip, until the window's thread has waited for it.
static HANDLE g_winmmLoader = NULL;

static void LoadWinmm()
{
    g_winmmTried = true;
    HMODULE winmm = LoadLibraryExA("winmm.dll", NULL, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (winmm == NULL) {
        // Systems without the search flags: name the file in the system folder outright.
        char systemDir[MAX_PATH];
        UINT length = GetSystemDirectoryA(systemDir, sizeof(systemDir));
        if (length == 0 || length >= sizeof(systemDir)) return;
        if (!AppendText(systemDir, sizeof(systemDir), "\\winmm.dll")) return;
        winmm = LoadLibraryA(systemDir);
    }
    if (winmm != NULL) g_playSound = (PlaySoundAFn)(void*)GetProcAddress(winmm, "PlaySoundA");
}

static DWORD WINAPI WinmmLoaderThread(LPVOID)
{
    LoadWinmm();
    return 0;
}

void StartLoadingSound()
{
    if (g_winmmTried || g_winmmLoader != NULL) return;
    // Should no thread start, the first clip loads the library itself, as it always could.
    g_winmmLoader = CreateThread(NULL, 0, WinmmLoaderThread, NULL, 0, NULL);
}

static PlaySoundAFn LoadPlaySound()
{
    if (g_winmmLoader != NULL) {
        // The loading thread waits for nothing of this one's, so this wait ends with the load.
        WaitForSingleObject(g_winmmLoader, INFINITE);
        CloseHandle(g_winmmLoader);
        g_winmmLoader = NULL;
    }
    if (!g_winmmTried) LoadWinmm();
    return g_playSound;
}

void PlayClip(const char* name)
{
    PlaySoundAFn playSound = LoadPlaySound();
    if (playSound != NULL) playSound(name, g_hInst, SND_RESOURCE | SND_ASYNC);
}

void StopClips()
{
    PlaySoundAFn playSound = LoadPlaySound();
    if (playSound != NULL) playSound(NULL, g_hInst, SND_PURGE);
}

void RestrictDllSearch()
{
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel == NULL) return;
    SetDefaultDllDirectoriesFn setDefault =
        (SetDefaultDllDirectoriesFn)(void*)GetProcAddress(kernel, "SetDefaultDllDirectories");
    if (setDefault != NULL) setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetSearchPathModeFn setMode =
        (SetSearchPathModeFn)(void*)GetProcAddress(kernel, "SetSearchPathMode");
    if (setMode != NULL) setMode(BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE | BASE_SEARCH_PATH_PERMANENT);
}
