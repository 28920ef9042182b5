// stb_vorbis's implementation, compiled once: Ogg Vorbis voice clips, decoded from memory.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
