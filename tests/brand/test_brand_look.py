"""A brand that looks like its maker: the buttons and dot strips are laid with their transparency
over the screens the launcher shows them on, so a photo shows through their corners and between
the dots; a screen may have a background of its own with its texts drawn on it; text that does
not stand out from its ground, a button over two screens that differ beneath it, and the sample's
frame, buttons or dots kept beside the brand's own look are warnings, outlined on the contact
sheet where they are in a picture; the buttons and lit dots take the accent colour; the icon's
16- and 256-colour images keep the picture's hues; the version block names the file shipped."""

import json
import re
import shutil
import struct

import pytest
from PIL import Image

import brand_fixture
from brand_fixture import SAMPLE, run_tool

pytestmark = pytest.mark.cli

from brand_fixture import BUTTONS, DOT_LEFT, DOT_TOP, corner_pixels, ground_mismatches

MARK = (230, 0, 0)


def build(brand, out, *extra):
    code, stdout, stderr = run_tool("--lang", "en", "build", brand, "--out", out, *extra)
    assert code == 0, stderr
    return stdout, stderr


def warnings(stderr):
    return [line[len("warning: "):] for line in stderr.splitlines() if line.startswith("warning: ")]


def rgb(path):
    return Image.open(path).convert("RGB")


@pytest.fixture(scope="module")
def photo_brand(tmp_path_factory):
    base = tmp_path_factory.mktemp("photo")
    brand = brand_fixture.make_photo_brand(base / "brand")
    out = base / "out"
    stdout, stderr = build(brand, out)
    return brand, out, stdout, stderr


# ------------------------------------------------------------------ laid over the screens


@pytest.mark.parametrize("stage", ["16-notice", "11-notice", "10-hint", "01-hint"])
def test_a_photo_shows_through_the_buttons_corners_and_the_strip(photo_brand, stage):
    brand, out, _, _ = photo_brand
    photo = rgb(brand / "art" / "photo.png")
    frame = rgb(out / "preview" / f"{stage}.png")
    sizes = {name: rgb(out / "art" / f"{name}.bmp").size for name in BUTTONS}
    wrong, white = ground_mismatches(frame, photo, sizes)
    assert white == [] and wrong == []


def test_the_pictures_themselves_carry_the_photo_the_launcher_copies(photo_brand):
    # The launcher copies the fixed pictures as they are: the photo is in them, composed over
    # the screen each is shown on (a strip over one screen, the buttons over the hint).
    brand, out, stdout, _ = photo_brand
    photo = rgb(brand / "art" / "photo.png")
    cancel = rgb(out / "art" / "btn_cancel.bmp")
    for x, y in corner_pixels(*cancel.size):
        assert cancel.getpixel((x, y)) == photo.getpixel((372 + x, 47 + y))
    strip = rgb(out / "art" / "dots_03.bmp")
    assert strip.getpixel((0, 0)) == photo.getpixel((110, 175))
    assert "dots_00, dots_01, dots_02, dots_03, dots_04, dots_05: transparency laid over screen_notice" in stdout


def test_an_asked_for_corner_or_strip_colour_stays_flat(tmp_path):
    brand = brand_fixture.make_photo_brand(tmp_path / "brand")
    with open(brand / "brand.toml", "a", encoding="utf-8") as toml:
        toml.write('strip_background = "#102030"\n\n[parts.buttons]\ncorner = "#405060"\n')
    build(brand, tmp_path / "out")
    cancel = rgb(tmp_path / "out" / "art" / "btn_cancel.bmp")
    assert {cancel.getpixel(p) for p in corner_pixels(*cancel.size)} == {(0x40, 0x50, 0x60)}
    strip = rgb(tmp_path / "out" / "art" / "dots_00.bmp")
    assert strip.getpixel((0, 0)) == strip.getpixel((288, 21)) == (0x10, 0x20, 0x30)


def test_the_accent_colours_the_buttons_and_lit_dots(tmp_path):
    brand = tmp_path / "brand"
    brand.mkdir()
    (brand / "brand.toml").write_text('[parts]\naccent_colour = "#2F6DB5"\n', encoding="utf-8")
    stdout, stderr = build(brand, tmp_path / "out")
    art = tmp_path / "out" / "art"
    # Near the button's bottom edge, away from the label: the gradient's stronger tint.
    r, g, b = rgb(art / "btn_start_now.bmp").getpixel((6, 27))
    assert b > r + 40 and b > g, (r, g, b)
    # The first dot of a full strip, below its gloss; an unlit dot stays grey.
    lit = rgb(art / "dots_15.bmp").getpixel((DOT_LEFT + 7, DOT_TOP + 11))
    assert lit[2] > lit[0] + 60, lit
    unlit = rgb(art / "dots_00.bmp").getpixel((DOT_LEFT + 7, DOT_TOP + 11))
    assert max(unlit) - min(unlit) < 20, unlit
    kept = [w for w in warnings(stderr) if "keeps the sample's" in w]
    assert not any("green buttons" in w or "green dots" in w for w in kept), stderr


# ------------------------------------------------------------------ backgrounds per screen


def test_a_screen_of_its_own_ground_keeps_its_text(tmp_path):
    brand = tmp_path / "brand"
    (brand / "art").mkdir(parents=True)
    brand_fixture.photo_picture(seed=4).save(brand / "art" / "thanks.png")
    (brand / "brand.toml").write_text('[parts.backgrounds]\nthanks = "art/thanks.png"\n',
                                      encoding="utf-8")
    stdout, stderr = build(brand, tmp_path / "out")
    photo = rgb(brand / "art" / "thanks.png")
    thanks = rgb(tmp_path / "out" / "art" / "screen_thanks.bmp")
    # The photo, with the text drawn in its band and the frame's small logo and mascot on top.
    band = [(x, y) for x in range(40, 460) for y in range(119, 161)]
    assert sum(thanks.getpixel(p) != photo.getpixel(p) for p in band) > 500, "text in the band"
    below = [(x, y) for x in range(0, 500, 7) for y in range(165, 300, 5)]
    assert all(thanks.getpixel(p) == photo.getpixel(p) for p in below)
    assert thanks.getpixel((250, 60)) != photo.getpixel((250, 60)), "the mascot"
    # The other screens keep the frame.
    notice = rgb(tmp_path / "out" / "art" / "screen_notice.bmp")
    assert notice.getpixel((5, 5)) == rgb(SAMPLE / "pictures" / "screen_notice.png").getpixel((5, 5))
    assert "screen_thanks: drawn from parts (backgrounds thanks from the brand" in stdout


@pytest.mark.parametrize("text_colour, warned", [("#D4D0CE", True), ("#1A1A1A", False)])
def test_text_that_does_not_stand_out_is_warned_and_outlined(tmp_path, text_colour, warned):
    brand = tmp_path / "brand"
    (brand / "art").mkdir(parents=True)
    Image.new("RGB", (500, 300), (236, 232, 230)).save(brand / "art" / "ground.png")
    (brand / "brand.toml").write_text(f'[parts]\ntext_colour = "{text_colour}"\n\n'
                                      '[parts.backgrounds]\nthanks = "art/ground.png"\n',
                                      encoding="utf-8")
    _, stderr = build(brand, tmp_path / "out")
    low = [w for w in warnings(stderr) if "is hard to read" in w]
    sheet = rgb(tmp_path / "out" / "preview" / "contact-sheet.png")
    stage = rgb(tmp_path / "out" / "preview" / "18-thanks.png")
    # The thank-you stage is the second of the sheet's first row (12-pixel margins).
    marked = [(x, y) for x in range(500) for y in range(100, 180)
              if sheet.getpixel((12 + 500 + 12 + x, 12 + y)) == MARK]
    if not warned:
        assert low == [] and marked == []
        return
    # Both lines of every text screen: the pale text is lost on the sample's white panel too.
    assert len(low) == 8, stderr
    assert "[parts.screens] thanks, line 1: " in low[0], low[0]
    assert "less than 3:1 contrast" in low[0] and text_colour in low[0] and "[parts] text_colour" in low[0]
    box = re.search(r"its box \((\d+), (\d+)\)-\((\d+), (\d+)\)", low[0]).groups()
    left, top, right, bottom = map(int, box)
    # Outlined just outside the box on the sheet; the stage itself is the launcher's picture.
    assert (left - 1, top - 1) in marked and (right, bottom) in marked
    assert not any(stage.getpixel(p) == MARK for p in marked)


def test_a_button_over_two_screens_that_differ_beneath_it(tmp_path):
    brand = brand_fixture.make_photo_brand(tmp_path / "brand")
    brand_fixture.photo_picture(seed=9).save(brand / "art" / "notice.png")
    with open(brand / "brand.toml", "a", encoding="utf-8") as toml:
        toml.write('\n[parts.backgrounds]\nnotice = "art/notice.png"\n')
    _, stderr = build(brand, tmp_path / "out")
    differ = [w for w in warnings(stderr) if "which differ under its transparent pixels" in w]
    assert len(differ) == 3, stderr
    assert "the Cancel button is shown over screen_hint and screen_notice" in differ[0]
    # Laid over the hint, which shows the buttons longer: right there, outlined on the notice.
    hint, notice = (rgb(tmp_path / "out" / "preview" / f"{s}.png") for s in ("10-hint", "16-notice"))
    assert hint.getpixel((372, 47)) == notice.getpixel((372, 47)) == \
        rgb(brand / "art" / "photo.png").getpixel((372, 47))
    sheet = rgb(tmp_path / "out" / "preview" / "contact-sheet.png")
    x0, y0 = 12 + 2 * (500 + 12), 12  # 16-notice: the third of the first row
    assert sheet.getpixel((x0 + 372 - 1, y0 + 47 - 1)) == MARK
    x0, y0 = 12 + 500 + 12, 12 + 300 + 22 + 12  # 10-hint: the second of the second row
    assert sheet.getpixel((x0 + 372 - 1, y0 + 47 - 1)) != MARK


# ------------------------------------------------------------------ the sample's look named


@pytest.mark.parametrize("toml, kept", [
    ('[parts]\nlogo = "art/logo.png"\n', ["frame", "green buttons", "green dots"]),
    ('[parts]\nlogo = "art/logo.png"\naccent_colour = "#D6337F"\n', ["frame"]),
    ('[parts]\nlogo = "art/logo.png"\ndot_lit = "art/dot.png"\nframe = "art/photo.png"\n',
     ["green buttons"]),
    ('[version]\ncompany_name = "KESTREL"\n', []),  # no look of its own: nothing to clash
], ids=["logo", "logo-and-accent", "logo-dot-frame", "texts-only"])
def test_the_sample_look_a_brand_keeps_is_named_with_its_key(tmp_path, toml, kept):
    brand = tmp_path / "brand"
    (brand / "art").mkdir(parents=True)
    brand_fixture.logo_picture().save(brand / "art" / "logo.png")
    brand_fixture.dot_picture().save(brand / "art" / "dot.png")
    brand_fixture.photo_picture().save(brand / "art" / "photo.png")
    (brand / "brand.toml").write_text(toml, encoding="utf-8")
    code, _, stderr = run_tool("--lang", "en", "check", brand)
    assert code == 0, stderr
    lines = [w for w in warnings(stderr) if "keeps the sample's" in w]
    named = {"frame": "frame (the pale-yellow striped panel)", "green buttons": "green buttons",
             "green dots": "green dots"}
    assert [part for part in named if any(named[part] in line for line in lines)] == kept, stderr
    keys = {"frame": "[parts] frame", "green buttons": "[parts] accent_colour",
            "green dots": "[parts] dot_lit"}
    for part in kept:
        line = next(line for line in lines if named[part] in line)
        assert keys[part] in line and "[parts] logo" in line, line


# ------------------------------------------------------------------ icon and version


def ico_image(ico, number):
    """Image `number` (0-based) of an .ico as (size, bits, [(r, g, b) or None by pixel])."""
    width, _, _, _, _, bits, length, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * number)
    data = ico[offset:offset + length]
    palette = []
    at = 40
    if bits <= 8:
        palette = [(data[at + 4 * i + 2], data[at + 4 * i + 1], data[at + 4 * i]) for i in range(1 << bits)]
        at += 4 << bits
    stride = (width * bits + 31) // 32 * 4
    mask_stride = (width + 31) // 32 * 4
    mask = at + stride * width
    pixels = []
    for y in range(width):
        row, mask_row = at + stride * (width - 1 - y), mask + mask_stride * (width - 1 - y)
        for x in range(width):
            if data[mask_row + x // 8] & (0x80 >> (x % 8)):
                pixels.append(None)
            elif bits == 24:
                pixels.append((data[row + 3 * x + 2], data[row + 3 * x + 1], data[row + 3 * x]))
            elif bits == 8:
                pixels.append(palette[data[row + x]])
            else:
                pixels.append(palette[(data[row + x // 2] >> (0 if x % 2 else 4)) & 15])
    return width, bits, pixels


def test_the_icons_few_colour_images_keep_the_pictures_hues(tmp_path):
    from PIL import ImageDraw
    brand = tmp_path / "brand"
    (brand / "art").mkdir(parents=True)
    picture = Image.new("RGBA", (128, 128), (0, 0, 0, 0))
    d = ImageDraw.Draw(picture)
    for r in range(60, 0, -2):  # a pink ball shading to pale at its centre
        t = r / 60
        d.ellipse((64 - r, 64 - r, 64 + r, 64 + r),
                  fill=(int(250 - 40 * t), int(205 - 110 * t), int(225 - 60 * t), 255))
    picture.save(brand / "art" / "icon.png")
    (brand / "brand.toml").write_text('[icon]\nfile = "art/icon.png"\n', encoding="utf-8")
    build(brand, tmp_path / "out")
    ico = (tmp_path / "out" / "art" / "app.ico").read_bytes()
    _, _, truth = ico_image(ico, 3)  # 48 x 48, true colour: the picture as scaled
    for number in (0, 7):  # 48 x 48 in 16 and in 256 colours
        _, bits, pixels = ico_image(ico, number)
        assert [p is None for p in pixels] == [p is None for p in truth]
        pairs = [(p, q) for p, q in zip(pixels, truth) if q is not None]
        error = sum(abs(a - b) for p, q in pairs for a, b in zip(p, q)) / (3 * len(pairs))
        assert error < (14 if bits == 4 else 4), (bits, error)
        # Diffused, the colours average out to the picture's own.
        for channel in range(3):
            mean = sum(p[channel] for p, _ in pairs) / len(pairs)
            want = sum(q[channel] for _, q in pairs) / len(pairs)
            assert abs(mean - want) < 3, (bits, channel, mean, want)


def version_string(res, key):
    """A value of the version block's string table, found in a resource file's bytes."""
    needle = (key + "\0").encode("utf-16-le")
    i = res.index(needle) + len(needle)
    i += (4 - i % 4) % 4
    j = i
    while res[j:j + 2] != b"\0\0":
        j += 2
    return res[i:j].decode("utf-16-le")


def test_the_original_file_name_is_the_brands_or_the_launchers(tmp_path):
    brand = tmp_path / "brand"
    brand.mkdir()
    (brand / "brand.toml").write_text('[version]\noriginal_filename = "ミライ-setup.exe"\n',
                                      encoding="utf-8")
    build(brand, tmp_path / "out")
    assert version_string((tmp_path / "out" / "brand.res").read_bytes(), "OriginalFilename") == \
        "ミライ-setup.exe"
    description = json.loads((tmp_path / "out" / "brand.json").read_text(encoding="utf-8"))
    assert description["version"]["original_filename"] == "ミライ-setup.exe"
    shutil.rmtree(brand)
    brand.mkdir()
    (brand / "brand.toml").write_text("", encoding="utf-8")
    stdout, _ = build(brand, tmp_path / "out")
    assert version_string((tmp_path / "out" / "brand.res").read_bytes(), "OriginalFilename") == \
        "installe.exe"
    assert '[version] original_filename: "installe.exe" (the launcher\'s own)' in stdout
