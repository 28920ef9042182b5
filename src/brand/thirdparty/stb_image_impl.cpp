// stb_image's implementation, compiled once: PNG, JPEG, BMP and GIF decoding for brand pictures.
// Only the formats a brand may give; nothing reads files through it (pictures are decoded from
// memory after their size has been checked).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>
