// stb_truetype's implementation, compiled once: TrueType and OpenType (CFF) text for the pictures
// drawn from parts.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
