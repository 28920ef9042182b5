#!/usr/bin/python3
"""Draws the sample maker's brand: brands/sample, the brand the launcher is built with by
default and the one every other brand takes what it does not give from.

    /usr/bin/python3 tools/artwork/make_artwork.py [--out DIR]

Writes the finished pictures (pictures/*.png), the parts a brand may replace (parts/*.png: the
frame's background, the logo large and small, the mascot, a lit and an unlit dot), the icon
(icon/app.ico) and the two voice clips (voices/*.wav); brand.toml, which names them, is kept
by hand. Every finished picture is drawn from those parts with Pillow (pillow_art/draw.py), the
drawing the brand tool's own (src/brand/picture/draw.cpp) is held to: the same but for the glyphs' shapes;
only the parts (mascot, logo, the frame's panel, the dots) and the icon are the sample maker's
own drawings, made here.

Needs the system Python with PIL (python3-pil), the Noto CJK fonts (fonts-noto-cjk),
espeak-ng with its Japanese voice, and sox. The output is committed, so a build needs none of
espeak-ng. Nothing is random, and a second run reproduces the same bytes as long as PIL,
FreeType, the fonts, espeak-ng (1.51 when the clips were made) and sox stay at the same versions.
"""

import argparse
import math
import os
import struct
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from pillow_art import draw, formats  # noqa: E402

NOTO = "/usr/share/fonts/opentype/noto"

SS = draw.SS
SCREEN_W, SCREEN_H = draw.W, draw.H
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
BUTTONS = {
    "btn_cancel": (101, 33, "中止"),
    "btn_start_now": (161, 33, "今すぐ開始"),
    "btn_custom": (161, 33, "カスタム・インストール"),
}
BUTTON_COLOURS = {"edge": (64, 136, 40), "top": (236, 251, 218), "bottom": (150, 214, 108),
                  "label": BLACK, "corner": WHITE}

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

# Noto Sans CJK JP: face 0 of the collections.
FONTS = draw.Fonts(os.path.join(NOTO, "NotoSansCJK-Regular.ttc"), os.path.join(NOTO, "NotoSansCJK-Bold.ttc"), 0)


def font(size, bold=False):
    return FONTS.get(size, bold)


# ---------------------------------------------------------------- the maker's drawings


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
    return draw.downsample(big, (round(uw * k / SS), height))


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
    return draw.downsample(big, (size, size))


def tracked_text(d, xy, text, fnt, fill, tracking):
    """Latin wordmark with extra letter spacing; xy is the left end of the baseline."""
    x, y = xy
    for ch in text:
        d.text((x, y), ch, font=fnt, fill=fill, anchor="ls")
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


def logo_part(mark, word_size, with_corporation):
    """The logo alone on a transparent picture just large enough for it."""
    img = Image.new("RGBA", (math.ceil(logo_width(mark, word_size)) + 2, mark), (0, 0, 0, 0))
    logo(img, 0, 0, mark, word_size, with_corporation)
    return img.crop(img.getbbox())


def frame_background():
    """The panel of the text screens: a white rounded panel with a thin grey edge and a soft
    shadow, on pale yellow with fine horizontal stripes."""
    w, h = SCREEN_W, SCREEN_H
    big = Image.new("RGBA", (w * SS, h * SS), (255, 249, 220, 255))
    d = ImageDraw.Draw(big)
    for y in range(0, h, 3):  # a slightly deeper line every third row
        d.rectangle((0, y * SS, w * SS - 1, (y + 1) * SS - 1), fill=(247, 236, 190, 255))
    d.rounded_rectangle((22 * SS, 22 * SS, 482 * SS - 1, 282 * SS - 1), radius=16 * SS,
                        fill=(226, 214, 170, 255))
    d.rounded_rectangle((20 * SS, 20 * SS, 480 * SS - 1, 280 * SS - 1), radius=16 * SS,
                        fill=(255, 255, 255, 255), outline=(168, 168, 168, 255), width=SS)
    return big.resize((w, h), Image.BOX)


def ball(lit):
    """One dot, supersampled: a glossy green ball or a flat pale grey one."""
    n = draw.DOT_D * SS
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
    return draw.downsample(big, (draw.DOT_D, draw.DOT_D))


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
    small = draw.downsample(big, (size, size))
    m = mascot(round(size * 0.8))
    small.alpha_composite(m, ((size - m.size[0]) // 2, round(size * 0.1)))
    return small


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


def png_bytes(img):
    import io
    out = io.BytesIO()
    img.save(out, "PNG", optimize=False)
    return out.getvalue()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO, "brands", "sample"))
    ap.add_argument("--no-voices", action="store_true", help="leave the voice clips as they are")
    args = ap.parse_args()

    lit, unlit = ball(True), ball(False)
    parts = {
        "frame": frame_background(),
        "logo": logo_part(92, 50, with_corporation=True),
        "logo_small": logo_part(22, 13, with_corporation=False),
        "mascot": mascot(80),
        "dot_lit": lit,
        "dot_unlit": unlit,
    }
    pictures = {}
    # The pictures drawn from the parts exactly as the brand tool draws any brand's parts.
    blank = draw.flatten(draw.frame(parts["frame"], parts["logo_small"], parts["mascot"]), WHITE)
    pictures["blank"] = blank
    img, _ = draw.logo_screen(parts["logo"], SLOGAN, MAKER_KATAKANA, FONTS, ORANGE, WHITE)
    pictures["screen_logo"] = img.convert("RGB")
    for name, lines in SCREEN_TEXTS.items():
        img, boxes = draw.text_screen(blank, lines, font(draw.TEXT_SIZE), BLACK)
        for box in boxes:
            assert draw.band_overflow(box) == (0, 0, 0, 0), (name, box)
        pictures[name] = img.convert("RGB")
    for name, (w, h, label) in BUTTONS.items():
        img, width, room = draw.button(w, h, label, FONTS, BUTTON_COLOURS)
        assert width <= room, name
        pictures[name] = img.convert("RGB")
    for n in range(draw.DOT_COUNT + 1):
        pictures[f"dots_{n:02d}"] = draw.dot_strip(n, lit, unlit, WHITE).convert("RGB")

    files = {f"pictures/{name}.png": png_bytes(img) for name, img in pictures.items()}
    files.update({f"parts/{name}.png": png_bytes(img) for name, img in parts.items()})
    files["icon/app.ico"] = formats.ico_bytes(icon_picture)
    if not args.no_voices:
        for name, v in VOICES.items():
            files[f"voices/{name}.wav"] = formats.wav_bytes(
                voice_pcm(name, v["text"], v["speed"], v["samples"]))

    for name, data in sorted(files.items()):
        path = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print(f"{name:26s} {len(data):8d}")


if __name__ == "__main__":
    main()
