// The watch's thread waits on the folder's change notification and on its own stop event.
#include "brand/studio/folder_watch_win.h"

#include "brand/studio/studio_system_win.h"
#include "console/wide_text_win.h"

// Owns the three handles a watch needs: the change notification, the manual-reset stop event and
// the thread that waits on both. The thread reads this struct until it ends, so the struct must
// outlive the thread.
struct FolderWatch {
    HWND window;
    UINT message;
    WPARAM wParam;
    HANDLE change;
    HANDLE stop;
    HANDLE thread;
};

namespace {

// Reports files or folders that are created, deleted or renamed, and sizes or write times that
// change. Attribute and security changes are not reported.
const DWORD CHANGES = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                      FILE_NOTIFY_CHANGE_LAST_WRITE;

DWORD WINAPI Watch(void* parameter)
{
    FolderWatch* watch = (FolderWatch*)parameter;
    // The stop event comes first because WaitForMultipleObjects reports the lowest signalled
    // index. A stop therefore wins over a change that is pending at the same moment.
    HANDLE handles[2] = {watch->stop, watch->change};
    for (;;) {
        DWORD which = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        // A stop, a failed wait or an abandoned handle each end the thread.
        if (which != WAIT_OBJECT_0 + 1) break;
        // The post does not wait for the window, so a burst of changes can leave several messages
        // queued.
        PostMessageW(watch->window, watch->message, watch->wParam, 0);
        // Re-arms the notification for the next change. If this fails, the thread ends quietly and
        // the window receives no further messages.
        if (!FindNextChangeNotification(watch->change)) break;
    }
    return 0;
}

}  // namespace

FolderWatch* StartFolderWatch(HWND window, UINT message, WPARAM wParam, const std::string& folder,
                              std::string* reason)
{
    std::wstring wide;
    Utf8ToWide(folder, &wide);
    // TRUE also watches every folder below `folder`.
    HANDLE change = FindFirstChangeNotificationW(wide.c_str(), TRUE, CHANGES);
    if (change == INVALID_HANDLE_VALUE) {
        *reason = SystemReason(GetLastError());
        return NULL;
    }
    // The stop event is manual-reset and starts unset, so once it is set it stays set until the
    // thread sees it. The thread field starts NULL.
    FolderWatch* watch = new FolderWatch{window, message, wParam, change, CreateEventW(NULL, TRUE, FALSE, NULL), NULL};
    if (watch->stop != NULL) watch->thread = CreateThread(NULL, 0, Watch, watch, 0, NULL);
    // A failed CreateEventW also leaves the thread NULL, so both failures share this cleanup.
    // GetLastError then reports the event's failure.
    if (watch->thread == NULL) {
        *reason = SystemReason(GetLastError());
        FindCloseChangeNotification(change);
        if (watch->stop != NULL) CloseHandle(watch->stop);
        delete watch;
        return NULL;
    }
    return watch;
}

void StopFolderWatch(FolderWatch* watch)
{
    if (watch == NULL) return;
    // The handles are closed, and the struct deleted, only after the thread has ended, because the
    // thread waits on those handles and reads this struct.
    SetEvent(watch->stop);
    WaitForSingleObject(watch->thread, INFINITE);
    CloseHandle(watch->thread);
    CloseHandle(watch->stop);
    FindCloseChangeNotification(watch->change);
    delete watch;
}
