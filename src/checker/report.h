// The checker's output: text for people (UTF-8, in their language) and JSON for build pipelines
// (UTF-8; English codes and texts, with the texts in the chosen language beside them).
#pragma once
#include <string>

#include "checker/lint.h"
#include "checker/messages.h"
#include "checker/reg_file.h"
#include "checker/simulate.h"

std::string LintText(const LintReport& report, Language language);
std::string LintJson(const LintReport& report, Language language);

// `registryFile` is empty when no export was given (an empty registry); `snapshot` may be null.
std::string SimulationText(const Simulation& sim, const std::string& registryFile,
                           const RegSnapshot* snapshot, Language language);
std::string SimulationJson(const Simulation& sim, const std::string& registryFile,
                           const RegSnapshot* snapshot, Language language);

// A JSON string literal of UTF-8 text.
std::string JsonString(const std::string& utf8);
