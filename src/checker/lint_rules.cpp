// The lint's rule family: the walk of APP1, APP2, ... and each rule's keys.
#include <stdio.h>

#include <set>

#include "checker/encoding.h"
#include "checker/lint_checks.h"
#include "config/text.h"

int CheckRuleSections(Lint* lint)
{
    int count = 0;
    for (int n = 1;; ++n) {
        char section[32];
        snprintf(section, sizeof(section), "APP%d", n);
        if (ReaderString(lint, section, "KEY", RULE_VALUE_WIDTH).empty())
            break;
        count = n;
    }
    char endName[32];
    snprintf(endName, sizeof(endName), "APP%d", count + 1);
    bool endExists = lint->sectionLine.count(FoldedName(endName)) != 0;

    for (const auto& entry : lint->sectionLine) {
        const IniLine& line = lint->lines[entry.second];
        std::string name = IniLineName(IniText(lint), line);
        int n = RuleNumber(name);
        if (n == 0 && LooksLikeRuleSection(name)) {
            AddFinding(lint, SEVERITY_ERROR, line.number, "rule-never-read", name, "",
                "[" + Cp932ToUtf8(name) + "] is never read: rule sections are named APP1, APP2, APP3 "
                "and so on, in decimal without leading zeros.");
            continue;
        }
        if (n == 0 || n <= count)
            continue;
        if (n == count + 1) {
            AddFinding(lint, SEVERITY_ERROR, line.number, "rule-gap", name, "KEY",
                "[" + Cp932ToUtf8(name) + "] has no KEY (or an empty one), so the list of rules "
                "ends here: this rule and every later one are never read.");
        } else {
            AddFinding(lint, SEVERITY_ERROR, line.number, "rule-gap", name, "",
                "[" + Cp932ToUtf8(name) + "] is never read: the launcher reads APP1, APP2, ... in "
                "turn and stops at " + std::string(endName) +
                (endExists ? ", which has no KEY." : ", which is missing."));
        }
    }
    return count;
}

static void CheckRule(Lint* lint, int n)
{
    char section[32];
    snprintf(section, sizeof(section), "APP%d", n);
    std::string key = ReaderString(lint, section, "KEY", RULE_VALUE_WIDTH);
    if (key.empty())
        return;
    std::string name = ReaderString(lint, section, "NAME", RULE_VALUE_WIDTH);
    std::string value = ReaderString(lint, section, "VALUE", RULE_VALUE_WIDTH);
    std::string action = ReaderString(lint, section, "ACTION", RULE_VALUE_WIDTH);
    std::string param = ReaderString(lint, section, "PARAM", RULE_VALUE_WIDTH);

    std::string folded = FoldedName(key);
    if (folded.compare(0, 5, "HKEY_") == 0 || folded.compare(0, 5, "HKLM\\") == 0) {
        AddFinding(lint, SEVERITY_ERROR, LineOf(lint, section, "KEY"), "key-has-root", section, "KEY",
            "KEY starts with the name of a registry root. The launcher opens KEY below "
            "HKEY_LOCAL_MACHINE itself, so write the path without it (for example "
            "SOFTWARE\\Maker\\Product).");
    } else if (key[0] == '\\') {
        AddFinding(lint, SEVERITY_ERROR, LineOf(lint, section, "KEY"), "key-has-root", section, "KEY",
            "KEY starts with a backslash; the registry takes no such path, so the rule can never "
            "match. Write it without the leading backslash.");
    }
    if (name.empty() != value.empty()) {
        const char* set = name.empty() ? "VALUE" : "NAME";
        const char* unset = name.empty() ? "NAME" : "VALUE";
        AddFinding(lint, SEVERITY_WARNING, LineOf(lint, section, set), "half-value-test", section, set,
            std::string(set) + " is set but " + unset + " is empty, so there is no value test: the "
            "rule matches as soon as the key exists.");
    }

    std::string squeezed;
    for (char c : action) {
        if (c != ' ' && c != '\t')
            squeezed.push_back(FoldLetter(c));
    }
    if (action != "MSG" && action != "LAUNCH" && (squeezed == "MSG" || squeezed == "LAUNCH")) {
        AddFinding(lint, SEVERITY_ERROR, LineOf(lint, section, "ACTION"), "action-case", section, "ACTION",
            "ACTION " + QuotedUtf8(action) + " is not " + squeezed + ": only \"MSG\" and \"LAUNCH\" "
            "written exactly so, in capitals, are recognised. A match with this rule reports the "
            "product as already installed and hands over to [SWITCH] instead.");
    }
    if (action == "MSG") {
        std::string split;
        for (const char* p = param.c_str(); *p != '\0';) {
            size_t len = IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0' ? 2 : 1;
            if (len == 2 && p[1] == '\\' && split.find(std::string(p, 2)) == std::string::npos)
                split.append(p, 2);
            p += len;
        }
        if (!split.empty()) {
            AddFinding(lint, SEVERITY_WARNING, LineOf(lint, section, "PARAM"), "msg-trail-5c", section, "PARAM",
                "the message holds " + Cp932ToUtf8(split) + ", whose second byte is 0x5C, the "
                "code of the backslash that marks a line break. This launcher reads the text "
                "character by character and shows such characters whole, with no break; a tool "
                "that replaces the byte 0x5C would split them. Check that no line break was "
                "meant there.");
        }
        if (param.empty())
            AddFinding(lint, SEVERITY_WARNING, LineOf(lint, section, "ACTION"), "empty-param", section, "PARAM",
                "ACTION is MSG but PARAM is empty: the message box shows no text.");
    }
    if (action == "LAUNCH" && param.empty()) {
        AddFinding(lint, SEVERITY_ERROR, LineOf(lint, section, "ACTION"), "empty-param", section, "PARAM",
            "ACTION is LAUNCH but PARAM is empty: nothing is started and the launcher closes.");
    }
}

std::set<int> RulesToCheck(const Lint* lint, int ruleCount)
{
    // Rules behind a gap are checked too: they are read once the gap is closed.
    std::set<int> rules;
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
    for (int n : RulesToCheck(lint, ruleCount))
        CheckRule(lint, n);
}
