// The icon's images built byte for byte as the reference tool builds them, except the 16- and
// 256-colour images: their palettes are the picture's own colours, chosen by a median cut of our
// own, deterministic (ties broken by colour value), 15 and 255 of them with black last for the
// transparent pixels, and the picture is spread over them by error diffusion, so that its hues
// survive (a fixed set of 16 colours turns a pink into a magenta dither).
#include "brand/icon/icon.h"

#include <algorithm>
#include <string.h>

#include "brand/picture/picture_math.h"
#include "brand/picture/picture_ops.h"
#include "brand/picture/picture_resample.h"

namespace {

// Appends the low 16 bits of `v` in little-endian order; any higher bits are dropped.
void Put16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back((uint8_t)v);
    out->push_back((uint8_t)(v >> 8));
}

// Appends `v` in little-endian order, low half first, as the icon file and bitmap header fields
// require.
void Put32(std::vector<uint8_t>* out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Reads an unsigned little-endian 16-bit value; Le32 builds on it, low half first.
uint32_t Le16(const uint8_t* p)
{
    return (uint32_t)(p[0] | (p[1] << 8));
}

uint32_t Le32(const uint8_t* p)
{
    return Le16(p) | (Le16(p + 2) << 16);
}

// Per-pixel flattening of a picture, indexed y * width + x, shared by the colour quantiser and the
// mask builder.
struct Layers {
    std::vector<uint32_t> colours;  // 0xRRGGBB where opaque, black elsewhere
    std::vector<bool> opaque;
};

// Alpha of 128 or more counts as opaque, so 127 is transparent; transparent pixels get colour 0,
// which is what the 24-bit image writes under the mask.
Layers LayersOf(const Picture& p)
{
    Layers l;
    size_t n = (size_t)p.width * p.height;
    l.colours.resize(n);
    l.opaque.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* q = &p.rgba[i * 4];
        l.opaque[i] = q[3] >= 128;
        l.colours[i] = l.opaque[i] ? ((uint32_t)q[0] << 16) | (q[1] << 8) | q[2] : 0;
    }
    return l;
}

// Channel 0 is red (bits 16 to 23), 1 green, 2 blue; for example, 0x123456 with k = 1 gives 0x34.
int Channel(uint32_t c, int k)
{
    return (int)((c >> (16 - 8 * k)) & 255);
}

// One distinct colour and the number of opaque pixels that have it.
struct Count {
    uint32_t colour;
    uint32_t count;
};

// A median-cut box: a half-open range [begin, end) of `counts`, with `pixels` the sum of their
// counts.
struct Box {
    size_t begin, end;  // a range of the sorted colour counts
    uint64_t pixels;
};

// Our median cut: the box with the most pixels (of those with more than one colour) is split
// at the pixel median of its widest channel, until there are `colours` boxes.
std::vector<uint32_t> MedianCut(std::vector<Count> counts, size_t colours)
{
    // Sorting by colour value first makes the result independent of the order the counts arrive
    // in.
    std::sort(counts.begin(), counts.end(),
              [](const Count& a, const Count& b) { return a.colour < b.colour; });
    std::vector<Box> boxes;
    uint64_t total = 0;
    for (const Count& c : counts) {
        total += c.count;
    }
    boxes.push_back(Box{0, counts.size(), total});
    // Each pass adds exactly one box; it stops early when no box holds more than one colour, so
    // the palette can be shorter than `colours`.
    while (boxes.size() < colours) {
        // Strict > keeps the earliest box on a tie in pixel count.
        int pick = -1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin > 1 &&
                (pick < 0 || boxes[i].pixels > boxes[(size_t)pick].pixels)) {
                pick = (int)i;
            }
        }
        if (pick < 0) {
            break;
        }
        Box box = boxes[(size_t)pick];
        // Strict > keeps the lower channel on a tie in range: red before green before blue.
        int widest = 0, range = -1;
        for (int k = 0; k < 3; ++k) {
            int lo = 255, hi = 0;
            for (size_t i = box.begin; i < box.end; ++i) {
                int v = Channel(counts[i].colour, k);
                lo = v < lo ? v : lo;
                hi = v > hi ? v : hi;
            }
            if (hi - lo > range) {
                range = hi - lo;
                widest = k;
            }
        }
        // Ties on the widest channel fall back to the colour value, so equal inputs always split
        // the same way.
        std::sort(counts.begin() + (long)box.begin, counts.begin() + (long)box.end,
                  [widest](const Count& a, const Count& b) {
                      int va = Channel(a.colour, widest), vb = Channel(b.colour, widest);
                      return va != vb ? va < vb : a.colour < b.colour;
                  });
        // `cut` is the first index after which the running count reaches half the box. The loop
        // never takes the last entry, so both halves stay non-empty. Counts 1, 1, 6 (8 pixels) end
        // with cut = begin + 2, giving {1, 1} and {6}. Counts 5, 1, 1 stop at once with cut =
        // begin + 1.
        uint64_t half = 0;
        size_t cut = box.begin + 1;
        for (size_t i = box.begin; i + 1 < box.end; ++i) {
            half += counts[i].count;
            cut = i + 1;
            if (half * 2 >= box.pixels) {
                break;
            }
        }
        uint64_t first = 0;
        for (size_t i = box.begin; i < cut; ++i) {
            first += counts[i].count;
        }
        // The first half replaces the picked box in place and the second is appended, so palette
        // order follows the sequence of splits.
        boxes[(size_t)pick] = Box{box.begin, cut, first};
        boxes.push_back(Box{cut, box.end, box.pixels - first});
    }
    std::vector<uint32_t> palette;
    for (const Box& b : boxes) {
        // Each entry is the pixel-weighted mean of its box, rounded to nearest. Three pixels of
        // red 10 and one of red 13 give (43 + 2) / 4 = 11. The divisor guard keeps a zero-pixel
        // box from dividing by zero.
        uint64_t sum[3] = {0, 0, 0};
        for (size_t i = b.begin; i < b.end; ++i) {
            for (int k = 0; k < 3; ++k) {
                sum[k] += (uint64_t)Channel(counts[i].colour, k) * counts[i].count;
            }
        }
        uint32_t c = 0;
        for (int k = 0; k < 3; ++k) {
            c = (c << 8) | (uint32_t)((sum[k] + b.pixels / 2) / (b.pixels ? b.pixels : 1));
        }
        palette.push_back(c);
    }
    return palette;
}

// Squared RGB distance in 64 bits. Strict < returns the lowest index on a tie.
int Nearest(const int colour[3], const std::vector<uint32_t>& palette)
{
    int best = 0;
    int64_t bestDistance = -1;
    for (size_t k = 0; k < palette.size(); ++k) {
        int64_t d = 0;
        for (int ch = 0; ch < 3; ++ch) {
            int64_t e = colour[ch] - Channel(palette[k], ch);
            d += e * e;
        }
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = (int)k;
        }
    }
    return best;
}

// The opaque pixels in at most `colours` colours of the picture's own (our median cut), with
// Floyd-Steinberg error diffusion among the opaque pixels, in whole numbers so that every build
// gives the same bytes: a picture of few colours keeps them exactly, a photograph or a gradient
// keeps its hues on average instead of snapping to a fixed set. Transparent pixels take index
// `clear`.
std::vector<uint8_t> Quantise(int size, const Layers& l, size_t colours, uint8_t clear,
                              std::vector<uint32_t>* palette)
{
    // Gathers one count per opaque pixel, then sorts and merges runs into distinct colours with
    // their totals.
    size_t n = (size_t)size * size;
    std::vector<Count> counts;
    for (size_t i = 0; i < n; ++i) {
        if (!l.opaque[i]) {
            continue;
        }
        counts.push_back(Count{l.colours[i], 1});
    }
    std::sort(counts.begin(), counts.end(),
              [](const Count& a, const Count& b) { return a.colour < b.colour; });
    std::vector<Count> merged;
    for (const Count& c : counts) {
        if (!merged.empty() && merged.back().colour == c.colour) {
            ++merged.back().count;
        } else {
            merged.push_back(c);
        }
    }
    *palette = merged.empty() ? std::vector<uint32_t>{0} : MedianCut(merged, colours);
    // Pre-filled with `clear`, so transparent pixels need no write in the loop below.
    std::vector<uint8_t> out(n, clear);
    // Errors carried to the next pixels, in sixteenths, two rows at a time.
    std::vector<int> now((size_t)(size + 2) * 3, 0), next((size_t)(size + 2) * 3, 0);
    // `next` is cleared at the start of each row because after the swap it still holds the row
    // just used.
    for (int y = 0; y < size; ++y) {
        std::fill(next.begin(), next.end(), 0);
        for (int x = 0; x < size; ++x) {
            size_t i = (size_t)y * size + x;
            // A transparent pixel neither reads nor passes on error, so error spilled onto it is
            // lost.
            if (!l.opaque[i]) {
                continue;
            }
            int want[3];
            for (int ch = 0; ch < 3; ++ch) {
                // The sixteenths are divided by 16, truncating toward zero, and the result is
                // clamped to 0..255 before matching.
                int v = Channel(l.colours[i], ch) + now[(size_t)(x + 1) * 3 + ch] / 16;
                want[ch] = v < 0 ? 0 : v > 255 ? 255 : v;
            }
            int k = Nearest(want, *palette);
            out[i] = (uint8_t)k;
            for (int ch = 0; ch < 3; ++ch) {
                int e = want[ch] - Channel((*palette)[(size_t)k], ch);
                // Floyd-Steinberg weights: 7/16 to the right (slot x + 2), and 3, 5 and 1
                // sixteenths to below-left, below and below-right. The error is taken from the
                // clamped colour.
                now[(size_t)(x + 2) * 3 + ch] += e * 7;
                next[(size_t)x * 3 + ch] += e * 3;
                next[(size_t)(x + 1) * 3 + ch] += e * 5;
                next[(size_t)(x + 2) * 3 + ch] += e * 1;
            }
        }
        now.swap(next);
    }
    return out;
}

}  // namespace

// The picture is taken as square with side `width`. Any `bits` other than 24 goes the palette
// path. Rows are written bottom-up, each padded to a multiple of 4 bytes.
std::vector<uint8_t> IconImage(const Picture& square, int bits)
{
    int size = square.width;
    Layers l = LayersOf(square);
    std::vector<uint8_t> xorBits;
    std::vector<uint32_t> palette;
    if (bits == 24) {
        // 24-bit pixels are stored as blue, green, red.
        for (int y = size - 1; y >= 0; --y) {
            size_t start = xorBits.size();
            for (int x = 0; x < size; ++x) {
                uint32_t c = l.colours[(size_t)y * size + x];
                xorBits.push_back((uint8_t)c);
                xorBits.push_back((uint8_t)(c >> 8));
                xorBits.push_back((uint8_t)(c >> 16));
            }
            while ((xorBits.size() - start) % 4) {
                xorBits.push_back(0);
            }
        }
    } else {
        std::vector<uint8_t> index;
        // The last entry is black, for the transparent pixels: where the mask lets the screen
        // through, the colour bits are laid over it with exclusive or and must change nothing.
        int entries = 1 << bits;
        index = Quantise(size, l, (size_t)entries - 1, (uint8_t)(entries - 1), &palette);
        palette.resize((size_t)entries, 0);
        for (int y = size - 1; y >= 0; --y) {
            size_t start = xorBits.size();
            const uint8_t* line = &index[(size_t)y * size];
            // Two pixels per byte, the left one in the high nibble.
            if (bits == 4) {
                for (int x = 0; x + 1 < size; x += 2) {
                    xorBits.push_back((uint8_t)((line[x] << 4) | line[x + 1]));
                }
            } else {
                xorBits.insert(xorBits.end(), line, line + size);
            }
            while ((xorBits.size() - start) % 4) {
                xorBits.push_back(0);
            }
        }
    }
    // The AND mask takes one bit per pixel, most significant bit leftmost, set where transparent.
    // Its rows are bottom-up and padded to 4 bytes: 48 pixels take 6 bytes, padded to 8.
    std::vector<uint8_t> andBits;
    for (int y = size - 1; y >= 0; --y) {
        size_t start = andBits.size();
        andBits.resize(start + (size_t)(size + 7) / 8, 0);
        for (int x = 0; x < size; ++x) {
            if (!l.opaque[(size_t)y * size + x]) {
                andBits[start + (size_t)x / 8] |= (uint8_t)(0x80 >> (x % 8));
            }
        }
        while ((andBits.size() - start) % 4) {
            andBits.push_back(0);
        }
    }
    std::vector<uint8_t> out;
    // The 40-byte bitmap info header. Height is doubled because it covers both the colour bits and
    // the mask. Planes is 1 and compression 0. The image size is colour bits plus mask. The last
    // four zeros are the resolutions and colour counts.
    Put32(&out, 40);
    Put32(&out, (uint32_t)size);
    Put32(&out, (uint32_t)size * 2);
    Put16(&out, 1);
    Put16(&out, (uint32_t)bits);
    Put32(&out, 0);
    Put32(&out, (uint32_t)(xorBits.size() + andBits.size()));
    for (int i = 0; i < 4; ++i) {
        Put32(&out, 0);
    }
    // Palette entries are blue, green, red, 0; the 24-bit image has none.
    for (uint32_t c : palette) {
        out.push_back((uint8_t)c);
        out.push_back((uint8_t)(c >> 8));
        out.push_back((uint8_t)(c >> 16));
        out.push_back(0);
    }
    out.insert(out.end(), xorBits.begin(), xorBits.end());
    out.insert(out.end(), andBits.begin(), andBits.end());
    return out;
}

// Images are made in ICON_IMAGES order. A spec size other than 48 or 32 takes `of16`.
std::vector<uint8_t> IcoBytes(const Picture& of48, const Picture& of32, const Picture& of16)
{
    std::vector<std::vector<uint8_t>> images;
    for (const IconImageSpec& spec : ICON_IMAGES) {
        const Picture& p = spec.size == 48 ? of48 : spec.size == 32 ? of32 : of16;
        images.push_back(IconImage(p, spec.bits));
    }
    std::vector<uint8_t> out;
    // The icon directory header: reserved 0, type 1 (icon), then the image count.
    Put16(&out, 0);
    Put16(&out, 1);
    Put16(&out, ICON_IMAGE_COUNT);
    // The first image starts right after the 16-byte entries, and each next one where the previous
    // ends: exactly the placement CheckIconLayout demands.
    uint32_t offset = 6 + 16 * ICON_IMAGE_COUNT;
    for (int i = 0; i < ICON_IMAGE_COUNT; ++i) {
        out.push_back((uint8_t)ICON_IMAGES[i].size);
        out.push_back((uint8_t)ICON_IMAGES[i].size);
        // The colour-count byte is 16 for 4-bit images and 0 for the others.
        out.push_back(ICON_IMAGES[i].bits == 4 ? 16 : 0);
        out.push_back(0);
        Put16(&out, 1);
        Put16(&out, (uint32_t)ICON_IMAGES[i].bits);
        Put32(&out, (uint32_t)images[(size_t)i].size());
        Put32(&out, offset);
        offset += (uint32_t)images[(size_t)i].size();
    }
    for (const auto& image : images) {
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

// Any `how` other than FIT_SCALE centres the picture on a fully transparent square. A 40 x 30
// picture gets side 40 and offsets 0 and 5.
Picture SquareIconPicture(const Picture& picture, FitHow how)
{
    int side = picture.width > picture.height ? picture.width : picture.height;
    if (how == FIT_SCALE) {
        return ResizePicture(picture, side, side, RESAMPLE_LANCZOS);
    }
    Picture square = NewPicture(side, side, Colour{}, 0);
    AlphaCompositeAt(&square, picture, (int)FloorDiv(side - picture.width, 2),
                     (int)FloorDiv(side - picture.height, 2));
    return square;
}

// Every size is resampled from the same square source, not from each other.
std::vector<uint8_t> IconFromPicture(const Picture& square)
{
    return IcoBytes(ResizePicture(square, 48, 48, RESAMPLE_LANCZOS),
                    ResizePicture(square, 32, 32, RESAMPLE_LANCZOS),
                    ResizePicture(square, 16, 16, RESAMPLE_LANCZOS));
}

// `of16` goes in unresized, so it must already be 16 x 16.
std::vector<uint8_t> IconFromPictures(const Picture& square, const Picture& of16)
{
    return IcoBytes(ResizePicture(square, 48, 48, RESAMPLE_LANCZOS),
                    ResizePicture(square, 32, 32, RESAMPLE_LANCZOS), of16);
}

// Checks stop at the first problem, in enum order; `number` names the image being checked when one
// fails.
IconLayout CheckIconLayout(const uint8_t* ico, size_t size)
{
    IconLayout r;
    if (size < 6 || Le16(ico) != 0 || Le16(ico + 2) != 1) {
        r.problem = ICON_NOT_ICON;
        return r;
    }
    int count = (int)Le16(ico + 4);
    if (count != ICON_IMAGE_COUNT) {
        r.problem = ICON_COUNT;
        r.count = count;
        r.want = ICON_IMAGE_COUNT;
        return r;
    }
    // The directory must fit: 6 + 16 * 8 = 134 bytes at least.
    if (size < 6 + 16 * (size_t)count) {
        r.problem = ICON_TRUNCATED;
        return r;
    }
    size_t end = 6 + 16 * (size_t)count;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = ico + 6 + 16 * i;
        int w = e[0], h = e[1];
        int bits = (int)Le16(e + 6);
        uint32_t nbytes = Le32(e + 8), off = Le32(e + 12);
        int want = ICON_IMAGES[i].size, wantBits = ICON_IMAGES[i].bits;
        r.number = i + 1;
        if (w != want || h != want || bits != wantBits) {
            r.problem = ICON_FORMAT;
            // A width or height byte of 0 is reported as 256.
            r.width = w ? w : 256;
            r.height = h ? h : 256;
            r.bits = bits;
            r.size = want;
            r.wantBits = wantBits;
            return r;
        }
        // Offsets must chain from the end of the directory with no gap. The 64-bit sum cannot
        // wrap, and at least a 40-byte header must be present.
        if (off != end || (uint64_t)off + nbytes > size || nbytes < 40) {
            r.problem = ICON_PLACE;
            return r;
        }
        const uint8_t* hdr = ico + off;
        // The expected length counts colour and mask rows, each padded to 32 bits. A 48-pixel
        // 4-bit image has a 64-byte table, stride 24 and mask stride 8, so 40 + 64 + 32 * 48 =
        // 1640 bytes.
        size_t table = wantBits <= 8 ? (size_t)4 << wantBits : 0;
        size_t stride = (size_t)((want * wantBits + 31) / 32) * 4;
        size_t mstride = (size_t)((want + 31) / 32) * 4;
        if (Le32(hdr) != 40 || (int32_t)Le32(hdr + 4) != want ||
            (int32_t)Le32(hdr + 8) != 2 * want || Le16(hdr + 12) != 1 ||
            (int)Le16(hdr + 14) != wantBits || Le32(hdr + 16) != 0 ||
            nbytes != 40 + table + (stride + mstride) * want) {
            r.problem = ICON_BITMAP;
            return r;
        }
        end = (size_t)off + nbytes;
    }
    // After every image passes, `number` is reset, and only trailing bytes remain to check.
    r.number = 0;
    if (end != size) {
        r.problem = ICON_TRAILING;
    }
    return r;
}

// Returns no tiles unless the layout check passes, so the offsets and strides read below are known
// to lie inside `ico`.
std::vector<IconTile> IconTiles(const uint8_t* ico, size_t size)
{
    std::vector<IconTile> tiles;
    if (CheckIconLayout(ico, size).problem != ICON_LAYOUT_FINE) {
        return tiles;
    }
    for (int i = 0; i < ICON_IMAGE_COUNT; ++i) {
        const uint8_t* e = ico + 6 + 16 * i;
        int w = e[0], bits = (int)Le16(e + 6);
        const uint8_t* p = ico + Le32(e + 12) + 40;
        // Table entries are blue, green, red, reserved; they are turned into RGB.
        uint8_t palette[256][3];
        if (bits <= 8) {
            for (int k = 0; k < (1 << bits); ++k) {
                palette[k][0] = p[4 * k + 2];
                palette[k][1] = p[4 * k + 1];
                palette[k][2] = p[4 * k];
            }
            p += 4 << bits;
        }
        size_t stride = (size_t)((w * bits + 31) / 32) * 4;
        size_t mstride = (size_t)((w + 31) / 32) * 4;
        // The AND mask follows the colour rows directly.
        const uint8_t* mask = p + stride * w;
        IconTile t;
        t.size = w;
        t.bits = bits;
        t.picture = NewPicture(w * 4, w * 4, Colour{}, 255);
        for (int y = 0; y < w; ++y) {
            // Stored rows run bottom-up, so top row y is stored row w - 1 - y.
            const uint8_t* row = p + stride * (w - 1 - y);
            const uint8_t* mrow = mask + mstride * (w - 1 - y);
            for (int x = 0; x < w; ++x) {
                uint8_t c[3];
                // Masked pixels ignore the colour bits and show a checker of 4-pixel squares,
                // white and pale blue (200, 200, 255).
                if (mrow[x / 8] & (0x80 >> (x % 8))) {
                    bool blue = (x / 4 + y / 4) % 2;
                    c[0] = blue ? 200 : 255;
                    c[1] = blue ? 200 : 255;
                    c[2] = 255;
                } else if (bits == 24) {
                    c[0] = row[3 * x + 2];
                    c[1] = row[3 * x + 1];
                    c[2] = row[3 * x];
                } else {
                    // In 4-bit rows an even x reads the high nibble and an odd x the low one.
                    int index = bits == 8 ? row[x] : (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
                    memcpy(c, palette[index], 3);
                }
                // Each source pixel fills a 4 x 4 block of the enlarged picture, whose rows are w
                // * 4 pixels wide.
                for (int dy = 0; dy < 4; ++dy) {
                    for (int dx = 0; dx < 4; ++dx) {
                        size_t at = ((size_t)y * 4 + dy) * w * 4 + (size_t)x * 4 + dx;
                        uint8_t* o = &t.picture.rgba[at * 4];
                        o[0] = c[0];
                        o[1] = c[1];
                        o[2] = c[2];
                    }
                }
            }
        }
        tiles.push_back(t);
    }
    return tiles;
}
