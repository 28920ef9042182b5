// A brand folder's files read once each, with what was read kept by name.
#include "brand/files/folder_files.h"

#include <string.h>

#include "brand/files/brand_paths.h"
#include "console/sha256.h"

namespace {

// The record of the normal name `normal`, or null.
const FolderFile* Find(const FolderFiles& files, const std::string& normal)
{
    // A linear scan; an empty `normal` matches nothing, so refused names (kept with an empty
    // normal) are never found through this lookup.
    for (const FolderFile& f : files.read)
        if (!normal.empty() && f.normal == normal) return &f;
    return nullptr;
}

}  // namespace

bool FolderFileRecord(const FolderFiles& files, const std::string& name, FolderFile* record)
{
    std::string normal, part;
    // A refused name has no normal form, so it can only match an earlier record of the same exact
    // spelling.
    if (NormalBrandName(name, &normal, &part) != NAME_FINE) {
        for (const FolderFile& f : files.read) {
            if (f.normal.empty() && f.name == name) {
                *record = f;
                return true;
            }
        }
        return false;
    }
    // Fine names are matched by normal form, so "art\logo.png" and "./art/logo.png" find the same
    // record.
    const FolderFile* found = Find(files, normal);
    if (found == nullptr) return false;
    *record = *found;
    return true;
}

FolderFile ReadFolderFile(FolderFiles* files, const std::string& name, size_t limit,
                          std::vector<uint8_t>* data)
{
    // Cleared first, so on any refusal or failure the caller gets no bytes.
    if (data != nullptr) data->clear();
    FolderFile record;
    record.name = name;
    std::string normal, part;
    NameProblem refused = NormalBrandName(name, &normal, &part);
    if (refused != NAME_FINE) {
        // Only NAME_OUTSIDE becomes FILE_OUTSIDE; every other name problem is FILE_BAD_NAME, with
        // the detail kept in `name` and `reason`.
        record.result.problem = refused == NAME_OUTSIDE ? FILE_OUTSIDE : FILE_BAD_NAME;
        record.result.name = refused;
        record.result.reason = part;
        FolderFile known;
        // Each refused spelling is recorded once, however often it is asked for.
        if (!FolderFileRecord(*files, name, &known)) files->read.push_back(record);
        return record;
    }
    record.normal = normal;
    const FolderFile* before = Find(*files, normal);
    // The stored record answers when no bytes are wanted, or when the first reading failed: a
    // failed file is not retried and its first answer stands.
    if (before != nullptr && (data == nullptr || before->result.problem != FILE_FINE)) return *before;
    std::vector<uint8_t> bytes;
    record.result = ReadFileBelow(files->folder, normal, limit, &bytes);
    if (record.result.problem == FILE_FINE) {
        Sha256(bytes.data(), bytes.size(), record.sha256);
        record.size = bytes.size();
    }
    // A second reading must match the first in identity, size and digest.
    if (before != nullptr) {
        // Read again: the same file, holding the same bytes, or nothing of it is used.
        bool same = record.result.problem == FILE_FINE && record.result.identity == before->result.identity &&
                    record.size == before->size && memcmp(record.sha256, before->sha256, 32) == 0;
        // On a mismatch the stored record is left as it was; only the returned copy says
        // FILE_CHANGED.
        if (!same) {
            record = *before;
            record.result.problem = FILE_CHANGED;
            return record;
        }
        // On a match the first record is returned, and the new bytes are handed out below.
        record = *before;
    } else {
        // A new name is appended, keeping `read` in first-read order.
        files->read.push_back(record);
    }
    if (data != nullptr && record.result.problem == FILE_FINE) data->swap(bytes);
    return record;
}
