// A brand folder watched for changes, on a thread of its own, through the system's change
// notification (nothing is polled): every change of a file or folder in it, or in a folder in
// it, is posted to the window.
#pragma once
#include <windows.h>

#include <string>

struct FolderWatch;

// Starts watching `folder`: each change posts `message` with `wParam` to `window`. Null with
// the system's reason when the folder cannot be watched.
FolderWatch* StartFolderWatch(HWND window, UINT message, WPARAM wParam, const std::string& folder,
                              std::string* reason);

// Ends the watch and its thread (null: nothing to end).
void StopFolderWatch(FolderWatch* watch);
