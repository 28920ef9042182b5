// Calls the launcher's hand-off on its own, so that its failure result can be seen: the launcher
// destroys its window when RunInstaller returns and ends with exit code 0 either way.
//
// Usage, from a distribution folder in place of the launcher (the hand-off works from its own
// module path): handoff_driver.exe [link value]. Everything after the program name and one
// blank is the link value, unchanged. Prints "result=N" when RunInstaller returns; when the
// installer starts, the process ends inside RunInstaller and prints nothing.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "handoff/installer_win.h"

// The command line after the program name and the blank that follows it.
static const char* LinkValueFromCommandLine()
{
    const char* at = GetCommandLineA();
    if (*at == '"') {
        ++at;
        while (*at && *at != '"') ++at;
        if (*at == '"') ++at;
    } else {
        while (*at && *at != ' ' && *at != '\t') ++at;
    }
    if (*at == ' ' || *at == '\t') ++at;
    return at;
}

int main()
{
    char linkValue[256];
    snprintf(linkValue, sizeof linkValue, "%s", LinkValueFromCommandLine());
    // A plain hidden window stands in for the launcher window, which RunInstaller may hide.
    HWND window = CreateWindowExA(0, "STATIC", "handoff driver", WS_POPUP, 0, 0, 10, 10, NULL,
                                  NULL, GetModuleHandleA(NULL), NULL);
    int result = RunInstaller(linkValue, window);
    printf("result=%d window=%s\n", result, window && IsWindow(window) ? "alive" : "none");
    fflush(stdout);
    if (window) DestroyWindow(window);
    return 0;
}
