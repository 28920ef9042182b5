// Checks the artwork, voice clips and icon of the brand the launcher is built with (as converted
// into the build tree, art/) against the formats the resource compiler and the launcher rely on: 24-bit bottom-up DIBs without a colour table,
// 44-byte PCM WAVE files of exact length, and an icon of eight classic images in a fixed order.
#include <gtest/gtest.h>

#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace {

// Builds the path under the brand output directory fixed at build time as BRAND_OUT_DIR; callers
// check the size of what comes back before reading any field from it.
std::vector<uint8_t> ReadArt(const char* name) {
  return ReadFileBytes(std::string(BRAND_OUT_DIR) + "/art/" + name);
}

// Little-endian, as BMP, WAVE and ICO headers store their fields; there is no bounds check, so
// callers must know at + 1 is inside d. For example, bytes 0x21 0x00 give 33.
uint16_t U16(const std::vector<uint8_t>& d, size_t at) {
  return static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
}

uint32_t U32(const std::vector<uint8_t>& d, size_t at) {
  return static_cast<uint32_t>(d[at]) | (static_cast<uint32_t>(d[at + 1]) << 8) |
         (static_cast<uint32_t>(d[at + 2]) << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

// BMP width and height are signed, and a negative height would mean rows stored top-down, so they
// are read through this.
int32_t I32(const std::vector<uint8_t>& d, size_t at) { return static_cast<int32_t>(U32(d, at)); }

// Runs out to false rather than past the end of d, so it is safe to call before the size is known.
bool Tag(const std::vector<uint8_t>& d, size_t at, const char* tag) {
  for (size_t i = 0; tag[i]; ++i)
    if (at + i >= d.size() || d[at + i] != static_cast<uint8_t>(tag[i])) return false;
  return true;
}

// Test names may not contain dots.
template <typename T>
std::string FileParamName(const testing::TestParamInfo<T>& info) {
  // For example, "dots_03.bmp" becomes "dots_03_bmp".
  std::string name = info.param.file;
  for (char& c : name)
    if (c == '.') c = '_';
  return name;
}

// ------------------------------------------------------------------ bitmaps

const size_t kBmpHeaders = 14 + 40;

struct Rgb {
  int r, g, b;
};

// Each row is padded to a multiple of 4 bytes. Width 161 gives 483 bytes, rounded up to 484; width
// 289 gives 867, rounded up to 868; width 500 gives exactly 1500.
size_t BmpStride(int width) { return (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3); }

// Pixel (x, y) counted from the top-left, in a file already checked to be a 24-bit bottom-up DIB.
Rgb BmpPixel(const std::vector<uint8_t>& d, int x, int y) {
  // Rows are stored bottom-up, so row y from the top is stored row height-1-y. Each pixel is
  // stored blue, green, red, so the bytes are reversed into Rgb. For (12, 10) in a 289x22 strip:
  // 54 + 868*11 + 36 = 9638.
  int width = I32(d, 18), height = I32(d, 22);
  size_t at = kBmpHeaders + BmpStride(width) * static_cast<size_t>(height - 1 - y) + 3 * static_cast<size_t>(x);
  return Rgb{d[at + 2], d[at + 1], d[at]};
}

struct BitmapCase {
  const char* file;
  int width;
  int height;
};

// The dot strips dots_00 to dots_15 hold 0 to 15 lit dots. Each entry's size is what both the
// format test and the pixel tests expect.
const BitmapCase kBitmaps[] = {
    {"btn_start_now.bmp", 161, 33}, {"btn_cancel.bmp", 101, 33},   {"btn_custom.bmp", 161, 33},
    {"blank.bmp", 500, 300},        {"screen_logo.bmp", 500, 300}, {"screen_thanks.bmp", 500, 300},
    {"screen_notice.bmp", 500, 300}, {"screen_hint.bmp", 500, 300}, {"screen_starting.bmp", 500, 300},
    {"dots_00.bmp", 289, 22},       {"dots_01.bmp", 289, 22},      {"dots_02.bmp", 289, 22},
    {"dots_03.bmp", 289, 22},       {"dots_04.bmp", 289, 22},      {"dots_05.bmp", 289, 22},
    {"dots_06.bmp", 289, 22},       {"dots_07.bmp", 289, 22},      {"dots_08.bmp", 289, 22},
    {"dots_09.bmp", 289, 22},       {"dots_10.bmp", 289, 22},      {"dots_11.bmp", 289, 22},
    {"dots_12.bmp", 289, 22},       {"dots_13.bmp", 289, 22},      {"dots_14.bmp", 289, 22},
    {"dots_15.bmp", 289, 22},
};

// gtest prints the parameter through this in failure messages, so a failure shows the file name
// rather than raw struct bytes.
void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.file; }

class BitmapFormat : public testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapFormat, IsUncompressed24BitBottomUpDibWithoutColourTable) {
  const BitmapCase& c = GetParam();
  std::vector<uint8_t> d = ReadArt(c.file);
  ASSERT_GE(d.size(), kBmpHeaders) << c.file << " missing or truncated";
  // For example, a 101x33 button has a 304-byte stride, so 10032 pixel bytes and a file of exactly
  // 10086 bytes.
  size_t pixelBytes = BmpStride(c.width) * static_cast<size_t>(c.height);

  EXPECT_TRUE(Tag(d, 0, "BM"));
  EXPECT_EQ(U32(d, 2), d.size()) << "bfSize";
  EXPECT_EQ(U32(d, 6), 0u) << "reserved";
  EXPECT_EQ(U32(d, 10), kBmpHeaders) << "pixels must follow the headers: no colour table";
  EXPECT_EQ(U32(d, 14), 40u) << "BITMAPINFOHEADER";
  EXPECT_EQ(I32(d, 18), c.width);
  EXPECT_EQ(I32(d, 22), c.height) << "positive height: rows stored bottom-up";
  EXPECT_EQ(U16(d, 26), 1) << "planes";
  EXPECT_EQ(U16(d, 28), 24) << "bits per pixel";
  EXPECT_EQ(U32(d, 30), 0u) << "BI_RGB";
  EXPECT_EQ(U32(d, 34), pixelBytes) << "biSizeImage";
  EXPECT_EQ(U32(d, 46), 0u) << "biClrUsed";
  EXPECT_EQ(U32(d, 50), 0u) << "biClrImportant";
  EXPECT_EQ(d.size(), kBmpHeaders + pixelBytes);
}

INSTANTIATE_TEST_SUITE_P(Art, BitmapFormat, testing::ValuesIn(kBitmaps), FileParamName<BitmapCase>);

// Returns an empty vector unless the size, width, height and bit depth all match. Callers assert
// non-empty before BmpPixel, which assumes this layout and does no bounds check. The size test
// comes first, so a short file never has its header fields read.
std::vector<uint8_t> ReadCheckedBmp(const char* file, int width, int height) {
  std::vector<uint8_t> d = ReadArt(file);
  bool ok = d.size() == kBmpHeaders + BmpStride(width) * static_cast<size_t>(height) &&
            I32(d, 18) == width && I32(d, 22) == height && U16(d, 28) == 24;
  if (!ok) d.clear();
  return d;
}

bool IsWhite(Rgb p) { return p.r == 255 && p.g == 255 && p.b == 255; }

// The dots: 15 slots at a pitch of 19 px, the first 5 px from the left, 15 px across.
TEST(DotStrips, FirstNDotsLitGreenTheRestPaleGrey) {
  // lit runs 0 to 15 inclusive, so all 16 files are checked, while slot covers only the 15 dots.
  for (int lit = 0; lit <= 15; ++lit) {
    char file[32];
    snprintf(file, sizeof file, "dots_%02d.bmp", lit);
    std::vector<uint8_t> d = ReadCheckedBmp(file, 289, 22);
    ASSERT_FALSE(d.empty()) << file;
    for (int slot = 0; slot < 15; ++slot) {
      // Samples the middle of each dot: its start 5 + 19*slot, plus 7 of its 15 px, on row 10.
      // Slot 2 gives x = 50.
      Rgb p = BmpPixel(d, 5 + 19 * slot + 7, 10);
      if (slot < lit) {
        EXPECT_TRUE(p.g > p.r + 40 && p.g > p.b + 40)
            << file << " dot " << slot << " should be lit green: " << p.r << "," << p.g << "," << p.b;
      } else {
        // Pale grey means every channel is at least 170, the channels lie within 16 of each other,
        // and the pixel is not pure white, so an unlit dot still shows on the white panel.
        int hi = std::max(p.r, std::max(p.g, p.b)), lo = std::min(p.r, std::min(p.g, p.b));
        EXPECT_TRUE(lo >= 170 && hi - lo <= 16 && !IsWhite(p))
            << file << " dot " << slot << " should be pale grey: " << p.r << "," << p.g << "," << p.b;
      }
    }
    // White between the dots and at both ends, so the strip sits on the white panel unseen.
    EXPECT_TRUE(IsWhite(BmpPixel(d, 2, 10))) << file;
    // x = 22 lies in the gap after dot 0, which spans 5 to 19, and before dot 1, which starts at
    // 24.
    EXPECT_TRUE(IsWhite(BmpPixel(d, 5 + 19 * 0 + 17, 10))) << file;
    // Past the last dot, which ends at x = 285.
    EXPECT_TRUE(IsWhite(BmpPixel(d, 287, 10))) << file;
    EXPECT_TRUE(IsWhite(BmpPixel(d, 144, 0))) << file;
  }
}

TEST(Buttons, CornersOutsideTheRoundingAreWhite) {
  for (const BitmapCase& c : kBitmaps) {
    // Only names starting with "btn_" are buttons; the screens and strips are skipped.
    if (std::string(c.file).compare(0, 4, "btn_") != 0) continue;
    std::vector<uint8_t> d = ReadCheckedBmp(c.file, c.width, c.height);
    ASSERT_FALSE(d.empty()) << c.file;
    // BmpPixel counts from the top-left, so these four calls are the four corners.
    EXPECT_TRUE(IsWhite(BmpPixel(d, 0, 0))) << c.file;
    EXPECT_TRUE(IsWhite(BmpPixel(d, c.width - 1, 0))) << c.file;
    EXPECT_TRUE(IsWhite(BmpPixel(d, 0, c.height - 1))) << c.file;
    EXPECT_TRUE(IsWhite(BmpPixel(d, c.width - 1, c.height - 1))) << c.file;
    Rgb mid = BmpPixel(d, 3, c.height / 2);  // left of the label, inside the edge
    EXPECT_TRUE(mid.g > mid.r && mid.g > mid.b) << c.file << " body should be green";
  }
}

// Each text screen is the blank frame plus its text, which must stay in the band between
// y = 119 and 160: elsewhere the buttons and the dot strip are pasted on top and would hide it.
TEST(TextScreens, DifferFromTheFrameOnlyInTheTextBand) {
  std::vector<uint8_t> blank = ReadCheckedBmp("blank.bmp", 500, 300);
  ASSERT_FALSE(blank.empty());
  const char* screens[] = {"screen_thanks.bmp", "screen_notice.bmp", "screen_hint.bmp", "screen_starting.bmp"};
  for (const char* file : screens) {
    std::vector<uint8_t> d = ReadCheckedBmp(file, 500, 300);
    ASSERT_FALSE(d.empty()) << file;
    // top starts below the last row and bottom above the first, so the first changed pixel sets
    // both. If nothing changes, changed stays 0 and the next expectation fails.
    int top = 300, bottom = -1, changed = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 500; ++x) {
        Rgb a = BmpPixel(d, x, y), b = BmpPixel(blank, x, y);
        if (a.r != b.r || a.g != b.g || a.b != b.b) {
          ++changed;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    // More differing pixels than one full row's width is taken as real text rather than a stray
    // pixel.
    EXPECT_GT(changed, 500) << file << " carries no text";
    // 117 and 162 allow two rows either side of the 119 to 160 band.
    EXPECT_GE(top, 117) << file;
    EXPECT_LE(bottom, 162) << file;
  }
}

// ------------------------------------------------------------------ voice clips

struct VoiceCase {
  const char* file;
  uint32_t samples;
  uint32_t fileSize;
};

// fileSize is the 44 header bytes plus 2 bytes per sample: 44 + 126720*2 = 253484 and 44 +
// 428744*2 = 857532.
const VoiceCase kVoices[] = {
    {"voice01.wav", 126720, 253484},
    {"voice02.wav", 428744, 857532},
};

void PrintTo(const VoiceCase& c, std::ostream* os) { *os << c.file; }

class VoiceClip : public testing::TestWithParam<VoiceCase> {};

TEST_P(VoiceClip, IsPlainMonoPcmWaveOfExactLength) {
  const VoiceCase& c = GetParam();
  std::vector<uint8_t> d = ReadArt(c.file);
  ASSERT_GE(d.size(), 44u) << c.file << " missing or truncated";
  EXPECT_EQ(d.size(), c.fileSize);
  EXPECT_TRUE(Tag(d, 0, "RIFF"));
  // The RIFF size excludes the 8 bytes of the "RIFF" tag and the size field itself.
  EXPECT_EQ(U32(d, 4), d.size() - 8) << "RIFF size";
  EXPECT_TRUE(Tag(d, 8, "WAVE"));
  EXPECT_TRUE(Tag(d, 12, "fmt "));
  EXPECT_EQ(U32(d, 16), 16u) << "fmt chunk size";
  EXPECT_EQ(U16(d, 20), 1) << "PCM";
  EXPECT_EQ(U16(d, 22), 1) << "channels";
  EXPECT_EQ(U32(d, 24), 44100u) << "sample rate";
  // 44100 samples a second times 2 bytes for mono 16-bit gives 88200; the block align of 2 follows
  // the same way.
  EXPECT_EQ(U32(d, 28), 88200u) << "bytes per second";
  EXPECT_EQ(U16(d, 32), 2) << "block align";
  EXPECT_EQ(U16(d, 34), 16) << "bits per sample";
  EXPECT_TRUE(Tag(d, 36, "data")) << "data must follow fmt directly";
  EXPECT_EQ(U32(d, 40), c.samples * 2) << "data size";
  EXPECT_EQ(d.size(), 44 + static_cast<size_t>(c.samples) * 2) << "nothing after the data chunk";
}

TEST_P(VoiceClip, CarriesSoundNotSilence) {
  const VoiceCase& c = GetParam();
  std::vector<uint8_t> d = ReadArt(c.file);
  ASSERT_EQ(d.size(), c.fileSize);
  double sum = 0;
  // Reads each sample as signed 16-bit; the condition stops before a lone trailing byte.
  for (size_t at = 44; at + 1 < d.size(); at += 2) {
    double s = static_cast<int16_t>(U16(d, at));
    sum += s * s;
  }
  // Root mean square over the declared sample count; 1000 is about 3% of the 16-bit full scale.
  double rms = sqrt(sum / c.samples);
  EXPECT_GT(rms, 1000.0) << c.file << " is (nearly) silent";
}

INSTANTIATE_TEST_SUITE_P(Art, VoiceClip, testing::ValuesIn(kVoices), FileParamName<VoiceCase>);

// ------------------------------------------------------------------ icon

struct IconImageCase {
  int size;
  int bpp;
};

// The window class takes large and small icons from this group in this order.
const IconImageCase kIconImages[] = {{48, 4}, {32, 4}, {16, 4}, {48, 24}, {32, 24}, {16, 24}, {32, 8}, {48, 8}};

TEST(AppIcon, EightClassicImagesInOrderEachWithAndMask) {
  std::vector<uint8_t> d = ReadArt("app.ico");
  // A 6-byte header, then one 16-byte directory entry per image.
  ASSERT_GE(d.size(), 6u + 16u * 8u) << "app.ico missing or truncated";
  EXPECT_EQ(U16(d, 0), 0) << "reserved";
  EXPECT_EQ(U16(d, 2), 1) << "type: icon";
  ASSERT_EQ(U16(d, 4), 8) << "image count";

  // Tracks where the next image must start, so any gap or overlap between images fails.
  size_t next = 6 + 16 * 8;  // images follow the directory back to back
  for (int i = 0; i < 8; ++i) {
    const IconImageCase& c = kIconImages[i];
    SCOPED_TRACE("image " + std::to_string(i + 1) + ": " + std::to_string(c.size) + " px, " +
                 std::to_string(c.bpp) + " bpp");
    size_t e = 6 + 16 * static_cast<size_t>(i);
    EXPECT_EQ(d[e], c.size) << "width";
    EXPECT_EQ(d[e + 1], c.size) << "height";
    // 16 for 4-bit images; 8-bit and 24-bit entries store 0.
    EXPECT_EQ(d[e + 2], c.bpp == 4 ? 16 : 0) << "colour count";
    EXPECT_EQ(d[e + 3], 0) << "reserved";
    EXPECT_EQ(U16(d, e + 4), 1) << "planes";
    EXPECT_EQ(U16(d, e + 6), c.bpp) << "bit count";
    uint32_t bytes = U32(d, e + 8), at = U32(d, e + 12);
    EXPECT_EQ(at, next);
    // Stops here before the header at `at` is read, so a bad offset cannot read outside the file.
    ASSERT_LE(static_cast<size_t>(at) + bytes, d.size());

    // 4 bytes per colour, 2^bpp colours: 64 bytes at 4 bpp, 1024 at 8 bpp, none at 24.
    size_t palette = c.bpp <= 8 ? (4u << c.bpp) : 0;
    // Rows pad to 32 bits. 48 px at 4 bpp is 192 bits, or 24 bytes; 16 px at 24 bpp is 48 bytes.
    // The 1-bit mask rows of 48 px take 8 bytes, and those of 16 px take 4.
    size_t xorStride = ((static_cast<size_t>(c.size) * c.bpp + 31) / 32) * 4;
    size_t andStride = ((static_cast<size_t>(c.size) + 31) / 32) * 4;
    size_t xorBytes = xorStride * c.size, andBytes = andStride * c.size;
    EXPECT_EQ(U32(d, at), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(I32(d, at + 4), c.size);
    EXPECT_EQ(I32(d, at + 8), 2 * c.size) << "height counts colour bits and AND mask";
    EXPECT_EQ(U16(d, at + 12), 1) << "planes";
    EXPECT_EQ(U16(d, at + 14), c.bpp);
    EXPECT_EQ(U32(d, at + 16), 0u) << "BI_RGB";
    // For example, 32 px at 8 bpp is 40 + 1024 + 1024 + 4*32 = 2216 bytes.
    ASSERT_EQ(bytes, 40 + palette + xorBytes + andBytes) << "header, colour table, colour bits, AND mask";

    // Transparent outside the disc: the corner is masked out and black in the colour bits,
    // the centre is opaque. Rows are bottom-up, so row 0 of each block is the bottom row.
    size_t xorAt = at + 40 + palette, andAt = xorAt + xorBytes;
    // The high bit of the first mask byte is the leftmost pixel of the bottom row; 1 means
    // transparent.
    EXPECT_EQ(d[andAt] & 0x80, 0x80) << "bottom-left corner transparent";
    // Row size/2, byte (size/2)/8 within it, and a bit counted from the high end. At 48 px that is
    // row 24, byte 3, mask 0x80.
    size_t mid = andAt + andStride * (c.size / 2) + (c.size / 2) / 8;
    EXPECT_EQ(d[mid] & (0x80 >> ((c.size / 2) % 8)), 0) << "centre opaque";
    uint32_t cornerColour;
    if (c.bpp == 24) {
      // 24-bit pixels are blue, green, red; any nonzero byte fails.
      cornerColour = d[xorAt] | (d[xorAt + 1] << 8) | (d[xorAt + 2] << 16);
    } else {
      // At 4 bpp the first pixel is the high nibble. The colour is looked up in the table of
      // 4-byte entries after the header, and its reserved top byte is dropped.
      int index = c.bpp == 8 ? d[xorAt] : d[xorAt] >> 4;
      cornerColour = U32(d, at + 40 + 4 * static_cast<size_t>(index)) & 0xFFFFFF;
    }
    EXPECT_EQ(cornerColour, 0u) << "masked pixels must be black so the screen shows through";
    next = at + bytes;
  }
  // Together with the offset check in the loop, this leaves no bytes unaccounted for.
  EXPECT_EQ(next, d.size()) << "nothing after the last image";
}

}  // namespace
