// Try, from the studio: the branded launcher run with a stand-in installer, and what it handed
// to whom. Run on the action thread: it waits for a launcher run to end.
#pragma once
#include <string>

#include "brand/studio/studio_actions.h"

ActionReport RunTryAction(const std::string& brandDir, const ConvertOptions& convert);
