// stb_image's implementation, compiled once: PNG, JPEG, BMP and GIF decoding for brand pictures.
// Only the formats a brand may give; nothing reads files through it (pictures are decoded from
// memory after their size has been checked), and it allocates within a budget (stb_decode.h).
#include "brand/picture/stb_decode.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_MALLOC(bytes) StbAllocate(bytes)
#define STBI_REALLOC(block, bytes) StbReallocate(block, bytes)
#define STBI_FREE(block) StbRelease(block)
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

// A zlib stream walked the way stb_image inflates it (stbi__parse_zlib and the block readers,
// with its own bit reader and Huffman tables) but writing nothing: false when it is damaged,
// would produce more than `maxOutput` bytes, or has more than `maxBlocks` Huffman blocks, each
// of which costs stb_image a table build whatever it holds (an empty fixed block is 10 bits).
bool StbZlibWithin(const uint8_t* data, size_t size, bool zlibHeader, uint64_t maxOutput,
                   uint64_t maxBlocks)
{
    stbi__zbuf a;
    memset(&a, 0, sizeof a);
    a.zbuffer = (stbi_uc*)data;
    a.zbuffer_end = (stbi_uc*)data + size;
    if (zlibHeader && !stbi__parse_zlib_header(&a)) {
        return false;
    }
    a.num_bits = 0;
    a.code_buffer = 0;
    uint64_t out = 0, blocks = 0;
    int final;
    do {
        final = stbi__zreceive(&a, 1);
        int type = stbi__zreceive(&a, 2);
        if (type == 0) {
            stbi_uc header[4];
            int k = 0;
            if (a.num_bits & 7) {
                stbi__zreceive(&a, a.num_bits & 7);
            }
            while (a.num_bits > 0) {
                header[k++] = (stbi_uc)(a.code_buffer & 255);
                a.code_buffer >>= 8;
                a.num_bits -= 8;
            }
            if (a.num_bits < 0) {
                return false;
            }
            while (k < 4) {
                header[k++] = stbi__zget8(&a);
            }
            int len = header[1] * 256 + header[0];
            int nlen = header[3] * 256 + header[2];
            if (nlen != (len ^ 0xffff) || len > a.zbuffer_end - a.zbuffer) {
                return false;
            }
            a.zbuffer += len;
            out += len;
        } else if (type == 3) {
            return false;
        } else {
            if (++blocks > maxBlocks) {
                return false;
            }
            if (type == 1) {
                if (!stbi__zbuild_huffman(&a.z_length, stbi__zdefault_length, STBI__ZNSYMS) ||
                    !stbi__zbuild_huffman(&a.z_distance, stbi__zdefault_distance, 32)) {
                    return false;
                }
            } else if (!stbi__compute_huffman_codes(&a)) {
                return false;
            }
            for (;;) {
                int z = stbi__zhuffman_decode(&a, &a.z_length);
                if (z < 0) {
                    return false;
                }
                if (z < 256) {
                    ++out;
                } else if (z == 256) {
                    break;
                } else {
                    z -= 257;
                    int len = stbi__zlength_base[z];
                    if (stbi__zlength_extra[z]) {
                        len += stbi__zreceive(&a, stbi__zlength_extra[z]);
                    }
                    z = stbi__zhuffman_decode(&a, &a.z_distance);
                    if (z < 0) {
                        return false;
                    }
                    int dist = stbi__zdist_base[z];
                    if (stbi__zdist_extra[z]) {
                        dist += stbi__zreceive(&a, stbi__zdist_extra[z]);
                    }
                    if (out < (uint64_t)dist) {
                        return false;
                    }
                    out += len;
                }
                if (out > maxOutput) {
                    return false;
                }
            }
        }
        if (out > maxOutput) {
            return false;
        }
    } while (!final);
    return true;
}
