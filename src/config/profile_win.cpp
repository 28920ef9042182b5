// installer.ini through the system's initialization-file interface.
#include <windows.h>
#include <string.h>
#include "config/profile.h"
#include "config/text.h"

// An empty file name would make the system look in the Windows folder; a path that could not
// be built is a missing file instead.
static bool UsablePath(const char* path)
{
    return path != NULL && path[0] != '\0';
}

unsigned ProfileGetInt(const char* section, const char* key, int def, const char* path)
{
    if (!UsablePath(path)) return (unsigned)def;
    return GetPrivateProfileIntA(section, key, def, path);
}

void ProfileGetString(const char* section, const char* key, const char* def, char* buf,
                      size_t width, const char* path)
{
    if (width == 0) return;
    // The system may stop short of a double-byte character cut at the end of the buffer and
    // leave the byte after it untouched: start from a cleared buffer so no stale byte shows.
    memset(buf, 0, width);
    if (!UsablePath(path)) {
        CopyTextCut(buf, width, def ? def : "");
        return;
    }
    GetPrivateProfileStringA(section, key, def ? def : "", buf, (DWORD)width, path);
}
