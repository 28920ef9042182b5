// The system's pickers (the common item dialogs), opening a file for the person, the registry,
// and the sound system.
#include "brand/studio/studio_system_win.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "brand/studio/recent_folders.h"
#include "console/wide_text_win.h"
#include "launcher/system_library_win.h"

namespace {

// The list lives under HKEY_CURRENT_USER, so each user keeps one of their own; LoadRecentFolders
// only opens this key to read it, and SaveRecentFolders creates it when it is absent.
const wchar_t RECENT_KEY[] = L"Software\\launcher-brand-studio";
// A REG_MULTI_SZ value: JoinFolderList builds the UTF-16 text written here, and SplitFolderList
// turns it back into folders.
const wchar_t RECENT_VALUE[] = L"RecentFolders";
// A list of eight folders is far below this; a value grown past it is not ours to read.
const DWORD RECENT_MAX_BYTES = 64 * 1024;

// Converts UTF-8 to UTF-16 for the W calls; the temporary it returns lives to the end of the full
// expression, so Wide(title).c_str() stays valid through the call it is passed to.
std::wstring Wide(const std::string& utf8)
{
    std::wstring wide;
    Utf8ToWide(utf8, &wide);
    return wide;
}

// The length comes from wcslen, so the input must end in a zero.
std::string Utf8(const wchar_t* wide)
{
    std::string utf8;
    WideToUtf8(wide, wcslen(wide), &utf8);
    return utf8;
}

// Empty when the shell gives no file-system path for the item; the shell allocates the name, so it
// is freed with CoTaskMemFree.
std::string PathOf(IShellItem* item)
{
    std::string path;
    wchar_t* name = NULL;
    if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &name)) && name != NULL) {
        path = Utf8(name);
        CoTaskMemFree(name);
    }
    return path;
}

// Starts the dialog in `start` when it names a folder that is there.
void StartIn(IFileDialog* dialog, const std::string& start)
{
    // With no start, the dialog opens wherever it would on its own.
    if (start.empty()) return;
    IShellItem* folder = NULL;
    // A path that does not parse into a shell item is ignored, and the dialog keeps its own
    // folder.
    if (SUCCEEDED(SHCreateItemFromParsingName(Wide(start).c_str(), NULL, IID_IShellItem, (void**)&folder))) {
        dialog->SetFolder(folder);
        folder->Release();
    }
}

// The filter's label is built into the caller's `name`, and the spec points into that string;
// "Programs" becomes "Programs (*.exe)".
void ProgramFilter(IFileDialog* dialog, const std::string& filterName, std::wstring* name)
{
    *name = Wide(filterName) + L" (*.exe)";
    COMDLG_FILTERSPEC spec = {name->c_str(), L"*.exe"};
    // There is one filter only, and a typed name without an extension gets ".exe" added.
    dialog->SetFileTypes(1, &spec);
    dialog->SetDefaultExtension(L"exe");
}

}  // namespace

// Gives the system's text for `code` in the default language, or "error N" when the system has
// none.
std::string SystemReason(DWORD code)
{
    wchar_t* text = NULL;
    // The system allocates the buffer (ALLOCATE_BUFFER), so it is freed with LocalFree below;
    // IGNORE_INSERTS leaves %1-style inserts as they are, since no arguments are given.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  NULL, code, 0, (LPWSTR)&text, 0, NULL);
    std::string reason;
    if (length > 0 && text != NULL) {
        // Trailing CR, LF, spaces and full stops (ASCII or ideographic) are cut so the reason fits
        // inside a sentence: "The system cannot find the file specified.\r\n" ends at "specified".
        while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ' ||
                              text[length - 1] == L'.' || text[length - 1] == L'\x3002'))
            --length;
        WideToUtf8(text, length, &reason);
    }
    if (text != NULL) LocalFree(text);
    // When the system gives no text, code 1234 gives "error 1234".
    return reason.empty() ? "error " + std::to_string((unsigned long)code) : reason;
}

// Empty when the dialog cannot be made, when the person cancels, or when the choice has no
// file-system path.
std::string PickFolder(HWND owner, const std::string& title, const std::string& start)
{
    IFileOpenDialog* dialog = NULL;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, NULL, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                (void**)&dialog)))
        return "";
    std::string chosen;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // The flags are added to the dialog's own defaults rather than replacing them.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog->SetTitle(Wide(title).c_str());
    StartIn(dialog, start);
    IShellItem* item = NULL;
    // Show fails on cancel, so GetResult is never reached then.
    if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&item))) {
        chosen = PathOf(item);
        item->Release();
    }
    dialog->Release();
    return chosen;
}

std::vector<std::string> PickPrograms(HWND owner, const std::string& title, const std::string& filterName,
                                      const std::string& start)
{
    std::vector<std::string> chosen;
    IFileOpenDialog* dialog = NULL;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, NULL, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                (void**)&dialog)))
        return chosen;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_ALLOWMULTISELECT | FOS_FILEMUSTEXIST | FOS_FORCEFILESYSTEM);
    dialog->SetTitle(Wide(title).c_str());
    // Kept alive beside the dialog because the filter spec points into it until the dialog is
    // released.
    std::wstring filter;
    ProgramFilter(dialog, filterName, &filter);
    StartIn(dialog, start);
    IShellItemArray* items = NULL;
    if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResults(&items))) {
        DWORD count = 0;
        items->GetCount(&count);
        // Items without a file-system path are skipped, so the list can be shorter than what was
        // selected.
        for (DWORD i = 0; i < count; ++i) {
            IShellItem* item = NULL;
            if (SUCCEEDED(items->GetItemAt(i, &item))) {
                std::string path = PathOf(item);
                if (!path.empty()) chosen.push_back(path);
                item->Release();
            }
        }
        items->Release();
    }
    dialog->Release();
    return chosen;
}

std::string PickSaveProgram(HWND owner, const std::string& title, const std::string& filterName,
                            const std::string& start, const std::string& name)
{
    IFileSaveDialog* dialog = NULL;
    if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, NULL, CLSCTX_INPROC_SERVER, IID_IFileSaveDialog,
                                (void**)&dialog)))
        return "";
    std::string chosen;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // The dialog itself asks before overwriting a file and refuses read-only ones; `name` is only
    // the file name it suggests.
    dialog->SetOptions(options | FOS_OVERWRITEPROMPT | FOS_FORCEFILESYSTEM | FOS_NOREADONLYRETURN);
    dialog->SetTitle(Wide(title).c_str());
    std::wstring filter;
    ProgramFilter(dialog, filterName, &filter);
    StartIn(dialog, start);
    dialog->SetFileName(Wide(name).c_str());
    IShellItem* item = NULL;
    if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&item))) {
        chosen = PathOf(item);
        item->Release();
    }
    dialog->Release();
    return chosen;
}

std::string OpenForPerson(HWND owner, const std::string& path, OpenWith how)
{
    SHELLEXECUTEINFOW info;
    ZeroMemory(&info, sizeof(info));
    info.cbSize = sizeof(info);
    info.hwnd = owner;
    info.nShow = SW_SHOWNORMAL;
    // NO_UI keeps the shell from showing its own error box, so the failure comes back as the
    // reason string instead.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    std::wstring file = Wide(path), notepad, quoted;
    if (how == OPEN_TEXT_EDITOR) {
        // Notepad by its full name in the system folder: never a notepad.exe of the current
        // folder or the search path. A Windows path holds no quote, so quoting keeps it whole.
        wchar_t system[MAX_PATH];
        // A result of MAX_PATH or more is the size needed rather than a path written, so it fails
        // just as zero does.
        UINT length = GetSystemDirectoryW(system, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return SystemReason(GetLastError());
        notepad = std::wstring(system, length) + L"\\notepad.exe";
        // "C:\My Brand\brand.ini" is passed quoted, so Notepad gets it as one argument despite the
        // space.
        quoted = L"\"" + file + L"\"";
        info.lpFile = notepad.c_str();
        info.lpParameters = quoted.c_str();
    } else if (how == OPEN_DEFAULT_VIEWER) {
        info.lpVerb = L"open";
        info.lpFile = file.c_str();
    } else {
        // Any value other than the two handled ones, OPEN_NOTHING included, is reported as
        // file-not-found and nothing starts.
        return SystemReason(ERROR_FILE_NOT_FOUND);
    }
    if (!ShellExecuteExW(&info)) return SystemReason(GetLastError());
    return "";
}

std::vector<std::string> LoadRecentFolders()
{
    std::vector<std::string> folders;
    HKEY key = NULL;
    // A missing key, a wrong type, an empty value or one over RECENT_MAX_BYTES all give an empty
    // list.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, RECENT_KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return folders;
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, RECENT_VALUE, NULL, &type, NULL, &size) == ERROR_SUCCESS && type == REG_MULTI_SZ &&
        size > 0 && size <= RECENT_MAX_BYTES) {
        // The size is in bytes: 40 bytes are 20 UTF-16 units, and one spare zero unit is added so
        // the text is terminated even if the stored value is not.
        std::u16string stored(size / 2 + 1, u'\0');
        // If the value grew between the two reads, this call fails and the list stays empty;
        // otherwise the string is cut to the bytes actually read.
        if (RegQueryValueExW(key, RECENT_VALUE, NULL, &type, (BYTE*)&stored[0], &size) == ERROR_SUCCESS) {
            stored.resize(size / 2);
            folders = SplitFolderList(stored);
        }
    }
    RegCloseKey(key);
    return folders;
}

void SaveRecentFolders(const std::vector<std::string>& folders)
{
    HKEY key = NULL;
    // When the key cannot be opened or made, the list is silently not kept.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, RECENT_KEY, 0, NULL, 0, KEY_SET_VALUE, NULL, &key, NULL) != ERROR_SUCCESS)
        return;
    std::u16string stored = JoinFolderList(folders);
    // The byte count is two per UTF-16 unit of the whole string JoinFolderList built.
    RegSetValueExW(key, RECENT_VALUE, 0, REG_MULTI_SZ, (const BYTE*)stored.data(), (DWORD)(stored.size() * 2));
    RegCloseKey(key);
}

bool PlayClip(const std::vector<uint8_t>* wave)
{
    typedef BOOL(WINAPI * PlaySoundFn)(LPCWSTR, HMODULE, DWORD);
    // winmm.dll from the system folder only, loaded the first time a clip plays, as the
    // launcher loads it.
    static PlaySoundFn play = NULL;
    // The load is tried once only, so a failed load is not retried on later calls.
    static bool tried = false;
    if (!tried) {
        tried = true;
        HMODULE winmm = LoadSystemLibrary("winmm.dll");
        if (winmm != NULL) play = (PlaySoundFn)(void*)GetProcAddress(winmm, "PlaySoundW");
    }
    if (play == NULL) return false;
    // PlaySound with no sound stops whatever is playing.
    if (wave == NULL || wave->empty()) return play(NULL, NULL, 0) != FALSE;
    // SND_MEMORY plays the bytes in place and SND_ASYNC returns at once, which is why they must
    // outlive the clip; NODEFAULT keeps a bad clip silent instead of playing the default sound.
    return play((LPCWSTR)wave->data(), NULL, SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != FALSE;
}
