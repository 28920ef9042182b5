"""A second brand for the tests, made from nothing with Pillow and sox: another maker (ミライソフト)
with other colours, its own frame, logo (a PNG with transparency), small logo and mascot, a wider
Cancel button, a lit dot of its own, an icon from one square picture with a 16-pixel one drawn
for the title bar, a first voice clip from a 48 kHz stereo WAV and a second one from Ogg Vorbis,
and its own version texts and default caption."""

import hashlib
import os
import shlex
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

ROOT = Path(__file__).resolve().parents[2]
# The brand tool as the build makes it (scripts/build.sh), natively.
TOOL = ROOT / "build" / "native" / "launcher-brand"
SAMPLE = ROOT / "brands" / "sample"
FONT_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"

CANCEL_SIZE = (120, 33)
CAPTION = "ミライ オフィスのセットアップ"
MESSAGE_LINE = "ご不明な点はミライサポートセンターへお問い合わせください。"
VERSION = {
    "company_name": "MIRAI SOFT K.K.",
    "file_description": "ミライ インストーラー",
    "product_name": "ミライ オフィス 2026",
    "legal_copyright": "Copyright (C) 2026 \"MIRAI SOFT\" K.K.",
}
PRODUCT_VERSION = (2, 3, 4, 5)
VOICE01_SECONDS, VOICE02_SECONDS = 3.0, 8.0

BRAND_TOML = """\
# A test brand: another maker, other colours and logo, a wider Cancel button.
[version]
company_name     = "MIRAI SOFT K.K."
file_description = "ミライ インストーラー"
product_name     = "ミライ オフィス 2026"
legal_copyright  = "Copyright (C) 2026 \\"MIRAI SOFT\\" K.K."
product_version  = "2.3.4.5"

[texts]
default_caption     = "ミライ オフィスのセットアップ"
installed_last_line = "ご不明な点はミライサポートセンターへお問い合わせください。"

[icon]
file  = "art/icon.png"
small = "art/icon16.png"

[voices]
voice01 = "voices/hello.wav"
voice02 = "voices/notice.ogg"

[parts]
frame         = "art/frame.png"
logo          = "art/logo.png"
logo_small    = "art/logo_small.png"
mascot        = "art/mascot.png"
dot_lit       = "art/dot_lit.png"
maker_name    = "ミライソフト"
slogan        = "あしたを、いまに。"
text_colour   = "#1A2A6C"
accent_colour = "#7B2FBE"

[parts.buttons]
edge   = "#1F4E9E"
top    = "#E3EEFF"
bottom = "#8FB4F0"
cancel = { label = "キャンセル", size = [120, 33] }
"""


# The files of the test brand that brand.toml names.
BRAND_FILES = ("art/frame.png", "art/logo.png", "art/logo_small.png", "art/icon.png", "art/icon16.png",
               "art/mascot.png", "art/dot_lit.png", "voices/hello.wav", "voices/notice.ogg")


def sha256sum_digest(folder, names):
    """A brand's digest as the guide defines it, from sha256sum itself: the SHA-256 of what
    sha256sum prints, run in the brand folder, for brand.toml and the files the brand names,
    sorted by path."""
    listing = subprocess.run(["sha256sum", "--", *sorted(set(["brand.toml", *names]))], cwd=folder,
                             stdout=subprocess.PIPE, check=True).stdout
    return hashlib.sha256(listing).hexdigest()


def logo_picture():
    """A teal badge with the word MIRAI and a magenta spark, on a transparent ground."""
    img = Image.new("RGBA", (300, 120), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((4, 10, 296, 110), radius=30, fill=(0, 128, 128, 255))
    d.ellipse((240, 0, 290, 50), fill=(220, 30, 140, 220))
    d.text((150, 62), "MIRAI", font=ImageFont.truetype(FONT_BOLD, 64, index=0),
           fill=(255, 255, 255, 255), anchor="mm")
    return img


def icon_picture():
    img = Image.new("RGBA", (128, 128), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((4, 4, 124, 124), fill=(0, 128, 128, 255))
    d.text((64, 66), "M", font=ImageFont.truetype(FONT_BOLD, 80, index=0),
           fill=(255, 255, 255, 255), anchor="mm")
    return img


def frame_picture():
    """A pale blue ground with a white panel: the frame of every text screen."""
    img = Image.new("RGBA", (500, 300), (214, 228, 246, 255))
    ImageDraw.Draw(img).rounded_rectangle((20, 20, 479, 279), radius=14, fill=(255, 255, 255, 255),
                                          outline=(150, 170, 210, 255))
    return img


def logo_small_picture():
    """The badge redrawn for the 24-pixel row: the word alone, on transparency."""
    img = Image.new("RGBA", (90, 24), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, 89, 23), radius=6, fill=(0, 128, 128, 255))
    d.text((45, 12), "MIRAI", font=ImageFont.truetype(FONT_BOLD, 16, index=0),
           fill=(255, 255, 255, 255), anchor="mm")
    return img


def icon_small_picture():
    """The icon drawn for 16 x 16 pixels: a teal disc without the letter."""
    img = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    ImageDraw.Draw(img).ellipse((1, 1, 14, 14), fill=(0, 128, 128, 255))
    return img


def mascot_picture():
    """A magenta star on a transparent ground."""
    img = Image.new("RGBA", (70, 70), (0, 0, 0, 0))
    points = [(35, 2), (44, 26), (68, 26), (48, 42), (56, 67), (35, 52), (14, 67), (22, 42),
              (2, 26), (26, 26)]
    ImageDraw.Draw(img).polygon(points, fill=(200, 30, 140, 255))
    return img


def dot_picture():
    img = Image.new("RGBA", (15, 15), (0, 0, 0, 0))
    ImageDraw.Draw(img).ellipse((0, 0, 14, 14), fill=(30, 90, 220, 255))
    return img


def tone(path, seconds, rate, channels, frequency):
    """A tone with short fades, in whatever format the file name asks sox for."""
    subprocess.run(["sox", "-R", "-n", "-r", str(rate), "-c", str(channels), "-b", "16", str(path),
                    "synth", str(seconds), "sine", str(frequency), "fade", "0.05", str(seconds),
                    "0.05", "vol", "0.5"], check=True)


def make_brand(folder):
    """Write the test brand into `folder` (created); returns it as a Path."""
    folder = Path(folder)
    (folder / "art").mkdir(parents=True, exist_ok=True)
    (folder / "voices").mkdir(exist_ok=True)
    (folder / "brand.toml").write_text(BRAND_TOML, encoding="utf-8")
    frame_picture().save(folder / "art" / "frame.png")
    logo_picture().save(folder / "art" / "logo.png")
    logo_small_picture().save(folder / "art" / "logo_small.png")
    icon_picture().save(folder / "art" / "icon.png")
    icon_small_picture().save(folder / "art" / "icon16.png")
    mascot_picture().save(folder / "art" / "mascot.png")
    dot_picture().save(folder / "art" / "dot_lit.png")
    tone(folder / "voices" / "hello.wav", VOICE01_SECONDS, 48000, 2, 523)
    tone(folder / "voices" / "notice.ogg", VOICE02_SECONDS, 44100, 1, 392)
    return folder


FINISHED_PICTURES = """
[pictures]
screen_starting = { file = "art/starting.jpg", fit = "letterbox" }
screen_hint     = "art/hint.png"
"""


def add_finished_pictures(folder):
    """Two finished pictures for the test brand in `folder`: a JPEG of another size for the
    starting screen, letterboxed, and a PNG of the hint screen's own size, drawn on the brand's
    frame as its designer would (so the buttons, shown over the notice and the hint, lie on the
    same panel on both); the other screens stay drawn from the parts."""
    folder = Path(folder)
    starting = Image.new("RGB", (640, 300), (250, 244, 230))
    d = ImageDraw.Draw(starting)
    d.rectangle((40, 40, 600, 260), outline=(0, 128, 128), width=6)
    d.text((320, 150), "ミライ", font=ImageFont.truetype(FONT_BOLD, 72, index=0),
           fill=(123, 47, 190), anchor="mm")
    starting.save(folder / "art" / "starting.jpg", quality=90)
    hint = frame_picture().convert("RGB")
    ImageDraw.Draw(hint).ellipse((180, 60, 320, 200), fill=(0, 128, 128))
    hint.save(folder / "art" / "hint.png")
    with open(folder / "brand.toml", "a", encoding="utf-8") as toml:
        toml.write(FINISHED_PICTURES)
    return folder


MARKER = ".launcher-brand-output"


def output_tree(folder, skip=()):
    """An output folder of build as {relative path: bytes}, with None for the bytes of the files
    named in `skip` and their lines left out of the marker (which records every file the tool
    wrote with its digest), so that two outputs can be compared but for those files' bytes."""
    folder = Path(folder)
    tree = {}
    for path in sorted(folder.rglob("*")):
        name = path.relative_to(folder).as_posix()
        if not path.is_file():
            continue
        if name in skip:
            tree[name] = None
            continue
        data = path.read_bytes()
        if name == MARKER:
            data = b"".join(line for line in data.splitlines(keepends=True)
                            if not any(line.endswith(f"  {s}\n".encode()) for s in skip))
        tree[name] = data
    return tree


def tool_command():
    """How the brand tool is started: LAUNCHER_BRAND (a command line, split as a shell would),
    else the tool of this tree."""
    given = os.environ.get("LAUNCHER_BRAND")
    return shlex.split(given) if given else [str(TOOL)]


def windows_tool():
    """True when the tool started is a Windows program (launcher-brand.exe under Wine)."""
    return any(word.lower().endswith(".exe") for word in tool_command())


def tool_join(folder, *names):
    """A path below `folder` as the tool shows it: in Windows' separator from a Windows program,
    which joins what it is given with its own separator."""
    return ("\\" if windows_tool() else "/").join([str(folder), *names])


def unix_lines(data):
    """Output bytes with the tool's line ends made Unix's: a Windows program ends its lines with
    CR LF in a file or a pipe, as Windows readers expect (the Linux program's stay as written)."""
    return data.replace(b"\r\n", b"\n") if windows_tool() else data


def run_tool(*args, cwd=None, env=None, limits=None):
    """The brand tool with `args`: (exit code, stdout, stderr) as text. `limits`: a function the
    tool's process runs first (resource limits)."""
    # A tool that hangs (reading a pipe, say) fails the test instead of stopping the run.
    result = subprocess.run(tool_command() + [str(a) for a in args], cwd=cwd, env=env, timeout=600,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=limits)
    decode = lambda data: unix_lines(data).decode("utf-8", "replace")  # noqa: E731
    return result.returncode, decode(result.stdout), decode(result.stderr)


def build(brand, out, *extra):
    """launcher-brand build BRAND --out OUT: (exit code, stdout, stderr)."""
    return run_tool("build", brand, "--out", out, *extra)


TARGETS = {
    "win64": ROOT / "cmake" / "toolchain-mingw-x86_64.cmake",
    "win32": ROOT / "cmake" / "toolchain-mingw-i686.cmake",
}


def build_exes(brand, base, jobs=None):
    """Both launcher.exe targets built from source with `brand` (-DLAUNCHER_BRAND_DIR), in build
    folders base/win64 and base/win32, side by side; only the launcher itself is built.
    Returns {target: path of launcher.exe}. Raises RuntimeError with the build's output."""
    jobs = jobs or max(1, (os.cpu_count() or 2) // 2)
    Path(base).mkdir(parents=True, exist_ok=True)
    running = {}
    for target, toolchain in TARGETS.items():
        folder = Path(base) / target
        log = open(Path(base) / f"{target}.log", "wb")
        script = (f"cmake -S '{ROOT}' -B '{folder}' -DCMAKE_BUILD_TYPE=Release "
                  f"-DCMAKE_TOOLCHAIN_FILE='{toolchain}' -DLAUNCHER_BRAND_DIR='{brand}' "
                  f"-DLAUNCHER_BRAND_TOOL='{TOOL}' && "
                  f"cmake --build '{folder}' --target launcher -j {jobs}")
        running[target] = (subprocess.Popen(["bash", "-c", script], stdout=log, stderr=log), log)
    failed = []
    for target, (process, log) in running.items():
        process.wait()
        log.close()
        if process.returncode != 0:
            failed.append(target)
    if failed:
        logs = "\n".join((Path(base) / f"{t}.log").read_text(errors="replace")[-3000:] for t in failed)
        raise RuntimeError(f"building {', '.join(failed)} with the brand failed:\n{logs}")
    return {target: Path(base) / target / "launcher.exe" for target in TARGETS}


def photo_picture(seed=1, size=(500, 300)):
    """A photo-like picture: a sky-to-meadow gradient with soft blossoms of many pinks and a
    grain of noise, so that no two neighbouring pixels need be alike. Kept below pure white and
    above pure black, so that a flat white or black pixel over it can only be something else's."""
    import random
    from PIL import ImageFilter
    rng = random.Random(seed)
    w, h = size
    img = Image.new("RGB", size)
    img.putdata([(90 + 110 * y // h, 140 + 70 * x // w, 210 - 90 * y // h)
                 for y in range(h) for x in range(w)])
    d = ImageDraw.Draw(img)
    for _ in range(w * h // 350):
        x, y, r = rng.randrange(w), rng.randrange(h), rng.randrange(3, 15)
        d.ellipse((x - r, y - r, x + r, y + r),
                  fill=(250, 150 + rng.randrange(80), 180 + rng.randrange(60)))
    img = img.filter(ImageFilter.GaussianBlur(1.5))
    grain = bytes(rng.randrange(256) for _ in range(w * h * 3))
    pixels = [tuple(min(248, max(8, c + (g % 9) - 4)) for c, g in zip(p, grain[i * 3:i * 3 + 3]))
              for i, p in enumerate(img.getdata())]
    img.putdata(pixels)
    return img


PHOTO_TOML = """\
# A brand with a photo behind every text screen, its own logo and one accent colour.
[parts]
frame         = "art/photo.png"
logo          = "art/logo.png"
logo_small    = "art/logo_small.png"
accent_colour = "#D6337F"
"""


def make_photo_brand(folder):
    """A brand whose frame is a photo-like picture (art/photo.png, photo_picture()) and whose
    buttons and dots take its accent colour: nothing flat of the sample's around them."""
    folder = Path(folder)
    (folder / "art").mkdir(parents=True, exist_ok=True)
    (folder / "brand.toml").write_text(PHOTO_TOML, encoding="utf-8")
    photo_picture().save(folder / "art" / "photo.png")
    logo_picture().save(folder / "art" / "logo.png")
    logo_small_picture().save(folder / "art" / "logo_small.png")
    return folder


# Where the launcher puts the buttons and the strip, and how a strip's dots lie in it.
BUTTONS = {"btn_cancel": (372, 47), "btn_start_now": (312, 207), "btn_custom": (312, 242)}
STRIP = (110, 175, 289, 22)  # left, top, width, height
DOT_LEFT, DOT_PITCH, DOT_TOP, DOT_SIZE = 5, 19, 3, 15
RADIUS = 8  # of a drawn button's rounded corners


def corner_pixels(width, height):
    """The pixels of a button's rounded corners that lie wholly outside the rounding: what the
    screen beneath must show."""
    found = []
    for cx, cy, xs, ys in ((RADIUS, RADIUS, range(RADIUS), range(RADIUS)),
                           (width - RADIUS, RADIUS, range(width - RADIUS, width), range(RADIUS)),
                           (RADIUS, height - RADIUS, range(RADIUS), range(height - RADIUS, height)),
                           (width - RADIUS, height - RADIUS, range(width - RADIUS, width),
                            range(height - RADIUS, height))):
        for x in xs:
            for y in ys:
                if ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5 > RADIUS + 1.5:
                    found.append((x, y))
    return found


def strip_ground(lit_positions=range(15)):
    """The strip's pixels outside every dot's square: above and below the row of dots, and
    between them."""
    left, top, width, height = STRIP
    inside = set()
    for i in lit_positions:
        x0 = DOT_LEFT + i * DOT_PITCH
        inside |= {(x, y) for x in range(x0, x0 + DOT_SIZE) for y in range(DOT_TOP, DOT_TOP + DOT_SIZE)}
    return [(left + x, top + y) for x in range(width) for y in range(height) if (x, y) not in inside]


def ground_mismatches(frame, photo, sizes):
    """Where the frame (the window at a stage with buttons and strip) does not show the photo
    through the buttons' corners and the strip's ground; and the flat white pixels among them."""
    wrong, white = [], []
    places = strip_ground()
    for name, (left, top) in BUTTONS.items():
        width, height = sizes[name]
        places += [(left + x, top + y) for x, y in corner_pixels(width, height)]
    for place in places:
        got = pixel(frame, place)
        if got != pixel(photo, place):
            wrong.append((place, got, pixel(photo, place)))
        if got == (255, 255, 255):
            white.append(place)
    return wrong, white


def pixel(picture, place):
    """(r, g, b) at (x, y) of a Pillow picture, or of rows of (r, g, b) as the Wine tests read
    a capture."""
    x, y = place
    return tuple(picture[y][x]) if isinstance(picture, list) else picture.getpixel(place)
