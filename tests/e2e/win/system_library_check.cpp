// The launcher's run-time libraries: where the loader can be kept to the system folder, they load
// from there; where it cannot (a kernel32 without SetDefaultDllDirectories, as on Vista), none is
// loaded at all, since each would load the libraries it needs by name from the launcher's
// folder. Exit code 0 when both hold.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "launcher/system_library_win.h"

static int g_failures = 0;

static void Expect(bool ok, const char* what)
{
    printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok) ++g_failures;
}

// True when `module` was loaded from the system folder.
static bool FromSystemFolder(HMODULE module)
{
    char path[MAX_PATH], system[MAX_PATH];
    UINT length = GetSystemDirectoryA(system, sizeof(system));
    if (module == NULL || length == 0 || length >= sizeof(system)) return false;
    if (GetModuleFileNameA(module, path, sizeof(path)) == 0) return false;
    return _strnicmp(path, system, length) == 0 && path[length] == '\\';
}

int main()
{
    Expect(RestrictDllSearch(), "this system's kernel32 limits the search");
    Expect(FromSystemFolder(LoadSystemLibrary("winmm.dll")), "winmm comes from the system folder");

    // This program exports no loader controls: it stands for an old system's kernel32.
    Expect(!RestrictDllSearchWith(GetModuleHandleA(NULL)), "no controls, no limit");
    Expect(LoadSystemLibrary("winmm.dll") == NULL, "no limit, no winmm");
    Expect(LoadSystemLibrary("shlwapi.dll") == NULL, "no limit, no shlwapi");
    return g_failures == 0 ? 0 : 1;
}
