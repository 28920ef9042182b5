// What the studio asks of Windows beside its window: the system's pickers for folders and
// files, a brand's file opened for the person, the recent folders in the user's registry hive,
// and the voice clips played from memory.
#pragma once
#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "brand/studio/problem_rows.h"

// The folder the person picks (empty: cancelled), starting in `start` when it exists.
std::string PickFolder(HWND owner, const std::string& title, const std::string& start);
// The programs the person picks, one or more (empty: cancelled).
std::vector<std::string> PickPrograms(HWND owner, const std::string& title, const std::string& filterName,
                                      const std::string& start);
// Where the person saves a program (empty: cancelled); the dialog asks before it replaces a file.
std::string PickSaveProgram(HWND owner, const std::string& title, const std::string& filterName,
                            const std::string& start, const std::string& name);

// Opens `path` as HowToOpen decided: Notepad from the system folder, or the program the system
// shows pictures, sounds and fonts with. Empty when it started, else the system's reason.
std::string OpenForPerson(HWND owner, const std::string& path, OpenWith how);

// The recent brand folders of this user, newest first; and writing them back.
std::vector<std::string> LoadRecentFolders();
void SaveRecentFolders(const std::vector<std::string>& folders);

// Plays a WAVE file held in memory (stopping what plays); null stops. The bytes must live until
// the clip ends or another starts. False when the system cannot play here.
bool PlayClip(const std::vector<uint8_t>* wave);

// The system's message for an error code.
std::string SystemReason(DWORD code);
