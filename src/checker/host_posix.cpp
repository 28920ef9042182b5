// The checker's system services on Linux: POSIX files and folders.
#include "checker/host.h"

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "console/cp932.h"

const char HOST_SEPARATOR = '/';

HostReadResult HostReadFileUpTo(const char* path, size_t limit, std::string* data)
{
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return HOST_READ_FAILED;
    if ((unsigned long long)st.st_size > limit)
        return HOST_READ_TOO_BIG;
    FILE* file = fopen(path, "rb");
    if (!file)
        return HOST_READ_FAILED;
    data->clear();
    char chunk[65536];
    size_t n;
    while (data->size() <= limit && (n = fread(chunk, 1, sizeof(chunk), file)) > 0)
        data->append(chunk, n);
    bool ok = !ferror(file);
    fclose(file);
    if (!ok)
        return HOST_READ_FAILED;
    return data->size() > limit ? HOST_READ_TOO_BIG : HOST_READ_OK;
}

bool HostReadFile(const char* path, std::string* data)
{
    return HostReadFileUpTo(path, (size_t)-1 - 1, data) == HOST_READ_OK;
}

bool HostIsDirectory(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

static bool SameNameIgnoringCase(const char* a, const char* b)
{
    // Names are UTF-8 here; folding ASCII letters only never touches a multi-byte sequence.
    return strcasecmp(a, b) == 0;
}

bool HostFindEntry(const char* dir, const char* name, std::string* path)
{
    std::string wanted = Cp932ToUtf8(name);
    DIR* d = opendir(dir);
    if (!d)
        return false;
    bool found = false;
    while (struct dirent* entry = readdir(d)) {
        if (SameNameIgnoringCase(entry->d_name, wanted.c_str())) {
            *path = std::string(dir) + "/" + entry->d_name;
            found = true;
            break;
        }
    }
    closedir(d);
    return found;
}

std::string HostFullPath(const char* path)
{
    char* full = realpath(path, 0);
    if (!full)
        return path;
    std::string result = full;
    free(full);
    return result;
}

std::string HostPathToUtf8(const std::string& path)
{
    return path;
}

bool HostLocalPath(const std::string& utf8, std::string* local)
{
    *local = utf8;
    return true;
}
