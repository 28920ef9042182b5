// The lint's rule family: the walk of APP1, APP2, ... and each rule's keys.
#include <stdio.h>

#include <set>

#include "checker/encoding.h"
#include "checker/lint_checks.h"
#include "config/text.h"

int CheckRuleSections(Lint* lint)
{
    // This walks the rules the way the launcher does: APP1, APP2, and so on, stopping at the first
    // section whose KEY reads empty. For example, APP1 and APP2 with KEY, then APP4, give count 2.
    int count = 0;
    for (int n = 1;; ++n) {
        char section[32];
        snprintf(section, sizeof(section), "APP%d", n);
        if (ReaderString(lint, section, "KEY", RULE_VALUE_WIDTH).empty())
            break;
        count = n;
    }
    // endName is the section that ended the walk. endExists tells apart a section present without
    // KEY from one that is absent.
    char endName[32];
    snprintf(endName, sizeof(endName), "APP%d", count + 1);
    bool endExists = lint->sectionLine.count(FoldedName(endName)) != 0;

    // sectionLine holds each folded name once, with its first line, so each section is judged
    // once.
    for (const auto& entry : lint->sectionLine) {
        const IniLine& line = lint->lines[entry.second];
        std::string name = IniLineName(IniText(lint), line);
        int n = RuleNumber(name);
        // Names such as "APPX" or "APP01" begin with APP but give no number, so the launcher never
        // asks for them.
        if (n == 0 && LooksLikeRuleSection(name)) {
            AddFinding(lint, SEVERITY_ERROR, line.number, "rule-never-read", name, "",
                       Say(MSG_RULE_NEVER_READ, {{"section", Cp932ToUtf8(name)}}));
            continue;
        }
        // Sections the walk read, and names that are no rule, need nothing here.
        if (n == 0 || n <= count)
            continue;
        // The section just past the last rule read exists but has no KEY, so the finding names
        // KEY. With count 2, an APP3 without KEY lands here. An APP5 goes to the gap message
        // below, with end "APP3".
        if (n == count + 1) {
            AddFinding(lint, SEVERITY_ERROR, line.number, "rule-gap", name, "KEY",
                       Say(MSG_RULE_LIST_ENDS, {{"section", Cp932ToUtf8(name)}}));
        } else {
            AddFinding(lint, SEVERITY_ERROR, line.number, "rule-gap", name, "",
                       Say(endExists ? MSG_RULE_GAP_NO_KEY : MSG_RULE_GAP_MISSING,
                           {{"section", Cp932ToUtf8(name)}, {"end", endName}}));
        }
    }
    return count;
}

static void CheckRule(Lint* lint, int n)
{
    char section[32];
    snprintf(section, sizeof(section), "APP%d", n);
    std::string key = ReaderString(lint, section, "KEY", RULE_VALUE_WIDTH);
    // A rule without KEY is not read; the walk has already reported it.
    if (key.empty())
        return;
    std::string name = ReaderString(lint, section, "NAME", RULE_VALUE_WIDTH);
    std::string value = ReaderString(lint, section, "VALUE", RULE_VALUE_WIDTH);
    std::string action = ReaderString(lint, section, "ACTION", RULE_VALUE_WIDTH);
    std::string param = ReaderString(lint, section, "PARAM", RULE_VALUE_WIDTH);

    std::string folded = FoldedName(key);
    // Folding catches "hkey_..." and "hklm\" too. key[0] is in range because key is not empty.
    if (folded.compare(0, 5, "HKEY_") == 0 || folded.compare(0, 5, "HKLM\\") == 0) {
        AddFinding(lint, SEVERITY_ERROR, LineOf(lint, section, "KEY"), "key-has-root", section, "KEY",
                   Say(MSG_KEY_HAS_ROOT));
    } else if (key[0] == '\\') {
        AddFinding(lint, SEVERITY_ERROR, LineOf(lint, section, "KEY"), "key-has-root", section, "KEY",
                   Say(MSG_KEY_LEADING_BACKSLASH));
    }
    // Exactly one of NAME and VALUE is set. The finding goes on the line of the one that is set.
    if (name.empty() != value.empty()) {
        const char* set = name.empty() ? "VALUE" : "NAME";
        const char* unset = name.empty() ? "NAME" : "VALUE";
        AddFinding(lint, SEVERITY_WARNING, LineOf(lint, section, set), "half-value-test", section, set,
                   Say(MSG_HALF_VALUE_TEST, {{"set", set}, {"unset", unset}}));
    }

    std::string squeezed = MeantAction(action);
    // This reports only values that are not exact but become MSG or LAUNCH once blanks are dropped
    // and letters raised, such as "launch" or "MSG ". The exact comparisons below do not match
    // them.
    if (action != "MSG" && action != "LAUNCH" && (squeezed == "MSG" || squeezed == "LAUNCH")) {
        AddFinding(lint, SEVERITY_ERROR, LineOf(lint, section, "ACTION"), "action-case", section, "ACTION",
                   Say(MSG_ACTION_CASE, {{"action", Cp932ToUtf8(action)}, {"meant", squeezed}}));
    }
    if (action == "MSG") {
        std::string split;
        Phrase characters;
        // PARAM is walked character by character in CP932. Each two-byte character whose second
        // byte is a backslash (0x5C), such as 表 (95 5C), is named once, however often it appears.
        for (const char* p = param.c_str(); *p != '\0';) {
            // A lead byte just before the terminator counts as one byte, so the walk never steps
            // past the end.
            size_t len = IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0' ? 2 : 1;
            if (len == 2 && p[1] == '\\' && split.find(std::string(p, 2)) == std::string::npos) {
                split.append(p, 2);
                characters = characters + Say(MSG_TRAIL_5C_CHARACTER, {{"character", Cp932ToUtf8(std::string(p, 2))}});
            }
            p += len;
        }
        if (!split.empty()) {
            AddFinding(lint, SEVERITY_WARNING, LineOf(lint, section, "PARAM"), "msg-trail-5c", section, "PARAM",
                       Say(MSG_TRAIL_5C, {{"characters", characters}}));
        }
        // The finding is placed on the ACTION line, because PARAM may have no line at all.
        if (param.empty())
            AddFinding(lint, SEVERITY_WARNING, LineOf(lint, section, "ACTION"), "empty-param", section, "PARAM",
                       Say(MSG_EMPTY_PARAM_MSG));
    }
    // An empty command line for LAUNCH is an error, where an empty MSG text above is only a
    // warning.
    if (action == "LAUNCH" && param.empty()) {
        AddFinding(lint, SEVERITY_ERROR, LineOf(lint, section, "ACTION"), "empty-param", section, "PARAM",
                   Say(MSG_EMPTY_PARAM_LAUNCH));
    }
}

std::set<int> RulesToCheck(const Lint* lint, int ruleCount)
{
    // Rules behind a gap are checked too: they are read once the gap is closed.
    std::set<int> rules;
    // The set holds 1 to ruleCount plus every numbered rule section in the file, ascending and
    // without duplicates. For example, count 2 with APP1, APP2 and APP5 gives {1, 2, 5}.
    for (int n = 1; n <= ruleCount; ++n)
        rules.insert(n);
    for (const auto& entry : lint->sectionLine) {
        int n = RuleNumber(IniLineName(lint->text.data(), lint->lines[entry.second]));
        if (n != 0)
            rules.insert(n);
    }
    return rules;
}

void CheckRules(Lint* lint, int ruleCount)
{
    // CheckRule itself skips any of these whose KEY reads empty.
    for (int n : RulesToCheck(lint, ruleCount))
        CheckRule(lint, n);
}
