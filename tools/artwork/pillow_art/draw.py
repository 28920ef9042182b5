"""Drawing from parts, the way the sample maker's pictures are drawn: the frame (background,
small logo at the top left of the panel, mascot at the top centre), two centred text lines per
text screen, the logo screen (large logo, slogan over maker name), glossy rounded buttons with a
label, and dot strips from a lit and an unlit dot.

Every function is pure: pictures in (PIL images), pictures out, plus the measurements the checks
need; nothing here reads files or decides what is an error."""

from PIL import Image, ImageDraw, ImageFont

from . import layout

SS = 4  # supersampling factor for shapes; text is drawn at final size for crisp hinting

W, H = layout.SCREEN_W, layout.SCREEN_H
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

# The text screens: two centred lines whose ink must stay in the band between the buttons' and
# strip's rows, and inside the white panel.
TEXT_BASELINES = (137, 158)
TEXT_BAND = (22, 119, W - 22, 161)  # left, top, right, bottom (right and bottom excluded)
TEXT_SIZE = 17
# The frame's parts: the small logo with its top left here, within this box; the mascot
# centred with its top here, within its box.
SMALL_LOGO_AT = (32, 30)
SMALL_LOGO_BOX = (200, 24)
MASCOT_TOP = 27
MASCOT_BOX = (200, 80)
# The logo screen: the logo centred on this point, within this box; slogan and maker name.
LOGO_CENTRE = (W // 2, 134)
LOGO_BOX = (460, 150)
SLOGAN_BASELINE, MAKER_BASELINE = 252, 272
LOGO_TEXT_SIZE = 13
LOGO_TEXT_MARGIN = 10
# Buttons: label size, shrunk until it fits, but not below the smallest.
LABEL_SIZE, LABEL_MIN_SIZE, LABEL_MARGIN = 14, 9, 16
BUTTON_RADIUS = 8
# Dots: 15 in a row at this pitch, each fitted into a square of DOT_D pixels.
DOT_COUNT, DOT_PITCH, DOT_LEFT, DOT_D = 15, 19, 5, 15
DOT_TOP = (layout.STRIP_H - DOT_D) // 2


class Fonts:
    """The regular and bold faces at any size, from font files (collections with an index)."""

    def __init__(self, regular, bold, index=0):
        self.regular, self.bold, self.index = regular, bold, index
        self._cache = {}

    def get(self, size, bold=False):
        key = (size, bold)
        if key not in self._cache:
            self._cache[key] = ImageFont.truetype(self.bold if bold else self.regular, size,
                                                  index=self.index)
        return self._cache[key]


# ---------------------------------------------------------------- helpers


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


def fit_within(pic, box):
    """`pic` (RGBA) scaled down, keeping its shape, to fit in box (w, h); never scaled up."""
    w, h = pic.size
    bw, bh = box
    if w <= bw and h <= bh:
        return pic
    k = min(bw / w, bh / h)
    size = (max(1, round(w * k)), max(1, round(h * k)))
    return pic.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")


def flatten(pic, background):
    """An RGB picture: `pic` with its transparency laid over the colour `background`."""
    pic = pic.convert("RGBA")
    base = Image.new("RGBA", pic.size, tuple(background) + (255,))
    base.alpha_composite(pic)
    return base.convert("RGB")


def scale_to(pic, size, how, background):
    """`pic` brought to exactly `size`: "scale" stretches it, "letterbox" keeps its shape and
    fills the rest with `background`. RGBA."""
    pic = pic.convert("RGBA")
    if how == "scale":
        return pic.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")
    w, h = pic.size
    k = min(size[0] / w, size[1] / h)
    inner = (max(1, round(w * k)), max(1, round(h * k)))
    scaled = pic.convert("RGBa").resize(inner, Image.LANCZOS).convert("RGBA")
    out = Image.new("RGBA", size, tuple(background) + (255,))
    out.alpha_composite(scaled, ((size[0] - inner[0]) // 2, (size[1] - inner[1]) // 2))
    return out


# ---------------------------------------------------------------- pictures


def frame(background, small_logo, mascot):
    """The blank frame: the background (W x H) with the small logo at the top left of the panel
    and the mascot (None: no mascot) at the top centre."""
    img = background.convert("RGBA").copy()
    logo = fit_within(small_logo, SMALL_LOGO_BOX)
    img.alpha_composite(logo, SMALL_LOGO_AT)
    if mascot is not None:
        m = fit_within(mascot, MASCOT_BOX)
        img.alpha_composite(m, ((W - m.size[0]) // 2, MASCOT_TOP))
    return img


def text_screen(base, lines, font, colour):
    """`base` with two centred lines; also each line's ink box (left, top, right, bottom)."""
    img = base.convert("RGBA").copy()
    d = ImageDraw.Draw(img)
    boxes = []
    for text, baseline in zip(lines, TEXT_BASELINES):
        if text:
            d.text((W // 2, baseline), text, font=font, fill=tuple(colour), anchor="ms")
            boxes.append(d.textbbox((W // 2, baseline), text, font=font, anchor="ms"))
        else:
            boxes.append(None)
    return img, boxes


def band_overflow(box):
    """How far an ink box runs out of the text band: (left, top, right, bottom) pixels, each 0
    when inside."""
    l, t, r, b = box
    bl, bt, br, bb = TEXT_BAND
    return max(0, bl - l), max(0, bt - t), max(0, r - br), max(0, b - bb)


def logo_screen(logo, slogan, maker_name, fonts, accent, background):
    """White (or `background`) with the logo large in the centre and, near the bottom, the
    slogan over the maker's name in small letters of the accent colour. Also the ink boxes of
    the two texts."""
    img = Image.new("RGBA", (W, H), tuple(background) + (255,))
    big = fit_within(logo, LOGO_BOX)
    img.alpha_composite(big, (LOGO_CENTRE[0] - big.size[0] // 2, LOGO_CENTRE[1] - big.size[1] // 2))
    d = ImageDraw.Draw(img)
    boxes = []
    for text, baseline, bold in ((slogan, SLOGAN_BASELINE, False), (maker_name, MAKER_BASELINE, True)):
        f = fonts.get(LOGO_TEXT_SIZE, bold=bold)
        if text:
            d.text((W // 2, baseline), text, font=f, fill=tuple(accent), anchor="ms")
            boxes.append(d.textbbox((W // 2, baseline), text, font=f, anchor="ms"))
        else:
            boxes.append(None)
    return img, boxes


def button(w, h, label, fonts, colours):
    """A rounded button with a soft vertical gradient, a darker edge and a gloss over its upper
    half; the corners outside the rounding take `corner`. Also the label's width and the width
    it had to fit in (the label is shrunk down to the smallest size first)."""
    img = Image.new("RGBA", (w, h), tuple(colours["corner"]) + (255,))
    radius = min(BUTTON_RADIUS, max(2, min(w, h) // 2 - 1))
    body = vertical_gradient(w, h, colours["top"], colours["bottom"]).convert("RGBA")
    edge = Image.new("RGBA", (w, h), tuple(colours["edge"]) + (255,))
    img.paste(edge, (0, 0), rounded_mask(w, h, radius))
    img.paste(body, (0, 0), rounded_mask(w, h, radius - 1, inset=1))
    gloss = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    gd = ImageDraw.Draw(gloss)
    for y in range(2, h // 2):
        gd.line((0, y, w - 1, y), fill=(255, 255, 255, round(70 * (1 - y / (h / 2)))))
    gmask = rounded_mask(w, h, max(0, radius - 2), inset=2)
    gloss.putalpha(Image.composite(gloss.getchannel("A"), Image.new("L", (w, h), 0), gmask))
    img.alpha_composite(gloss)
    d = ImageDraw.Draw(img)
    room = w - LABEL_MARGIN
    size = LABEL_SIZE
    f = fonts.get(size)
    while f.getlength(label) > room and size > LABEL_MIN_SIZE:
        size -= 1
        f = fonts.get(size)
    d.text((w / 2, h / 2 + 1), label, font=f, fill=tuple(colours["label"]), anchor="mm")
    return img, f.getlength(label), room


def dot_strip(lit_count, lit, unlit, background):
    """The strip with the first `lit_count` of its 15 dots lit."""
    img = Image.new("RGBA", (layout.STRIP_W, layout.STRIP_H), tuple(background) + (255,))
    lit = fit_within(lit, (DOT_D, DOT_D))
    unlit = fit_within(unlit, (DOT_D, DOT_D))
    for i in range(DOT_COUNT):
        dot = lit if i < lit_count else unlit
        x = DOT_LEFT + i * DOT_PITCH + (DOT_D - dot.size[0]) // 2
        y = DOT_TOP + (DOT_D - dot.size[1]) // 2
        img.alpha_composite(dot, (x, y))
    return img
