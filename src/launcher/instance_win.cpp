// Set by CreateLauncherWindow just before the window exists; test drivers set it themselves.
#include "launcher/instance_win.h"

HINSTANCE g_hInst = NULL;
