// The installed-product check, run while the launcher window is being created.
#pragma once
#include <windows.h>

// May show a message box, start another program, destroy `window`, or end the process.
void CheckInstalledProducts(HWND window);
