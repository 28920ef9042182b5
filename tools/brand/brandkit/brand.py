"""The brand folder: its description file brand.toml, read with the standard library, checked
against the keys it may hold, with every file it names resolved against the folder.

A brand gives only what it changes; the sample maker's brand (brands/sample) gives the rest.
Every value keeps where it came from, for the report and for deciding what must be redrawn."""

import os
import re
import tomllib
import unicodedata

from . import files, layout, messages

SAMPLE_DIR = os.path.join(layout.REPO, "brands", "sample")
DESCRIPTION = "brand.toml"

# The launcher's pictures, in the order of its resource script, with their fixed sizes
# (buttons: any size).
SCREENS = ["screen_logo", "screen_thanks", "screen_notice", "screen_hint", "screen_starting"]
TEXT_SCREENS = ["screen_thanks", "screen_notice", "screen_hint", "screen_starting"]
BUTTONS = ["btn_cancel", "btn_start_now", "btn_custom"]
DOTS = [f"dots_{n:02d}" for n in range(16)]
PICTURES = ["blank"] + SCREENS + BUTTONS + DOTS
FIXED_SIZE = dict({name: (layout.SCREEN_W, layout.SCREEN_H) for name in ["blank"] + SCREENS},
                  **{name: (layout.STRIP_W, layout.STRIP_H) for name in DOTS})
BUTTON_MAX = 500

TEXT, FILE, COLOUR, INT, VERSION, LINES, BUTTON, PICTURE = (
    "text", "file", "colour", "int", "version", "lines", "button", "picture")

SCHEMA = {
    "version": {"company_name": TEXT, "file_description": TEXT, "product_name": TEXT,
                "legal_copyright": TEXT, "product_version": VERSION},
    "texts": {"default_caption": TEXT, "installed_last_line": TEXT},
    "pictures": dict({"background": COLOUR}, **{name: PICTURE for name in PICTURES}),
    "icon": {"file": FILE, "fit": TEXT},
    "voices": {"voice01": FILE, "voice02": FILE},
    "parts": {"frame": PICTURE, "logo": FILE, "logo_small": FILE, "mascot": FILE,
              "dot_lit": FILE, "dot_unlit": FILE, "maker_name": TEXT, "slogan": TEXT,
              "font": FILE, "font_bold": FILE, "font_index": INT, "text_size": INT,
              "text_colour": COLOUR, "accent_colour": COLOUR, "logo_background": COLOUR,
              "strip_background": COLOUR},
    "parts.screens": {"thanks": LINES, "notice": LINES, "hint": LINES, "starting": LINES},
    "parts.buttons": {"edge": COLOUR, "top": COLOUR, "bottom": COLOUR, "label_colour": COLOUR,
                      "corner": COLOUR, "cancel": BUTTON, "start_now": BUTTON, "custom": BUTTON},
}
FITS = ("scale", "letterbox")
# The longest text a brand may give (the caption and the message line have tighter limits of
# their own, in bytes of code page 932).
TEXT_MAX_CHARS = 256
PLACEHOLDER = re.compile(r"\{([^{}]*)\}")

# Defaults that no brand needs to give: the font the sample is drawn in.
NOTO = "/usr/share/fonts/opentype/noto"
DEFAULTS = {
    "parts.font": os.path.join(NOTO, "NotoSansCJK-Regular.ttc"),
    "parts.font_bold": os.path.join(NOTO, "NotoSansCJK-Bold.ttc"),
    "parts.font_index": 0,  # "Noto Sans CJK JP" inside the collections
    "parts.text_size": 17,
}


class Value:
    """One value of a brand: what it is, where it came from ("brand", "sample" or "default"),
    and how to name it in a message."""

    def __init__(self, value, origin, key, fit=None):
        self.value, self.origin, self.key, self.fit = value, origin, key, fit

    def __repr__(self):
        return f"Value({self.value!r}, {self.origin}, {self.key})"


def _describe(value):
    if isinstance(value, str):
        return f"\"{value}\""
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, dict):
        return messages.text("found.table")
    return repr(value)


def parse_colour(text):
    m = re.fullmatch(r"#([0-9A-Fa-f]{6})", text) if isinstance(text, str) else None
    if not m:
        return None
    v = int(m.group(1), 16)
    return (v >> 16, (v >> 8) & 255, v & 255)


def parse_version(text):
    if not isinstance(text, str):
        return None
    parts = text.strip().split(".")
    if len(parts) != 4 or not all(re.fullmatch(r"\d{1,5}", p) for p in parts):
        return None
    numbers = tuple(int(p) for p in parts)
    return numbers if all(n <= 65535 for n in numbers) else None


class Brand:
    """The values one brand folder gives, by "section.key"."""

    def __init__(self, folder, problems, origin):
        self.folder = folder
        self.toml = os.path.join(folder, DESCRIPTION)
        self.origin = origin
        self.values = {}
        self.ok = self._read(problems)

    def _read(self, problems):
        if not os.path.isdir(self.folder):
            problems.error("brand.no_folder", folder=self.folder)
            return False
        try:
            raw = files.read(self.toml, files.MAX_DESCRIPTION_BYTES)
        except files.FileProblem as e:
            if e.message_id == "file.not_found":
                problems.error("brand.no_toml", file=self.toml)
            else:
                report_file_problem(problems, e, self.toml, DESCRIPTION, self.toml)
            return False
        try:
            text = raw.decode("utf-8-sig")
        except UnicodeDecodeError as e:
            problems.error("brand.not_utf8", file=self.toml, reason=str(e))
            return False
        try:
            data = tomllib.loads(text)
        except tomllib.TOMLDecodeError as e:
            problems.error("brand.toml_syntax", file=self.toml, reason=str(e))
            return False
        self._walk(data, "", problems)
        return True

    def _walk(self, table, prefix, problems):
        for key, value in table.items():
            name = f"{prefix}{key}"
            if isinstance(value, dict) and name in SCHEMA:
                self._walk(value, name + ".", problems)
                continue
            section, _, field = name.rpartition(".")
            kind = SCHEMA.get(section, {}).get(field)
            if kind is None:
                problems.warning("brand.unknown_key", file=self.toml, key=self._label(name))
                continue
            self._take(name, kind, value, problems)

    def _label(self, name):
        section, _, field = name.rpartition(".")
        return f"[{section}] {field}" if section else field

    def _bad(self, problems, name, expected_id, value):
        problems.error("brand.bad_type", file=self.toml, key=self._label(name),
                       expected=messages.text(expected_id), found=_describe(value))

    def _take(self, name, kind, value, problems):
        label = self._label(name)
        fit = None
        if kind == TEXT:
            if not isinstance(value, str):
                return self._bad(problems, name, "expect.text", value)
            if name == "icon.fit":
                if value not in FITS:
                    return problems.error("brand.bad_fit", file=self.toml, key=label,
                                          found=_describe(value))
        elif kind == INT:
            if not isinstance(value, int) or isinstance(value, bool) or not 0 <= value <= 400:
                return self._bad(problems, name, "expect.number", value)
        elif kind == COLOUR:
            colour = parse_colour(value)
            if colour is None:
                return problems.error("brand.bad_colour", file=self.toml, key=label,
                                      found=_describe(value))
            value = colour
        elif kind == VERSION:
            numbers = parse_version(value)
            if numbers is None:
                return problems.error("version.bad", file=self.toml, key=label,
                                      found=_describe(value))
            value = numbers
        elif kind == LINES:
            if not (isinstance(value, list) and len(value) == 2 and
                    all(isinstance(v, str) for v in value)):
                return problems.error("brand.bad_lines", file=self.toml, key=label,
                                      found=_describe(value))
            value = list(value)
        elif kind in (FILE, PICTURE):
            if kind == PICTURE and isinstance(value, dict):
                unknown = sorted(set(value) - {"file", "fit"})
                for extra in unknown:
                    problems.warning("brand.unknown_key", file=self.toml, key=f"{label}.{extra}")
                fit = value.get("fit")
                if fit is not None and fit not in FITS:
                    return problems.error("brand.bad_fit", file=self.toml, key=label,
                                          found=_describe(fit))
                value = value.get("file")
            if name == "parts.mascot" and value == "":
                # A brand without a mascot: the frame shows none.
                self.values[name] = Value(None, self.origin, label)
                return
            if not isinstance(value, str) or not value:
                return self._bad(problems, name, "expect.file", value)
            path = os.path.join(self.folder, value)
            if self.origin == "brand" and (os.path.isabs(value) or not files.inside(path, self.folder)):
                return problems.error("file.outside", file=value, key=label, folder=self.folder)
            value = path
        elif kind == BUTTON:
            if not isinstance(value, dict):
                return self._bad(problems, name, "expect.button", value)
            for extra in sorted(set(value) - {"label", "size"}):
                problems.warning("brand.unknown_key", file=self.toml, key=f"{label}.{extra}")
            # label and size are separate values: a brand may change one and keep the other.
            if "label" in value:
                if not isinstance(value["label"], str):
                    self._bad(problems, name + ".label", "expect.text", value["label"])
                elif self._text_problem(problems, label + ".label", [value["label"]]):
                    pass
                else:
                    self.values[name + ".label"] = Value(value["label"], self.origin,
                                                         label + ".label")
            if "size" in value:
                size = value["size"]
                if not (isinstance(size, list) and len(size) == 2 and
                        all(isinstance(v, int) and not isinstance(v, bool) and
                            1 <= v <= BUTTON_MAX for v in size)):
                    problems.error("brand.bad_size", file=self.toml, key=label + ".size",
                                   max=BUTTON_MAX, found=_describe(size))
                else:
                    self.values[name + ".size"] = Value(tuple(size), self.origin,
                                                        label + ".size")
            return
        if kind in (TEXT, LINES):
            texts = value if isinstance(value, list) else [value]
            # The caption and the message line have a check of their own for what code page 932
            # cannot show, control characters among it.
            if name not in ("texts.default_caption", "texts.installed_last_line") and \
                    self._text_problem(problems, label, texts):
                return
            for t in texts:
                for inner in PLACEHOLDER.findall(t.replace("{{", "").replace("}}", "")):
                    if inner != "maker_name":
                        return problems.error("brand.bad_placeholder", file=self.toml, key=label,
                                              found="{" + inner + "}")
        self.values[name] = Value(value, self.origin, label, fit)

    def _text_problem(self, problems, label, texts):
        """Report a control character or an over-long text; True when there was one. Texts end
        up in pictures, in the version block and in the resource script, where a line break or
        another control character has no place."""
        for t in texts:
            bad = [ch for ch in dict.fromkeys(t) if unicodedata.category(ch) in ("Cc", "Zl", "Zp")]
            if bad:
                problems.error("text.control", file=self.toml, key=label,
                               chars=", ".join(messages.text("char.control", code="%04X" % ord(ch))
                                               for ch in bad))
                return True
            if len(t) > TEXT_MAX_CHARS:
                problems.error("text.too_many_chars", file=self.toml, key=label, length=len(t),
                               limit=TEXT_MAX_CHARS)
                return True
        return False

    def get(self, name):
        return self.values.get(name)

    def files(self):
        """brand.toml and every file the brand names, as paths."""
        return [self.toml] + [v.value for name, v in self.values.items()
                              if SCHEMA.get(name.rpartition(".")[0], {}).get(name.rpartition(".")[2])
                              in (FILE, PICTURE) and isinstance(v.value, str)]


def report_file_problem(problems, problem, path, key, toml):
    """A files.FileProblem as the brand's error about `path`, named by `key` of `toml`."""
    if problem.message_id == "file.not_found":
        problems.error("file.missing", file=path, key=key, toml=toml)
    elif problem.message_id == "file.not_regular":
        problems.error("file.not_regular", file=path, key=key,
                       what=messages.text(problem.values["what_id"]))
    elif problem.message_id == "file.too_large":
        problems.error("file.too_large", file=path, size=problem.values["size"],
                       limit=problem.values["limit"])
    else:
        problems.error("file.unreadable", file=path, reason=problem.values["reason"])


class Merged:
    """A brand over the sample: the brand's value where it gives one, else the sample's, else
    the built-in default."""

    def __init__(self, brand, sample):
        self.brand, self.sample = brand, sample

    def __getitem__(self, name):
        v = self.brand.get(name)
        if v is None and self.sample is not None:
            v = self.sample.get(name)
        if v is None and name in DEFAULTS:
            v = Value(DEFAULTS[name], "default", name)
        return v

    def given(self, name):
        """True when the brand itself gives `name` (the sample's own values are its brand's)."""
        return self.brand.get(name) is not None


def fill(text, maker_name):
    """A text with {maker_name} replaced and doubled braces made single."""
    return PLACEHOLDER.sub(lambda m: maker_name if m.group(1) == "maker_name" else m.group(0),
                           text.replace("{{", "\0").replace("}}", "\1")
                           ).replace("\0", "{").replace("\1", "}")
