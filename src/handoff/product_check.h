// The installed-product check as a decision on plain data: rules from installer.ini against the
// registry, giving one outcome with the text, command line or path that belongs to it.
#pragma once
#include <stddef.h>
#include "config/program_folder.h"

enum {
    RULE_VALUE_WIDTH = 256,         // every rule key is read with this size
    REG_VALUE_WIDTH = 260,          // data compared with VALUE
    DISPLAY_NAME_WIDTH = 1024,
    INSTALLED_MSG_WIDTH = 1000
};

enum CheckOutcomeKind {
    CHECK_NORMAL_RUN = 0,       // no rule matched, or an installed product with nothing to do
    CHECK_SHOW_MESSAGE = 1,     // ACTION "MSG": show `text`, then close the launcher
    CHECK_LAUNCH_COMMAND = 2,   // ACTION "LAUNCH": start `text` as a command line, then close
    CHECK_INSTALLED_MESSAGE = 3,// already installed, [SWITCH] MSGBOX: show `text`; close after OK
    CHECK_SWITCH_LAUNCH = 4,    // already installed, [SWITCH] LAUNCH: start `path` as `program`
                                // in place of the launcher; close when that fails
    CHECK_CLOSE = 5             // already installed, [SWITCH] LAUNCH, but the path cannot be
                                // built (too long): nothing is started, the launcher closes
};

struct CheckStrings {
    const char* already;        // "すでに"
    const char* installedTail;  // "がインストールされています。"
    const char* seeGuide;       // "ご不明な点は「スタートガイド」をご覧ください。"
};

struct CheckOutcome {
    int kind;                        // CheckOutcomeKind
    int rule;                        // n of the deciding APPn, 0 when none decided
    char text[INSTALLED_MSG_WIDTH];  // message text or command line
    char path[SWITCH_PATH_WIDTH];    // [SWITCH] program path
    char program[RULE_VALUE_WIDTH];  // [SWITCH] LAUNCHEXE, the name it is started under
};

// Walk APP1, APP2, ... of the file at `iniPath` (first path form) through ProfileGet*, test
// each against the registry through Registry*, and decide. `folder` gives the program folder
// for the [SWITCH] path. Every key opened is closed before this returns.
void DecideInstalledProducts(const char* iniPath, const PathParts* folder,
                             const CheckStrings* strings, CheckOutcome* outcome);

// Registry data as text: usable only when it fits the buffer and ends with a NUL inside it (or
// leaves room for one). Otherwise the text is empty. `buf` holds `size` bytes of `width`.
void RegistryDataAsText(char* buf, size_t width, size_t size, bool ok);

// Every real backslash becomes a line feed; the trail byte of a double-byte character stays.
void BackslashesToLineBreaks(char* text);

// "already\n" + name + "\n" + tail + "\n" + last, within `width`; a name too long for the buffer
// is shortened at a character boundary so that the last two lines always survive.
void ComposeInstalledMessage(const char* already, const char* name, const char* tail,
                             const char* last, char* out, size_t width);
