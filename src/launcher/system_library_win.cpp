// Libraries loaded at run time rather than imported. A library that Windows does not always take
// from its system folder would be looked for beside the launcher first if it were imported, and
// every imported library is loaded, with all it imports, before the window can be shown.
#include <windows.h>
#include "launcher/system_library_win.h"

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif
#ifndef BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE
#define BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE 0x00000001
#endif
#ifndef BASE_SEARCH_PATH_PERMANENT
#define BASE_SEARCH_PATH_PERMANENT 0x00008000
#endif

typedef BOOL(WINAPI* SetDefaultDllDirectoriesFn)(DWORD);
typedef BOOL(WINAPI* SetSearchPathModeFn)(DWORD);

// Whether every later load, and every load those libraries make by name, searches the system
// folder alone.
static bool g_searchRestricted = false;

bool RestrictDllSearchWith(HMODULE kernel)
{
    g_searchRestricted = false;
    if (kernel == NULL) return false;
    SetSearchPathModeFn setMode =
        (SetSearchPathModeFn)(void*)GetProcAddress(kernel, "SetSearchPathMode");
    if (setMode != NULL)
        setMode(BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE | BASE_SEARCH_PATH_PERMANENT);
    SetDefaultDllDirectoriesFn setDefault =
        (SetDefaultDllDirectoriesFn)(void*)GetProcAddress(kernel, "SetDefaultDllDirectories");
    g_searchRestricted = setDefault != NULL && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
    return g_searchRestricted;
}

bool RestrictDllSearch()
{
    return RestrictDllSearchWith(GetModuleHandleA("kernel32.dll"));
}

HMODULE LoadSystemLibrary(const char* fileName)
{
    // Without the restriction the program does without the library: the voices stay silent and
    // the installer is looked for with GetFileAttributesA.
    if (!g_searchRestricted) return NULL;
    return LoadLibraryExA(fileName, NULL, LOAD_LIBRARY_SEARCH_SYSTEM32);
}
