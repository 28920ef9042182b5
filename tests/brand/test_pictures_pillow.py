"""The brand core's pictures against the reference tool's Pillow 9.4: every operation the
reference uses (premultiplied resizing with Lanczos and box filters, compositing, pasting through
a mask, rounded masks, fitting and letterboxing, drawn buttons, dot strips and frames) gives the
same bytes for pictures of many sizes and kinds of transparency; picture files decode to the
same pixels; text is laid out alike and differs only in the glyphs' own shapes."""

import random

import pytest
from PIL import Image, ImageDraw, ImageFont

from picture_probe import FONT_BOLD, FONT_REGULAR, ROOT, Probe, hexcolour, hextext

from pillow_art import draw, formats  # noqa: E402  (the reference, from tools/artwork)

SAMPLE = ROOT / "brands" / "sample"


def noise(rng, size, alpha):
    """An RGBA picture of random colours; alpha "opaque", "random", "binary" or "soft" (a
    smooth ramp with a transparent border, like a logo's edge)."""
    w, h = size
    data = bytearray(rng.getrandbits(8) for _ in range(w * h * 4))
    for i in range(w * h):
        x, y = i % w, i // w
        if alpha == "opaque":
            data[i * 4 + 3] = 255
        elif alpha == "binary":
            data[i * 4 + 3] = 255 if data[i * 4 + 3] & 1 else 0
        elif alpha == "soft":
            edge = min(x, y, w - 1 - x, h - 1 - y)
            data[i * 4 + 3] = min(255, edge * 60)
    return Image.frombytes("RGBA", size, bytes(data))


def same(result_path, expected, mode="RGBA"):
    got = Image.open(result_path).convert(mode)
    assert got.size == expected.size
    return got.tobytes() == expected.convert(mode).tobytes()


@pytest.fixture
def probe(tmp_path):
    return Probe(tmp_path)


def test_resizing_matches_pillow_bit_for_bit(probe):
    rng = random.Random(26)
    cases = []
    sizes = [(1, 1), (2, 3), (7, 5), (48, 48), (97, 61), (300, 17), (640, 480)]
    targets = [(1, 1), (16, 16), (32, 32), (48, 48), (15, 9), (200, 24), (500, 300), (3, 77)]
    for size in sizes:
        for alpha in ("opaque", "random", "binary", "soft"):
            pic = noise(rng, size, alpha)
            src = probe.save(pic)
            for target in rng.sample(targets, 3) + [size]:
                for name, flt in (("lanczos", Image.LANCZOS), ("box", Image.BOX)):
                    out = probe.path(".png")
                    probe.add("resize", src, target[0], target[1], name, out)
                    expected = pic.convert("RGBa").resize(target, flt).convert("RGBA")
                    cases.append((size, alpha, target, name, out, expected))
    probe.run()
    wrong = [c[:4] for c in cases if not same(c[4], c[5])]
    assert wrong == []


def test_compositing_pasting_and_flattening_match_pillow(probe):
    rng = random.Random(7)
    cases = []
    for base_alpha in ("opaque", "random"):
        base = noise(rng, (60, 40), base_alpha)
        over = noise(rng, (25, 30), "random")
        for at in [(0, 0), (10, 5), (50, 30), (59, 39)]:
            out = probe.path(".png")
            probe.add("composite", probe.save(base), probe.save(over), at[0], at[1], out)
            expected = base.copy()
            expected.alpha_composite(over, at)
            cases.append(("composite", at, out, expected))
        mask = noise(rng, (25, 30), "random").getchannel("R")
        for at in [(0, 0), (40, 20)]:
            out = probe.path(".png")
            probe.add("paste", probe.save(base), probe.save(over), probe.save(mask.convert("RGB")),
                      at[0], at[1], out)
            expected = base.copy()
            expected.paste(over, at, mask)
            cases.append(("paste", at, out, expected))
        for colour in [(255, 255, 255), (0, 0, 0), (12, 200, 99)]:
            out = probe.path(".png")
            probe.add("flatten", probe.save(base), hexcolour(colour), out)
            cases.append(("flatten", colour, out, draw.flatten(base, colour)))
    probe.run()
    assert [c[:2] for c in cases if not same(c[2], c[3])] == []


def test_rounded_masks_match_pillow_for_every_shape_of_corner(probe):
    # Tiny buttons join their corners into half circles or a circle; large ones have four.
    cases = []
    for w in (1, 2, 3, 4, 5, 8, 17, 33, 101, 161):
        for h in (1, 2, 3, 5, 9, 33, 40):
            for radius, inset in ((8, 0), (7, 1), (6, 2), (2, 0), (1, 1), (0, 2)):
                out = probe.path(".png")
                probe.add("rounded", w, h, radius, inset, out)
                cases.append(((w, h, radius, inset), out, draw.rounded_mask(w, h, radius, inset)))
    probe.run()
    assert [c[0] for c in cases if not same(c[1], c[2], "L")] == []


def test_fitting_and_scaling_match_pillow(probe):
    rng = random.Random(3)
    cases = []
    for size in [(10, 10), (300, 100), (100, 300), (460, 150), (1000, 7), (15, 15)]:
        pic = noise(rng, size, "soft")
        src = probe.save(pic)
        for box in [(200, 24), (200, 80), (460, 150), (15, 15)]:
            out = probe.path(".png")
            probe.add("fit", src, box[0], box[1], out)
            cases.append(("fit", size, box, out, draw.fit_within(pic, box)))
        for how in ("scale", "letterbox"):
            for want in [(500, 300), (289, 22), (48, 48)]:
                out = probe.path(".png")
                probe.add("scale", src, want[0], want[1], how, "F0E0D0", out)
                cases.append((how, size, want, out, draw.scale_to(pic, want, how, (240, 224, 208))))
    probe.run()
    assert [c[:3] for c in cases if not same(c[3], c[4])] == []


def test_drawn_parts_without_text_match_pillow(probe):
    fonts = draw.Fonts(FONT_REGULAR, FONT_BOLD)
    colours = {"edge": (64, 136, 40), "top": (236, 251, 218), "bottom": (150, 214, 108),
               "label": (0, 0, 0), "corner": (255, 255, 255)}
    cases = []
    for size in [(1, 1), (2, 2), (3, 7), (6, 4), (12, 9), (40, 13), (101, 33), (161, 33),
                 (120, 60), (500, 500), (7, 300)]:
        out = probe.path(".png")
        probe.add("button", size[0], size[1], *(hexcolour(colours[k]) for k in
                  ("edge", "top", "bottom", "label", "corner")), FONT_REGULAR, 0, "-", out)
        cases.append(("button", size, out, draw.button(size[0], size[1], "", fonts, colours)[0]))
    parts = {name: Image.open(SAMPLE / "parts" / f"{name}.png").convert("RGBA")
             for name in ("frame", "logo", "logo_small", "mascot", "dot_lit", "dot_unlit")}
    files = {name: probe.save(p) for name, p in parts.items()}
    rng = random.Random(5)
    odd_dot = noise(rng, (31, 20), "soft")
    for lit in (0, 1, 7, 15):
        out = probe.path(".png")
        probe.add("dots", lit, files["dot_lit"], probe.save(odd_dot), "FFFFFF", out)
        cases.append(("dots", lit, out, draw.dot_strip(lit, parts["dot_lit"], odd_dot,
                                                       (255, 255, 255))))
    for small in ("logo_small", "logo"):
        out = probe.path(".png")
        probe.add("frame", files["frame"], files[small], files["mascot"], out)
        cases.append(("frame", small, out, draw.frame(parts["frame"], parts[small],
                                                      parts["mascot"])))
    lines = probe.run()
    assert [c[:2] for c in cases if not same(c[2], c[3])] == []
    assert len([x for x in lines if x.startswith("button ")]) == 11


def test_the_sample_gives_todays_bitmaps_and_its_parts_todays_pictures(probe, tmp_path):
    # Finished pictures: decoded, flattened on white, written as BMP, byte for byte today's.
    finished = sorted((SAMPLE / "pictures").glob("*.png"))
    outs = []
    for png in finished:
        out = probe.path(".bmp")
        probe.add("finished", png, "FFFFFF", out)
        outs.append(out)
    # The parts drawn without text: the blank frame and every dot strip.
    parts = SAMPLE / "parts"
    blank = probe.path(".png")
    probe.add("frame", parts / "frame.png", parts / "logo_small.png", parts / "mascot.png", blank)
    strips = []
    for lit in range(16):
        out = probe.path(".png")
        probe.add("dots", lit, parts / "dot_lit.png", parts / "dot_unlit.png", "FFFFFF", out)
        strips.append(out)
    probe.run()
    for png, out in zip(finished, outs):
        expected = formats.bmp_bytes(draw.flatten(Image.open(png).convert("RGBA"), (255,) * 3))
        assert out.read_bytes() == expected, png.name
    white = (255, 255, 255)
    drawn_blank = draw.flatten(Image.open(blank).convert("RGBA"), white)
    assert drawn_blank.tobytes() == Image.open(SAMPLE / "pictures" / "blank.png").convert(
        "RGB").tobytes()
    for lit, out in enumerate(strips):
        sample = Image.open(SAMPLE / "pictures" / f"dots_{lit:02d}.png").convert("RGB")
        assert Image.open(out).convert("RGB").tobytes() == sample.tobytes(), lit


# ------------------------------------------------------------------ decoding


def test_picture_files_decode_to_pillows_pixels(probe, tmp_path):
    rng = random.Random(11)
    base = noise(rng, (37, 23), "random")
    files = []

    def keep(name, save, mode=None):
        path = tmp_path / name
        save(path)
        out = probe.path(".png")
        probe.add("decode", path, out)
        with Image.open(path) as im:
            im.load()
            expected = im.convert("RGBA")
        files.append((name, out, expected))

    keep("rgba.png", lambda p: base.save(p))
    keep("rgb.png", lambda p: base.convert("RGB").save(p))
    keep("la.png", lambda p: base.convert("LA").save(p))
    keep("l.png", lambda p: base.convert("L").save(p))
    keep("rgb-trns.png", lambda p: base.convert("RGB").save(p, transparency=tuple(
        base.getpixel((3, 4))[:3])))
    pal = base.convert("RGB").quantize(37)
    keep("p-trns.png", lambda p: pal.save(p, transparency=5))
    keep("rgb.bmp", lambda p: base.convert("RGB").save(p))
    keep("p.bmp", lambda p: pal.save(p))
    keep("p.gif", lambda p: pal.save(p, transparency=3))
    for sizes, mode in (([(16, 16), (48, 48), (32, 32)], "RGBA"), ([(24, 24)], "RGB"),
                        ([(64, 64), (48, 48)], "P")):
        pic = noise(rng, max(sizes), "binary").convert(mode) if mode != "P" else \
            noise(rng, max(sizes), "opaque").convert("RGB").quantize(16)
        keep(f"{mode}-{len(sizes)}.ico", lambda p, pic=pic, sizes=sizes: pic.save(
            p, sizes=sizes, bitmap_format="bmp"))
    keep("png-in.ico", lambda p: base.save(p, sizes=[(37, 23)]))
    keep("sample.ico", lambda p: p.write_bytes((SAMPLE / "icon" / "app.ico").read_bytes()))
    lines = probe.run()
    assert [n for (n, _, _), line in zip(files, lines) if not line.startswith("decode 0 ")] == []
    # A GIF's transparent pixels keep no colour here (Pillow keeps the palette's), which nothing
    # downstream sees: compare premultiplied.
    assert [name for name, out, expected in files
            if not same(out, expected, "RGBa" if name.endswith(".gif") else "RGBA")] == []


def test_jpeg_orientation_and_cmyk_as_pillow(probe, tmp_path):
    # JPEG decoders differ in their last bits; the size and the turn must agree, the pixels
    # closely.
    from PIL import ImageChops, ImageOps, ImageStat
    rng = random.Random(2)
    base = Image.new("RGB", (40, 24), (200, 30, 30))
    ImageDraw.Draw(base).rectangle((0, 0, 9, 5), fill=(20, 40, 220))
    cases = []
    for orientation in range(1, 9):
        exif = Image.Exif()
        exif[0x0112] = orientation
        path = tmp_path / f"o{orientation}.jpg"
        base.save(path, exif=exif.tobytes(), quality=95)
        out = probe.path(".png")
        probe.add("decode", path, out)
        cases.append((orientation, out, ImageOps.exif_transpose(Image.open(path)).convert("RGBA")))
    cmyk = tmp_path / "cmyk.jpg"
    base.convert("CMYK").save(cmyk, quality=95)
    probe.add("decode", cmyk, probe.path(".png"))
    cut = tmp_path / "cut.jpg"
    cut.write_bytes((tmp_path / "o1.jpg").read_bytes()[:300])
    probe.add("decode", cut, probe.path(".png"))
    lines = probe.run()
    for (orientation, out, expected), line in zip(cases, lines):
        assert line.split()[1] == "0" and line.split()[-1] == str(orientation)
        got = Image.open(out).convert("RGBA")
        assert got.size == expected.size
        diff = ImageStat.Stat(ImageChops.difference(got, expected)).mean
        assert max(diff) < 3, (orientation, diff)
    assert lines[8].split()[1] == "0" and lines[8].split()[4] == "1"  # CMYK, noted
    assert lines[9].split()[1] == "2"  # damaged
    del rng


def test_limits_are_checked_from_the_header(probe, tmp_path):
    # A PNG header claiming 9000 x 10 pixels, and one of 5000 x 5000: refused before decoding.
    import struct
    import zlib

    def png(w, h):
        head = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
        chunk = b"IHDR" + head
        return (b"\x89PNG\r\n\x1a\n" + struct.pack(">I", len(head)) + chunk
                + struct.pack(">I", zlib.crc32(chunk)))

    for name, data in (("wide.png", png(9000, 10)), ("many.png", png(5000, 5000)),
                       ("fine.png", png(8192, 2048)), ("text.png", b"not a picture")):
        (tmp_path / name).write_bytes(data)
        probe.add("decode", tmp_path / name, probe.path(".png"))
    lines = probe.run()
    assert lines[0] == "decode 3 9000 10 0 1"
    assert lines[1] == "decode 3 5000 5000 0 1"
    assert lines[2].startswith("decode 2 8192 2048")  # within the limits, but no pixels
    assert lines[3].startswith("decode 1 ")


# ------------------------------------------------------------------ text


TEXTS = ["カスタム・インストール", "中止", "今すぐ開始", "WAVE", "Hello World, To You. 1234!",
         "VELMORA CORPORATION", "ヴェルモラ", "ひらめきを、かたちに。", "「今すぐ開始」をクリックしてください。",
         "15秒後にインストールを自動で開始します。", "gjpqy ÀÉÎ", "20: logo", "a b", ""]


def test_text_is_laid_out_as_pillow_lays_it_out(probe):
    # Advances (which decide a label's size) are exact; the ink box's sides are exact in nearly
    # every case, its top and bottom at most a pixel off, where FreeType's hinting moves the
    # glyphs' top and bottom edges to whole pixels.
    cases = []
    for path in (FONT_REGULAR, FONT_BOLD):
        for size in (9, 13, 14, 17, 24):
            f = ImageFont.truetype(path, size, index=0)
            for t in TEXTS:
                probe.add("metrics", path, 0, size, hextext(t))
                cases.append((path, size, t, f))
    lines = probe.run()
    sides_off = 0
    for (path, size, t, f), line in zip(cases, lines):
        w = line.split()
        assert int(w[1]) == round(f.getlength(t) * 64), (path, size, t)
        for anchor, at in (("la", 3), ("ms", 8), ("mm", 13)):
            box = tuple(map(int, w[at:at + 4]))
            expected = f.getbbox(t, anchor=anchor)
            assert max(abs(a - b) for a, b in zip(box, expected)) <= 1, (t, size, anchor)
            sides_off += (box[0], box[2]) != (expected[0], expected[2])
    assert sides_off <= len(cases) * 3 // 20


def test_drawn_text_looks_like_pillows(probe, tmp_path):
    # Drawn with either, the same screens differ only near the glyphs' edges: few pixels, and
    # little on average.
    from PIL import ImageChops, ImageStat
    fonts = draw.Fonts(FONT_REGULAR, FONT_BOLD)
    blank = Image.open(SAMPLE / "pictures" / "blank.png").convert("RGBA")
    cases = []
    lines = [("すぐにインストールを開始したいときは", "「今すぐ開始」をクリックしてください。"),
             ("Hello, World!", "VELMORA 1.1.0.0")]
    for pair in lines:
        out = probe.path(".png")
        base = probe.save(blank)
        probe.add("text", base, FONT_REGULAR, 0, 17, "ms", 250, 137, "000000", hextext(pair[0]),
                  probe.path(".png"))
        img, _ = draw.text_screen(blank, pair, fonts.get(17), (0, 0, 0))
        cases.append((pair, out, img))
        # Both lines: draw the second on the first's result.
        first = probe.folder / f"p{probe.count}.png"
        probe.add("text", first, FONT_REGULAR, 0, 17, "ms", 250, 158, "000000",
                  hextext(pair[1]), out)
    colours = {"edge": (64, 136, 40), "top": (236, 251, 218), "bottom": (150, 214, 108),
               "label": (0, 0, 0), "corner": (255, 255, 255)}
    for label, size in (("中止", (101, 33)), ("今すぐ開始", (161, 33)),
                        ("カスタム・インストール", (161, 33)), ("とても長い名前のボタンです", (120, 33))):
        out = probe.path(".png")
        probe.add("button", size[0], size[1], *(hexcolour(colours[k]) for k in
                  ("edge", "top", "bottom", "label", "corner")), FONT_REGULAR, 0,
                  hextext(label), out)
        cases.append((label, out, draw.button(size[0], size[1], label, fonts, colours)[0]))
    probe.run()
    for what, out, expected in cases:
        got = Image.open(out).convert("RGB")
        diff = ImageChops.difference(got, expected.convert("RGB")).convert("L")
        changed = sum(1 for v in diff.getdata() if v > 0)
        inked = sum(1 for v in ImageChops.difference(
            expected.convert("RGB"), Image.new("RGB", got.size, (255, 255, 255))).convert(
            "L").getdata() if v > 0)
        mean = ImageStat.Stat(diff).mean[0]
        assert changed < inked, what
        assert mean < 6, (what, mean)


# ------------------------------------------------------------------ icon and preview


def test_icons_match_todays_except_the_palettes(probe, tmp_path):
    # The 24-bit images, the directory and the masks are today's bytes; the 4- and 8-bit images
    # take our own median cut's palette of the picture's colours with error diffusion, so only
    # their layout and masks are held to today's (test_brand_look holds what they show).
    import struct
    rng = random.Random(9)
    cases = []
    for size, alpha, fit in (((64, 64), "soft", None), ((48, 48), "binary", None),
                             ((100, 60), "soft", "letterbox"), ((30, 90), "random", "scale"),
                             ((16, 16), "opaque", None)):
        pic = noise(rng, size, alpha)
        out = probe.path(".ico")
        if fit:
            probe.add("icon", probe.save(pic), out, fit)
            side = max(size)
            if fit == "scale":
                square = pic.convert("RGBa").resize((side, side), Image.LANCZOS).convert("RGBA")
            else:
                square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
                square.alpha_composite(pic, ((side - size[0]) // 2, (side - size[1]) // 2))
        else:
            probe.add("icon", probe.save(pic), out)
            square = pic
        probe.add("layout", out)
        expected = formats.ico_bytes(
            lambda n, s=square: s.convert("RGBa").resize((n, n), Image.LANCZOS).convert("RGBA"))
        cases.append((size, out, expected))
    lines = probe.run()
    assert lines == ["layout 0 0 0 0 0 0 0 0 0"] * len(cases)
    for size, out, expected in cases:
        got = out.read_bytes()
        assert formats.icon_layout_problem(got) is None
        assert got[:6 + 16 * 6] == expected[:6 + 16 * 6], size
        images = [struct.unpack_from("<II", got, 6 + 16 * i + 8) for i in range(8)]
        for i, (length, offset) in enumerate(images):
            if formats.ICON_IMAGES[i][1] == 24:
                assert got[offset:offset + length] == expected[offset:offset + length], (size, i)
            else:  # the same AND mask at the end
                side = formats.ICON_IMAGES[i][0]
                mask = (side + 31) // 32 * 4 * side
                assert got[offset + length - mask:offset + length] == \
                    expected[offset + length - mask:offset + length], (size, i)


def test_icon_layout_problems_are_todays(probe, tmp_path):
    import struct
    good = (SAMPLE / "icon" / "app.ico").read_bytes()

    def entry(data, i, **change):
        d = bytearray(data)
        w, h, colours, reserved, planes, bits, nbytes, off = struct.unpack_from("<BBBBHHII", d,
                                                                                6 + 16 * i)
        values = dict(w=w, h=h, colours=colours, reserved=reserved, planes=planes, bits=bits,
                      nbytes=nbytes, off=off)
        values.update(change)
        struct.pack_into("<BBBBHHII", d, 6 + 16 * i, *values.values())
        return bytes(d)

    variants = {
        "good": good, "empty": b"", "not": b"\0\0\2\0\1\0", "count": good[:4] + b"\7\0" + good[6:],
        "cut": good[:40], "format": entry(good, 2, w=20), "depth": entry(good, 3, bits=32),
        "place": entry(good, 1, off=9), "beyond": entry(good, 7, nbytes=10 ** 6),
        "bitmap": good[:good.index(b"\x28\0\0\0", 134) + 4] + b"\x31" +
        good[good.index(b"\x28\0\0\0", 134) + 5:],
        "trailing": good + b"\0",
    }
    ids = {None: 0, "icon.why_not_icon": 1, "icon.why_count": 2, "icon.why_truncated": 3,
           "icon.why_format": 4, "icon.why_place": 5, "icon.why_bitmap": 6,
           "icon.why_trailing": 7}
    for name, data in variants.items():
        (tmp_path / f"{name}.ico").write_bytes(data)
        probe.add("layout", tmp_path / f"{name}.ico")
    lines = probe.run()
    for (name, data), line in zip(variants.items(), lines):
        problem = formats.icon_layout_problem(data)
        pid, values = (None, {}) if problem is None else problem
        w = list(map(int, line.split()[1:]))
        assert w[0] == ids[pid], name
        if pid in ("icon.why_format", "icon.why_place", "icon.why_bitmap"):
            assert w[1] == values["number"], name
        if pid == "icon.why_format":
            assert (w[4], w[5], w[6], w[7], w[8]) == (values["width"], values["height"],
                                                      values["bits"], values["size"],
                                                      values["want_bits"])
        if pid == "icon.why_count":
            assert (w[2], w[3]) == (values["count"], values["want"])


def test_preview_stages_and_icon_sheet_are_todays(probe):
    from pillow_art import preview
    names = ["screen_logo", "screen_thanks", "screen_notice", "screen_hint", "btn_cancel",
             "btn_start_now", "btn_custom"] + [f"dots_{i:02d}" for i in range(16)]
    pictures = {n: draw.flatten(Image.open(SAMPLE / "pictures" / f"{n}.png"), (255, 255, 255))
                for n in names}
    cases = []
    for counter, name, screen, buttons, lit in preview.STAGES:
        out = probe.path(".png")
        parts = [SAMPLE / "pictures" / f"{b}.png" if buttons else "-"
                 for b in ("btn_cancel", "btn_start_now", "btn_custom")]
        strip = SAMPLE / "pictures" / f"dots_{lit:02d}.png" if lit is not None else "-"
        probe.add("compose", SAMPLE / "pictures" / f"{screen}.png", *parts, strip, out)
        cases.append((name, out, preview.compose(pictures, screen, buttons, lit)))
    sheet = probe.path(".png")
    probe.add("iconsheet", SAMPLE / "icon" / "app.ico", sheet)
    probe.run()
    assert [c[0] for c in cases if not same(c[1], c[2], "RGB")] == []
    expected = preview.icon_sheet((SAMPLE / "icon" / "app.ico").read_bytes())
    assert same(sheet, expected, "RGB")
