// The voice clips. winmm.dll is not one of the DLLs Windows always takes from its system folder,
// so it is not imported: it is loaded at run time from the system folder only.
#include <windows.h>
#include <mmsystem.h>
#include "launcher/instance_win.h"
#include "launcher/sound_win.h"
#include "launcher/system_library_win.h"

typedef BOOL(WINAPI* PlaySoundAFn)(LPCSTR, HMODULE, DWORD);

static PlaySoundAFn g_playSound = NULL;
static bool g_winmmTried = false;
// The thread loading winmm ahead of the first clip, until the window's thread has waited for it.
static HANDLE g_winmmLoader = NULL;

static void LoadWinmm()
{
    g_winmmTried = true;
    HMODULE winmm = LoadSystemLibrary("winmm.dll");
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
