"""The release bundle launcher-VERSION.zip: the two launchers in folders that say where each one
runs, the Windows checker, the brand tool launcher-brand.exe with the sample brand and the fonts
it draws with (so that a publisher brands the launcher on Windows with the bundle alone) and the
stand-in program its try puts in place of the installer, the
installer.ini template, the guides (English and Japanese), a note on which launcher to ship and
which brand it carries, the brand's contact sheet and description when it is not the sample's,
and SHA256SUMS.

The same inputs give the same zip bytes: entries in sorted order, every time stamp from
SOURCE_DATE_EPOCH, fixed permissions, no extra fields."""

import hashlib
import json
import os
import re
import tempfile
import time
import zipfile
import zlib
from pathlib import Path

from common import EXIT_FAILED, ReleaseError, run
from messages import language, text_in

LAUNCHER_32 = "32bit-for-all-windows/launcher.exe"
LAUNCHER_64 = "64bit-for-64bit-windows-only/launcher.exe"
CHECKER = "launcher-check.exe"
BRAND_TOOL = "launcher-brand"  # the folder of launcher-brand.exe, its sample and its fonts
BRAND_TOOL_EXE = f"{BRAND_TOOL}/launcher-brand.exe"
STAND_IN = f"{BRAND_TOOL}/try-stand-in.exe"  # what launcher-brand try puts where programs start
# The brand studio: the same tool in a window, the program a person double-clicks.
BRAND_STUDIO_EXE = f"{BRAND_TOOL}/launcher-brand-studio.exe"
SAMPLE_SOURCE = Path("brands") / "sample"
FONT_FOLDER = Path("/usr/share/fonts/opentype/noto")
FONTS = ("NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc")
FONT_LICENCE = Path("/usr/share/doc/fonts-noto-cjk/copyright")
# launcher-brand.exe decodes FLAC with libFLAC (from Debian's source of it, which
# scripts/setup.sh fetches), whose BSD-style licence asks that its text go with the program.
FLAC_LICENCE = Path("/usr/local/src/launcher/flac-1.4.2/COPYING.Xiph")
TEMPLATE = "installer.ini"
NOTE = "README.txt"
SUMS = "SHA256SUMS"
DOCS = "docs"
BRAND = "brand"

TEMPLATE_SOURCE = Path("samples") / "installer-template.ini"
NOTE_SOURCE = Path("tools") / "release" / "bundle-readme.txt"

# The earliest time a zip entry can hold.
ZIP_EPOCH = 315532800  # 1980-01-01 00:00 UTC


def bundle_name(version):
    return f"launcher-{version}"


def good_zip_name(name):
    """A name for the zip (and its top folder) that every system and archiver takes as it is."""
    return bool(re.fullmatch(r"[A-Za-z0-9][A-Za-z0-9._-]{0,99}", name)) and not name.endswith(".")


class BrandRecord:
    """The brand a bundle carries: its description (brand.json as the build wrote it), the files
    of it the bundle takes along (name -> bytes), and the kinds of sample content let through."""

    def __init__(self, description, files, allowed):
        self.description = description
        self.files = files
        self.allowed = list(allowed)


def template_bytes(source):
    """The template as it ships: code page 932 with CR LF line ends, as the launcher reads it."""
    lines = source.read_text(encoding="utf-8").replace("\r\n", "\n").split("\n")
    out = []
    for number, line in enumerate(lines, 1):
        try:
            out.append(line.encode("cp932"))
        except UnicodeEncodeError:
            raise ReleaseError(EXIT_FAILED, "template-not-cp932", file=source, line=number)
    return b"\r\n".join(out)


def lint_template(checker, data, source):
    """launcher-check lint on the template in a folder that has an installer: no finding at all
    is accepted, since publishers start from this file."""
    with tempfile.TemporaryDirectory(prefix="launcher-template-") as folder:
        folder = Path(folder)
        (folder / "setup").mkdir()
        (folder / "setup" / "setup.exe").write_bytes(b"MZ")
        (folder / "installer.ini").write_bytes(data)
        status, report = run([checker, "lint", folder, "--json"])
        try:
            findings = json.loads(report)["findings"]
        except (ValueError, KeyError):
            findings = None
        if status != 0 or findings != []:
            # The checker's account, in the language this tool speaks (it takes the locale's).
            locale = "ja_JP.UTF-8" if language() == "ja" else "C.UTF-8"
            _, readable = run([checker, "lint", folder], env=dict(os.environ, LC_ALL=locale))
            raise ReleaseError(EXIT_FAILED, "template-lint", file=source,
                               output=readable.strip())


def brand_text(language, record, commit, epoch):
    """The note's part on the brand, in `language`."""
    if record is None:
        return text_in(language, "bundle-brand-sample")
    d = record.description
    allowed = (text_in(language, "bundle-brand-allowed", kinds=", ".join(record.allowed))
               if record.allowed else text_in(language, "bundle-brand-no-sample"))
    options = f" --allow-sample {','.join(record.allowed)}" if record.allowed else ""
    return text_in(language, "bundle-brand", product=d["version"]["product_name"],
                   company=d["version"]["company_name"],
                   product_version=".".join(str(n) for n in d["version"]["product_version"]),
                   digest=d.get("digest") or "-", allowed=allowed, commit=commit, epoch=epoch,
                   options=options, folder=BRAND)


def note_text(root, version, commit, epoch, signer, record=None):
    """README.txt: in Japanese for the release staff, then in English for everyone else, the
    same whatever language the tool speaks (a release is the same bytes anywhere). `signer`:
    the subject of the signing certificate, or None; `record`: the brand, None for the
    sample's."""
    template = (root / NOTE_SOURCE).read_text(encoding="utf-8")
    signature = {language: (text_in(language, "bundle-signed-by", subject=signer) if signer
                            else text_in(language, "bundle-not-signed"))
                 for language in ("ja", "en")}
    body = template.format(version=version, commit=commit, epoch=epoch,
                           date=time.strftime("%Y-%m-%d", time.gmtime(epoch)),
                           signature_ja=signature["ja"], signature_en=signature["en"],
                           brand_ja=brand_text("ja", record, commit, epoch),
                           brand_en=brand_text("en", record, commit, epoch),
                           zlib=zlib.ZLIB_RUNTIME_VERSION,
                           launcher32=LAUNCHER_32.replace("/", "\\"),
                           launcher64=LAUNCHER_64.replace("/", "\\"))
    # Read on Windows, in Notepad among others: CR LF, and UTF-8 with a byte-order mark, which
    # every Notepad takes for UTF-8 (without one, those before Windows 10 1903 read code page
    # 932 or another ANSI code page), and which holds any signer's name and both languages on
    # any Windows, where code page 932 would lose them outside Japanese Windows.
    return b"\xef\xbb\xbf" + body.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def brand_tool_files(root):
    """What launcher-brand.exe takes beside itself: the sample brand, which gives what a brand
    does not, and the fonts it draws text with (Noto Sans CJK JP, from Debian's fonts-noto-cjk,
    under the SIL Open Font License, whose text comes with them), so that it draws a brand's
    pictures as the build on Linux does; and the licence of libFLAC, which it is built with."""
    files = {}
    sample = root / SAMPLE_SOURCE
    for path in sorted(sample.rglob("*")):
        if path.is_file():
            files[f"{BRAND_TOOL}/sample/{path.relative_to(sample).as_posix()}"] = path.read_bytes()
    try:
        for name in FONTS:
            files[f"{BRAND_TOOL}/fonts/{name}"] = (FONT_FOLDER / name).read_bytes()
        files[f"{BRAND_TOOL}/fonts/LICENSE-NotoSansCJK.txt"] = FONT_LICENCE.read_bytes()
    except OSError:
        raise ReleaseError(EXIT_FAILED, "fonts-missing", folder=FONT_FOLDER) from None
    try:
        files[f"{BRAND_TOOL}/LICENSE-libFLAC.txt"] = FLAC_LICENCE.read_bytes()
    except OSError:
        raise ReleaseError(EXIT_FAILED, "flac-licence-missing", file=FLAC_LICENCE) from None
    return files


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def checksums(files):
    """SHA256SUMS of {name: bytes}, in the format `sha256sum -c` reads."""
    return "".join(f"{sha256(data)}  {name}\n" for name, data in sorted(files.items())).encode()


def write_zip(path, top, files, epoch):
    """The zip of {name: bytes} under the folder `top`, written to a temporary name beside
    `path` and renamed into place once complete."""
    stamp = time.gmtime(max(epoch, ZIP_EPOCH))[:6]
    handle, temporary = tempfile.mkstemp(prefix=f".{path.name}.", dir=path.parent)
    os.close(handle)
    try:
        with zipfile.ZipFile(temporary, "w") as archive:
            for name in sorted(files):
                info = zipfile.ZipInfo(f"{top}/{name}", date_time=stamp)
                # The fonts are compressed already (deflate would take seconds to save a fifth).
                info.compress_type = (zipfile.ZIP_STORED if name.endswith(".ttc")
                                      else zipfile.ZIP_DEFLATED)
                info.create_system = 3                     # Unix, so the mode below holds
                info.external_attr = (0o100644 << 16)      # a regular file, rw-r--r--
                archive.writestr(info, files[name], compresslevel=9)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        Path(temporary).unlink(missing_ok=True)
        raise


def assemble(root, version, programs, checker, commit, epoch, signer, record=None):
    """{name in the bundle: bytes} for every file, SHA256SUMS included."""
    template_source = root / TEMPLATE_SOURCE
    template = template_bytes(template_source)
    lint_template(checker, template, template_source)
    files = {
        LAUNCHER_32: programs["launcher32"].read_bytes(),
        LAUNCHER_64: programs["launcher64"].read_bytes(),
        CHECKER: programs["checker32"].read_bytes(),
        BRAND_TOOL_EXE: programs["brand_tool32"].read_bytes(),
        STAND_IN: programs["stand_in32"].read_bytes(),
        BRAND_STUDIO_EXE: programs["brand_studio32"].read_bytes(),
        TEMPLATE: template,
        NOTE: note_text(root, version, commit, epoch, signer, record),
    }
    if record is not None:
        for name, data in record.files.items():
            files[f"{BRAND}/{name}"] = data
    for guide in sorted((root / DOCS).glob("*.md")):
        files[f"{DOCS}/{guide.name}"] = guide.read_bytes()
    files.update(brand_tool_files(root))
    files[SUMS] = checksums(files)
    return files
