// The brand tool's build stamp: which format libraries it was compiled with, for its --version.
#include "brand/engine.h"

#include <stb/stb_image.h>

const char* BrandEngineFormats()
{
    return "stb_image 2.27, stb_image_write 1.16, stb_truetype 1.26, stb_vorbis, toml++ 3";
}
