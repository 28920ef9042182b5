// Choosing the form of the own path the launcher works from.
#include "config/program_folder_form.h"

#include <string.h>

bool OwnPathFits(const char* path, PathParts* parts)
{
    char iniPath[INI_PATH2_WIDTH];
    if (path == 0 || strlen(path) >= MODULE_PATH_WIDTH || !SplitProgramPath(path, parts))
        return false;
    // The fixed paths built from the folder: a folder that leaves no room for one of them
    // would let the countdown run to a hand-off that cannot happen.
    if (BuildIniPathFirstForm(parts, iniPath, INI_PATH_WIDTH) &&
        BuildIniPathSecondForm(parts, iniPath, INI_PATH2_WIDTH) &&
        BuildInstallerPath(parts, iniPath, INSTALLER_PATH_WIDTH))
        return true;
    memset(parts, 0, sizeof(*parts));
    return false;
}

int ChooseProgramFolder(const OwnPathReadings* readings, ShortFormReader readShortForm,
                        PathParts* parts)
{
    memset(parts, 0, sizeof(*parts));
    // The usual case keeps the system's own bytes, so nothing changes for it; they must be the
    // whole path, or a character the code page lacks may have become a separator or a '?'.
    if (readings->ansiPath != 0 && readings->fullPath != 0 && readings->fullLossless &&
        strcmp(readings->ansiPath, readings->fullPath) == 0 &&
        OwnPathFits(readings->ansiPath, parts))
        return FOLDER_AS_IS;

    const char* shortPath = 0;
    bool shortLossless = false;
    if (readShortForm != 0 && readShortForm(&shortPath, &shortLossless) && shortPath != 0 &&
        shortLossless && OwnPathFits(shortPath, parts))
        return FOLDER_SHORT_FORM;

    memset(parts, 0, sizeof(*parts));
    return FOLDER_UNUSABLE;
}

// このフォルダーの場所（パス）に日本語と半角英数字以外の文字が含まれているか、場所が深すぎるため、
// インストールを開始できません。
// このフォルダーを、日本語と半角英数字だけを使った短い場所（たとえば C:\ の直下）にコピーして
// から、もう一度実行してください。
const char PROGRAM_FOLDER_NOTICE[] =
    "\x82\xb1\x82\xcc\x83\x74\x83\x48\x83\x8b\x83\x5f\x81\x5b\x82\xcc\x8f\xea\x8f\x8a\x81\x69"
    "\x83\x70\x83\x58\x81\x6a\x82\xc9\x93\xfa\x96\x7b\x8c\xea\x82\xc6\x94\xbc\x8a\x70\x89\x70"
    "\x90\x94\x8e\x9a\x88\xc8\x8a\x4f\x82\xcc\x95\xb6\x8e\x9a\x82\xaa\x8a\xdc\x82\xdc\x82\xea"
    "\x82\xc4\x82\xa2\x82\xe9\x82\xa9\x81\x41\x8f\xea\x8f\x8a\x82\xaa\x90\x5b\x82\xb7\x82\xac"
    "\x82\xe9\x82\xbd\x82\xdf\x81\x41\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b\x82\xf0"
    "\x8a\x4a\x8e\x6e\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42\n\x82\xb1\x82\xcc\x83\x74"
    "\x83\x48\x83\x8b\x83\x5f\x81\x5b\x82\xf0\x81\x41\x93\xfa\x96\x7b\x8c\xea\x82\xc6\x94\xbc"
    "\x8a\x70\x89\x70\x90\x94\x8e\x9a\x82\xbe\x82\xaf\x82\xf0\x8e\x67\x82\xc1\x82\xbd\x92\x5a"
    "\x82\xa2\x8f\xea\x8f\x8a\x81\x69\x82\xbd\x82\xc6\x82\xa6\x82\xce\x20\x43\x3a\x5c\x20\x82\xcc"
    "\x92\xbc\x89\xba\x81\x6a\x82\xc9\x83\x52\x83\x73\x81\x5b\x82\xb5\x82\xc4\x82\xa9\x82\xe7"
    "\x81\x41\x82\xe0\x82\xa4\x88\xea\x93\x78\x8e\xc0\x8d\x73\x82\xb5\x82\xc4\x82\xad\x82\xbe"
    "\x82\xb3\x82\xa2\x81\x42";
