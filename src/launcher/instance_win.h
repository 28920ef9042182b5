// The instance handle every resource of the program is loaded through.
#pragma once
#include <windows.h>

extern HINSTANCE g_hInst;
