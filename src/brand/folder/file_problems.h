// A file of a brand that could not be read, as the brand's error.
#pragma once
#include <string>

#include "brand/files/brand_files.h"
#include "brand/messages/problems.h"

// Reports `result` (not FILE_FINE) for `path`, the file that `key` of `description` names in
// the brand folder `folder`.
void ReportFileProblem(Problems* problems, const FileResult& result, const std::string& path,
                       const std::string& key, const std::string& description,
                       const std::string& folder);

// Reports a file name that breaks a rule of brand_paths.h: `problem` (a NameProblem) and `part`
// as NormalBrandName gave them, for the name `name` that `key` gives.
void ReportBadName(Problems* problems, int problem, const std::string& part, const std::string& name,
                   const std::string& key);
