// Messages for files that could not be read.
#include "brand/folder/file_problems.h"

void ReportFileProblem(Problems* problems, const FileResult& result, const std::string& path,
                       const std::string& key, const std::string& description)
{
    switch (result.problem) {
    case FILE_NOT_FOUND:
        AddError(problems, MSG_FILE_MISSING, {{"file", path}, {"key", key}, {"toml", description}});
        break;
    case FILE_IS_FOLDER:
    case FILE_IS_PIPE:
    case FILE_IS_DEVICE: {
        BrandMessageId what = result.problem == FILE_IS_FOLDER ? MSG_REASON_FOLDER
                              : result.problem == FILE_IS_PIPE ? MSG_REASON_PIPE
                                                               : MSG_REASON_DEVICE;
        AddError(problems, MSG_FILE_NOT_REGULAR, {{"file", path}, {"key", key}, {"what", Say(what)}});
        break;
    }
    case FILE_TOO_LARGE:
        AddError(problems, MSG_FILE_TOO_LARGE, {{"file", path}, {"size", std::to_string(result.size)},
                                                {"limit", std::to_string(result.limit)}});
        break;
    default:
        AddError(problems, MSG_FILE_UNREADABLE, {{"file", path}, {"reason", result.reason}});
        break;
    }
}
