// Reading picture files from a brand folder: every kind, the limits checked from the header,
// EXIF orientation, and damaged or cut files refused without reading past their end.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <vector>

#include <stb/stb_image_write.h>

#include "brand/icon/icon.h"
#include "brand/picture/bmp_write.h"
#include "brand/picture/picture_decode.h"
#include "brand/picture/png_write.h"

namespace {

// A picture whose four quadrants differ: red top left, green top right, blue bottom left,
// white bottom right; so a turn or a mirror shows.
Picture Quadrants(int w, int h)
{
    Picture p = NewPicture(w, h, Colour{}, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &p.rgba[((size_t)y * w + x) * 4];
            bool right = x >= w / 2, bottom = y >= h / 2;
            q[0] = (!right && !bottom) || (right && bottom) ? 255 : 0;
            q[1] = (right && !bottom) || (right && bottom) ? 255 : 0;
            q[2] = (!right && bottom) || (right && bottom) ? 255 : 0;
        }
    }
    return p;
}

void Append(void* context, void* data, int size)
{
    std::vector<uint8_t>* out = (std::vector<uint8_t>*)context;
    out->insert(out->end(), (uint8_t*)data, (uint8_t*)data + size);
}

std::vector<uint8_t> Jpeg(const Picture& p)
{
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(Append, &out, p.width, p.height, 4, p.rgba.data(), 100);
    return out;
}

// The same JPEG with an APP1 Exif block (big-endian TIFF) giving an orientation.
std::vector<uint8_t> WithOrientation(const std::vector<uint8_t>& jpeg, int orientation)
{
    const uint8_t tiff[] = {'M', 'M', 0, 42, 0, 0, 0, 8,  // header, first directory at 8
                            0, 1,                          // one entry
                            0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, (uint8_t)orientation, 0, 0,
                            0, 0, 0, 0};                   // no next directory
    std::vector<uint8_t> app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), tiff, tiff + sizeof tiff);
    app1[2] = (uint8_t)((app1.size() - 2) >> 8);
    app1[3] = (uint8_t)(app1.size() - 2);
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), app1.begin(), app1.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// The colour of a pixel, roughly (JPEG is lossy): 'r', 'g', 'b', 'w' or '?'.
char ColourAt(const Picture& p, int x, int y)
{
    const uint8_t* q = &p.rgba[((size_t)y * p.width + x) * 4];
    bool r = q[0] > 128, g = q[1] > 128, b = q[2] > 128;
    if (r && g && b) {
        return 'w';
    }
    return r && !g && !b ? 'r' : g && !r && !b ? 'g' : b && !r && !g ? 'b' : '?';
}

std::string Corners(const Picture& p)
{
    int w = p.width - 2, h = p.height - 2;
    return {ColourAt(p, 1, 1), ColourAt(p, w, 1), ColourAt(p, 1, h), ColourAt(p, w, h)};
}

TEST(PictureDecode, ReadsEveryKindItMakesOrKnows)
{
    Picture p = Quadrants(20, 12);
    p.rgba[3] = 0;  // one transparent pixel, which the PNG keeps
    std::vector<uint8_t> png = PngBytes(p);
    DecodedPicture d = DecodePicture(png.data(), png.size());
    ASSERT_EQ(d.problem, PICTURE_FINE);
    EXPECT_EQ(d.kind, KIND_PNG);
    EXPECT_EQ(d.picture.rgba, p.rgba);

    std::vector<uint8_t> bmp = BmpBytes(p);
    d = DecodePicture(bmp.data(), bmp.size());
    ASSERT_EQ(d.problem, PICTURE_FINE);
    EXPECT_EQ(d.kind, KIND_BMP);
    EXPECT_EQ(Corners(d.picture), "rgbw");
    EXPECT_EQ(d.picture.rgba[3], 255);  // BMP has no alpha

    std::vector<uint8_t> ico = IconFromPicture(Quadrants(48, 48));
    d = DecodePicture(ico.data(), ico.size());
    ASSERT_EQ(d.problem, PICTURE_FINE);
    EXPECT_EQ(d.kind, KIND_ICO);
    EXPECT_EQ(d.picture.width, 48);  // the largest, deepest image: 48 pixels at 24 bits
    EXPECT_EQ(Corners(d.picture), "rgbw");

    // A GIF of 2 x 1 pixels, palette black and white, index 1 transparent.
    const uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,
                           0, 0, 0, 255, 255, 255,
                           0x21, 0xF9, 4, 1, 0, 0, 1, 0,
                           0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0,
                           2, 2, 0x44, 0x01, 0, 0x3B};
    d = DecodePicture(gif, sizeof gif);
    ASSERT_EQ(d.problem, PICTURE_FINE);
    EXPECT_EQ(d.kind, KIND_GIF);
    ASSERT_EQ(d.picture.rgba.size(), 8u);
    EXPECT_EQ(d.picture.rgba[3], 255);
    EXPECT_EQ(d.picture.rgba[7], 0);
}

TEST(PictureDecode, TurnsAJpegUprightByItsExifOrientation)
{
    std::vector<uint8_t> plain = Jpeg(Quadrants(32, 16));
    // The corners (top left, top right, bottom left, bottom right) after each orientation.
    const struct {
        int orientation;
        const char* corners;
        bool swapped;
    } cases[] = {{1, "rgbw", false}, {2, "grwb", false}, {3, "wbgr", false},
                 {4, "bwrg", false}, {5, "rbgw", true},  {6, "brwg", true},
                 {7, "wgbr", true},  {8, "gwrb", true}};
    for (const auto& c : cases) {
        std::vector<uint8_t> jpeg = WithOrientation(plain, c.orientation);
        DecodedPicture d = DecodePicture(jpeg.data(), jpeg.size());
        ASSERT_EQ(d.problem, PICTURE_FINE) << c.orientation;
        EXPECT_EQ(d.orientation, c.orientation);
        EXPECT_EQ(d.picture.width, c.swapped ? 16 : 32) << c.orientation;
        EXPECT_EQ(Corners(d.picture), c.corners) << c.orientation;
        EXPECT_FALSE(d.cmyk);
    }
}

TEST(PictureDecode, RefusesTooLargePicturesFromTheHeaderAlone)
{
    // Headers only: nothing to decode, so only the size can have been read.
    std::vector<uint8_t> bmp = BmpBytes(NewPicture(2, 2, Colour{}, 255));
    const struct {
        int32_t w, h;
        PictureProblem problem;
    } sizes[] = {{8193, 1, PICTURE_TOO_LARGE}, {1, 8193, PICTURE_TOO_LARGE},
                 {4097, 4097, PICTURE_TOO_LARGE}, {-3, 2, PICTURE_DAMAGED},
                 // Top-down with the most negative height, which has no positive of its own.
                 {2, INT32_MIN, PICTURE_DAMAGED}};
    for (const auto& s : sizes) {
        std::vector<uint8_t> b = bmp;
        memcpy(&b[18], &s.w, 4);
        memcpy(&b[22], &s.h, 4);
        DecodedPicture d = DecodePicture(b.data(), b.size());
        EXPECT_EQ(d.problem, s.problem) << s.w << "x" << s.h;
        EXPECT_TRUE(d.picture.rgba.empty());
        if (s.problem == PICTURE_TOO_LARGE) {
            EXPECT_EQ(d.foundWidth, s.w);
            EXPECT_EQ(d.foundHeight, s.h);
        }
    }
    // An icon whose bitmap claims 10000 pixels across.
    std::vector<uint8_t> ico = IconFromPicture(Quadrants(48, 48));
    uint32_t offset;
    memcpy(&offset, &ico[6 + 16 * 3 + 12], 4);  // the 48-pixel 24-bit image, the one read
    int32_t wide = 10000;
    memcpy(&ico[offset + 4], &wide, 4);
    DecodedPicture d = DecodePicture(ico.data(), ico.size());
    EXPECT_EQ(d.problem, PICTURE_TOO_LARGE);
    EXPECT_EQ(d.foundWidth, 10000);
}

TEST(PictureDecode, APictureBeyondTheBudgetIsNotDecoded)
{
    // A brand's pictures share one budget of pixels, counted before each is decoded.
    std::vector<uint8_t> png = PngBytes(Quadrants(40, 30)), ico = IconFromPicture(Quadrants(48, 48));
    const struct {
        const std::vector<uint8_t>* file;
        int w, h;
    } files[] = {{&png, 40, 30}, {&ico, 48, 48}};
    for (const auto& f : files) {
        int64_t area = (int64_t)f.w * f.h;
        DecodedPicture over = DecodePicture(f.file->data(), f.file->size(), area - 1);
        EXPECT_EQ(over.problem, PICTURE_OVER_BUDGET);
        EXPECT_EQ(over.foundWidth, f.w);
        EXPECT_EQ(over.foundHeight, f.h);
        EXPECT_TRUE(over.picture.rgba.empty());
        DecodedPicture within = DecodePicture(f.file->data(), f.file->size(), area);
        EXPECT_EQ(within.problem, PICTURE_FINE);
        EXPECT_EQ(within.picture.width, f.w);
    }
}

TEST(PictureDecode, CutFilesAreDamagedAtEveryLength)
{
    // How much of each file's end may go missing unnoticed, as it may for Pillow: a PNG's
    // closing chunk, and the icon's images after the one that is read.
    std::vector<uint8_t> ico = IconFromPicture(Quadrants(16, 16));
    uint32_t bytes, offset;
    memcpy(&bytes, &ico[6 + 16 * 3 + 8], 4);
    memcpy(&offset, &ico[6 + 16 * 3 + 12], 4);
    const struct {
        std::vector<uint8_t> file;
        size_t needed;
    } files[] = {{PngBytes(Quadrants(9, 7)), 16},
                 {BmpBytes(Quadrants(9, 7)), 0},
                 {Jpeg(Quadrants(9, 7)), 0},
                 {ico, ico.size() - (offset + bytes)}};
    for (const auto& f : files) {
        for (size_t n = 0; n + f.needed < f.file.size(); ++n) {
            // A copy of exactly n bytes, so that a read past its end is caught by the sanitizer.
            std::vector<uint8_t> cut(f.file.begin(), f.file.begin() + (long)n);
            DecodedPicture d = DecodePicture(cut.data(), cut.size());
            if (d.problem == PICTURE_FINE || d.problem == PICTURE_TOO_LARGE) {
                ADD_FAILURE() << "kind " << d.kind << " cut to " << n << " of " << f.file.size();
                break;
            }
        }
    }
    const uint8_t text[] = "just some text";
    EXPECT_EQ(DecodePicture(text, sizeof text).problem, PICTURE_UNKNOWN_KIND);
}

}  // namespace
