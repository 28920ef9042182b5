// PNG files through stb_image_write, at a fixed compression level.
#include "brand/picture/png_write.h"

#include <stb/stb_image_write.h>

namespace {

// Callback for stb_image_write: each chunk of encoded bytes is appended to the vector passed as
// the context.
void Append(void* context, void* data, int size)
{
    std::vector<uint8_t>* out = (std::vector<uint8_t>*)context;
    const uint8_t* p = (const uint8_t*)data;
    out->insert(out->end(), p, p + size);
}

}  // namespace

std::vector<uint8_t> PngBytes(const Picture& picture)
{
    std::vector<uint8_t> out;
    // These are process-wide stb settings and are set on every call; -1 lets stb choose the filter
    // for each row.
    stbi_write_png_compression_level = PNG_COMPRESSION_LEVEL;
    stbi_write_force_png_filter = -1;
    // An opaque picture is written without its alpha, at 3 bytes per pixel.
    if (IsOpaque(picture)) {
        std::vector<uint8_t> rgb((size_t)picture.width * picture.height * 3);
        for (size_t i = 0, n = (size_t)picture.width * picture.height; i < n; ++i) {
            rgb[i * 3] = picture.rgba[i * 4];
            rgb[i * 3 + 1] = picture.rgba[i * 4 + 1];
            rgb[i * 3 + 2] = picture.rgba[i * 4 + 2];
        }
        stbi_write_png_to_func(Append, &out, picture.width, picture.height, 3, rgb.data(),
                               picture.width * 3);
    } else {
        stbi_write_png_to_func(Append, &out, picture.width, picture.height, 4,
                               picture.rgba.data(), picture.width * 4);
    }
    return out;
}
