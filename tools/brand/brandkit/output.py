"""Writing a converted brand: the resource files in the launcher's exact formats, the header the
resource script takes the brand's texts from, brand.res compiled by windres from the launcher's
own resource script, brand.json, and the preview. Everything goes to a temporary folder beside
the output first and is renamed into place at the end, so a failure leaves no half-written
output (and an existing one as it was)."""

import io
import json
import os
import shutil
import subprocess
import tempfile

from . import formats, layout, messages, preview
from .brand import PICTURES

RES_DIR = os.path.join(layout.REPO, "res")
RESOURCE_SCRIPT = os.path.join(RES_DIR, "launcher.rc")


class OutputError(Exception):
    pass


# Written into every output folder: the next build may replace a folder that holds it, and no
# other (a build into the wrong folder must not delete someone's files).
MARKER = ".launcher-brand-output"
MARKER_TEXT = ("This folder was written by launcher-brand build. The next build into it\n"
               "replaces it as a whole; do not keep anything of your own here.\n")


class OutputRefused(Exception):
    """An --out that may not be written: a message id of the catalogue and its values."""

    def __init__(self, message_id, **values):
        super().__init__(message_id)
        self.message_id = message_id
        self.values = values


def check_out(out, brand_dir):
    """Raises OutputRefused unless `out` may be (re)placed: a folder that does not exist yet, an
    empty one, or one this tool wrote, that neither lies in the brand folder nor holds it."""
    real_out = os.path.realpath(out)
    if os.path.isdir(brand_dir):
        real_brand = os.path.realpath(brand_dir)
        if real_out == real_brand or real_out.startswith(real_brand.rstrip(os.sep) + os.sep):
            raise OutputRefused("output.inside_brand", file=out, folder=brand_dir)
        if real_brand.startswith(real_out.rstrip(os.sep) + os.sep):
            raise OutputRefused("output.holds_brand", file=out, folder=brand_dir)
    if not os.path.lexists(out):
        return
    if os.path.islink(out) or not os.path.isdir(out):
        raise OutputRefused("output.not_folder", file=out)
    if os.listdir(out) and not os.path.isfile(os.path.join(out, MARKER)):
        raise OutputRefused("output.not_ours", file=out, marker=MARKER)
    cwd = os.path.realpath(os.getcwd())
    if cwd == real_out or cwd.startswith(real_out.rstrip(os.sep) + os.sep):
        raise OutputRefused("output.holds_cwd", file=out)


def _rc_string(text):
    """A text as a string literal of the resource script (UTF-8, read with code page 65001).
    The checks refuse control characters in every text, so a text is one line and cannot end
    the #define it stands in; the backslash and the quote are the only bytes that mean
    something inside the literal, and both are escaped. Anything else reaching here is a fault
    of the tool, not of the brand, and stops it."""
    if any(ord(ch) < 0x20 or ord(ch) == 0x7F or ch in "\u2028\u2029" for ch in text):
        raise ValueError("a control character in a text of the resource script")
    return '"' + text.replace("\\", "\\\\").replace('"', '""') + '"'


def brand_header(c):
    v = c.version
    pv = v["product_version"]
    lines = [
        "// The brand's texts and product version for launcher.rc; made by launcher-brand.",
        "#pragma once",
        f"#define BRAND_COMPANY_NAME {_rc_string(v['company_name'])}",
        f"#define BRAND_FILE_DESCRIPTION {_rc_string(v['file_description'])}",
        f"#define BRAND_PRODUCT_NAME {_rc_string(v['product_name'])}",
        f"#define BRAND_LEGAL_COPYRIGHT {_rc_string(v['legal_copyright'])}",
        "#define LAUNCHER_PRODUCTVERSION %d,%d,%d,%d" % pv,
        '#define LAUNCHER_PRODUCTVERSION_STR "%d, %d, %d, %d"' % pv,
        f"#define BRAND_DEFAULT_TITLE {_rc_string(c.texts['default_caption'])}",
        f"#define BRAND_SEE_GUIDE {_rc_string(c.texts['installed_last_line'])}",
        "",
    ]
    return "\n".join(lines).encode("utf-8")


def files_of(c):
    """Relative path -> bytes of every resource file."""
    files = {f"art/{name}.bmp": formats.bmp_bytes(c.pictures[name]) for name in PICTURES}
    for name, clip in c.clips.items():
        files[f"art/{name}.wav"] = formats.wav_bytes(clip.pcm)
    files["art/app.ico"] = c.icon
    files["brand.h"] = brand_header(c)
    return files


def description(c, files):
    """brand.json: what the converted brand holds, for the tests and for a person."""
    return {
        "digest": c.digest,
        "version": dict(c.version, product_version=list(c.version["product_version"])),
        "texts": dict(c.texts),
        "buttons": {name: list(c.pictures[name].size)
                    for name in ("btn_cancel", "btn_start_now", "btn_custom")},
        "voices": {name.upper(): {"bytes": len(files[f"art/{name}.wav"]),
                                  "samples": c.clips[name].samples}
                   for name in ("voice01", "voice02")},
    }


def _png(img):
    out = io.BytesIO()
    img.save(out, "PNG", optimize=False)
    return out.getvalue()


def preview_files(c):
    frames = preview.stages(c.pictures)
    files = {f"preview/{name}.png": _png(img) for name, img, _ in frames}
    files["preview/contact-sheet.png"] = _png(preview.contact_sheet(frames, c._fonts))
    files["preview/icon.png"] = _png(preview.icon_sheet(c.icon))
    return files


def report_text(c, folder, problems):
    lines = [messages.text("report.title", folder=folder)]
    lines += ["  " + line for line in c.report]
    lines.append(messages.text("report.problems"))
    lines += ["  " + line for line in problems.lines()] or ["  " + messages.text("report.none")]
    return "\n".join(lines) + "\n"


def compile_res(work, windres, includes):
    """brand.res from the launcher's resource script, with this brand's files and header."""
    tool = shutil.which(windres) if not os.path.isabs(windres) else windres
    if not tool or not os.path.exists(tool):
        raise OutputError(messages.text("tool.windres_missing", tool=windres))
    fallback = os.path.join(work, ".fallback-include")
    os.makedirs(fallback)
    _write_version_fallback(fallback)
    command = [tool, "-c", "65001", "-l", "0x411", "-I", work, "-I", RES_DIR]
    for inc in includes:
        command += ["-I", inc]
    command += ["-I", fallback, "-i", RESOURCE_SCRIPT, "-O", "res", "-o", os.path.join(work, "brand.res")]
    result = subprocess.run(command, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=600)
    shutil.rmtree(fallback)
    if result.returncode != 0:
        reason = (result.stderr.decode("utf-8", "replace").strip() or
                  messages.text("reason.exit_code", code=result.returncode))
        raise OutputError(messages.text("tool.windres_failed", tool=windres, reason=reason))


def _write_version_fallback(folder):
    """The program's own version for a brand made outside a build (brand-apply keeps the
    launcher's own anyway): the build's own header, made by the build's own script from the
    tree's VERSION file; nothing when that fails."""
    try:
        subprocess.run(["cmake", "-DVERSION_FILE=" + os.path.join(layout.REPO, "VERSION"),
                        "-DVERSION_HEADER=" + os.path.join(folder, "launcher_version.h"),
                        "-P", os.path.join(layout.REPO, "cmake", "version.cmake")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    except (OSError, subprocess.SubprocessError):
        pass


def write(c, problems, brand_dir, out, windres=None, includes=(), with_preview=True):
    """Write the converted brand to `out`, whole or not at all."""
    out = os.path.abspath(out)
    parent = os.path.dirname(out)
    try:
        os.makedirs(parent, exist_ok=True)
        work = tempfile.mkdtemp(prefix="." + os.path.basename(out) + ".", dir=parent)
    except OSError as e:
        raise OutputError(messages.text("output.write_failed", file=out, reason=e.strerror or str(e)))
    try:
        files = files_of(c)
        if with_preview:
            files.update(preview_files(c))
            files["preview/report.txt"] = report_text(c, brand_dir, problems).encode("utf-8")
        files["brand.json"] = (json.dumps(description(c, files), ensure_ascii=False, indent=1,
                                          sort_keys=True) + "\n").encode("utf-8")
        files[MARKER] = MARKER_TEXT.encode("ascii")
        for rel, data in sorted(files.items()):
            path = os.path.join(work, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        if windres:
            compile_res(work, windres, includes)
        # mkdtemp made the folder for its owner alone; the output is an ordinary folder.
        umask = os.umask(0)
        os.umask(umask)
        os.chmod(work, 0o777 & ~umask)
        check_out(out, brand_dir)
        _swap_in(work, out)
    except OSError as e:
        shutil.rmtree(work, ignore_errors=True)
        raise OutputError(messages.text("output.write_failed", file=out,
                                        reason=e.strerror or str(e))) from None
    except OutputRefused as e:
        shutil.rmtree(work, ignore_errors=True)
        raise OutputError(messages.text(e.message_id, **e.values)) from None
    except BaseException:
        shutil.rmtree(work, ignore_errors=True)
        raise


def _swap_in(work, out):
    old = None
    if os.path.lexists(out):
        old = out + ".old-" + os.path.basename(work)
        os.rename(out, old)
    try:
        os.rename(work, out)
    except OSError:
        if old:
            os.rename(old, out)
        raise
    if old:
        if os.path.isdir(old) and not os.path.islink(old):
            shutil.rmtree(old, ignore_errors=True)
        else:
            os.unlink(old)

