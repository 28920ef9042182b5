// Try, from the studio: the branded launcher run with a stand-in installer, and what it handed
// to whom. Run on the action thread: it waits for a launcher run to end.
#pragma once
#include <string>

#include "brand/studio/studio_actions.h"

// The brand core is used by one thread at a time (the window's look and its actions take
// turns): `take` before using it, `give` after. Try gives it back while it waits for the
// launcher, so that the window goes on checking the brand meanwhile.
struct CoreTurn {
    void (*take)();
    void (*give)();
};

ActionReport RunTryAction(const std::string& brandDir, const ConvertOptions& convert, const CoreTurn& turn);
