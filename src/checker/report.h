// The checker's output: text for people (UTF-8) and JSON for build pipelines.
#pragma once
#include <string>

#include "checker/lint.h"
#include "checker/reg_file.h"
#include "checker/simulate.h"

std::string LintText(const LintReport& report);
std::string LintJson(const LintReport& report);

// `registryFile` is empty when no export was given (an empty registry); `snapshot` may be null.
std::string SimulationText(const Simulation& sim, const std::string& registryFile,
                           const RegSnapshot* snapshot);
std::string SimulationJson(const Simulation& sim, const std::string& registryFile,
                           const RegSnapshot* snapshot);

// A JSON string literal of UTF-8 text.
std::string JsonString(const std::string& utf8);
