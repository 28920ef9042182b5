// A file of a brand that could not be read, as the brand's error.
#pragma once
#include <string>

#include "brand/files/brand_files.h"
#include "brand/messages/problems.h"

// Reports `result` (not FILE_FINE) for `path`, the file that `key` of `description` names.
void ReportFileProblem(Problems* problems, const FileResult& result, const std::string& path,
                       const std::string& key, const std::string& description);
