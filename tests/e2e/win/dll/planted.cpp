// A library that only exists to be found: the loading tests put copies of it beside the launcher
// under the names of the system libraries the launcher loads at run time. Loading it does
// nothing; Wine's loader trace tells whether it was loaded.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
