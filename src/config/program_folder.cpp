// Splitting the launcher's own path and building the paths that start from its folder.
#include "config/program_folder.h"

#include <string.h>

#include "config/text.h"

static bool IsSeparator(char c) { return c == '\\' || c == '/'; }

const char* FindLastSeparator(const char* path)
{
    const char* last = 0;
    for (const char* p = path; *p != '\0'; p += AnsiCharLength(p)) {
        if (IsSeparator(*p))
            last = p;
    }
    return last;
}

// Last '.' of `s`, scanned the same way so that a dot is only ever a whole character.
static const char* FindLastDot(const char* s)
{
    const char* last = 0;
    for (const char* p = s; *p != '\0'; p += AnsiCharLength(p)) {
        if (*p == '.')
            last = p;
    }
    return last;
}

// Copies the bytes [begin, end) into a buffer of `width`; false when they do not fit.
static bool CopySpan(char* dst, size_t width, const char* begin, const char* end)
{
    size_t len = static_cast<size_t>(end - begin);
    if (len >= width)
        return false;
    memcpy(dst, begin, len);
    dst[len] = '\0';
    return true;
}

static void ClearParts(PathParts* parts)
{
    parts->drive[0] = '\0';
    parts->dir[0] = '\0';
    parts->fname[0] = '\0';
    parts->ext[0] = '\0';
}

bool SplitProgramPath(const char* path, PathParts* parts)
{
    ClearParts(parts);
    if (!path || path[0] == '\0')
        return false;

    const char* rest = path;
    if (path[1] == ':') {
        parts->drive[0] = path[0];
        parts->drive[1] = ':';
        parts->drive[2] = '\0';
        rest = path + 2;
    }

    const char* sep = FindLastSeparator(rest);
    const char* file = sep ? sep + 1 : rest;
    const char* fileEnd = file + strlen(file);
    const char* dot = FindLastDot(file);
    const char* fnameEnd = dot ? dot : fileEnd;

    if (!CopySpan(parts->dir, DIR_WIDTH, rest, file) ||
        !CopySpan(parts->fname, FNAME_WIDTH, file, fnameEnd) ||
        !CopySpan(parts->ext, EXT_WIDTH, fnameEnd, fileEnd)) {
        ClearParts(parts);
        return false;
    }
    return true;
}

bool BuildIniPathFirstForm(const PathParts* parts, char* out, size_t width)
{
    // The folder already ends in a separator, so the result holds two in a row; the file system
    // reads them as one and the path is passed on exactly like this.
    return JoinText(out, width, parts->drive, parts->dir, "\\installer.ini");
}

bool BuildIniPathSecondForm(const PathParts* parts, char* out, size_t width)
{
    char drive[DRIVE_WIDTH] = "";
    if (parts->drive[0] != '\0') {
        drive[0] = parts->drive[0];
        drive[1] = ':';
        drive[2] = '\0';
    }
    // A separator is added only after a directory that does not end in one; its last character
    // is found character by character, so a trail byte 0x5C does not count as a separator.
    const char* sep = "";
    if (parts->dir[0] != '\0') {
        const char* last = parts->dir;
        for (const char* p = parts->dir; *p != '\0'; p += AnsiCharLength(p))
            last = p;
        if (AnsiCharLength(last) != 1 || !IsSeparator(*last))
            sep = "\\";
    }
    return JoinText(out, width, drive, parts->dir, sep, "installer.ini");
}

bool BuildInstallerPath(const PathParts* parts, char* out, size_t width)
{
    return JoinText(out, width, parts->drive, parts->dir, "\\setup\\setup.exe");
}

bool BuildPreparatoryPath(const PathParts* parts, const char* launchPath, const char* launchExe,
                          char* out, size_t width)
{
    if (parts->dir[0] == '\0') {
        if (width > 0) out[0] = '\0';
        return false;
    }
    return JoinText(out, width, parts->drive, parts->dir, launchPath, launchExe);
}

bool BuildSwitchPath(const PathParts* parts, const char* launchPath, const char* launchExe,
                     char* out, size_t width)
{
    if (JoinText(out, width, parts->drive, parts->dir, "\\", launchPath) &&
        AppendText(out, width, launchExe))
        return true;
    if (width > 0) out[0] = '\0';
    return false;
}
