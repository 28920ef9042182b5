// Try, from the studio: the branded launcher run with a stand-in installer, and what it handed
// to whom, through the command line's own try. Run on the action thread: it waits for a
// launcher run to end.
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

// What try takes from beside the studio (the bundle's layout): the 32-bit launcher, the one to
// ship, the stand-in of each bitness and the installer.ini template.
struct TryFiles {
    std::string launcher;
    std::string standIn32, standIn64;
    std::string iniTemplate;
    bool templateIsSource = false;
};

ActionReport RunTryAction(const std::string& brandDir, const ConvertOptions& convert, const TryFiles& files,
                          const CoreTurn& turn);
