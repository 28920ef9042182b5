"""From a brand folder to the launcher's resources, in memory: every check first, then the
pictures (finished, drawn from parts, or the sample's), icon, voice clips, texts and version,
with a report of where each came from. Nothing here writes a file (see output.py)."""

import hashlib
import io
import math
import os

from PIL import Image, ImageFont, ImageOps

from . import brand as brandmod
from . import draw, files, formats, layout, messages, voices
from .brand import BUTTONS, DOTS, FIXED_SIZE, SCREENS, Merged

# Which values a picture is drawn from. A picture the brand does not give as a finished file is
# drawn when the brand gives any of these, and taken from the sample otherwise.
FRAME_PARTS = ["parts.frame", "parts.logo_small", "parts.logo", "parts.mascot"]
TEXT_PARTS = ["pictures.blank", "parts.font", "parts.font_index", "parts.text_size",
              "parts.text_colour"]
LOGO_PARTS = ["parts.logo", "parts.slogan", "parts.maker_name", "parts.font", "parts.font_bold",
              "parts.font_index", "parts.accent_colour", "parts.logo_background"]
BUTTON_STYLE = ["parts.buttons.edge", "parts.buttons.top", "parts.buttons.bottom",
                "parts.buttons.label_colour", "parts.buttons.corner", "parts.font",
                "parts.font_index"]
DOT_PARTS = ["parts.dot_lit", "parts.dot_unlit", "parts.strip_background"]
BUTTON_KEY = {"btn_cancel": "cancel", "btn_start_now": "start_now", "btn_custom": "custom"}
# The buttons by the role their sample labels name, for messages.
BUTTON_TITLE = {"btn_cancel": "button.cancel", "btn_start_now": "button.start_now",
                "btn_custom": "button.custom"}
VERSION_TEXTS = ["company_name", "file_description", "product_name", "legal_copyright"]
# What of the sample maker a launcher can carry, by the name --allow-sample takes: each names,
# shows or speaks the sample maker. (The sample's frame background, buttons and dots do not.)
SAMPLE_KINDS = ["version", "voices", "logo", "mascot", "maker-name", "slogan", "screens", "icon"]
# The pictures that show the sample maker when they are the sample's own: the frame (its logo
# and mascot) and the screens drawn on it.
MAKER_PICTURES = ["blank"] + SCREENS


def _sample_digests():
    """The SHA-256 of every file of the sample brand: a brand file with one of these is the
    sample's, whatever it is called."""
    digests = set()
    for folder, _, names in os.walk(brandmod.SAMPLE_DIR):
        for name in names:
            with open(os.path.join(folder, name), "rb") as f:
                digests.add(hashlib.sha256(f.read()).digest())
    return digests
WHITE = (255, 255, 255)
# The largest picture a brand may give, checked from its header before it is decoded, and the
# most all its pictures may hold together (each is kept while the brand is converted).
PICTURE_MAX_SIDE = 8192
PICTURE_MAX_PIXELS = 16 * 1024 * 1024
PICTURES_MAX_PIXELS = 48 * 1024 * 1024
# Pillow's own guard against decompression bombs only warns below twice its limit; the checks
# above come first and say what to do.
Image.MAX_IMAGE_PIXELS = None


def _colour_text(c):
    return "#%02X%02X%02X" % tuple(c)


def _size_text(size):
    return f"{size[0]} x {size[1]}"


class Conversion:
    """The outcome of converting one brand: `pictures` (name -> RGB image), `icon` (bytes),
    `clips` (name -> voices.Clip), `texts`, `version`, `report` lines and the problems."""

    def __init__(self, brand_dir, problems):
        self.brand_dir = brand_dir
        self.problems = problems
        self.pictures = {}
        self.icon = None
        self.clips = {}
        self.texts = {}
        self.version = {}
        self.report = []
        self._images = {}
        self._fonts = None
        self._font_problem = False
        self._pixels = 0
        self._digests = {}
        self._sample_digests = None
        # Sample content: resource -> kinds of SAMPLE_KINDS it carries; what to do about it.
        self.sample_content = {}
        self.allowed_sample = set()
        self.forbid_sample = False
        # Pictures drawn, and the keys each was drawn from (for the parts nothing uses).
        self.drawn_from = {}
        self.brand_is_sample = False
        self.digest = None

    # ------------------------------------------------------------ reading files

    def _toml_of(self, value):
        if value.origin == "sample":
            return os.path.join(brandmod.SAMPLE_DIR, brandmod.DESCRIPTION)
        return os.path.join(self.brand_dir, brandmod.DESCRIPTION)

    def _where(self, value):
        if value.origin == "sample" and not self.brand_is_sample:
            # The sample's text, drawn with the brand's font or size: the brand is to blame.
            return messages.text("where.sample", file=os.path.join(self.brand_dir, brandmod.DESCRIPTION),
                                 key=value.key)
        return f"{self._toml_of(value)} {value.key}"

    def picture(self, value):
        """The RGBA picture of a file value, read once; None after an error was reported."""
        path = value.value
        if path in self._images:
            return self._images[path]
        pic = None
        self._images[path] = None
        data = self.read(value)
        if data is None:
            return None
        try:
            with Image.open(io.BytesIO(data)) as im:
                w, h = im.size
                if max(w, h) > PICTURE_MAX_SIDE or w * h > PICTURE_MAX_PIXELS:
                    self.problems.error("picture.too_large", file=path, found=_size_text((w, h)),
                                        side=PICTURE_MAX_SIDE, pixels=PICTURE_MAX_PIXELS)
                    return None
                if self._pixels + w * h > PICTURES_MAX_PIXELS:
                    self.problems.error("picture.total_too_large", file=path,
                                        pixels=PICTURES_MAX_PIXELS)
                    return None
                self._pixels += w * h
                cmyk = im.mode == "CMYK"
                im.load()
                im = ImageOps.exif_transpose(im)
                pic = im.convert("RGBA")
                if cmyk:
                    self.report.append(messages.text("report.cmyk", file=path))
        except Exception as e:  # Pillow raises many kinds for damaged or unknown files
            self.problems.error("picture.unreadable", file=path, reason=str(e) or type(e).__name__)
        self._images[path] = pic
        return pic

    def read(self, value, limit=files.MAX_FILE_BYTES):
        """The bytes of the file a value names; None after an error was reported."""
        try:
            data = files.read(value.value, limit)
        except files.FileProblem as e:
            brandmod.report_file_problem(self.problems, e, value.value, value.key,
                                         self._toml_of(value))
            return None
        self._digests[value.value] = hashlib.sha256(data).digest()
        return data

    # ------------------------------------------------------------ the sample maker's content

    def is_sample_file(self, value):
        """True when a file value is the sample's: not given by the brand, or a copy of one of
        the sample's files under whatever name."""
        if value is None or self.brand_is_sample:
            return False
        if value.origin == "sample":
            return True
        if self._sample_digests is None:
            self._sample_digests = _sample_digests()
        digest = self._digests.get(value.value)
        if digest is None:
            try:
                digest = hashlib.sha256(files.read(value.value)).digest()
            except files.FileProblem:
                return False
        return digest in self._sample_digests

    def is_sample_text(self, m, name):
        """True when a text is the sample's: not given, or given as the sample wrote it."""
        v = m[name]
        if v is None or self.brand_is_sample or not v.value:
            return False
        return v.origin == "sample" or (m.sample is not None and m.sample.get(name) is not None
                                        and m.sample.get(name).value == v.value)

    def carries(self, resource, *kinds):
        for kind in kinds:
            found = self.sample_content.setdefault(resource, [])
            if kind not in found:
                found.append(kind)

    def report_sample_content(self):
        """One problem per resource that carries the sample maker: a warning, an error when the
        sample is forbidden, or a line of the report when the brand lets it through."""
        for resource, kinds in self.sample_content.items():
            shown = [k for k in kinds if k not in self.allowed_sample and resource != "version"]
            allowed = [k for k in kinds if k in self.allowed_sample]
            if allowed:
                self.report.append(messages.text(
                    "report.sample_allowed", resource=resource,
                    what=messages.text("list.separator").join(
                        messages.text("sample." + k) for k in allowed)))
            if not shown:
                continue
            values = dict(resource=resource,
                          what=messages.text("list.separator").join(
                              messages.text("sample." + k) for k in shown),
                          names=",".join(shown))
            if self.forbid_sample:
                self.problems.error("sample.content", **values)
            else:
                self.problems.warning("sample.content", **values)

    def report_unused_parts(self, m):
        """A part the brand gives that no picture is drawn from: its pictures are all finished
        ones the brand gives, which are used as they are."""
        used = set()
        for keys in self.drawn_from.values():
            used.update(keys)
        unused, shadowing = [], []
        for name, v in m.brand.values.items():
            if not name.startswith("parts.") or name in used:
                continue
            pictures = [p for p, keys in self.candidates.items() if name in keys]
            if pictures:
                unused.append(v.key)
                shadowing += [p for p in pictures if p not in shadowing]
        if unused:
            order = list(self.candidates)
            self.problems.warning("part.unused", file=os.path.join(self.brand_dir, brandmod.DESCRIPTION),
                                  keys=", ".join(unused),
                                  pictures=", ".join(sorted(shadowing, key=order.index)))

    def fonts(self, m):
        if self._fonts is None and not self._font_problem:
            regular, bold, index = m["parts.font"], m["parts.font_bold"], m["parts.font_index"]
            for v in (regular, bold):
                try:
                    files.check(v.value)
                except files.FileProblem as e:
                    brandmod.report_file_problem(self.problems, e, v.value, v.key, self._toml_of(v))
                    self._font_problem = True
                    continue
                try:
                    ImageFont.truetype(v.value, 12, index=index.value)
                except Exception as e:
                    reason = (messages.text("reason.not_found") if not os.path.exists(v.value)
                              else (str(e) or type(e).__name__))
                    self.problems.error("font.unreadable", file=v.value, reason=reason)
                    self._font_problem = True
            if not self._font_problem:
                self._fonts = draw.Fonts(regular.value, bold.value, index.value)
        return self._fonts

    def check_glyphs(self, font, text, value):
        """Warn about characters the font draws as its empty box."""
        missing_mask = font.getmask("\U0010FFFD")
        notdef = (missing_mask.size, bytes(missing_mask))
        missing = []
        for ch in dict.fromkeys(text):
            if ch.isspace():
                continue
            mask = font.getmask(ch)
            if (mask.size, bytes(mask)) == notdef and ch not in missing:
                missing.append(ch)
        if missing:
            self.problems.warning("font.missing_glyphs", file=font.path if hasattr(font, "path") else "font",
                                  chars=" ".join(missing), key=self._where(value))

    # ------------------------------------------------------------ texts and version

    def convert_texts(self, m, is_sample):
        p = self.problems
        for key in VERSION_TEXTS:
            v = m["version." + key]
            if not v.value.strip():
                p.error("text.empty", file=self._toml_of(v), key=v.key)
            elif v.origin == "sample" and not is_sample:
                self.carries("version", "version")
                if "version" not in self.allowed_sample:
                    (p.error if self.forbid_sample else p.warning)(
                        "text.from_sample", file=os.path.join(self.brand_dir, brandmod.DESCRIPTION),
                        key=f"[version] {key}", value=v.value)
            elif self.is_sample_text(m, "version." + key):
                self.carries("version", "version")
                if "version" not in self.allowed_sample:
                    (p.error if self.forbid_sample else p.warning)(
                        "text.is_sample", file=self._toml_of(v), key=v.key, value=v.value)
            self.version[key] = v.value
            self.report.append(messages.text("report.text", key=v.key, value=v.value,
                                             origin=messages.text("report.origin_" + _origin(v))))
        v = m["version.product_version"]
        self.version["product_version"] = v.value
        self.report.append(messages.text("report.text", key=v.key,
                                         value=".".join(map(str, v.value)),
                                         origin=messages.text("report.origin_" + _origin(v))))
        limits = {"texts.default_caption": layout.CAPTION_MAX_BYTES,
                  "texts.installed_last_line": layout.MESSAGE_LINE_MAX_BYTES}
        for name, limit in limits.items():
            v = m[name]
            text = v.value
            self.texts[name.split(".")[1]] = text
            self.report.append(messages.text("report.text", key=v.key, value=text,
                                             origin=messages.text("report.origin_" + _origin(v))))
            if not text:
                p.error("text.empty", file=self._toml_of(v), key=v.key)
                continue
            bad = [ch for ch in dict.fromkeys(text) if not _cp932_ok(ch)]
            if bad:
                p.error("text.not_cp932", file=self._toml_of(v), key=v.key,
                        chars=", ".join(_char_name(ch) for ch in bad))
                continue
            length = len(text.encode("cp932"))
            if length > limit:
                p.error("text.too_long", file=self._toml_of(v), key=v.key, length=length, limit=limit)

    # ------------------------------------------------------------ pictures

    def finished(self, name, v, background):
        """A finished picture of the brand (or the sample), checked and flattened; RGB."""
        pic = self.picture(v)
        if pic is None:
            return None
        want = FIXED_SIZE.get(name)
        found = pic.size
        if want is not None and found != want:
            if v.fit is None:
                self.problems.error("picture.size", file=v.value, resource=name,
                                    want=_size_text(want), found=_size_text(found))
                return None
            pic = draw.scale_to(pic, want, v.fit, background)
            self.report.append(messages.text("report.finished_fitted", resource=name, file=v.value,
                                             how=messages.text("fit." + v.fit),
                                             found=_size_text(found), want=_size_text(want)))
        elif want is None and not all(1 <= d <= brandmod.BUTTON_MAX for d in found):
            self.problems.error("picture.button_size", file=v.value, resource=name,
                                found=_size_text(found), max=brandmod.BUTTON_MAX)
            return None
        elif v.origin != "sample":
            self.report.append(messages.text("report.finished", resource=name, file=v.value))
        if pic.getextrema()[3][0] < 255:
            self.report.append(messages.text("report.flattened", resource=name, file=v.value,
                                             colour=_colour_text(background)))
        return draw.flatten(pic, background)

    def _drawn(self, m, name, parts):
        given = list(dict.fromkeys(_part_name(p) for p in parts if m.given(p)))
        message_id = "report.drawn" if self.brand_is_sample else "report.drawn_with_sample"
        self.report.append(messages.text(message_id, resource=name, part=", ".join(given)))

    def convert_pictures(self, m):
        background = m["pictures.background"].value if m["pictures.background"] else WHITE
        sources = {}

        self.candidates = {}

        def finished_or(name, parts):
            self.candidates[name] = parts
            v = m["pictures." + name]
            if m.given("pictures." + name):
                return "finished", v
            if any(m.given(p) for p in parts):
                self.drawn_from[name] = parts
                return "drawn", None
            return "sample", v

        def sample_picture(name, kind, v):
            """A finished picture or the sample's that shows the sample maker."""
            if name in MAKER_PICTURES and kind in ("finished", "sample") and self.is_sample_file(v):
                self.carries(name, "screens")

        # The frame first: the text screens are drawn on it.
        kind, v = finished_or("blank", FRAME_PARTS)
        sources["blank"] = kind
        if kind == "drawn":
            blank = self.draw_frame(m)
            self._drawn(m, "blank", FRAME_PARTS)
        else:
            blank = self.finished("blank", v, background)
            if kind == "sample":
                self.report.append(messages.text("report.sample", resource="blank"))
        sample_picture("blank", kind, v)
        self.pictures["blank"] = blank
        blank_changed = sources["blank"] != "sample"

        maker = m["parts.maker_name"]
        for name in SCREENS:
            if name == "screen_logo":
                parts = LOGO_PARTS
            else:
                key = "parts.screens." + name.split("_")[1]
                lines = m[key]
                parts = TEXT_PARTS + [key]
                if any("{maker_name}" in line for line in lines.value):
                    parts = parts + ["parts.maker_name"]
            kind, v = finished_or(name, parts)
            if kind == "sample" and name != "screen_logo" and blank_changed:
                kind = "drawn"  # the sample's text on the brand's frame
                self.drawn_from[name] = parts
            if kind == "drawn":
                if name == "screen_logo":
                    pic = self.draw_logo_screen(m)
                else:
                    pic = self.draw_text_screen(m, name, blank, key, maker)
                    # Drawn on the frame: what the frame shows, this screen shows too.
                    self.carries(name, *self.sample_content.get("blank", []))
                    if "parts.maker_name" in parts and self.is_sample_text(m, "parts.maker_name"):
                        self.carries(name, "maker-name")
                self._drawn(m, name, parts + (FRAME_PARTS if name != "screen_logo" else []))
            else:
                pic = self.finished(name, v, background)
                if kind == "sample":
                    self.report.append(messages.text("report.sample", resource=name))
            sample_picture(name, kind, v)
            self.pictures[name] = pic

        for name in BUTTONS:
            key = "parts.buttons." + BUTTON_KEY[name]
            parts = BUTTON_STYLE + [key + ".label", key + ".size"]
            kind, v = finished_or(name, parts)
            if kind == "drawn":
                pic = self.draw_button(m, name, key)
                self._drawn(m, name, parts)
            else:
                pic = self.finished(name, v, background)
                if kind == "sample":
                    self.report.append(messages.text("report.sample", resource=name))
            self.pictures[name] = pic
            sources[name] = (kind, v, key)

        drawn_dots = []
        for lit, name in enumerate(DOTS):
            kind, v = finished_or(name, DOT_PARTS)
            if kind == "drawn":
                pic = self.draw_dots(m, lit)
                drawn_dots.append(name)
            else:
                pic = self.finished(name, v, background)
                if kind == "sample":
                    self.report.append(messages.text("report.sample", resource=name))
            self.pictures[name] = pic
        if drawn_dots:
            self._drawn(m, ", ".join(drawn_dots), DOT_PARTS)

        self.check_buttons(m, sources)

    def part(self, m, name):
        return self.picture(m[name]) if m[name] is not None else None

    def draw_frame(self, m):
        v = m["parts.frame"]
        background = self.picture(v)
        small_key = "parts.logo_small"
        if not m.given("parts.logo_small") and m.given("parts.logo"):
            small_key = "parts.logo"  # the brand's one logo, made small
        small = self.part(m, small_key)
        if self.is_sample_file(m[small_key]):
            self.carries("blank", "logo")
        # A brand without a mascot writes mascot = "".
        no_mascot = m["parts.mascot"] is not None and m["parts.mascot"].value is None
        mascot = None if no_mascot else self.part(m, "parts.mascot")
        if not no_mascot and self.is_sample_file(m["parts.mascot"]):
            self.carries("blank", "mascot")
        if background is None or small is None or (mascot is None and not no_mascot):
            return None
        want = (layout.SCREEN_W, layout.SCREEN_H)
        if background.size != want:
            if v.fit is None:
                self.problems.error("picture.size", file=v.value, resource=messages.text("resource.frame"),
                                    want=_size_text(want), found=_size_text(background.size))
                return None
            background = draw.scale_to(background, want, v.fit, WHITE)
        return draw.flatten(draw.frame(background, small, mascot), WHITE)

    def draw_text_screen(self, m, name, blank, key, maker):
        fonts = self.fonts(m)
        if fonts is None or blank is None:
            return None
        v = m[key]
        if not maker.value and any("{maker_name}" in line for line in v.value):
            self.problems.error("text.empty", file=self._toml_of(maker), key=maker.key)
        lines = [brandmod.fill(line, maker.value) for line in v.value]
        font = fonts.get(m["parts.text_size"].value)
        img, boxes = draw.text_screen(blank, lines, font, m["parts.text_colour"].value)
        room = draw.TEXT_BAND[2] - draw.TEXT_BAND[0]
        for number, (text, box) in enumerate(zip(lines, boxes), 1):
            if box is None:
                continue
            where = messages.text("where.line", where=self._where(v), number=number)
            self.check_glyphs(font, text, v)
            width = box[2] - box[0]
            left, top, right, bottom = draw.band_overflow(box)
            if width > room:
                self.problems.error("text.too_wide", where=where, text=text, width=width,
                                    over=width - room, room=room)
            elif top or bottom:
                self.problems.error("text.outside_band", where=where, text=text,
                                    over=max(top, bottom),
                                    side=messages.text("side.above" if top else "side.below"),
                                    top=draw.TEXT_BAND[1], bottom=draw.TEXT_BAND[3] - 1)
            elif left or right:
                self.problems.error("text.too_wide", where=where, text=text, width=width,
                                    over=max(left, right), room=room)
        return img.convert("RGB")

    def draw_logo_screen(self, m):
        fonts = self.fonts(m)
        logo = self.part(m, "parts.logo")
        if fonts is None or logo is None:
            return None
        maker = m["parts.maker_name"]
        slogan = m["parts.slogan"]
        if self.is_sample_file(m["parts.logo"]):
            self.carries("screen_logo", "logo")
        if self.is_sample_text(m, "parts.slogan"):
            self.carries("screen_logo", "slogan")
        if self.is_sample_text(m, "parts.maker_name"):
            self.carries("screen_logo", "maker-name")
        if not maker.value:
            self.problems.error("text.empty", file=self._toml_of(maker), key=maker.key)
        img, boxes = draw.logo_screen(logo, slogan.value, maker.value, fonts,
                                      m["parts.accent_colour"].value,
                                      m["parts.logo_background"].value)
        room = layout.SCREEN_W - 2 * draw.LOGO_TEXT_MARGIN
        for v, box, bold in ((slogan, boxes[0], False), (maker, boxes[1], True)):
            if box is None:
                continue
            self.check_glyphs(fonts.get(draw.LOGO_TEXT_SIZE, bold), v.value, v)
            width = box[2] - box[0]
            if width > room:
                self.problems.error("text.too_wide", where=self._where(v), text=v.value,
                                    width=width, over=width - room, room=room)
        return img.convert("RGB")

    def draw_button(self, m, name, key):
        fonts = self.fonts(m)
        if fonts is None:
            return None
        label, size = m[key + ".label"], m[key + ".size"]
        colours = {"edge": m["parts.buttons.edge"].value, "top": m["parts.buttons.top"].value,
                   "bottom": m["parts.buttons.bottom"].value,
                   "label": m["parts.buttons.label_colour"].value,
                   "corner": m["parts.buttons.corner"].value}
        w, h = size.value
        img, width, room = draw.button(w, h, label.value, fonts, colours)
        self.check_glyphs(fonts.get(draw.LABEL_SIZE), label.value, label)
        if width > room:
            self.problems.error("label.too_wide", where=self._where(label), text=label.value,
                                width=round(width), size=draw.LABEL_MIN_SIZE,
                                over=round(width - room), room=room, button_width=w)
        return img.convert("RGB")

    def draw_dots(self, m, lit_count):
        lit, unlit = self.part(m, "parts.dot_lit"), self.part(m, "parts.dot_unlit")
        if lit is None or unlit is None:
            return None
        return draw.dot_strip(lit_count, lit, unlit, m["parts.strip_background"].value).convert("RGB")

    def check_buttons(self, m, sources):
        """No button may leave the picture, overlap another, or cover the dot strip."""
        rects = {}
        for name in BUTTONS:
            pic = self.pictures.get(name)
            if pic is None:
                continue
            left, top = layout.BUTTON_ORIGIN[name]
            rects[name] = (left, top, left + pic.size[0], top + pic.size[1])

        def what(name):
            kind, v, key = sources[name]
            if kind == "drawn":
                return self._where(m[key + ".size"])
            return v.value

        for name, (l, t, r, b) in rects.items():
            w, h = r - l, b - t
            if r > layout.SCREEN_W or b > layout.SCREEN_H:
                right = messages.text("over.right", pixels=r - layout.SCREEN_W)
                below = messages.text("over.below", pixels=b - layout.SCREEN_H)
                if r > layout.SCREEN_W and b > layout.SCREEN_H:
                    over = messages.text("over.both", right=right, below=below)
                else:
                    over = right if r > layout.SCREEN_W else below
                self.problems.error("button.outside", file=what(name), button=_button(name),
                                    size=_size_text((w, h)), left=l, top=t, right=r, bottom=b,
                                    over=over,
                                    client=_size_text((layout.SCREEN_W, layout.SCREEN_H)),
                                    max=_size_text((layout.SCREEN_W - l, layout.SCREEN_H - t)))
        names = list(rects)
        for i, first in enumerate(names):
            for second in names[i + 1:]:
                o = _overlap(rects[first], rects[second])
                if not o:
                    continue
                # Blame the button the brand changed when the other one is the sample's.
                blamed, kept = second, first
                if sources[second][0] == "sample" and sources[first][0] != "sample":
                    blamed, kept = first, second
                self.problems.error("button.overlap", file=what(blamed),
                                    button=_button(blamed), rect=_rect_text(rects[blamed]),
                                    other=_button(kept), other_rect=_rect_text(rects[kept]),
                                    overlap=_size_text(o))
        for name in names:
            o = _overlap(rects[name], layout.STRIP_RECT)
            if o:
                self.problems.error("button.strip", file=what(name), button=_button(name),
                                    rect=_rect_text(rects[name]),
                                    strip=_rect_text(layout.STRIP_RECT), overlap=_size_text(o))

    # ------------------------------------------------------------ icon

    def convert_icon(self, m):
        v = m["icon.file"]
        path = v.value
        data = self.read(v)
        if data is None:
            return
        if self.is_sample_file(v):
            self.carries("icon", "icon")
        fit = m["icon.fit"].value if m["icon.fit"] is not None and m.given("icon.fit") else None
        if data[:4] == b"\0\0\1\0":
            problem = formats.icon_layout_problem(data)
            if problem is None:
                self.icon = data
                self.report.append(messages.text("report.icon_finished", file=path)
                                   if v.origin != "sample" else messages.text("report.icon_sample"))
                return
            self.problems.warning("icon.not_launcher_icon", file=path,
                                  reason=messages.text(problem[0], **problem[1]))
        pic = self.picture(v)
        if pic is None:
            return
        found = pic.size
        if found[0] != found[1]:
            if fit is None:
                self.problems.error("icon.not_square", file=path, found=_size_text(found))
                return
            side = max(found)
            if fit == "scale":
                pic = pic.convert("RGBa").resize((side, side), Image.LANCZOS).convert("RGBA")
            else:
                square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
                square.alpha_composite(pic, ((side - found[0]) // 2, (side - found[1]) // 2))
                pic = square
        if pic.size[0] < 48:
            self.problems.warning("icon.small", file=path, found=_size_text(found))

        def of_size(n):
            return pic.convert("RGBa").resize((n, n), Image.LANCZOS).convert("RGBA")

        self.icon = formats.ico_bytes(of_size)
        self.report.append(messages.text("report.icon_made", file=path, found=_size_text(found)))

    # ------------------------------------------------------------ voices

    def convert_voices(self, m):
        for name, limit in (("voice01", layout.VOICE01_SECONDS), ("voice02", layout.VOICE02_SECONDS)):
            v = m["voices." + name]
            resource = name.upper()
            data = self.read(v)
            if data is None:
                continue
            try:
                clip = voices.load(v.value, data)
            except voices.SoxMissing:
                self.problems.error("tool.sox_missing")
                continue
            except voices.Unreadable as e:
                self.problems.error("voice.unreadable", file=v.value, reason=str(e))
                continue
            except voices.TooLong as e:
                self.problems.error("voice.too_long", file=v.value, length=f"{e.seconds:.2f}",
                                    limit=voices.MAX_SECONDS)
                continue
            self.clips[name] = clip
            if self.is_sample_file(v):
                self.carries(resource, "voices")
            length = f"{clip.seconds:.2f}"
            if v.origin == "sample":
                self.report.append(messages.text("report.voice_sample", resource=resource, length=length))
            elif clip.as_is:
                self.report.append(messages.text("report.voice_as_is", resource=resource,
                                                 file=v.value, length=length))
            else:
                self.report.append(messages.text("report.voice_converted", resource=resource,
                                                 file=v.value, source=_source_text(clip.source),
                                                 length=length))
            if clip.seconds > limit:
                self.problems.warning(f"voice.{name}_long", file=v.value, length=length,
                                      limit=limit, cut=f"{clip.seconds - limit:.2f}")
            if clip.peak() < voices.SILENT_PEAK:
                self.problems.warning("voice.silent", file=v.value, resource=resource,
                                      peak=_peak_text(clip.peak()))
            if clip.clipped:
                self.problems.warning("voice.clipped", file=v.value, resource=resource,
                                      count=clip.clipped)


def _part_name(name):
    section, _, field = name.rpartition(".")
    return field if section in ("parts", "pictures") else f"{section.split('.')[-1]} {field}"


def _origin(v):
    return "sample" if v.origin == "sample" else "brand"


def _cp932_ok(ch):
    if ch < " " or ch == "\x7f":
        return False
    try:
        return ch.encode("cp932").decode("cp932") == ch
    except UnicodeError:
        return False


def _char_name(ch):
    if ch < " " or ch == "\x7f":
        return messages.text("char.control", code="%04X" % ord(ch))
    return messages.text("char.named", char=ch, code="%04X" % ord(ch))


def _button(name):
    return messages.text(BUTTON_TITLE[name])


def _peak_text(peak):
    return messages.text("voice.no_sound") if peak == 0 else f"{20 * math.log10(peak / 32768):.0f} dBFS"


def _source_text(source):
    """What sox says a clip's file is: rate and channels, then its own terms as it gives them."""
    rate, channels, extra = source
    return messages.text("list.separator").join(
        [messages.text("voice.source", rate=rate, channels=channels)] + extra)


def _overlap(a, b):
    w = min(a[2], b[2]) - max(a[0], b[0])
    h = min(a[3], b[3]) - max(a[1], b[1])
    return (w, h) if w > 0 and h > 0 else None


def _rect_text(r):
    return f"({r[0]}, {r[1]})-({r[2]}, {r[3]})"


def convert(brand_dir, problems, allow_sample=(), forbid_sample=False):
    """Check and convert the brand in `brand_dir`. Returns the Conversion (with whatever could be
    made) or None when the description file itself could not be read. What the brand carries of
    the sample maker is a warning, an error with `forbid_sample`, and neither for the kinds of
    SAMPLE_KINDS in `allow_sample`."""
    sample = None
    same = os.path.realpath(brand_dir) == os.path.realpath(brandmod.SAMPLE_DIR)
    if not same:
        sample_problems = type(problems)()
        sample = brandmod.Brand(brandmod.SAMPLE_DIR, sample_problems, "sample")
        if sample_problems.errors:
            problems.items.extend(sample_problems.items)
            return None
    own = brandmod.Brand(brand_dir, problems, "brand")
    if not own.ok:
        return None
    m = Merged(own, sample)
    c = Conversion(brand_dir, problems)
    c.brand_is_sample = same
    c.allowed_sample = set(allow_sample)
    c.forbid_sample = forbid_sample
    c.convert_texts(m, same)
    c.convert_pictures(m)
    c.convert_icon(m)
    c.convert_voices(m)
    if not same:
        c.report_sample_content()
        c.report_unused_parts(m)
    if not problems.errors:
        c.digest = files.digest(brand_dir, own.files())
        c.report.append(messages.text("report.digest", digest=c.digest))
    return c
