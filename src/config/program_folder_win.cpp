// The program folder of the running launcher.
#include <windows.h>
#include <string.h>
#include "config/program_folder_win.h"

bool ReadProgramFolder(PathParts* parts)
{
    char moduleName[MODULE_PATH_WIDTH];
    memset(parts, 0, sizeof(*parts));
    DWORD length = GetModuleFileNameA(NULL, moduleName, sizeof(moduleName));
    // A result of the full buffer size means the system cut the path.
    if (length == 0 || length >= sizeof(moduleName)) return false;
    moduleName[length] = '\0';
    return SplitProgramPath(moduleName, parts);
}

void BuildIniPath(char* out, size_t width)
{
    PathParts parts;
    if (width == 0) return;
    out[0] = '\0';
    if (ReadProgramFolder(&parts)) BuildIniPathFirstForm(&parts, out, width);
}
