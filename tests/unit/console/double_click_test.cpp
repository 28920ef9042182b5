// A double click told from a command line: only a start by Explorer, with no arguments, in a
// console of its own, holds the console open.
#include <gtest/gtest.h>

#include "console/double_click.h"

namespace {

TEST(DoubleClick, OnlyExplorerWithoutArgumentsInAConsoleOfItsOwn)
{
    EXPECT_TRUE(LooksDoubleClicked(0, 1, "explorer.exe"));
    EXPECT_TRUE(LooksDoubleClicked(0, 1, "EXPLORER.EXE"));
    // Typed in Command Prompt: the console is cmd's too.
    EXPECT_FALSE(LooksDoubleClicked(0, 2, "cmd.exe"));
    // A shortcut or a script that names a command.
    EXPECT_FALSE(LooksDoubleClicked(1, 1, "explorer.exe"));
    // Started by another program that made a console for it, or output to a pipe (no console).
    EXPECT_FALSE(LooksDoubleClicked(0, 1, "start.exe"));
    EXPECT_FALSE(LooksDoubleClicked(0, 0, "explorer.exe"));
}

}  // namespace
