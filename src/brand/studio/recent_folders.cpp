// The order of the recent folders, and their stored form.
#include "brand/studio/recent_folders.h"

#include "console/utf16.h"

namespace {

// Drops trailing separators except in a root. For example, "C:\Brands\\" becomes "C:\Brands",
// while "C:\" and "/" stay as they are. Only ASCII letters are lowered when `ignoreCase` is set.
std::string Canonical(std::string folder, bool ignoreCase)
{
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\') &&
           !(folder.size() == 3 && folder[1] == ':'))
        folder.pop_back();
    if (ignoreCase) {
        for (char& c : folder) {
            if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        }
    }
    return folder;
}

}  // namespace

std::vector<std::string> RememberFolder(const std::vector<std::string>& recent, const std::string& folder,
                                        bool ignoreCase)
{
    std::vector<std::string> out;
    // With an empty `folder`, the result is the old list with empties and duplicates removed.
    if (!folder.empty()) out.push_back(folder);
    std::string key = Canonical(folder, ignoreCase);
    for (const std::string& other : recent) {
        // The new folder counts toward RECENT_FOLDERS_KEPT.
        if (out.size() >= RECENT_FOLDERS_KEPT) break;
        if (other.empty() || Canonical(other, ignoreCase) == key) continue;
        bool seen = false;
        // Also drops later duplicates within the old list, so the first (newest) spelling of each
        // folder is the one kept.
        for (const std::string& kept : out) seen = seen || Canonical(kept, ignoreCase) == Canonical(other, ignoreCase);
        if (!seen) out.push_back(other);
    }
    return out;
}

std::vector<std::string> SplitFolderList(const std::u16string& stored)
{
    std::vector<std::string> folders;
    size_t at = 0;
    while (at < stored.size()) {
        // Empty pieces are skipped. For example, "a\0b\0\0" gives "a" (0..1), then "b" (2..3),
        // then the empty piece at 4 is skipped, and the loop stops at 5.
        size_t end = stored.find(u'\0', at);
        if (end == std::u16string::npos) end = stored.size();
        if (end > at) folders.push_back(Utf16ToUtf8Replacing(stored.substr(at, end - at)));
        at = end + 1;
    }
    return folders;
}

std::u16string JoinFolderList(const std::vector<std::string>& folders)
{
    std::u16string stored;
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        stored += Utf8ToUtf16Replacing(folder);
        stored += u'\0';
    }
    // The closing NUL. An empty list is stored as that single NUL.
    stored += u'\0';
    return stored;
}
