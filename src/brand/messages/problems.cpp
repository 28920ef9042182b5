// Errors and warnings, kept in order.
#include "brand/messages/problems.h"

#include <string.h>

namespace {

Problem MakeProblem(bool error, BrandMessageId id, std::initializer_list<MessageArg> args)
{
    Problem problem = {error, id, Say(id, args), "", "", ""};
    // File names, keys and line numbers are not translated: either language's text is theirs.
    for (const MessageArg& arg : args) {
        if (strcmp(arg.name, "file") == 0) problem.file = arg.value.In(LANG_EN);
        else if (strcmp(arg.name, "key") == 0) problem.key = arg.value.In(LANG_EN);
        else if (strcmp(arg.name, "line") == 0) problem.line = arg.value.In(LANG_EN);
    }
    return problem;
}

// Each problem once: one value can be used by several pictures, and each use finds the same
// fault (an empty maker_name, say, on the logo screen and in the thank-you screen's text).
void Add(Problems* problems, bool error, BrandMessageId id, std::initializer_list<MessageArg> args)
{
    Problem problem = MakeProblem(error, id, args);
    for (const Problem& p : problems->items) {
        if (p.error == error && p.id == id && p.text.In(LANG_EN) == problem.text.In(LANG_EN)) return;
    }
    problems->items.push_back(problem);
    ++(error ? problems->errors : problems->warnings);
}

}  // namespace

void AddError(Problems* problems, BrandMessageId id, std::initializer_list<MessageArg> args)
{
    Add(problems, true, id, args);
}

void AddWarning(Problems* problems, BrandMessageId id, std::initializer_list<MessageArg> args)
{
    Add(problems, false, id, args);
}

void AddProblem(Problems* problems, bool asError, BrandMessageId id,
                std::initializer_list<MessageArg> args)
{
    if (asError)
        AddError(problems, id, args);
    else
        AddWarning(problems, id, args);
}

std::vector<std::string> ProblemLines(const Problems& problems, Language language)
{
    std::vector<std::string> lines;
    Phrase error = Say(MSG_LEVEL_ERROR), warning = Say(MSG_LEVEL_WARNING);
    for (const Problem& p : problems.items)
        lines.push_back((p.error ? error : warning).In(language) + ": " + p.text.In(language));
    return lines;
}
