"""A brand folder from outside, careless or hostile: files named outside it, links, pipes and
devices, huge pictures and decompression bombs, long clips, control characters and resource
script text in every text; and an --out that would replace someone's folder. Each is refused
with a message that names the file or key, and nothing is written."""

import os
import struct
import subprocess
import zlib
from pathlib import Path

import pytest
from PIL import Image

from brand_fixture import run_tool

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
    ("link-out-of-the-folder", '[parts]\nlogo = "art/logo.png"\n',
     {"art": os.mkdir, "art/logo.png": link("../../outside.png")},
     ["[parts] logo", "lies outside the brand folder"]),
    ("link-to-a-device", '[icon]\nfile = "icon.ico"\n', {"icon.ico": link("/dev/zero")},
     ["[icon] file", "lies outside the brand folder"]),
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
        make(brand / name)
    out = tmp_path / "out"
    code, stdout, stderr = run_tool("build", brand, "--out", out)
    errors = [line for line in stderr.splitlines() if line.startswith("error: ")]
    for part in says:
        assert any(part in line for line in errors), (part, stderr)
    assert code == 1, stderr
    assert sorted(p.name for p in tmp_path.iterdir()) == ["brand", "outside.png"], \
        "nothing written, no temporary folder left"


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


@pytest.mark.parametrize("case", ["not-ours", "a-file", "holds-the-brand", "empty", "ours"])
def test_out_is_replaced_only_when_the_tool_wrote_it(tmp_path, case):
    brand = tmp_path / "place" / "brand"
    brand.mkdir(parents=True)
    (brand / "brand.toml").write_text('[version]\ncompany_name = "Kestrel Soft"\n', encoding="utf-8")
    out = tmp_path / "out"
    if case == "not-ours":
        out.mkdir()
        (out / "report.docx").write_bytes(b"someone's")
    elif case == "a-file":
        out.write_bytes(b"someone's")
    elif case == "holds-the-brand":
        out = tmp_path / "place"
        (out / ".launcher-brand-output").write_text("")
    elif case == "empty":
        out.mkdir()
    else:
        assert run_tool("build", brand, "--out", out, "--no-res")[0] == 0
    code, _, stderr = run_tool("build", brand, "--out", out, "--no-res")
    if case in ("empty", "ours"):
        assert code == 0, stderr
        assert (out / "art" / "blank.bmp").is_file() and (out / ".launcher-brand-output").is_file()
        return
    says = {"not-ours": "was not written by launcher-brand build", "a-file": "is not a folder",
            "holds-the-brand": "holds the brand folder"}[case]
    assert code == 2 and says in stderr, stderr
    assert (brand / "brand.toml").is_file()
    if case == "not-ours":
        assert (out / "report.docx").read_bytes() == b"someone's"
    if case == "a-file":
        assert out.read_bytes() == b"someone's"
