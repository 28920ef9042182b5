// The errors and warnings found in a brand, in the order they were found, each a message of the
// catalogue filled in both languages.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "brand/messages/brand_messages.h"

struct Problem {
    bool error;
    BrandMessageId id;
    Phrase text;
    // What the message is about, as its {file}, {key} and {line} name them (empty when it names
    // none), so that a list can show them apart and open the file.
    std::string file;
    std::string key;
    std::string line;
};

struct Problems {
    std::vector<Problem> items;
    int errors = 0;
    int warnings = 0;
};

void AddError(Problems* problems, BrandMessageId id, std::initializer_list<MessageArg> args = {});
void AddWarning(Problems* problems, BrandMessageId id, std::initializer_list<MessageArg> args = {});
// A warning, or an error when `asError`.
void AddProblem(Problems* problems, bool asError, BrandMessageId id,
                std::initializer_list<MessageArg> args = {});
// "error: ..." or "warning: ..." (in the language's words) for each problem.
std::vector<std::string> ProblemLines(const Problems& problems, Language language);
