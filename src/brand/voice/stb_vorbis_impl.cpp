// stb_vorbis's implementation, compiled once: Ogg Vorbis voice clips, decoded from memory.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <math.h>

#include "brand/voice/exact_math.h"

// Under -std=c++17 mingw's math.h leaves M_PI out, and stb_vorbis then falls back on a float
// pi of its own: every build is given the same double one.
#ifndef M_PI
#define M_PI 3.14159265358979323846
#endif

// stb_vorbis makes its transform and window tables with the C library's sin and cos, whose last
// bits may differ between glibc and mingw's runtime; it is given sine and cosine of plain
// arithmetic instead, so that every build decodes a file alike. (Its other calls, exp, log and
// pow, only estimate whole numbers that it then checks exactly.)
#define sin ExactSin
#define cos ExactCos
#include <stb/stb_vorbis.h>
