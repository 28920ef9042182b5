// No Explorer to start the tools from: a console program on Linux is always started from a
// shell or a script.
#include "console/double_click.h"

bool StartedByDoubleClick(size_t) { return false; }

void HoldConsole(const std::string&) {}
