// Paths under the program folder, looked up in the local distribution folder.
#include "checker/folder_map.h"

#include <string.h>

#include <vector>

#include "checker/host.h"
#include "config/text.h"

// Both are empty until SetFolderMap runs, and while the program folder is empty MapToLocal turns
// down every path; the program folder is compared byte for byte as a prefix, so its trailing
// separator must be part of it.
static std::string g_programFolder;
static std::string g_localFolder;

void SetFolderMap(const char* programFolder, const char* localFolder)
{
    g_programFolder = programFolder;
    g_localFolder = localFolder;
}

bool MapToLocal(const char* windowsPath, std::string* localPath)
{
    if (g_programFolder.empty() || windowsPath == 0 ||
        strncmp(windowsPath, g_programFolder.c_str(), g_programFolder.size()) != 0)
        return false;
    std::string rest = windowsPath + g_programFolder.size();

    // Components split at real separators, character by character in code page 932.
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < rest.size();) {
        // A lead byte takes its trail byte with it, so a trail byte of 0x5C stays inside the name
        // instead of cutting it; a lead byte that is the last byte is taken alone.
        size_t n = IsCp932LeadByte(static_cast<unsigned char>(rest[i])) && i + 1 < rest.size() ? 2 : 1;
        if (n == 1 && (rest[i] == '\\' || rest[i] == '/'))
            parts.push_back(std::string());
        else
            parts.back().append(rest, i, n);
        i += n;
    }

    std::string local = g_localFolder;
    for (const std::string& part : parts) {
        if (part.empty() || part == ".")
            continue;
        // ".." is appended as written and not looked up, so the host's own path handling resolves
        // the parent.
        if (part == "..") {
            local += HOST_SEPARATOR;
            local += "..";
            continue;
        }
        std::string found;
        // Each name is matched against the folder's real entries, letter case ignored, and the
        // entry found becomes the folder for the next name; one missing name fails the whole path.
        if (!HostFindEntry(local.c_str(), part.c_str(), &found))
            return false;
        local = found;
    }
    *localPath = local;
    return true;
}

bool LocalPathExists(const char* windowsPath)
{
    std::string local;
    return MapToLocal(windowsPath, &local);
}

bool LocalPathIsFolder(const char* windowsPath)
{
    std::string local;
    return MapToLocal(windowsPath, &local) && HostIsDirectory(local.c_str());
}
