// Messages for files that could not be read.
#include "brand/folder/file_problems.h"

#include "brand/files/brand_paths.h"

// Turns the NameProblem in `problem` into a reason phrase that names the offending `part`; any
// value that is not one of the four listed cases, an empty name included, falls to the empty-name
// reason, which names no part.
void ReportBadName(Problems* problems, int problem, const std::string& part, const std::string& name,
                   const std::string& key)
{
    Phrase why;
    switch (problem) {
    case NAME_CONTROL: why = Say(MSG_NAME_WHY_CONTROL, {{"part", part}}); break;
    case NAME_RESERVED_CHAR: why = Say(MSG_NAME_WHY_RESERVED, {{"part", part}}); break;
    case NAME_TRAILING: why = Say(MSG_NAME_WHY_TRAILING, {{"part", part}}); break;
    case NAME_DEVICE: why = Say(MSG_NAME_WHY_DEVICE, {{"part", part}}); break;
    default: why = Say(MSG_NAME_WHY_EMPTY); break;
    }
    // The reason goes into the error as a nested phrase, so one error message serves every kind of
    // bad name.
    AddError(problems, MSG_FILE_BAD_NAME, {{"file", name}, {"key", key}, {"why", why}});
}

void ReportFileProblem(Problems* problems, const FileResult& result, const std::string& path,
                       const std::string& key, const std::string& description,
                       const std::string& folder)
{
    // Each FileResult problem becomes exactly one error; `key` and `description` let the message
    // point to the brand.toml entry that named the file.
    switch (result.problem) {
    case FILE_NOT_FOUND:
        AddError(problems, MSG_FILE_MISSING, {{"file", path}, {"key", key}, {"toml", description}});
        break;
    case FILE_IS_FOLDER:
    case FILE_IS_PIPE:
    case FILE_IS_DEVICE: {
        // Folder, pipe and device share one message and differ only in this nested phrase.
        BrandMessageId what = result.problem == FILE_IS_FOLDER ? MSG_REASON_FOLDER
                              : result.problem == FILE_IS_PIPE ? MSG_REASON_PIPE
                                                               : MSG_REASON_DEVICE;
        AddError(problems, MSG_FILE_NOT_REGULAR, {{"file", path}, {"key", key}, {"what", Say(what)}});
        break;
    }
    case FILE_TOO_LARGE:
        // The file's size and the reader's limit go into the message as decimal numbers.
        AddError(problems, MSG_FILE_TOO_LARGE, {{"file", path}, {"size", std::to_string(result.size)},
                                                {"limit", std::to_string(result.limit)}});
        break;
    case FILE_BAD_NAME:
        // For a bad name, the FileResult carries the NameProblem in `name` and the offending part
        // in `reason`.
        ReportBadName(problems, result.name, result.reason, path, key);
        break;
    case FILE_OUTSIDE:
        AddError(problems, MSG_FILE_OUTSIDE, {{"file", path}, {"key", key}, {"folder", folder}});
        break;
    case FILE_IS_LINK:
        AddError(problems, MSG_FILE_IS_LINK,
                 {{"file", path}, {"key", key},
                  {"target", result.reason.empty() ? Phrase() : Say(MSG_LINK_TARGET, {{"target", result.reason}})}});
        break;
    case FILE_OTHER_NAME:
        AddError(problems, MSG_FILE_OTHER_NAME,
                 {{"file", path}, {"key", key}, {"found", result.reason}, {"toml", description}});
        break;
    case FILE_HARD_LINKED:
        AddError(problems, MSG_FILE_HARD_LINKED,
                 {{"file", path}, {"key", key}, {"links", std::to_string(result.links)}});
        break;
    case FILE_CHANGED:
        AddError(problems, MSG_FILE_CHANGED, {{"file", path}, {"key", key}});
        break;
    default:
        // Any other problem, FILE_FINE included, falls here: the reader's reason is shown as it
        // is, without the key.
        AddError(problems, MSG_FILE_UNREADABLE, {{"file", path}, {"reason", result.reason}});
        break;
    }
}
