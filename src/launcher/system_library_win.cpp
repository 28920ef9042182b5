// Libraries loaded at run time rather than imported. A library that Windows does not always take
// from its system folder would be looked for beside the launcher first if it were imported, and
// every imported library is loaded, with all it imports, before the window can be shown.
#include <windows.h>
#include "config/text.h"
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

void RestrictDllSearch()
{
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel == NULL) return;
    SetDefaultDllDirectoriesFn setDefault =
        (SetDefaultDllDirectoriesFn)(void*)GetProcAddress(kernel, "SetDefaultDllDirectories");
    if (setDefault != NULL) setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetSearchPathModeFn setMode =
        (SetSearchPathModeFn)(void*)GetProcAddress(kernel, "SetSearchPathMode");
    if (setMode != NULL)
        setMode(BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE | BASE_SEARCH_PATH_PERMANENT);
}

HMODULE LoadSystemLibrary(const char* fileName)
{
    HMODULE library = LoadLibraryExA(fileName, NULL, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library != NULL) return library;
    // Systems without the search flags: name the file in the system folder outright.
    char path[MAX_PATH];
    UINT length = GetSystemDirectoryA(path, sizeof(path));
    if (length == 0 || length >= sizeof(path)) return NULL;
    if (!AppendText(path, sizeof(path), "\\") || !AppendText(path, sizeof(path), fileName))
        return NULL;
    return LoadLibraryA(path);
}
