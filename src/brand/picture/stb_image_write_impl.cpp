// stb_image_write's implementation, compiled once: the preview's PNG files, written to memory.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
