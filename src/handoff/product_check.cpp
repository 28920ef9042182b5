// The installed-product check as a decision: rules of installer.ini against the registry.
#include "handoff/product_check.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include "config/profile.h"
#include "config/text.h"
#include "handoff/registry.h"

enum { SECTION_NAME_WIDTH = 260 };
static const size_t NO_LIMIT = (size_t)-1;

void RegistryDataAsText(char* buf, size_t width, size_t size, bool ok)
{
    if (buf == 0 || width == 0) {
        return;
    }
    if (!ok || size > width) {
        buf[0] = '\0';
        return;
    }
    if (size < width) {
        // Data stored without its NUL still reads as text when the buffer has room for one.
        buf[size] = '\0';
        return;
    }
    // The buffer is full: only a NUL somewhere inside it makes the data a usable text.
    if (memchr(buf, '\0', width) == 0) {
        buf[0] = '\0';
    }
}

void BackslashesToLineBreaks(char* text)
{
    if (text == 0) {
        return;
    }
    // Step by characters: the trail byte of ソ, 表, 能 and many others is 0x5C, and turning it
    // into a line feed would cut the character in two.
    for (char* p = text; *p != '\0'; p += AnsiCharLength(p)) {
        if (*p == '\\') {
            *p = '\n';
        }
    }
}

// Append the longest prefix of `src` that has at most `limit` bytes, fits the room left in
// `out` and ends on a character boundary.
static void AppendPrefix(char* out, size_t width, const char* src, size_t limit)
{
    size_t used = strlen(out);
    size_t room = width - 1 - used;
    size_t take = FitAtCharBoundary(src, limit < room ? limit : room);
    memcpy(out + used, src, take);
    out[used + take] = '\0';
}

void ComposeInstalledMessage(const char* already, const char* name, const char* tail,
                             const char* last, char* out, size_t width)
{
    if (out == 0 || width == 0) {
        return;
    }
    out[0] = '\0';
    if (already == 0) already = "";
    if (name == 0) name = "";
    if (tail == 0) tail = "";
    if (last == 0) last = "";

    // The product name gives way, so that the reader still learns what to do. Only when not
    // even the other lines fit (a buffer far smaller than any real message) is the end lost.
    size_t fixed = strlen(already) + strlen(tail) + strlen(last) + 3;
    size_t nameLimit = fixed <= width - 1 ? width - 1 - fixed : NO_LIMIT;
    AppendPrefix(out, width, already, NO_LIMIT);
    AppendPrefix(out, width, "\n", NO_LIMIT);
    AppendPrefix(out, width, name, nameLimit);
    AppendPrefix(out, width, "\n", NO_LIMIT);
    AppendPrefix(out, width, tail, NO_LIMIT);
    AppendPrefix(out, width, "\n", NO_LIMIT);
    AppendPrefix(out, width, last, NO_LIMIT);
}

// Data of value `name` as text in `buf`; empty when absent, too long or not terminated.
static void ReadRegistryText(RegistryKey key, const char* name, char* buf, size_t width)
{
    memset(buf, 0, width);
    size_t size = 0;
    RegistryRead result = RegistryReadValue(key, name, buf, width, &size);
    RegistryDataAsText(buf, width, size, result == REGISTRY_READ_OK);
}

static void ReadRuleValue(const char* section, const char* key, char* buf, const char* iniPath)
{
    memset(buf, 0, RULE_VALUE_WIDTH);
    ProfileGetString(section, key, "", buf, RULE_VALUE_WIDTH, iniPath);
}

// [SWITCH], read only once a rule has reported the product as installed.
static void DecideSwitch(const char* iniPath, const PathParts* folder, const CheckStrings* strings,
                         const char* foundName, CheckOutcome* outcome)
{
    if (ProfileGetInt("SWITCH", "MSGBOX", 0, iniPath) != 0) {
        char msgbox[RULE_VALUE_WIDTH];
        ReadRuleValue("SWITCH", "MSG", msgbox, iniPath);
        const char* already = strings != 0 && strings->already != 0 ? strings->already : "";
        const char* tail = strings != 0 && strings->installedTail != 0 ? strings->installedTail : "";
        const char* guide = strings != 0 && strings->seeGuide != 0 ? strings->seeGuide : "";
        // The configured closing line is shown as written: its backslashes stay backslashes.
        ComposeInstalledMessage(already, foundName, tail, msgbox[0] != '\0' ? msgbox : guide,
                                outcome->text, sizeof(outcome->text));
        outcome->kind = CHECK_INSTALLED_MESSAGE;
        return;
    }
    if (ProfileGetInt("SWITCH", "LAUNCH", 0, iniPath) == 0) {
        outcome->kind = CHECK_NORMAL_RUN;
        return;
    }

    char launchPath[RULE_VALUE_WIDTH];
    char launchExe[RULE_VALUE_WIDTH];
    ReadRuleValue("SWITCH", "LAUNCHPATH", launchPath, iniPath);
    ReadRuleValue("SWITCH", "LAUNCHEXE", launchExe, iniPath);

    // Folder, one more backslash, LAUNCHPATH, LAUNCHEXE: the doubled separator is what
    // installer.ini writers have always relied on. A path that does not fit, or no known
    // program folder, would start some other file: close instead.
    if (folder == 0
        || !BuildSwitchPath(folder, launchPath, launchExe, outcome->path, sizeof(outcome->path))) {
        outcome->path[0] = '\0';
        outcome->kind = CHECK_CLOSE;
        return;
    }
    CopyText(outcome->program, sizeof(outcome->program), launchExe);
    // An empty LAUNCHEXE still takes this road: the start then finds nothing and the
    // launcher closes.
    outcome->kind = CHECK_SWITCH_LAUNCH;
}

void DecideInstalledProducts(const char* iniPath, const PathParts* folder,
                             const CheckStrings* strings, CheckOutcome* outcome)
{
    if (outcome == 0) {
        return;
    }
    memset(outcome, 0, sizeof(*outcome));
    outcome->kind = CHECK_NORMAL_RUN;
    outcome->rule = 0;
    if (iniPath == 0) {
        return;
    }

    char sectionName[SECTION_NAME_WIDTH];
    char regName[RULE_VALUE_WIDTH];
    char valueName[RULE_VALUE_WIDTH];
    char value[RULE_VALUE_WIDTH];
    char regValue[REG_VALUE_WIDTH];
    char action[RULE_VALUE_WIDTH];
    char parameter[RULE_VALUE_WIDTH];
    char foundName[DISPLAY_NAME_WIDTH];

    // Rules run APP1, APP2, ... until the first empty KEY; the count is bounded only by the
    // range of the section number.
    for (int n = 1;; ++n) {
        snprintf(sectionName, sizeof(sectionName), "APP%d", n);
        ReadRuleValue(sectionName, "KEY", regName, iniPath);
        if (regName[0] == '\0') {
            return;
        }

        RegistryKey key = 0;
        if (RegistryOpenKey(regName, &key)) {
            bool match = true;
            ReadRuleValue(sectionName, "NAME", valueName, iniPath);
            ReadRuleValue(sectionName, "VALUE", value, iniPath);
            if (valueName[0] != '\0' && value[0] != '\0') {
                ReadRegistryText(key, valueName, regValue, sizeof(regValue));
                match = strcmp(regValue, value) == 0;
            }
            if (match) {
                outcome->rule = n;
                ReadRuleValue(sectionName, "ACTION", action, iniPath);
                ReadRuleValue(sectionName, "PARAM", parameter, iniPath);
                if (strcmp(action, "MSG") == 0) {
                    CopyText(outcome->text, sizeof(outcome->text), parameter);
                    BackslashesToLineBreaks(outcome->text);
                    outcome->kind = CHECK_SHOW_MESSAGE;
                    RegistryCloseKey(key);
                    return;
                }
                if (strcmp(action, "LAUNCH") == 0) {
                    CopyText(outcome->text, sizeof(outcome->text), parameter);
                    outcome->kind = CHECK_LAUNCH_COMMAND;
                    RegistryCloseKey(key);
                    return;
                }
                ReadRegistryText(key, "DisplayName", foundName, sizeof(foundName));
                RegistryCloseKey(key);
                DecideSwitch(iniPath, folder, strings, foundName, outcome);
                return;
            }
            RegistryCloseKey(key);
        }
        if (n == INT_MAX) {
            return;
        }
    }
}
