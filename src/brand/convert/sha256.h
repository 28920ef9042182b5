// SHA-256 lives with the files it hashes as they are read (brand/files/sha256.h); this name
// stays for the code that includes it from here.
#pragma once
#include "brand/files/sha256.h"
