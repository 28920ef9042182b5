"""The preview: each stage of the countdown composed exactly as the launcher paints it (a
screen, the buttons at their places, the dot strip), a contact sheet of them, the icon's images
enlarged, and the report of where everything came from."""

from PIL import Image, ImageDraw

from . import formats, layout

# (counter, file name, screen, buttons drawn, lit dots or None): the paints the launcher makes
# at these counters. Slot counter - 1 of the strip shows 16 - counter lit dots.
STAGES = [
    (20, "20-logo", "screen_logo", False, None),
    (18, "18-thanks", "screen_thanks", False, None),
    (16, "16-notice", "screen_notice", True, 0),
    (11, "11-notice", "screen_notice", True, 5),
    (10, "10-hint", "screen_hint", True, 6),
    (1, "01-hint", "screen_hint", True, 15),
]


def compose(pictures, screen, buttons, lit):
    """The window's picture for one paint; RGB."""
    img = pictures[screen].copy()
    if buttons:
        for name in ("btn_cancel", "btn_start_now", "btn_custom"):
            img.paste(pictures[name], layout.BUTTON_ORIGIN[name])
    if lit is not None:
        strip = pictures[f"dots_{lit:02d}"].crop((0, 0, layout.STRIP_W, layout.STRIP_H))
        img.paste(strip, layout.STRIP_POS)
    return img


def stages(pictures):
    return [(name, compose(pictures, screen, buttons, lit), counter)
            for counter, name, screen, buttons, lit in STAGES]


def contact_sheet(frames, fonts):
    """The stages two by three, each with its counter beneath."""
    pad, caption = 12, 22
    w, h = layout.SCREEN_W, layout.SCREEN_H
    sheet = Image.new("RGB", (3 * w + 4 * pad, 2 * (h + caption) + 3 * pad), (96, 96, 96))
    d = ImageDraw.Draw(sheet)
    f = fonts.get(14) if fonts else None
    for i, (name, img, counter) in enumerate(frames):
        x = pad + (i % 3) * (w + pad)
        y = pad + (i // 3) * (h + caption + pad)
        sheet.paste(img, (x, y))
        label = f"{counter}: {name.split('-', 1)[1]}"
        d.text((x, y + h + 3), label, fill=(255, 255, 255), font=f)
    return sheet


def icon_sheet(ico):
    tiles = formats.icon_tiles(ico)
    pad = 8
    sheet = Image.new("RGB", (sum(t.size[0] + pad for _, _, t in tiles) + pad, 48 * 4 + 2 * pad),
                      (255, 255, 255))
    x = pad
    for _, _, tile in tiles:
        sheet.paste(tile, (x, pad))
        x += tile.size[0] + pad
    return sheet

