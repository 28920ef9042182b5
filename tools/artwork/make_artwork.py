#!/usr/bin/python3
"""Draws the launcher's pictures, speaks its two voice clips and builds its icon.

Regenerate everything under res/art/ with:

    /usr/bin/python3 tools/artwork/make_artwork.py [--out DIR] [--preview DIR]

Needs the system Python with PIL (python3-pil), the Noto CJK fonts (fonts-noto-cjk),
espeak-ng with its Japanese voice, and sox. The output is committed, so a build needs
none of these. Every file is written byte by byte here (BMP, WAVE and ICO containers),
nothing is random, and a second run reproduces the same bytes as long as PIL, FreeType,
the fonts, espeak-ng (1.51 when these files were made) and sox stay at the same versions.

--preview DIR also writes PNG copies of every picture, the notice screen with its buttons
and a half-filled dot strip pasted in place, and the icon images enlarged.
"""

import argparse
import math
import os
import struct
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

FONT_DIR = "/usr/share/fonts/opentype/noto"
FONT_REGULAR = os.path.join(FONT_DIR, "NotoSansCJK-Regular.ttc")
FONT_BOLD = os.path.join(FONT_DIR, "NotoSansCJK-Bold.ttc")
FONT_INDEX_JP = 0  # "Noto Sans CJK JP" inside the collections

SS = 4  # supersampling factor for shapes; text is drawn at final size for crisp hinting

SCREEN_W, SCREEN_H = 500, 300
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
ORANGE = (243, 140, 28)
ORANGE_DARK = (196, 94, 10)
ORANGE_LIGHT = (255, 196, 120)
CREAM = (255, 243, 222)
LOGO_BLUE = (28, 78, 158)
SLOGAN = "ひらめきを、かたちに。"
MAKER_KATAKANA = "ヴェルモラ"

SCREEN_TEXTS = {
    "screen_thanks": ("ヴェルモラの製品をご利用いただき、", "まことにありがとうございます。"),
    "screen_notice": ("15秒後にインストールを自動で開始します。", "しばらくお待ちください。"),
    "screen_hint": ("すぐにインストールを開始したいときは", "「今すぐ開始」をクリックしてください。"),
    "screen_starting": ("自動インストールを開始します。", "しばらくお待ちください。"),
}
TEXT_SIZE = 17
TEXT_BASELINES = (137, 158)  # two lines whose ink stays between y = 119 and 160

BUTTONS = {
    "btn_cancel": (101, 33, "中止"),
    "btn_start_now": (161, 33, "今すぐ開始"),
    "btn_custom": (161, 33, "カスタム・インストール"),
}
# Where the window pastes them over the notice and hint screens; used for the preview
# and to check that no screen text runs under them.
BUTTON_POS = {"btn_cancel": (372, 47), "btn_start_now": (312, 207), "btn_custom": (312, 242)}
STRIP_POS = (110, 175)
STRIP_W, STRIP_H = 289, 22
DOT_COUNT, DOT_PITCH, DOT_LEFT, DOT_D = 15, 19, 5, 15
DOT_TOP = (STRIP_H - DOT_D) // 2

# Voice clips: hiragana on purpose, since espeak-ng's Japanese voice does not read kanji.
# The speed is fixed per clip so the speech fits its exact length without cutting words.
VOICES = {
    "voice01": dict(samples=126720, speed=220,
                    text="ゔぇるもらの せいひんを ごりよう いただき、 ありがとう ございます。"),
    "voice02": dict(samples=428744, speed=155,
                    text="あと じゅうごびょうで、 いんすとーるが じどうで はじまります。 "
                         "いますぐかいしを くりっくすると、 すぐに いんすとーるが はじまります。"),
}
VOICE_RATE = 44100
VOICE_LEAD_IN = 0.12  # seconds of silence before the first word


def font(size, bold=False):
    return ImageFont.truetype(FONT_BOLD if bold else FONT_REGULAR, size, index=FONT_INDEX_JP)


# ---------------------------------------------------------------- containers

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


def wav_bytes(pcm):
    """RIFF WAVE, PCM mono 44.1 kHz 16-bit: fmt chunk then data chunk, 44-byte header."""
    fmt = struct.pack("<HHIIHH", 1, 1, VOICE_RATE, VOICE_RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt \
        + b"data" + struct.pack("<I", len(pcm)) + pcm
    return b"RIFF" + struct.pack("<I", len(body)) + body


# ---------------------------------------------------------------- drawing helpers

def downsample(big, size):
    """Box-filter a supersampled RGBA drawing with premultiplied alpha."""
    return big.convert("RGBa").resize(size, Image.BOX).convert("RGBA")


def rounded_mask(w, h, radius, inset=0):
    m = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(m).rounded_rectangle(
        (inset * SS, inset * SS, (w - inset) * SS - 1, (h - inset) * SS - 1),
        radius=radius * SS, fill=255)
    return m.resize((w, h), Image.BOX)


def vertical_gradient(w, h, top, bottom):
    g = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(g)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line((0, y, w - 1, y), fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return g


def mascot(height):
    """The orange mascot: a round-eared little fox waving both arms. RGBA, width ≈ 0.85 h."""
    uw, uh = 100, 118  # drawing units
    k = height * SS / uh
    big = Image.new("RGBA", (round(uw * k), round(uh * k)), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    ow = max(1, round(2.2 * k))

    def box(cx, cy, rx, ry):
        return (round((cx - rx) * k), round((cy - ry) * k), round((cx + rx) * k), round((cy + ry) * k))

    def poly(pts):
        return [(round(x * k), round(y * k)) for x, y in pts]

    # arms, raised
    d.ellipse(box(22, 80, 9, 12), fill=ORANGE, outline=ORANGE_DARK, width=ow)
    d.ellipse(box(78, 80, 9, 12), fill=ORANGE, outline=ORANGE_DARK, width=ow)
    # body and belly
    d.ellipse(box(50, 96, 25, 21), fill=ORANGE, outline=ORANGE_DARK, width=ow)
    d.ellipse(box(50, 100, 14, 13), fill=CREAM)
    # feet
    d.ellipse(box(38, 113, 9, 5), fill=ORANGE_DARK)
    d.ellipse(box(62, 113, 9, 5), fill=ORANGE_DARK)
    # ears
    d.polygon(poly([(16, 30), (24, 2), (44, 20)]), fill=ORANGE, outline=ORANGE_DARK, width=ow)
    d.polygon(poly([(84, 30), (76, 2), (56, 20)]), fill=ORANGE, outline=ORANGE_DARK, width=ow)
    d.polygon(poly([(23, 24), (26, 10), (36, 19)]), fill=ORANGE_LIGHT)
    d.polygon(poly([(77, 24), (74, 10), (64, 19)]), fill=ORANGE_LIGHT)
    # head and muzzle
    d.ellipse(box(50, 44, 33, 29), fill=ORANGE, outline=ORANGE_DARK, width=ow)
    d.ellipse(box(50, 58, 19, 13), fill=CREAM)
    # eyes with a glint, nose, mouth, cheeks
    for ex in (37, 63):
        d.ellipse(box(ex, 44, 4.5, 6), fill=(40, 24, 16))
        d.ellipse(box(ex + 1.4, 41.5, 1.6, 1.8), fill=WHITE)
    d.ellipse(box(50, 53, 3.6, 2.6), fill=(70, 36, 20))
    d.arc(box(45.5, 58, 4.5, 3.5), 20, 160, fill=(70, 36, 20), width=max(1, round(1.4 * k)))
    d.arc(box(54.5, 58, 4.5, 3.5), 20, 160, fill=(70, 36, 20), width=max(1, round(1.4 * k)))
    d.ellipse(box(28, 55, 5, 3.2), fill=(255, 150, 120))
    d.ellipse(box(72, 55, 5, 3.2), fill=(255, 150, 120))
    return downsample(big, (round(uw * k / SS), height))


def logo_mark(size):
    """The maker's mark: a blue disc with a white V and an orange spark in its notch. RGBA."""
    n = size * SS
    big = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    d.ellipse((0, 0, n - 1, n - 1), fill=LOGO_BLUE)
    u = n / 100

    def poly(pts):
        return [(round(x * u), round(y * u)) for x, y in pts]

    d.polygon(poly([(20, 26), (36, 26), (50, 62), (64, 26), (80, 26), (57, 80), (43, 80)]), fill=WHITE)
    d.ellipse(poly([(42, 18), (58, 34)]), fill=ORANGE)
    return downsample(big, (size, size))


def tracked_text(draw, xy, text, fnt, fill, tracking):
    """Latin wordmark with extra letter spacing; xy is the left end of the baseline."""
    x, y = xy
    for ch in text:
        draw.text((x, y), ch, font=fnt, fill=fill, anchor="ls")
        x += fnt.getlength(ch) + tracking


def tracked_width(text, fnt, tracking):
    return sum(fnt.getlength(ch) for ch in text) + tracking * (len(text) - 1)


def logo(img, x, y, mark, word_size, with_corporation):
    """Mark at (x, y) with the VELMORA wordmark to its right, vertically centred on it."""
    img.alpha_composite(logo_mark(mark), (x, y))
    d = ImageDraw.Draw(img)
    fw = font(word_size, bold=True)
    gap = round(mark * 0.22)
    tracking = word_size * 0.08
    wx = x + mark + gap
    if with_corporation:
        fc = font(max(8, round(word_size * 0.3)), bold=True)
        base = y + mark // 2 + round(word_size * 0.25)
        tracked_text(d, (wx, base), "VELMORA", fw, LOGO_BLUE, tracking)
        ww = tracked_width("VELMORA", fw, tracking)
        ct = (ww - sum(fc.getlength(c) for c in "CORPORATION")) / 10
        tracked_text(d, (wx, base + round(word_size * 0.5)), "CORPORATION", fc, LOGO_BLUE, ct)
    else:
        tracked_text(d, (wx, y + mark // 2 + round(word_size * 0.36)), "VELMORA", fw, LOGO_BLUE, tracking)


def logo_width(mark, word_size):
    fw = font(word_size, bold=True)
    return mark + round(mark * 0.22) + tracked_width("VELMORA", fw, word_size * 0.08)


# ---------------------------------------------------------------- pictures

def frame():
    w, h = SCREEN_W, SCREEN_H
    big = Image.new("RGBA", (w * SS, h * SS), (255, 249, 220, 255))
    d = ImageDraw.Draw(big)
    for y in range(0, h, 3):  # a slightly deeper line every third row
        d.rectangle((0, y * SS, w * SS - 1, (y + 1) * SS - 1), fill=(247, 236, 190, 255))
    # soft shadow under the panel, then the panel with its grey edge
    d.rounded_rectangle((22 * SS, 22 * SS, 482 * SS - 1, 282 * SS - 1), radius=16 * SS,
                        fill=(226, 214, 170, 255))
    d.rounded_rectangle((20 * SS, 20 * SS, 480 * SS - 1, 280 * SS - 1), radius=16 * SS,
                        fill=(255, 255, 255, 255), outline=(168, 168, 168, 255), width=SS)
    img = big.resize((w, h), Image.BOX)
    logo(img, 32, 30, 22, 13, with_corporation=False)
    m = mascot(80)
    img.alpha_composite(m, ((w - m.size[0]) // 2, 27))
    return img


def text_screen(base, lines):
    img = base.copy()
    d = ImageDraw.Draw(img)
    f = font(TEXT_SIZE)
    for text, baseline in zip(lines, TEXT_BASELINES):
        d.text((SCREEN_W // 2, baseline), text, font=f, fill=BLACK, anchor="ms")
        l, t, r, b = d.textbbox((SCREEN_W // 2, baseline), text, font=f, anchor="ms")
        assert 119 <= t and b <= 161, (text, t, b)
        assert 22 < l and r < SCREEN_W - 22, (text, l, r)
    return img


def logo_screen():
    img = Image.new("RGBA", (SCREEN_W, SCREEN_H), WHITE + (255,))
    mark, word = 92, 50
    lw = logo_width(mark, word)
    logo(img, round((SCREEN_W - lw) / 2), 88, mark, word, with_corporation=True)
    d = ImageDraw.Draw(img)
    d.text((SCREEN_W // 2, 252), SLOGAN, font=font(13), fill=ORANGE, anchor="ms")
    d.text((SCREEN_W // 2, 272), MAKER_KATAKANA, font=font(13, bold=True), fill=ORANGE, anchor="ms")
    return img


def button(w, h, label):
    img = Image.new("RGBA", (w, h), WHITE + (255,))
    radius = 8
    body = vertical_gradient(w, h, (236, 251, 218), (150, 214, 108)).convert("RGBA")
    edge = Image.new("RGBA", (w, h), (64, 136, 40, 255))
    img.paste(edge, (0, 0), rounded_mask(w, h, radius))
    img.paste(body, (0, 0), rounded_mask(w, h, radius - 1, inset=1))
    # a faint highlight across the upper half for the soft gloss
    gloss = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    gd = ImageDraw.Draw(gloss)
    for y in range(2, h // 2):
        gd.line((0, y, w - 1, y), fill=(255, 255, 255, round(70 * (1 - y / (h / 2)))))
    gmask = rounded_mask(w, h, radius - 2, inset=2)
    gloss.putalpha(Image.composite(gloss.getchannel("A"), Image.new("L", (w, h), 0), gmask))
    img.alpha_composite(gloss)
    d = ImageDraw.Draw(img)
    size = 14
    f = font(size)
    while f.getlength(label) > w - 16:
        size -= 1
        f = font(size)
    d.text((w / 2, h / 2 + 1), label, font=f, fill=BLACK, anchor="mm")
    return img


def ball(lit):
    """One dot, supersampled: a glossy green ball or a flat pale grey one."""
    n = DOT_D * SS
    big = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    px = big.load()
    if lit:
        light, dark, rim = (150, 238, 120), (18, 130, 30), (8, 92, 20)
    else:
        light, dark, rim = (244, 244, 244), (206, 206, 206), (186, 186, 186)
    r0 = n / 2
    for y in range(n):
        for x in range(n):
            dx, dy = (x + 0.5 - r0) / r0, (y + 0.5 - r0) / r0
            r = math.hypot(dx, dy)
            if r > 1:
                continue
            # light falls from the upper left
            t = min(1.0, math.hypot(dx + 0.35, dy + 0.4) / 1.35)
            c = [a + (b - a) * t ** 1.3 for a, b in zip(light, dark)]
            if r > 0.86:
                c = rim
            if lit:
                hx, hy = (dx + 0.22) / 0.42, (dy + 0.5) / 0.26
                hr = math.hypot(hx, hy)
                if hr < 1:
                    a = 0.85 * (1 - hr ** 2)
                    c = [v + (255 - v) * a for v in c]
            px[x, y] = tuple(round(v) for v in c) + (255,)
    return downsample(big, (DOT_D, DOT_D))


def dot_strip(lit_count, lit_ball, unlit_ball):
    img = Image.new("RGBA", (STRIP_W, STRIP_H), WHITE + (255,))
    for i in range(DOT_COUNT):
        img.alpha_composite(lit_ball if i < lit_count else unlit_ball, (DOT_LEFT + i * DOT_PITCH, DOT_TOP))
    return img


def check_clear_of_overlays(name, img, blank):
    """The notice and hint screens carry buttons and the strip on top: no text may hide there."""
    areas = [(x, y, x + BUTTONS[b][0], y + BUTTONS[b][1]) for b, (x, y) in BUTTON_POS.items()]
    areas.append((STRIP_POS[0], STRIP_POS[1], STRIP_POS[0] + STRIP_W, STRIP_POS[1] + STRIP_H))
    for box in areas:
        if img.crop(box).tobytes() != blank.crop(box).tobytes():
            sys.exit(f"{name}: text runs under the overlay at {box}")


# ---------------------------------------------------------------- icon

VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
         (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
         (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def icon_picture(size):
    """The mascot in front of a silver disc; RGBA, transparent outside the disc."""
    n = size * 8
    big = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    px = big.load()
    r0 = n / 2 - 0.5 * 8
    for y in range(n):
        for x in range(n):
            dx, dy = (x + 0.5 - n / 2) / r0, (y + 0.5 - n / 2) / r0
            r = math.hypot(dx, dy)
            if r > 1:
                continue
            t = min(1.0, math.hypot(dx + 0.45, dy + 0.55) / 1.7)
            v = 250 - 105 * t
            c = (v, v, v + 6 * t)
            if r > 0.9:
                c = (118, 118, 126)
            px[x, y] = tuple(min(255, round(a)) for a in c) + (255,)
    small = downsample(big, (size, size))
    m = mascot(round(size * 0.8))
    small.alpha_composite(m, ((size - m.size[0]) // 2, round(size * 0.1)))
    return small


def icon_layers(size):
    """Colours where opaque (black elsewhere) and the AND mask rows (1 = transparent)."""
    pic = icon_picture(size)
    rgba = list(pic.getdata())
    opaque = [a >= 128 for (_, _, _, a) in rgba]
    colours = [(r, g, b) if o else (0, 0, 0) for (r, g, b, _), o in zip(rgba, opaque)]
    return colours, opaque


def nearest(c, palette):
    return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(c, palette[i])))


def index_4bpp(size, colours, opaque):
    """Each pixel takes the nearest of the 16 standard colours or of an even checker of two
    neighbouring ones (red and yellow make the orange), the classic way to stretch 16 colours."""
    choices = []
    for a in range(16):
        for b in range(a, 16):
            if sum((p - q) ** 2 for p, q in zip(VGA16[a], VGA16[b])) > 255 ** 2:
                continue  # far pairs (black with white) only look like noise
            mean = tuple((p + q) / 2 for p, q in zip(VGA16[a], VGA16[b]))
            choices.append((mean, a, b))
    out = [0] * len(colours)
    for y in range(size):
        for x in range(size):
            i = y * size + x
            if opaque[i]:
                _, a, b = choices[nearest(colours[i], [c[0] for c in choices])]
                out[i] = a if (x + y) % 2 == 0 else b
    return VGA16, out


def index_8bpp(size, colours, opaque):
    """Median-cut palette of the opaque pixels; the last entry is the black of the transparent ones."""
    fill = next(c for c, o in zip(colours, opaque) if o)
    src = Image.new("RGB", (size, size))
    src.putdata([c if o else fill for c, o in zip(colours, opaque)])
    q = src.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[:255 * 3]
    palette = [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]
    palette += [(0, 0, 0)] * (256 - len(palette))
    out = [p if o else 255 for p, o in zip(q.getdata(), opaque)]
    return palette, out


def icon_image(size, bpp):
    colours, opaque = icon_layers(size)
    rows = []
    if bpp == 24:
        palette = []
        for y in range(size - 1, -1, -1):
            row = b"".join(bytes((b, g, r)) for r, g, b in colours[y * size:(y + 1) * size])
            rows.append(row + b"\0" * ((-len(row)) % 4))
    else:
        palette, idx = (index_4bpp if bpp == 4 else index_8bpp)(size, colours, opaque)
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
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return info + table + xor + andmask


ICON_IMAGES = [(48, 4), (32, 4), (16, 4), (48, 24), (32, 24), (16, 24), (32, 8), (48, 8)]


def ico_bytes():
    images = [(s, bpp, icon_image(s, bpp)) for s, bpp in ICON_IMAGES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, bpp, data in images:
        colours = 16 if bpp == 4 else 0
        out += struct.pack("<BBBBHHII", s, s, colours, 0, 1, bpp, len(data), offset)
        offset += len(data)
    return out + b"".join(d for _, _, d in images)


def icon_preview(ico):
    """Decodes what ico_bytes wrote (over a checkerboard) so the preview shows the real bits."""
    count = struct.unpack_from("<H", ico, 4)[0]
    tiles = []
    for i in range(count):
        w, _, _, _, _, bpp, _, off = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        hdr = struct.unpack_from("<IiiHHIIiiII", ico, off)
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
        assert hdr[2] == 2 * w
        tiles.append(tile.resize((w * 4, w * 4), Image.NEAREST))
    sheet = Image.new("RGB", (sum(t.size[0] + 8 for t in tiles), 200), WHITE)
    x = 0
    for t in tiles:
        sheet.paste(t, (x, 0))
        x += t.size[0] + 8
    return sheet


# ---------------------------------------------------------------- voices

def voice_pcm(name, text, speed, samples):
    with tempfile.TemporaryDirectory() as tmp:
        spoken = os.path.join(tmp, "spoken.wav")
        raw = os.path.join(tmp, "voice.raw")
        subprocess.run(["espeak-ng", "-v", "ja", "-s", str(speed), "-w", spoken, text], check=True)
        # trim espeak's own leading and trailing silence, level to -1 dBFS, resample;
        # -R keeps sox repeatable and -D leaves out the (random) dither
        subprocess.run(["sox", "-R", "-D", spoken, "-t", "raw", "-e", "signed-integer", "-b", "16",
                        "-c", "1", "-r", str(VOICE_RATE), raw,
                        "silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%", "reverse",
                        "gain", "-n", "-1", "rate", "-v", str(VOICE_RATE)], check=True)
        with open(raw, "rb") as f:
            speech = f.read()
    # a 5 ms ramp at both cut edges, so the trimmed speech starts and ends without a click
    pcm16 = list(struct.unpack(f"<{len(speech) // 2}h", speech))
    ramp = VOICE_RATE // 200
    for i in range(min(ramp, len(pcm16) // 2)):
        pcm16[i] = pcm16[i] * i // ramp
        pcm16[-1 - i] = pcm16[-1 - i] * i // ramp
    speech = struct.pack(f"<{len(pcm16)}h", *pcm16)
    lead = b"\0\0" * round(VOICE_LEAD_IN * VOICE_RATE)
    pcm = lead + speech
    if len(pcm) > samples * 2:
        sys.exit(f"{name}: speech is {len(pcm) // 2} samples, more than {samples}; raise its speed")
    return pcm + b"\0" * (samples * 2 - len(pcm))


# ---------------------------------------------------------------- main

def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO, "res", "art"))
    ap.add_argument("--preview", help="also write PNG previews into this folder")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)

    pictures = {}
    blank = frame()
    pictures["blank"] = blank
    pictures["screen_logo"] = logo_screen()
    for name, lines in SCREEN_TEXTS.items():
        pictures[name] = text_screen(blank, lines)
    for name in ("screen_notice", "screen_hint"):
        check_clear_of_overlays(name, pictures[name], blank)
    for name, (w, h, label) in BUTTONS.items():
        pictures[name] = button(w, h, label)
    lit, unlit = ball(True), ball(False)
    for n in range(DOT_COUNT + 1):
        pictures[f"dots_{n:02d}"] = dot_strip(n, lit, unlit)

    files = {f"{name}.bmp": bmp_bytes(img) for name, img in pictures.items()}
    for name, v in VOICES.items():
        files[f"{name}.wav"] = wav_bytes(voice_pcm(name, v["text"], v["speed"], v["samples"]))
    files["app.ico"] = ico_bytes()

    for name, data in sorted(files.items()):
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)
        print(f"{name:22s} {len(data):8d}")

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        for name, img in pictures.items():
            img.convert("RGB").save(os.path.join(args.preview, name + ".png"))
        for screen in ("screen_notice", "screen_hint"):
            comp = pictures[screen].convert("RGB")
            for b, pos in BUTTON_POS.items():
                comp.paste(pictures[b].convert("RGB"), pos)
            comp.paste(pictures["dots_07"].convert("RGB"), STRIP_POS)
            comp.save(os.path.join(args.preview, f"composed_{screen}.png"))
        icon_preview(files["app.ico"]).save(os.path.join(args.preview, "icon.png"))


if __name__ == "__main__":
    main()
