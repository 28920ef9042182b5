// The brand tool's build stamp.
#pragma once

// The format libraries compiled into the brand tool, as one line of text.
const char* BrandEngineFormats();
