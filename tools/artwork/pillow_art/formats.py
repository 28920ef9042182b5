"""The exact containers the launcher's resources are made of: 24-bit bottom-up BMP, 44-byte-header
PCM WAVE and the eight-image icon. Written byte by byte, so the same input gives the same bytes."""

import struct

from PIL import Image

from . import layout

# ---------------------------------------------------------------- bitmaps


def bmp_bytes(img):
    """24-bit BI_RGB bottom-up DIB with a 40-byte header, no colour table, 2835 px/m."""
    img = img.convert("RGB")
    w, h = img.size
    stride = (w * 3 + 3) & ~3
    pad = b"\0" * (stride - w * 3)
    raw = img.tobytes("raw", "BGR")
    rows = [raw[y * w * 3:(y + 1) * w * 3] + pad for y in range(h - 1, -1, -1)]
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


# ---------------------------------------------------------------- voices


def wav_bytes(pcm):
    """RIFF WAVE, PCM mono 44.1 kHz 16-bit: fmt chunk then data chunk, 44-byte header."""
    rate = layout.VOICE_RATE
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt \
        + b"data" + struct.pack("<I", len(pcm)) + pcm
    return b"RIFF" + struct.pack("<I", len(body)) + body


def launcher_pcm(data):
    """The samples of a WAVE file that already is PCM mono 44,100 Hz 16-bit, as (pcm, exact)
    where exact tells that the file is laid out as the launcher's (44-byte header, nothing after
    the data); None when the file is anything else and must be converted."""
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return None
    at, fmt, pcm = 12, None, None
    while at + 8 <= len(data):
        tag, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        body = data[at + 8:at + 8 + size]
        if len(body) < size:
            return None  # truncated: let the converter say what is wrong
        if tag == b"fmt ":
            fmt = body
        elif tag == b"data":
            pcm = body
            break
        at += 8 + size + (size & 1)
    if fmt is None or pcm is None or len(fmt) < 16:
        return None
    tag, channels, rate, byte_rate, align, bits = struct.unpack_from("<HHIIHH", fmt)
    if (tag, channels, rate, bits, align) != (1, 1, layout.VOICE_RATE, 16, 2) or len(pcm) % 2:
        return None
    exact = len(fmt) == 16 and at == 36 and len(data) == 44 + len(pcm) \
        and struct.unpack_from("<I", data, 4)[0] == len(data) - 8
    return pcm, exact


# ---------------------------------------------------------------- icon

# Size and bits per pixel of the icon's images, in the order of the group.
ICON_IMAGES = [(48, 4), (32, 4), (16, 4), (48, 24), (32, 24), (16, 24), (32, 8), (48, 8)]

VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
         (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
         (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def _layers(pic):
    """Colours where opaque (black elsewhere) and which pixels are opaque, of an RGBA picture."""
    rgba = list(pic.convert("RGBA").getdata())
    opaque = [a >= 128 for (_, _, _, a) in rgba]
    colours = [(r, g, b) if o else (0, 0, 0) for (r, g, b, _), o in zip(rgba, opaque)]
    return colours, opaque


def _nearest(c, palette):
    return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(c, palette[i])))


def _index_4bpp(size, colours, opaque):
    """Each pixel takes the nearest of the 16 standard colours or of an even checker of two
    neighbouring ones (red and yellow make the orange), the classic way to stretch 16 colours."""
    choices = []
    for a in range(16):
        for b in range(a, 16):
            if sum((p - q) ** 2 for p, q in zip(VGA16[a], VGA16[b])) > 255 ** 2:
                continue  # far pairs (black with white) only look like noise
            mean = tuple((p + q) / 2 for p, q in zip(VGA16[a], VGA16[b]))
            choices.append((mean, a, b))
    means = [c[0] for c in choices]
    cache = {}
    out = [0] * len(colours)
    for y in range(size):
        for x in range(size):
            i = y * size + x
            if opaque[i]:
                c = colours[i]
                if c not in cache:
                    cache[c] = choices[_nearest(c, means)]
                _, a, b = cache[c]
                out[i] = a if (x + y) % 2 == 0 else b
    return VGA16, out


def _index_8bpp(size, colours, opaque):
    """Median-cut palette of the opaque pixels; the last entry is the black of the transparent ones."""
    fill = next((c for c, o in zip(colours, opaque) if o), (0, 0, 0))
    src = Image.new("RGB", (size, size))
    src.putdata([c if o else fill for c, o in zip(colours, opaque)])
    q = src.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[:255 * 3]
    palette = [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]
    palette += [(0, 0, 0)] * (256 - len(palette))
    out = [p if o else 255 for p, o in zip(q.getdata(), opaque)]
    return palette, out


def icon_image(pic, bpp):
    """One classic icon image (header, colour table, colour bits, AND mask) of a square RGBA
    picture; pixels under half opacity are transparent."""
    size = pic.size[0]
    colours, opaque = _layers(pic)
    rows = []
    if bpp == 24:
        palette = []
        for y in range(size - 1, -1, -1):
            row = b"".join(bytes((b, g, r)) for r, g, b in colours[y * size:(y + 1) * size])
            rows.append(row + b"\0" * ((-len(row)) % 4))
    else:
        palette, idx = (_index_4bpp if bpp == 4 else _index_8bpp)(size, colours, opaque)
        for y in range(size - 1, -1, -1):
            line = idx[y * size:(y + 1) * size]
            if bpp == 4:
                row = bytes((line[i] << 4) | line[i + 1] for i in range(0, size, 2))
            else:
                row = bytes(line)
            rows.append(row + b"\0" * ((-len(row)) % 4))
    xor = b"".join(rows)
    mask_rows = []
    for y in range(size - 1, -1, -1):
        bits = bytearray((size + 7) // 8)
        for x in range(size):
            if not opaque[y * size + x]:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask_rows.append(bytes(bits) + b"\0" * ((-len(bits)) % 4))
    andmask = b"".join(mask_rows)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0, len(xor) + len(andmask),
                       0, 0, 0, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return info + table + xor + andmask


def ico_bytes(picture_of_size):
    """The eight-image icon; picture_of_size(n) gives the square RGBA picture of n pixels."""
    pictures = {}
    images = []
    for s, bpp in ICON_IMAGES:
        if s not in pictures:
            pictures[s] = picture_of_size(s)
        images.append((s, bpp, icon_image(pictures[s], bpp)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, bpp, data in images:
        colours = 16 if bpp == 4 else 0
        out += struct.pack("<BBBBHHII", s, s, colours, 0, 1, bpp, len(data), offset)
        offset += len(data)
    return out + b"".join(d for _, _, d in images)


def icon_layout_problem(ico):
    """None when `ico` is an icon file of exactly the launcher's eight images, in order, each a
    classic bitmap image with its AND mask; else the first difference, as a message id of the
    catalogue with its values."""
    if len(ico) < 6 or struct.unpack_from("<HH", ico, 0) != (0, 1):
        return "icon.why_not_icon", {}
    count = struct.unpack_from("<H", ico, 4)[0]
    if count != len(ICON_IMAGES):
        return "icon.why_count", {"count": count, "want": len(ICON_IMAGES)}
    if len(ico) < 6 + 16 * count:
        return "icon.why_truncated", {}
    end = 6 + 16 * count
    for i, (size, bpp) in enumerate(ICON_IMAGES):
        w, h, colours, _, planes, bits, nbytes, off = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        if (w, h, bits) != (size, size, bpp):
            return "icon.why_format", {"number": i + 1, "width": w or 256, "height": h or 256,
                                       "bits": bits, "size": size, "want_bits": bpp}
        if off != end or off + nbytes > len(ico) or nbytes < 40:
            return "icon.why_place", {"number": i + 1}
        hdr = struct.unpack_from("<IiiHHI", ico, off)
        table = 4 << bpp if bpp <= 8 else 0
        stride = ((size * bpp + 31) // 32) * 4
        mstride = ((size + 31) // 32) * 4
        if hdr != (40, size, 2 * size, 1, bpp, 0) or nbytes != 40 + table + (stride + mstride) * size:
            return "icon.why_bitmap", {"number": i + 1}
        end = off + nbytes
    if end != len(ico):
        return "icon.why_trailing", {}
    return None


def icon_tiles(ico):
    """Decodes the images of an icon as the launcher carries it (masked pixels over a checker),
    each enlarged four times; so the preview shows the real bits."""
    count = struct.unpack_from("<H", ico, 4)[0]
    tiles = []
    for i in range(count):
        w, _, _, _, _, bpp, _, off = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        p = off + 40
        palette = []
        if bpp <= 8:
            for k in range(1 << bpp):
                b, g, r, _ = ico[p + 4 * k:p + 4 * k + 4]
                palette.append((r, g, b))
            p += 4 << bpp
        stride = ((w * bpp + 31) // 32) * 4
        mstride = ((w + 31) // 32) * 4
        mask = p + stride * w
        tile = Image.new("RGB", (w, w))
        for y in range(w):
            row = p + stride * (w - 1 - y)
            mrow = mask + mstride * (w - 1 - y)
            for x in range(w):
                if ico[mrow + x // 8] & (0x80 >> (x % 8)):
                    c = (200, 200, 255) if (x // 4 + y // 4) % 2 else (255, 255, 255)
                elif bpp == 24:
                    b, g, r = ico[row + 3 * x:row + 3 * x + 3]
                    c = (r, g, b)
                elif bpp == 8:
                    c = palette[ico[row + x]]
                else:
                    byte = ico[row + x // 2]
                    c = palette[(byte >> 4) if x % 2 == 0 else (byte & 15)]
                tile.putpixel((x, y), c)
        tiles.append((w, bpp, tile.resize((w * 4, w * 4), Image.NEAREST)))
    return tiles
