// toml++'s implementation, compiled once: brand.toml.
#define TOML_IMPLEMENTATION
#include "brand/folder/toml.h"
