"""A brand folder from outside, careless or hostile: files named outside it, links, pipes and
devices, huge pictures and decompression bombs, long clips, control characters and resource
script text in every text; and an --out that would replace someone's folder. Each is refused
with a message that names the file or key, and nothing is written.

A refused brand costs the native tool little: every row of the table runs it under a limit of
two seconds of CPU and 512 MB of address space, which the system enforces (it ends a process
that passes them)."""

import json
import os
import re
import resource
import struct
import subprocess
import sys
import zlib
from pathlib import Path

import pytest
from PIL import Image

from brand_fixture import ROOT, run_tool, windows_tool

sys.path.insert(0, str(ROOT / "tests" / "fuzz"))
import brand_seeds  # noqa: E402  (TrueType fonts built table by table)

CPU_SECONDS = 2
ADDRESS_SPACE = 512 << 20


def limited():
    """The resource limits every refused brand is held to, for the native tool (under Wine the
    Windows program's address space is Wine's)."""
    if windows_tool():
        return None

    def limit():
        resource.setrlimit(resource.RLIMIT_CPU, (CPU_SECONDS, CPU_SECONDS))
        resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))
    return limit


# Characters a terminal takes for commands: none may reach it from the tool as they are.
RAW_CONTROL = re.compile(r"[\x00-\x09\x0b-\x1f\x7f-\x9f\u202a-\u202e\u2066-\u2069]")

pytestmark = pytest.mark.cli

TEXT_KEYS = [
    ("version", "company_name"), ("version", "file_description"), ("version", "product_name"),
    ("version", "legal_copyright"), ("parts", "maker_name"), ("parts", "slogan"),
]
INJECTION = 'X\\n#define BRAND_COMPANY_NAME \\"evil\\"\\n1 RCDATA \\"/etc/passwd\\"'


def png_chunks(*chunks):
    data = b"\x89PNG\r\n\x1a\n"
    for tag, body in chunks:
        data += struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))
    return data


def png_header(width, height):
    """A PNG that declares `width` x `height` and holds a few bytes of picture data."""
    return png_chunks((b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)),
                      (b"IDAT", zlib.compress(b"\0" * 64)), (b"IEND", b""))


def bomb_png(path, side):
    """A real grey PNG of side x side pixels, all zero: a few hundred kilobytes that decode to
    side squared bytes."""
    raw = zlib.compress(b"\0" * (side + 1) * side, 9)
    Path(path).write_bytes(png_chunks((b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 0, 0, 0, 0)),
                                      (b"IDAT", raw), (b"IEND", b"")))


def picture(path, size=(40, 40), mode="RGB"):
    Image.new(mode, size, 1 if mode == "1" else (200, 0, 0)).save(path)


def link(target):
    return lambda p: os.symlink(target, p)


def hard_link(target):
    return lambda p: os.link(p.parent / target, p)


def big_picture(path, side=4096):
    """A grey PNG of side x side pixels that compresses to some 50 kilobytes."""
    Image.new("L", (side, side), 128).save(path, compress_level=9)


def zigzag_font(path):
    """A TrueType font whose every character is one glyph: a zigzag of 4,000 points across the
    em, within every limit of the glyph check, and slow to rasterise."""
    points = [(x * 900 // 1999, 0 if x % 2 else 800, 1) for x in range(2000)]
    points += [(900 - x * 900 // 1999, 400 if x % 2 else 780, 1) for x in range(2000)]
    glyphs = [brand_seeds._simple([[(50, 0, 1), (50, 800, 1), (450, 800, 1), (450, 0, 1)]]),
              brand_seeds._simple([points])]
    loca, glyf = b"", b""
    for g in glyphs:
        loca += struct.pack(">H", len(glyf) // 2)
        glyf += g + bytes(len(g) % 2)
    loca += struct.pack(">H", len(glyf) // 2)
    tables = brand_seeds._common(len(glyphs), lambda i: 1)
    tables.update({b"loca": loca, b"glyf": glyf})
    Path(path).write_bytes(brand_seeds._font(tables))


# The same picture under every spelling of its name, one for each picture of the launcher.
SPELLINGS = ["art/f.png", "art/./f.png", "./art/f.png", "art//f.png", "art/../art/f.png",
             "./art/./f.png", "art\\\\f.png", "art/./././f.png", ".//art/f.png", "art/.//f.png"]
PICTURE_KEYS = (["blank"] + [f"screen_{s}" for s in ("logo", "thanks", "notice", "hint", "starting")]
                + [f"dots_{n:02}" for n in range(16)])


def sparse(size):
    def make(path):
        with open(path, "wb") as f:
            f.truncate(size)
    return make


def long_clip(path):
    subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", "-b", "16", str(path), "synth", "61",
                    "sine", "440"], check=True)


# Each case: the brand.toml text ({outside}: a picture outside the brand folder), files to make
# in the brand folder (name -> function of the path), and what the error says.
def damaged_notdef(path):
    """DejaVu Sans whose .notdef glyph, drawn for every character the font lacks, claims more
    points than its bytes hold."""
    data = bytearray(Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").read_bytes())
    tables = {bytes(data[12 + 16 * i:16 + 16 * i]): struct.unpack(">I", data[20 + 16 * i:24 + 16 * i])[0]
              for i in range(struct.unpack(">H", data[4:6])[0])}
    long_loca = struct.unpack(">h", data[tables[b"head"] + 50:tables[b"head"] + 52])[0] == 1
    start = (struct.unpack(">I", data[tables[b"loca"]:tables[b"loca"] + 4])[0] if long_loca
             else 2 * struct.unpack(">H", data[tables[b"loca"]:tables[b"loca"] + 2])[0])
    glyph = tables[b"glyf"] + start
    contours = struct.unpack(">h", data[glyph:glyph + 2])[0]
    struct.pack_into(">H", data, glyph + 10 + 2 * (contours - 1), 60000)
    Path(path).write_bytes(data)


FILE_CASES = [
    ("absolute-path", '[parts]\nlogo = "{outside}"\n', {},
     ["[parts] logo", "lies outside the brand folder"]),
    ("dot-dot", '[parts]\nlogo = "../outside.png"\n', {},
     ["[parts] logo", "lies outside the brand folder"]),
    # No link is followed, in the folder or out of it, whatever it leads to (the Windows tool
    # under Wine finds a link's target through the open file's own path).
    ("link-out-of-the-folder", '[parts]\nlogo = "art/logo.png"\n',
     {"art": os.mkdir, "art/logo.png": link("../../outside.png")},
     ["[parts] logo", ("is a link", "lies outside the brand folder")]),
    ("link-to-a-device", '[icon]\nfile = "icon.ico"\n', {"icon.ico": link("/dev/zero")},
     ["[icon] file", ("is a link", "a device, not a file")]),
    ("link-inside-the-folder", '[parts]\nlogo = "art/logo.png"\n',
     {"art": os.mkdir, "art/real.png": picture, "art/logo.png": link("real.png")},
     ["[parts] logo", ("is a link", "is found by the system as art/real.png")]),
    ("folder-on-the-way-is-a-link", '[parts]\nlogo = "linked/real.png"\n',
     {"art": os.mkdir, "art/real.png": picture, "linked": link("art")},
     ["[parts] logo", "is a link"]),
    ("brand-toml-is-a-link-out", '', {"brand.toml": link("../outside.png")},
     ["brand.toml", ("is a link", "lies outside the brand folder")]),
    ("hard-link", '[parts]\nlogo = "art/ok.png"\n',
     {"art": os.mkdir, "art/ok.png": hard_link("../../outside.png")},
     ["[parts] logo", "is one file with 2 names (hard links)"]),
    # Names read the same on every system, or refused on every system.
    ("nul-in-a-name", '[parts]\nlogo = "art/ok.png\\u0000evil"\n', {"art": os.mkdir, "art/ok.png": picture},
     ["[parts] logo", "holds U+0000, a control character"]),
    ("name-ends-in-a-dot", '[parts]\nlogo = "art/ok.png."\n', {"art": os.mkdir, "art/ok.png": picture},
     ["[parts] logo", "ends in a dot or a space"]),
    ("name-ends-in-a-space", '[parts]\nlogo = "art/ok.png "\n', {"art": os.mkdir, "art/ok.png": picture},
     ["[parts] logo", "ends in a dot or a space"]),
    ("name-in-other-letter-case", '[parts]\nlogo = "ART/OK.PNG"\n', {"art": os.mkdir, "art/ok.png": picture},
     ["[parts] logo", ("not found", "is found by the system as art/ok.png")]),
    ("device-name", '[parts]\nlogo = "art/nul.png"\n', {"art": os.mkdir, "art/nul.png": picture},
     ["[parts] logo", "a name Windows keeps for a device"]),
    ("stream-name", '[parts]\nlogo = "art/ok.png:evil"\n', {"art": os.mkdir, "art/ok.png": picture},
     ["[parts] logo", "holds one of < > : \" | ? *"]),
    ("escape-sequence-in-a-name", '[parts]\nlogo = "x\\u001b]52;c;QUJD\\u0007\\u001b[2J.png"\n', {},
     ["[parts] logo", "\\x1B]52;c;QUJD\\x07\\x1B[2J.png"]),
    ("pipe", '[voices]\nvoice01 = "hello.wav"\n', {"hello.wav": os.mkfifo},
     ["hello.wav: a pipe or socket, not a file"]),
    ("folder", '[parts]\nmascot = "mascot"\n', {"mascot": os.mkdir},
     ["mascot: a folder, not a file"]),
    ("file-too-large", '[pictures]\nscreen_logo = "big.png"\n', {"big.png": sparse(65 << 20)},
     ["big.png: 68157440 bytes", "at most 67108864 bytes"]),
    ("picture-too-large", '[pictures]\nscreen_logo = "huge.png"\n',
     {"huge.png": lambda p: Path(p).write_bytes(png_header(13000, 13000))},
     ["huge.png: 13000 x 13000 pixels", "at most 8192 pixels"]),
    ("decompression-bomb", '[parts]\nlogo = "bomb.png"\n', {"bomb.png": lambda p: bomb_png(p, 9000)},
     ["bomb.png: 9000 x 9000 pixels"]),
    ("pictures-too-large-together",
     '[pictures]\n' + "".join(f'{n} = {{ file = "{n}.png", fit = "scale" }}\n'
                             for n in ("screen_logo", "screen_thanks", "screen_notice")),
     {f"{n}.png": (lambda p: picture(p, (4096, 4096), "1"))
      for n in ("screen_logo", "screen_thanks", "screen_notice")},
     ["more than 50331648 pixels in all"]),
    # Counted before decoding: past the budget, no picture is decoded any more.
    ("pictures-past-the-budget",
     '[pictures]\n' + "".join(f'{n} = "{n}.png"\n' for n in PICTURE_KEYS[:8]),
     {f"{n}.png": big_picture for n in PICTURE_KEYS[:8]},
     ["more than 50331648 pixels in all"]),
    # One file, decoded once, whatever its name is spelt like.
    ("one-picture-under-many-names",
     '[pictures]\n' + "".join(f'{k} = "{SPELLINGS[i % len(SPELLINGS)]}"\n' for i, k in enumerate(PICTURE_KEYS)),
     {"art": os.mkdir, "art/f.png": big_picture},
     ["must be 500 x 300 pixels, found 4096 x 4096"]),
    # Text is rasterised only where it lands, each glyph once.
    ("a-glyph-slow-to-draw",
     '[parts]\nfont = "zigzag.ttf"\ntext_size = 80\n[parts.screens]\n'
     + "".join(f'{k} = ["{"A" * 256}", "{"A" * 256}"]\n' for k in ("thanks", "notice", "hint", "starting")),
     {"zigzag.ttf": zigzag_font},
     ["[parts.screens] thanks, line 1", "pixels wide"]),
    ("text-size-too-large-to-draw", '[parts]\ntext_size = 200\n', {},
     ["[parts] text_size: text_size 200 cannot be drawn"]),
    ("text-size-zero", '[parts]\ntext_size = 0\n', {},
     ["[parts] text_size: text_size 0 cannot be drawn"]),
    ("clip-too-long", '[voices]\nvoice02 = "long.wav"\n', {"long.wav": long_clip},
     ["long.wav: the clip lasts 61.00 s", "at most 60 s"]),
    ("font-with-a-damaged-glyph", '[parts]\nfont = "bad.ttf"\n', {"bad.ttf": damaged_notdef},
     ["bad.ttf: not a font that can be read (the font is damaged)"]),
]

TEXT_CASES = (
    [(f"newline-in-{key}", f'[{section}]\n{key} = "{INJECTION}"\n', {},
      [f"[{section}] {key} holds U+000A (a control character)"]) for section, key in TEXT_KEYS] +
    [("newline-in-a-screen-line", f'[parts.screens]\nthanks = ["{INJECTION}", "ok"]\n', {},
      ["[parts.screens] thanks holds U+000A"]),
     ("tab-in-a-label", '[parts.buttons]\ncancel = { label = "中\\t止" }\n', {},
      ["[parts.buttons] cancel.label holds U+0009"]),
     ("newline-in-the-caption", f'[texts]\ndefault_caption = "{INJECTION}"\n', {},
      ["[texts] default_caption holds U+000A (a control character)"]),
     ("newline-in-the-message-line", f'[texts]\ninstalled_last_line = "{INJECTION}"\n', {},
      ["[texts] installed_last_line holds U+000A (a control character)"]),
     ("line-separator", '[version]\nproduct_name = "A\\u2028B"\n', {},
      ["[version] product_name holds U+2028"]),
     # Explorer's Details shows the version texts as they are: one that turns or hides part of
     # itself would show another name than the one read.
     *[(f"u{code:04x}-in-a-version-text", f'[version]\ncompany_name = "ACME\\u{code:04X}exe.txt"\n', {},
        [f"[version] company_name holds U+{code:04X} (an invisible format character)"])
       for code in (0x202E, 0x200D, 0xFEFF, 0xFFFE, 0xFFFF, 0x2066)],
     ("text-too-long", f'[parts]\nslogan = "{"あ" * 257}"\n', {},
      ["[parts] slogan is 257 characters long", "at most 256"])]
)


@pytest.mark.parametrize("toml, files, says",
                         [pytest.param(*case[1:], id=case[0]) for case in FILE_CASES + TEXT_CASES])
def test_a_hostile_brand_is_refused_and_nothing_is_written(tmp_path, toml, files, says):
    outside = tmp_path / "outside.png"
    picture(outside)
    brand = tmp_path / "brand"
    brand.mkdir()
    (brand / "brand.toml").write_text(toml.replace("{outside}", str(outside)), encoding="utf-8")
    for name, make in files.items():
        if name == "brand.toml":
            (brand / name).unlink()
        make(brand / name)
    out = tmp_path / "out"
    code, stdout, stderr = run_tool("build", brand, "--out", out, limits=limited())
    errors = [line for line in stderr.splitlines() if line.startswith("error: ")]
    for part in says:
        # A part may be said in one of several ways (the Windows tool under Wine sees a link
        # through the file it leads to).
        alternatives = part if isinstance(part, tuple) else (part,)
        assert any(a in line for line in errors for a in alternatives), (part, stderr)
    assert code == 1, (code, stderr)
    assert not RAW_CONTROL.search(stdout + stderr), "what the tool prints holds no control character"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["brand", "outside.png"], \
        "nothing written, no temporary folder left"


@pytest.mark.native_only("a race with the file system, the brand converted many times over")
def test_a_file_swapped_for_a_link_while_the_brand_is_converted(tmp_path):
    """While the brand is converted again and again, its logo keeps being swapped between the
    brand's own picture and a link to a picture outside: no conversion may take the outside
    picture, nor a digest describe other bytes than those converted."""
    import hashlib
    import threading
    outside = tmp_path / "outside.png"
    Image.new("RGB", (60, 40), (220, 0, 0)).save(outside)
    brand = tmp_path / "brand"
    (brand / "art").mkdir(parents=True)
    (brand / "brand.toml").write_text('[parts]\nlogo = "art/logo.png"\n', encoding="utf-8")
    Image.new("RGB", (60, 40), (0, 200, 0)).save(brand / "art" / "logo.png")
    own = (brand / "art" / "logo.png").read_bytes()
    digest = hashlib.sha256("".join(
        f"{hashlib.sha256((brand / n).read_bytes()).hexdigest()}  {n}\n"
        for n in ("art/logo.png", "brand.toml")).encode()).hexdigest()
    stop = threading.Event()

    def swap():
        while not stop.is_set():
            (brand / "art" / "own.tmp").write_bytes(own)
            os.replace(brand / "art" / "own.tmp", brand / "art" / "logo.png")
            os.symlink("../../outside.png", brand / "art" / "link.tmp")
            os.replace(brand / "art" / "link.tmp", brand / "art" / "logo.png")
    swapper = threading.Thread(target=swap)
    swapper.start()
    try:
        for run in range(30):
            out = tmp_path / f"out{run}"
            code, _, stderr = run_tool("build", brand, "--out", out, "--no-res", "--no-preview")
            if code != 0:
                assert "[parts] logo" in stderr, stderr
                continue
            assert json.loads((out / "brand.json").read_text(encoding="utf-8"))["digest"] == digest
            logo = Image.open(out / "art" / "screen_logo.bmp").convert("RGB")
            assert not [p for p in logo.getdata() if p[0] > 150 and p[1] < 60], f"run {run}"
    finally:
        stop.set()
        swapper.join()


def test_a_pipe_as_brand_toml_does_not_hang(tmp_path):
    brand = tmp_path / "brand"
    brand.mkdir()
    os.mkfifo(brand / "brand.toml")
    code, _, stderr = run_tool("check", brand)
    assert code == 1 and "brand.toml: a pipe or socket, not a file" in stderr, stderr


def res_entries(data):
    """(type, name, data) of each entry of a .res file; a number or a text for type and name."""
    def ident(at):
        if struct.unpack_from("<H", data, at)[0] == 0xFFFF:
            return struct.unpack_from("<H", data, at + 2)[0], at + 4
        end = at
        while struct.unpack_from("<H", data, end)[0]:
            end += 2
        return data[at:end].decode("utf-16-le"), end + 2

    entries, at = [], 0
    while at + 8 <= len(data):
        size, header = struct.unpack_from("<II", data, at)
        kind, after = ident(at + 8)
        name, _ = ident(after)
        entries.append((kind, name, data[at + header:at + header + size]))
        at += (header + size + 3) & ~3
    return entries


def rewrite_res(data, replace):
    """The .res file with each entry's data given by replace(type, name, data), headers kept."""
    out, at = b"", 0
    for kind, name, old in res_entries(data):
        size, header = struct.unpack_from("<II", data, at)
        new = replace(kind, name, old)
        out += struct.pack("<II", len(new), header) + data[at + 8:at + header] + new
        out += bytes(-len(out) % 4)
        at += (header + size + 3) & ~3
    return out


def one_pixel_bitmap(kind, name, data):
    """Every bitmap a 1 x 1 picture: a brand.res made by hand."""
    if kind != 2:
        return data
    return struct.pack("<IiiHHIIiiII", 40, 1, 1, 1, 24, 0, 4, 2835, 2835, 0, 0) + b"\0\0\xff\0"


def forge_marker(folder):
    """A marker that records the folder's brand.res as it is: what anyone can write by hand."""
    import hashlib
    text = ("This folder was written by launcher-brand build. The next build into it\n"
            "replaces it as a whole; do not keep anything of your own here.\n\nWritten:\n"
            f"{hashlib.sha256((folder / 'brand.res').read_bytes()).hexdigest()}  brand.res\n")
    (folder / ".launcher-brand-output").write_text(text)


@pytest.fixture(scope="module")
def converted(tmp_path_factory):
    """The sample brand as build writes it."""
    out = tmp_path_factory.mktemp("converted") / "out"
    code, _, stderr = run_tool("build", ROOT / "brands" / "sample", "--out", out, "--no-preview")
    assert code == 0, stderr
    return out


APPLY_CASES = {
    # case: (options, exit code, what the error says)
    # brand.toml is always converted and checked, whatever brand.res lies beside it.
    "brand-toml-beside-a-brand-res": (["--forbid-sample", "--warnings-as-errors"], 1,
                                      "[texts] default_caption holds U+0001"),
    "hand-made-brand-res": ([], 1, "brand.res: blank is 1 x 1 pixels; the launcher needs 500 x 300"),
    "brand-res-changed-since": ([], 1, "differs from the brand.res launcher-brand build wrote there"),
    "brand-res-without-its-record": ([], 1, "not in a folder launcher-brand build wrote"),
    "converted-with-forbid-sample": (["--forbid-sample"], 2, "--forbid-sample judges a brand folder's own files"),
    "converted-with-allow-sample": (["--allow-sample", "icon"], 2, "--allow-sample judges a brand folder's own files"),
    "converted": ([], 0, None),
}


@pytest.mark.parametrize("case", APPLY_CASES)
def test_apply_takes_brand_res_only_as_build_wrote_it(converted, tmp_path, case):
    import shutil
    options, expected, says = APPLY_CASES[case]
    brand = tmp_path / "brand"
    shutil.copytree(converted, brand)
    res = brand / "brand.res"
    if case == "brand-toml-beside-a-brand-res":
        (brand / "brand.toml").write_text('[texts]\ndefault_caption = "A\\u0001B"\n', encoding="utf-8")
    elif case == "hand-made-brand-res":
        res.write_bytes(rewrite_res(res.read_bytes(), one_pixel_bitmap))
        forge_marker(brand)
    elif case == "brand-res-changed-since":
        res.write_bytes(rewrite_res(res.read_bytes(), one_pixel_bitmap))
    elif case == "brand-res-without-its-record":
        (brand / ".launcher-brand-output").unlink()
    out = tmp_path / "branded.exe"
    code, _, stderr = run_tool("apply", brand, "--exe", built_launcher(), "--out", out, *options)
    assert code == expected, stderr
    if says is None:
        assert out.is_file()
        return
    assert says in stderr, stderr
    assert not out.exists() and sorted(p.name for p in tmp_path.iterdir()) == ["brand"]


def test_a_program_whose_resource_names_would_take_gigabytes_is_refused(tmp_path):
    """4,095 resources all named by one text of 65,535 units: 160 kilobytes that a reader
    copying each name into each resource would take gigabytes for."""
    import hostile_program
    exe = tmp_path / "launcher.exe"
    exe.write_bytes(hostile_program.long_names_program())
    code, _, stderr = run_tool("apply", ROOT / "brands" / "sample", "--exe", exe, "--out",
                               tmp_path / "branded.exe", limits=limited())
    assert code == 2, (code, stderr)
    assert "more resources, or longer resource names, than any program has" in stderr
    assert sorted(p.name for p in tmp_path.iterdir()) == ["launcher.exe"]


def test_what_the_tool_prints_shows_control_characters_escaped(tmp_path):
    """A key or a path from brand.toml is shown, not obeyed: an escape sequence in it would set
    the terminal's title or clipboard, or clear it."""
    brand = tmp_path / "brand"
    brand.mkdir()
    (brand / "brand.toml").write_text('[parts]\n"\\u001b]0;owned\\u0007" = 1\n'
                                      'logo = "\\u001b[2J\\u009b1m.png"\n', encoding="utf-8")
    code, stdout, stderr = run_tool("check", brand)
    assert code == 1
    assert "unknown key [parts] \\x1B]0;owned\\x07" in stderr, stderr
    assert "\\x1B[2J\\u009B1m.png" in stderr, stderr
    assert not RAW_CONTROL.search(stdout + stderr)


def test_a_collection_claiming_a_billion_faces_in_the_32_bit_tool(wine, tmp_path):
    """A 16-byte collection that says it holds 0x40000001 faces: the 32-bit tool the bundle
    ships, where four times that count wraps around in 32 bits, must find face 400 missing
    rather than read its offset past the file."""
    brand = tmp_path / "brand"
    brand.mkdir()
    (brand / "bad.ttc").write_bytes(b"ttcf" + struct.pack(">III", 0x00010000, 0x40000001, 16))
    (brand / "brand.toml").write_text('[parts]\nfont = "bad.ttc"\nfont_index = 400\n'
                                      'maker_name = "Kestrel Soft"\n', encoding="utf-8")
    done = wine.get(32).run(wine.brand_tool(32), "--lang", "en", "--encoding", "utf-8", "check",
                            brand)
    stderr = done.stderr.decode("utf-8", "replace")
    assert done.returncode == 1, stderr
    assert "bad.ttc: not a font that can be read (the collection has no face number 400)" in stderr


def test_resource_script_text_stays_text(tmp_path):
    """Quotes, backslashes, #define and RCDATA on one line are allowed; they arrive in the
    version block exactly as written and make no resource of their own."""
    text = 'ACME" 2 RCDATA "/etc/passwd" \\\\ #define X \\"'
    brand = tmp_path / "brand"
    brand.mkdir()
    (brand / "brand.toml").write_text(f"[version]\ncompany_name = '{text}'\n", encoding="utf-8")
    code, _, stderr = run_tool("build", brand, "--out", tmp_path / "out")
    assert code == 0, stderr
    entries = res_entries((tmp_path / "out" / "brand.res").read_bytes())
    assert not [e for e in entries if e[0] in (10, "RCDATA")], "no RCDATA resource"
    version = [d for kind, name, d in entries if kind == 16][0]
    wanted = "CompanyName\0".encode("utf-16-le")
    at = version.index(wanted) + len(wanted)
    at += (-at) % 4
    value = version[at:version.index(b"\0\0", at) + 1].decode("utf-16-le").rstrip("\0")
    assert value == text


# --out: the output folder is replaced as a whole, so only a new or empty folder, or one the
# tool itself wrote, may be named.


def test_out_of_the_current_folder_is_refused_and_everything_stays(tmp_path):
    from brand_fixture import SAMPLE  # a brand that builds without errors
    work = tmp_path / "work"
    (work / "src").mkdir(parents=True)
    (work / "src" / "main.c").write_text("int main(void) { return 0; }\n")
    (work / "notes.txt").write_text("mine\n")
    brand = work / "mybrand"
    brand.mkdir()
    (brand / "brand.toml").write_text((SAMPLE / "brand.toml").read_text(encoding="utf-8")
                                      .split("[pictures]")[0], encoding="utf-8")
    before = {p: p.read_bytes() if p.is_file() else None for p in work.rglob("*")}
    code, _, stderr = run_tool("build", "mybrand", "--out", ".", cwd=work)
    assert code == 2, stderr
    assert "holds the brand folder mybrand" in stderr
    assert {p: p.read_bytes() if p.is_file() else None for p in work.rglob("*")} == before


OUT_CASES = {
    # case: what the refusal says (None: the folder is replaced)
    "not-ours": "was not written by launcher-brand build",
    "a-file": "is not a folder",
    "holds-the-brand": "holds the brand folder",
    "empty": None,
    "ours": None,
    # The marker is a record of what the tool wrote: a marker made by hand, or a link by its
    # name, makes nothing the tool's, and the tool's own output replaces nothing put beside it.
    "stray-marker": "is not the record launcher-brand build writes",
    # (Wine shows a Windows program no dangling link at all: to it the folder has no marker.)
    "marker-is-a-dangling-link": ("is not the record launcher-brand build writes",
                                  "was not written by launcher-brand build"),
    "ours-with-a-file-of-yours": "holds thesis.txt, which launcher-brand build did not write",
    "ours-with-a-file-changed": "holds preview/report.txt, which launcher-brand build did not write",
}


@pytest.mark.parametrize("case", OUT_CASES)
def test_out_is_replaced_only_when_the_tool_wrote_it(tmp_path, case):
    brand = tmp_path / "place" / "brand"
    brand.mkdir(parents=True)
    (brand / "brand.toml").write_text('[version]\ncompany_name = "Kestrel Soft"\n', encoding="utf-8")
    out = tmp_path / "out"
    mine = None
    if case == "not-ours":
        out.mkdir()
        mine = out / "report.docx"
    elif case == "a-file":
        out.write_bytes(b"someone's")
    elif case == "holds-the-brand":
        out = tmp_path / "place"
        (out / ".launcher-brand-output").write_text("")
    elif case == "empty":
        out.mkdir()
    elif case in ("stray-marker", "marker-is-a-dangling-link"):
        out.mkdir()
        if case == "stray-marker":
            (out / ".launcher-brand-output").write_text("")
        else:
            os.symlink("nowhere", out / ".launcher-brand-output")
        mine = out / "thesis.txt"
    else:
        assert run_tool("build", brand, "--out", out, "--no-res")[0] == 0
        if case == "ours-with-a-file-of-yours":
            mine = out / "thesis.txt"
        elif case == "ours-with-a-file-changed":
            mine = out / "preview" / "report.txt"
    if mine is not None:
        mine.write_bytes(b"someone's")
    code, _, stderr = run_tool("build", brand, "--out", out, "--no-res")
    if OUT_CASES[case] is None:
        assert code == 0, stderr
        assert (out / "art" / "blank.bmp").is_file() and (out / ".launcher-brand-output").is_file()
        assert sorted(p.name for p in out.parent.iterdir()) == ["out", "place"], "nothing left beside"
        return
    says = OUT_CASES[case] if isinstance(OUT_CASES[case], tuple) else (OUT_CASES[case],)
    assert code == 2 and any(s in stderr for s in says), stderr
    assert (brand / "brand.toml").is_file()
    if mine is not None:
        assert mine.read_bytes() == b"someone's"
    if case == "a-file":
        assert out.read_bytes() == b"someone's"


def test_out_ending_in_a_separator_is_that_folder(tmp_path):
    brand = tmp_path / "brand"
    brand.mkdir()
    (brand / "brand.toml").write_text('[version]\ncompany_name = "Kestrel Soft"\n', encoding="utf-8")
    for _ in range(2):  # made, then replaced
        code, _, stderr = run_tool("build", brand, "--out", str(tmp_path / "out") + os.sep, "--no-res")
        assert code == 0, stderr
        assert (tmp_path / "out" / "art" / "blank.bmp").is_file()
        assert sorted(p.name for p in tmp_path.iterdir()) == ["brand", "out"]


def test_out_that_leads_back_into_the_brand_is_refused(tmp_path):
    """Judged where it would be written, before anything of it exists."""
    brand = tmp_path / "brand"
    brand.mkdir()
    (brand / "brand.toml").write_text('[version]\ncompany_name = "Kestrel Soft"\n', encoding="utf-8")
    code, _, stderr = run_tool("build", "brand", "--out", os.path.join("other", "..", "brand", "out"),
                               "--no-res", cwd=tmp_path)
    assert code == 2 and "may not lie inside the brand folder" in stderr, stderr
    assert sorted(p.name for p in tmp_path.iterdir()) == ["brand"]
    assert sorted(p.name for p in brand.iterdir()) == ["brand.toml"]


def built_launcher():
    path = ROOT / "build" / "win64" / "launcher.exe"
    if not path.is_file():
        pytest.fail(f"{path} is not built (scripts/build.sh)", pytrace=False)
    return path


def test_init_removes_nothing_of_anyone_elses(tmp_path):
    """Its temporary file is a new file of its own: a folder of the user's under the name an
    earlier tool used for it stays as it is."""
    brand = tmp_path / "brand"
    notes = brand / "brand.toml.new" / "sub" / "notes.txt"
    notes.parent.mkdir(parents=True)
    notes.write_text("mine")
    code, _, stderr = run_tool("init", brand)
    assert code == 0, stderr
    assert (brand / "brand.toml").is_file() and notes.read_text() == "mine"
    assert sorted(p.name for p in brand.iterdir()) == ["art", "brand.toml", "brand.toml.new", "voices"]


def test_apply_removes_nothing_of_anyone_elses(tmp_path):
    victim = tmp_path / "victim.exe.brand-tmp" / "sub" / "x"
    victim.parent.mkdir(parents=True)
    victim.write_text("mine")
    code, _, stderr = run_tool("apply", ROOT / "brands" / "sample", "--exe", built_launcher(),
                               "--out", tmp_path / "victim.exe")
    assert code == 0, stderr
    assert victim.read_text() == "mine"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["victim.exe", "victim.exe.brand-tmp"]


def test_apply_never_writes_over_the_launcher_it_brands(tmp_path):
    exe = tmp_path / "launcher.exe"
    exe.write_bytes(b"MZ the launcher")
    os.link(exe, tmp_path / "same.exe")
    for out in (exe, tmp_path / "." / "launcher.exe", tmp_path / "same.exe"):
        code, _, stderr = run_tool("apply", ROOT / "brands" / "sample", "--exe", exe, "--out", out)
        assert code == 2 and "would be written over the launcher it is made from" in stderr, stderr
    assert exe.read_bytes() == b"MZ the launcher"
