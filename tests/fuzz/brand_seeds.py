"""Seeds of the brand tool's fuzz targets (make_corpus.py writes them): small picture files of
every kind and variant the decoder knows, and two small fonts built here table by table, one
with TrueType outlines (simple and composite glyphs, both character map formats, GPOS pair
kerning) and one with CFF charstrings (every drawing operator, local and global subroutines,
hint masks; plain and CID-keyed with FDSelect)."""
import io
import struct
import zlib

from PIL import Image

# ---------------------------------------------------------------------------------------------
# Pictures


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def _png(width, height, depth, colour, rows, interlace=0, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + extra
            + _chunk(b"IDAT", zlib.compress(rows)) + _chunk(b"IEND", b""))


def _exif(orientation, little=False):
    if little:
        return b"II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0" + bytes([orientation, 0, 0, 0]) + bytes(4)
    return b"MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0" + bytes([orientation, 0, 0]) + bytes(4)


def _pillow(picture, kind, **options):
    out = io.BytesIO()
    picture.save(out, kind, **options)
    return out.getvalue()


def _quadrants(width, height, mode="RGB"):
    picture = Image.new("RGB", (width, height), (255, 255, 255))
    for y in range(height):
        for x in range(width):
            right, bottom = x >= width // 2, y >= height // 2
            picture.putpixel((x, y), ((255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255))
                             [right + 2 * bottom])
    return picture.convert(mode)


def _ico(*images):
    """An icon file of (width, height, bits, data) images."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for width, height, bits, data in images:
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    return out + b"".join(image[3] for image in images)


def _dib(width, height, bits, pixels, palette=b""):
    """An icon's BMP image: header (doubled height), palette, bottom-up rows, AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, bits, 0, 0, 0, 0,
                         len(palette) // 4, 0)
    mask_row = (width + 31) // 32 * 4
    mask = bytes([0x80] + [0] * (mask_row - 1)) * height  # the first pixel of each row clear
    return header + palette + pixels + mask


def pictures():
    rgba = _png(4, 3, 8, 6, b"".join(b"\1" + bytes(range(y * 16, y * 16 + 16)) for y in range(3)))
    palette = _png(3, 2, 4, 3, b"\0\x01\x20\0\x12\x00",
                   extra=_chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255]))
                   + _chunk(b"tRNS", b"\xff\x80"))
    # Adam7 passes of a 3 x 3 picture: 1 x 1, 1 x 1, 2 x 1, 1 x 2, 3 x 1 pixels; 16-bit grey.
    passes = [(1, 1), (1, 1), (2, 1), (1, 2), (3, 1)]
    grey16 = _png(3, 3, 16, 0, b"".join((b"\0" + b"\x12\x34" * w) * h for w, h in passes),
                  interlace=1)
    turned = _png(2, 3, 8, 2, b"".join(b"\2" + bytes(range(6)) for _ in range(3)),
                  extra=_chunk(b"eXIf", _exif(6)))
    quadrants = _quadrants(16, 8)
    jpeg = _pillow(quadrants, "JPEG", quality=90)
    with_exif = jpeg[:2] + b"\xff\xe1" + struct.pack(">H", 2 + 6 + 26) + b"Exif\0\0" + _exif(8, True) + jpeg[2:]
    eight_bit = bytes([1, 2, 0, 1])  # a 2 x 2 8-bit image, rows padded to 4 bytes
    seeds = {
        "png_rgba_sub_filter": rgba,
        "png_palette_4bit_trns": palette,
        "png_grey16_interlaced": grey16,
        "png_exif_orientation_6": turned,
        "jpeg_baseline": jpeg,
        "jpeg_exif_orientation_8": with_exif,
        "jpeg_progressive_444": _pillow(quadrants, "JPEG", quality=80, progressive=True,
                                        subsampling=0),
        "jpeg_cmyk": _pillow(_quadrants(8, 8, "CMYK"), "JPEG", quality=90),
        "jpeg_grey": _pillow(_quadrants(8, 8, "L"), "JPEG"),
        "bmp_24": _pillow(_quadrants(3, 2), "BMP"),
        "bmp_8_palette": _pillow(_quadrants(5, 3, "P"), "BMP"),
        "bmp_1_bit": _pillow(_quadrants(9, 2, "1"), "BMP"),
        "gif_transparent": bytes([0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 2, 0, 1, 0, 0x80, 0, 0,
                                  0, 0, 0, 255, 255, 255, 0x21, 0xF9, 4, 1, 0, 0, 1, 0,
                                  0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B]),
        "gif_interlaced_two_frames": _pillow(_quadrants(6, 9, "P"), "GIF", interlace=True,
                                             save_all=True,
                                             append_images=[_quadrants(6, 9, "P").rotate(90)]),
        "ico_png": _ico((4, 3, 32, rgba)),
        "ico_bmp_8_and_mask": _ico((2, 2, 8, _dib(2, 2, 8, eight_bit + eight_bit,
                                                  bytes([0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0])))),
        "ico_bmp_32_and_24": _ico((1, 1, 32, _dib(1, 1, 32, bytes([1, 2, 3, 128]))),
                                  (2, 1, 24, _dib(2, 1, 24, bytes([9, 8, 7, 6, 5, 4, 0, 0])))),
    }
    return seeds


# ---------------------------------------------------------------------------------------------
# Fonts

TEXT = "カスタム・インストール中止Wave AVTefi15秒後に開始OK!"
UNITS = 1000


def _font(tables, tag=b"\0\1\0\0"):
    """An sfnt file of the tables, in tag order, each 4-byte aligned."""
    names = sorted(tables)
    offset = 12 + 16 * len(names)
    directory, body = b"", b""
    for name in names:
        data = tables[name]
        directory += name + struct.pack(">III", 0, offset + len(body), len(data))
        body += data + bytes(-len(data) % 4)
    return tag + struct.pack(">HHHH", len(names), 0, 0, 0) + directory + body


def _common(glyphs, cmap_to):
    """head, hhea, maxp, hmtx, cmap (formats 4 and 12) and a GPOS kerning two glyph pairs."""
    head = struct.pack(">IIIIHHQQhhhhHHhhh", 0x10000, 0, 0, 0x5F0F3CF5, 0, UNITS, 0, 0,
                       -50, -200, 900, 950, 0, 8, 2, 0, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x10000, 880, -120, 0, 1000, 0, 0, 900,
                       0, 0, 0, 0, 0, 0, 0, 0, glyphs)
    maxp = struct.pack(">IH", 0x5000, glyphs)
    hmtx = b"".join(struct.pack(">Hh", 500 + 40 * g, 10) for g in range(glyphs))
    codes = sorted({ord(c) for c in TEXT if c != " "})
    pairs = [(c, cmap_to(i)) for i, c in enumerate(codes)]
    # Format 12: one group a character.
    f12 = struct.pack(">HHIII", 12, 0, 16 + 12 * len(pairs), 0, len(pairs))
    f12 += b"".join(struct.pack(">III", c, c, g) for c, g in pairs)
    # Format 4: one segment a character, with its glyph through the range offset, then the end.
    bmp = [(c, g) for c, g in pairs if c <= 0xFFFF] + [(0xFFFF, 0)]
    n = len(bmp)
    ends = b"".join(struct.pack(">H", c) for c, _ in bmp)
    starts = b"".join(struct.pack(">H", c) for c, _ in bmp)
    deltas = b"".join(struct.pack(">h", 1 if c == 0xFFFF else 0) for c, _ in bmp)
    ranges = b"".join(struct.pack(">H", 0 if c == 0xFFFF else 2 * (n - i)) for i, (c, _) in enumerate(bmp))
    glyph_ids = b"".join(struct.pack(">H", g) for c, g in bmp if c != 0xFFFF)
    body = struct.pack(">HHHH", 2 * n, 0, 0, 0) + ends + b"\0\0" + starts + deltas + ranges + glyph_ids
    f4 = struct.pack(">HHH", 4, 6 + len(body), 0) + body
    cmap = struct.pack(">HHHHIHHI", 0, 2, 3, 1, 20, 3, 10, 20 + len(f4)) + f4 + f12
    # GPOS: script DFLT, one 'kern' feature, one PairPos format 1 lookup for glyphs 1 and 2.
    coverage = struct.pack(">HHHH", 1, 2, 1, 2)
    pair_sets = [struct.pack(">HHh", 1, 2, -80), struct.pack(">HHh", 1, 1, 25)]
    pair = struct.pack(">HHHHH", 1, 0, 4, 0, 2)
    at = len(pair) + 4
    pair += struct.pack(">HH", at, at + len(pair_sets[0]))
    pair = pair[:2] + struct.pack(">H", len(pair) + sum(map(len, pair_sets))) + pair[4:]
    pair += b"".join(pair_sets) + coverage
    lookup = struct.pack(">HHHH", 2, 0, 1, 8) + pair
    lookups = struct.pack(">HH", 1, 4) + lookup
    features = struct.pack(">H4sH", 1, b"kern", 8) + struct.pack(">HHH", 0, 1, 0)
    scripts = struct.pack(">H4sH", 1, b"DFLT", 8) + struct.pack(">HH", 4, 0) + struct.pack(">HHHH", 0, 0xFFFF, 1, 0)
    gpos = struct.pack(">HHHHH", 1, 0, 10, 10 + len(scripts), 10 + len(scripts) + len(features))
    gpos += scripts + features + lookups
    return {b"head": head, b"hhea": hhea, b"maxp": maxp, b"hmtx": hmtx, b"cmap": cmap, b"GPOS": gpos}


def _simple(contours, box=(0, -100, 900, 800), instructions=b""):
    """A simple glyph of contours of (x, y, on_curve) points, deltas in words."""
    ends, flags, xs, ys = [], b"", b"", b""
    count, px, py = 0, 0, 0
    for points in contours:
        count += len(points)
        ends.append(count - 1)
        for x, y, on in points:
            flags += bytes([1 if on else 0])
            xs += struct.pack(">h", x - px)
            ys += struct.pack(">h", y - py)
            px, py = x, y
    return (struct.pack(">hhhhh", len(contours), *box) + b"".join(struct.pack(">H", e) for e in ends)
            + struct.pack(">H", len(instructions)) + instructions + flags + xs + ys)


def _short_flags_glyph():
    """Bytes for coordinates where they fit, repeated flags: the compact encodings."""
    flags = bytes([0x01 | 0x02 | 0x04 | 0x10 | 0x20 | 0x08, 2, 0x01 | 0x02 | 0x04])
    xs, ys = bytes([100, 50, 200, 60]), bytes([10, 200, 90, 30])
    return (struct.pack(">hhhhh", 1, 0, 0, 900, 800) + struct.pack(">HH", 3, 0) + flags + xs + ys)


def _composite(parts, box=(-50, -200, 900, 950)):
    """A composite glyph of (glyph, dx, dy, transform) parts; transform is None, a scale, a pair
    of scales, or a 2 x 2 matrix."""
    out = struct.pack(">hhhhh", -1, *box)
    for i, (glyph, dx, dy, transform) in enumerate(parts):
        flags = 0x0002  # offsets, not matched points
        words = not (-128 <= dx < 128 and -128 <= dy < 128)
        flags |= 0x0001 if words else 0
        flags |= 0x0020 if i + 1 < len(parts) else 0
        tail = b""
        if isinstance(transform, float):
            flags |= 0x0008
            tail = struct.pack(">h", int(transform * 16384))
        elif isinstance(transform, tuple) and len(transform) == 2:
            flags |= 0x0040
            tail = struct.pack(">hh", *(int(v * 16384) for v in transform))
        elif isinstance(transform, tuple):
            flags |= 0x0080
            tail = struct.pack(">hhhh", *(int(v * 16384) for v in transform))
        args = struct.pack(">hh", dx, dy) if words else struct.pack(">bb", dx, dy)
        out += struct.pack(">HH", flags, glyph) + args + tail
    return out


def truetype():
    glyphs = [
        _simple([[(50, 0, 1), (50, 800, 1), (450, 800, 1), (450, 0, 1)]]),  # .notdef
        _simple([[(100, 400, 0), (450, 800, 1), (800, 0, 1), (600, 0, 0), (450, 300, 1)]]),
        _simple([[(100, 0, 1), (100, 500, 1), (500, 500, 1)], [(600, 0, 0), (800, 300, 0)]]),
        _composite([(1, 10, 0, None), (2, 300, 20, 0.5)]),
        _composite([(3, -20, 500, (0.8, 0.6)), (1, 0, 0, (0.7, 0.2, -0.2, 0.7))]),
        b"",  # an empty glyph, as a space has
        _short_flags_glyph(),
    ]
    loca, glyf = b"", b""
    for g in glyphs:
        loca += struct.pack(">H", len(glyf) // 2)
        glyf += g + bytes(len(g) % 2)
    loca += struct.pack(">H", len(glyf) // 2)
    tables = _common(len(glyphs), lambda i: 1 + i % (len(glyphs) - 1))
    tables.update({b"loca": loca, b"glyf": glyf})
    return _font(tables)


# CFF


def _number(v):
    """A charstring operand: small integers in one byte, others in three or as 16.16 fixed."""
    if isinstance(v, float):
        return b"\xff" + struct.pack(">i", int(v * 65536))
    if -107 <= v <= 107:
        return bytes([v + 139])
    if 108 <= v <= 1131:
        v -= 108
        return bytes([247 + (v >> 8), v & 255])
    if -1131 <= v <= -108:
        v = -v - 108
        return bytes([251 + (v >> 8), v & 255])
    return b"\x1c" + struct.pack(">h", v)


def _ops(*items):
    """A charstring of numbers and operators (an int is a number, a str an operator)."""
    codes = {"hstem": b"\x01", "vstem": b"\x03", "vmoveto": b"\x04", "rlineto": b"\x05",
             "hlineto": b"\x06", "vlineto": b"\x07", "rrcurveto": b"\x08", "callsubr": b"\x0a",
             "return": b"\x0b", "endchar": b"\x0e", "hstemhm": b"\x12", "hintmask": b"\x13",
             "rmoveto": b"\x15", "hmoveto": b"\x16", "vstemhm": b"\x17", "rcurveline": b"\x18",
             "rlinecurve": b"\x19", "vvcurveto": b"\x1a", "hhcurveto": b"\x1b",
             "callgsubr": b"\x1d", "vhcurveto": b"\x1e", "hvcurveto": b"\x1f",
             "hflex": b"\x0c\x22", "flex": b"\x0c\x23", "hflex1": b"\x0c\x24", "flex1": b"\x0c\x25"}
    out = b""
    for item in items:
        if isinstance(item, str):
            out += codes[item]
        elif isinstance(item, bytes):
            out += item  # a hint mask's bytes
        else:
            out += _number(item)
    return out


def _index(items):
    if not items:
        return b"\0\0"
    offsets, at = [1], 1
    for item in items:
        at += len(item)
        offsets.append(at)
    size = 1 if at < 256 else 2 if at < 65536 else 4
    packed = b"".join(o.to_bytes(size, "big") for o in offsets)
    return struct.pack(">HB", len(items), size) + packed + b"".join(items)


def _dict(*entries):
    """A DICT of (operands, operator) entries; offsets as 5-byte integers so sizes stay put."""
    out = b""
    for operands, operator in entries:
        for v in operands:
            out += b"\x1d" + struct.pack(">i", v)
        out += bytes(operator) if isinstance(operator, tuple) else bytes([operator])
    return out


CHARSTRINGS = [
    _ops(100, 0, "rmoveto", 400, 0, 0, 700, -400, 0, "rlineto", "endchar"),  # .notdef
    # Stems and a hint mask, lines both ways, curves of every shape, a local subroutine.
    _ops(0, 50, 700, 50, "hstemhm", 100, 60, "vstemhm", "hintmask", b"\xc0",
         50, 0, "rmoveto", 300, 400, -100, "hlineto", 200, "vlineto",
         -107, "callsubr", 30, 40, 50, 60, 70, 80, "rrcurveto",
         10, 20, 30, 40, "vhcurveto", 10, 20, 30, 40, 50, "hvcurveto", "endchar"),
    # Flex of every kind and a global subroutine.
    _ops(200, "hmoveto", 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 50, "flex",
         10, 20, 30, 40, 50, 60, 70, "hflex", 10, 20, 30, 40, 50, 60, 70, 80, 90, "hflex1",
         10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, "flex1", -107, "callgsubr", "endchar"),
    # The curve-and-line pairs, the repeated curves, a fixed-point number.
    _ops(300, "vmoveto", 10, 20, 30, 40, 50, 60, 70, 80, "rcurveline",
         10, 20, 30, 40, 50, 60, 70, 80, "rlinecurve", 5, 10, 20, 30, 40, "hhcurveto",
         5, 10, 20, 30, 40, "vvcurveto", 12.5, -3.25, "rlineto", "endchar"),
    _ops("endchar"),  # empty, as a space
]
LOCAL_SUBRS = [_ops(100, 100, -50, 20, "rlineto", "return")]
GLOBAL_SUBRS = [_ops(-200, 0, 0, -200, "rlineto", "return")]


def _cff(cid):
    glyphs = len(CHARSTRINGS)
    # The private dictionary names its subroutines, which follow it.
    private_dict = _dict(([len(_dict(([0], 19)))], 19))
    private_part = private_dict + _index(LOCAL_SUBRS)

    def layout(offsets):
        top = [([offsets["charstrings"]], 17)]
        if cid:
            top += [([0, 0, 0], (12, 30)), ([offsets["fdarray"]], (12, 36)),
                    ([offsets["fdselect"]], (12, 37))]
        else:
            top += [([len(private_dict), offsets["private"]], 18)]
        head = b"\1\0\4\4" + _index([b"Seed"]) + _index([_dict(*top)]) + _index([]) + _index(GLOBAL_SUBRS)
        parts = {"charstrings": _index(CHARSTRINGS)}
        if cid:
            fd = _dict(([len(private_dict), offsets["private"]], 18))
            parts["fdarray"] = _index([fd, fd])
            # Format 3: glyphs 0-1 to dictionary 0, the rest to dictionary 1.
            parts["fdselect"] = struct.pack(">BHHBHBH", 3, 2, 0, 0, 2, 1, glyphs)
        parts["private"] = private_part
        out, found = head, {}
        for name, data in parts.items():
            found[name] = len(out)
            out += data
        return out, found

    offsets = {"charstrings": 0, "fdarray": 0, "fdselect": 0, "private": 0}
    for _ in range(3):
        data, offsets = layout(offsets)
    return data


def cff(cid=False):
    tables = _common(len(CHARSTRINGS), lambda i: 1 + i % (len(CHARSTRINGS) - 1))
    tables[b"CFF "] = _cff(cid)
    return _font(tables, b"OTTO")


def collection(*faces):
    """A collection of whole fonts, each moved to its place after the header."""
    header = b"ttcf" + struct.pack(">HHI", 1, 0, len(faces))
    at = len(header) + 4 * len(faces)
    offsets, body = [], b""
    for face in faces:
        offsets.append(at + len(body))
        count = struct.unpack(">H", face[4:6])[0]
        moved = bytearray(face)
        for i in range(count):
            entry = 12 + 16 * i + 8
            old = struct.unpack(">I", face[entry:entry + 4])[0]
            moved[entry:entry + 4] = struct.pack(">I", old + at + len(body))
        body += bytes(moved)
    return header + b"".join(struct.pack(">I", o) for o in offsets) + body


def fonts():
    tt, plain, cid = truetype(), cff(), cff(cid=True)
    return {"truetype": tt, "cff": plain, "cff_cid_keyed": cid, "collection_cff_truetype": collection(cid, tt)}
