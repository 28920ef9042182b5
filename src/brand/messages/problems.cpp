// Errors and warnings, kept in order.
#include "brand/messages/problems.h"

void AddError(Problems* problems, BrandMessageId id, std::initializer_list<MessageArg> args)
{
    problems->items.push_back({true, id, Say(id, args)});
    ++problems->errors;
}

void AddWarning(Problems* problems, BrandMessageId id, std::initializer_list<MessageArg> args)
{
    problems->items.push_back({false, id, Say(id, args)});
    ++problems->warnings;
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
