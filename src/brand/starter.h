// launcher-brand init: a brand.toml to start a brand from.
#pragma once
#include <string>

#include "brand/messages/brand_messages.h"

// The commented brand.toml with every key, in `language`.
const char* StarterToml(Language language);

enum StarterProblem { STARTER_FINE, STARTER_EXISTS, STARTER_NOT_FOLDER, STARTER_WRITE_FAILED };

struct StarterResult {
    StarterProblem problem = STARTER_FINE;
    std::string file;    // brand.toml, or what could not be written
    std::string reason;  // the system's, for STARTER_WRITE_FAILED
};

// Writes brand.toml into `folder` (made when missing) with the folders art and voices beside it.
// An existing brand.toml is never written over.
StarterResult WriteStarter(const std::string& folder, Language language);
