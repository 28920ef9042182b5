"""A second brand (tests/brand/brand_fixture.py) built into both launcher.exe targets from
source, and applied to the built launchers without a compiler: under Wine its frames are its
preview's pixel for pixel, its Cancel button answers over its own width, its clips are the ones
played, its caption and version texts are its own; the copies launcher-brand apply writes carry
the same resources as the source builds and show the brand too, and launcher-brand.exe under
Wine writes the very same copies and refuses a signature it cannot remove."""

import json
import re
import shutil
import struct
import subprocess
import sys

import pytest
from PIL import Image

from helpers import BUILD_DIR, ROOT, cp932, tool_path, wait_until, win_path, wine_command
from sequence_support import TICKS_TO_LIVE, screen_shows
from sequence_support import held  # noqa: F401  (a fixture)

sys.path.insert(0, str(ROOT / "tests" / "brand"))
sys.path.insert(0, str(ROOT / "tests" / "static"))
import brand_fixture  # noqa: E402
import catalogue  # noqa: E402
import check_pe  # noqa: E402

BRAND_BUILD = ROOT / "build" / "brand-test"
SAMPLE_BUILDS = {"win64": BUILD_DIR / "launcher.exe", "win32": ROOT / "build" / "win32" / "launcher.exe"}
CLIP_TRACE = "+winmm"
# What winmm traces of each clip it opens: the size of its RIFF chunk (the file less 8 bytes).
CLIP_SIZE = re.compile(r"ParentChunk ckid=RIFF fccType=WAVE cksize=([0-9A-Fa-f]+)")


@pytest.fixture(scope="session")
def brand_build():
    """The test brand, and both launchers built from source with it. A build folder under
    build/ is kept between runs, so a second run only rebuilds what the brand changed."""
    BRAND_BUILD.mkdir(parents=True, exist_ok=True)
    brand = brand_fixture.make_brand(BRAND_BUILD / "brand").resolve()
    exes = brand_fixture.build_exes(brand, BRAND_BUILD.resolve())
    converted = BRAND_BUILD / "win64" / "brand"
    description = json.loads((converted / "brand.json").read_text(encoding="utf-8"))
    return {"brand": brand, "exes": exes, "converted": converted, "description": description}


def preview(brand_build, name):
    img = Image.open(brand_build["converted"] / "preview" / f"{name}.png").convert("RGB")
    w, h = img.size
    data = list(img.getdata())
    return [data[y * w:(y + 1) * w] for y in range(h)]


def start_branded(held, dist, exe, trace=None):
    dist.install_program("launcher.exe", exe)
    if trace:
        dist.extra_env["WINEDEBUG"] = trace
    return held()


# ------------------------------------------------------------------ built from source


def test_static_checks_with_the_brands_own_texts(brand_build):
    # The texts and version as the brand states them, not as the converter passed them on.
    expected = dict(brand_build["description"],
                    texts={"default_caption": brand_fixture.CAPTION,
                           "installed_last_line": brand_fixture.MESSAGE_LINE},
                    version=dict(brand_fixture.VERSION,
                                 product_version=list(brand_fixture.PRODUCT_VERSION)))
    for target, exe in brand_build["exes"].items():
        failed = [(name, seen) for name, ok, seen in check_pe.checks(exe, expected) if not ok]
        assert failed == [], target
    # The sample's expectations do not hold: the checks look at the brand.
    assert any(not ok for _, ok, _ in check_pe.checks(brand_build["exes"]["win64"]))


def test_logo_and_notice_frames_equal_the_preview(brand_build, held, dist, probe, tmp_path):
    launcher = start_branded(held, dist, brand_build["exes"]["win64"])
    probe.find_window()
    probe.flush_paint()
    assert screen_shows(probe, tmp_path / "20.bmp", preview(brand_build, "20-logo")) is None
    assert probe.tick(TICKS_TO_LIVE) == (TICKS_TO_LIVE, "done")
    probe.flush_paint()
    assert screen_shows(probe, tmp_path / "16.bmp", preview(brand_build, "16-notice")) is None
    assert probe.tick(5) == (5, "done")
    probe.flush_paint()
    assert screen_shows(probe, tmp_path / "11.bmp", preview(brand_build, "11-notice")) is None
    probe.close_window()
    assert launcher.wait() == 0


def test_cancel_answers_over_its_own_width(brand_build, held, dist, probe):
    width, height = brand_fixture.CANCEL_SIZE
    assert width > 101, "the test brand's Cancel is wider than the sample's"
    right, bottom = 372 + width, 47 + height
    dist.hold_all()
    launcher = start_branded(held, dist, brand_build["exes"]["win64"])
    probe.find_window()
    assert probe.tick(TICKS_TO_LIVE) == (TICKS_TO_LIVE, "done")
    # Just right of and just below the button: nothing.
    for x, y in [(right, 60), (420, bottom)]:
        assert probe.click(x, y) == "done"
        assert probe.window() is not None and launcher.running()
    # Inside it, beyond where the sample's Cancel ends: the launcher closes without a hand-off.
    assert probe.click(right - 1, bottom - 1) == "gone"
    assert launcher.wait() == 0
    probe.wait_window_gone()
    dist.assert_nothing_started(probe)


def test_the_brands_clips_are_the_ones_played(brand_build, held, dist, probe):
    launcher = start_branded(held, dist, brand_build["exes"]["win64"], CLIP_TRACE)
    probe.find_window()
    probe.flush_paint()
    launcher.trace.wait_clip_names(1)
    assert probe.tick(TICKS_TO_LIVE) == (TICKS_TO_LIVE, "done")
    probe.flush_paint()
    assert launcher.trace.wait_clip_names(2) == ["VOICE01", "VOICE02"]
    voices = brand_build["description"]["voices"]

    def riff_sizes():
        text = launcher.trace.text()
        sizes = [int(v, 16) for v in CLIP_SIZE.findall(text)]
        return len(sizes) >= 2 and sizes
    sizes = wait_until(riff_sizes, what="winmm to read both clips")
    assert sizes[:2] == [voices["VOICE01"]["bytes"] - 8, voices["VOICE02"]["bytes"] - 8]
    assert sizes[0] != 253484 - 8, "not the sample's clip"
    probe.close_window()
    assert launcher.wait() == 0


@pytest.mark.parametrize("ini", ["without-title", "the-bundles-template"])
def test_default_caption_is_the_brands(brand_build, dist, probe, ini):
    dist.install_program("launcher.exe", brand_build["exes"]["win64"])
    if ini == "the-bundles-template":
        # The installer.ini template as the release bundle ships it: publishers start from it,
        # so it must leave the caption to the launcher's brand.
        sys.path.insert(0, str(ROOT / "tools" / "release"))
        import bundle
        dist.write_ini(raw=bundle.template_bytes(ROOT / bundle.TEMPLATE_SOURCE))
    run = dist.start()
    window = probe.find_window()
    assert window.caption == cp932(brand_fixture.CAPTION)
    probe.close_window()
    assert run.wait() == 0


# ------------------------------------------------------------------ applied without a compiler


def apply(converted, exe, out, *extra):
    """launcher-brand apply, natively, in English."""
    return subprocess.run([str(brand_fixture.TOOL), "--lang", "en", "apply", str(converted),
                           "--exe", str(exe), "--out", str(out), *map(str, extra)],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)


def apply_on_windows(session, tool, converted, exe, out):
    """launcher-brand.exe apply under Wine, in English, named Windows paths; (exit code, output,
    error output)."""
    result = subprocess.run(wine_command(tool, "--lang", "en", "apply", win_path(converted),
                                         "--exe", win_path(exe), "--out", win_path(out)),
                            env=session.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=120)
    return result.returncode, result.stdout.decode("cp932"), result.stderr.decode("cp932")


def section(path, name):
    pe = check_pe.Pe(path)
    d = pe.data
    offset = struct.unpack_from("<I", d, 0x3C)[0]
    count = struct.unpack_from("<H", d, offset + 6)[0]
    table = offset + 24 + struct.unpack_from("<H", d, offset + 20)[0]
    for i in range(count):
        at = table + 40 * i
        if d[at:at + 8].rstrip(b"\0") == name:
            size, raw = struct.unpack_from("<I", d, at + 16)[0], struct.unpack_from("<I", d, at + 20)[0]
            return d[raw:raw + size]
    return None


def sample_build(target):
    original = SAMPLE_BUILDS[target]
    if not original.is_file():
        pytest.fail(f"{original} is not built (scripts/build.sh builds both targets)")
    return original


@pytest.mark.parametrize("target", ["win64", "win32"])
def test_applying_gives_the_same_resources_as_the_source_build(brand_build, tmp_path, target):
    original = sample_build(target)
    out = tmp_path / f"branded-{target}.exe"
    result = apply(brand_build["converted"], original, out)
    assert result.returncode == 0, result.stderr
    assert "file version 1.0.1.1 kept" in result.stdout
    branded, source = check_pe.Pe(out).resources(), check_pe.Pe(brand_build["exes"][target]).resources()
    assert set(branded) == set(source)
    assert [key for key in source if branded[key] != source[key]] == []
    # The program itself is the one that was branded, not the source build's.
    assert section(out, b".text") == section(original, b".text")
    assert not list(tmp_path.glob("*.brand-tmp"))


def test_applied_copy_shows_the_brands_logo(brand_build, held, dist, probe, tmp_path):
    out = tmp_path / "branded.exe"
    assert apply(brand_build["converted"], SAMPLE_BUILDS["win64"], out).returncode == 0
    launcher = start_branded(held, dist, out)
    window = probe.find_window()
    probe.flush_paint()
    assert screen_shows(probe, tmp_path / "20.bmp", preview(brand_build, "20-logo")) is None
    assert window.caption == cp932(brand_fixture.CAPTION)
    probe.close_window()
    assert launcher.wait() == 0


def signed_copy(path, exe, after=b""):
    """`exe` with a certificate table at its end, as signing tools put it (padded to 8 bytes),
    and `after` appended behind it."""
    data = bytearray(exe.read_bytes())
    while len(data) % 8:
        data.append(0)
    offset = len(data)
    certificate = struct.pack("<IHH", 24, 0x0200, 2) + b"\x30\x82" + b"\0" * 14
    data += certificate + after
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    struct.pack_into("<II", data, pe + 24 + 112 + 4 * 8, offset, len(certificate))
    path.write_bytes(bytes(data))
    return path


def test_applying_to_a_signed_launcher_warns_and_drops_the_signature(brand_build, tmp_path):
    signed = signed_copy(tmp_path / "signed.exe", SAMPLE_BUILDS["win64"])
    out = tmp_path / "branded.exe"
    result = apply(brand_build["converted"], signed, out)
    assert result.returncode == 0, result.stderr
    assert result.stderr == "warning: " + catalogue.text_in("en", "apply.signed", file=signed,
                                                            out=out) + "\n"
    branded = out.read_bytes()
    pe = struct.unpack_from("<I", branded, 0x3C)[0]
    assert struct.unpack_from("<II", branded, pe + 24 + 112 + 4 * 8) == (0, 0)
    assert check_pe.Pe(out).resources() == check_pe.Pe(brand_build["exes"]["win64"]).resources()


def test_a_signature_that_does_not_end_the_file_is_refused(brand_build, wine_session, brand_tool,
                                                          tmp_path):
    # Cut off with what follows it, or left in the copy: either is wrong, so nothing is written.
    signed = signed_copy(tmp_path / "signed.exe", SAMPLE_BUILDS["win64"], after=b"\xAA" * 16)
    out = tmp_path / "branded.exe"
    code, stdout, stderr = apply_on_windows(wine_session, brand_tool, brand_build["converted"],
                                            signed, out)
    assert (code, stdout) == (2, "")
    assert stderr == "error: " + catalogue.text_in("en", "apply.signature_elsewhere",
                                                   file=win_path(signed)) + "\r\n"
    assert not out.exists() and not list(tmp_path.glob("*.brand-tmp"))


@pytest.mark.parametrize("case", ["not-a-launcher", "damaged-res"])
def test_apply_refuses_and_writes_nothing(brand_build, tmp_path, case):
    converted = tmp_path / "converted"
    shutil.copytree(brand_build["converted"], converted)
    exe = SAMPLE_BUILDS["win64"]
    if case == "not-a-launcher":
        exe = tool_path("standin.exe")
        expected, code = catalogue.fixed_part("apply.not_launcher"), 2
    else:
        res = converted / "brand.res"
        res.write_bytes(res.read_bytes()[:100000])
        expected, code = catalogue.fixed_part("apply.res_invalid"), 1
    out = tmp_path / "branded.exe"
    result = apply(converted, exe, out)
    assert (result.returncode, result.stdout) == (code, "")
    assert expected in result.stderr and result.stderr.startswith("error: ")
    assert not out.exists() and not list(tmp_path.glob("*.brand-tmp"))


@pytest.mark.parametrize("target", ["win64", "win32"])
def test_launcher_brand_exe_writes_the_copy_the_native_tool_writes(brand_build, wine_session,
                                                                  brand_tool, tmp_path, target):
    """The brand's brand.res as the core wrote it, applied by launcher-brand.exe under Wine: the
    copy carries the resources of the launcher built with the brand from source, is the very file
    the native tool writes, and has a checksum that pefile and osslsigncode find valid."""
    original = sample_build(target)
    native = tmp_path / "native.exe"
    assert apply(brand_build["converted"], original, native).returncode == 0
    out = tmp_path / "branded.exe"
    code, _, stderr = apply_on_windows(wine_session, brand_tool, brand_build["converted"],
                                       original, out)
    assert (code, stderr) == (0, "")
    assert check_pe.Pe(out).resources() == check_pe.Pe(brand_build["exes"][target]).resources()
    assert out.read_bytes() == native.read_bytes()
    import pefile
    assert pefile.PE(str(out)).verify_checksum()
    verify = subprocess.run(["osslsigncode", "verify", "-in", str(out)], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True).stdout
    assert "PE checksum" in verify and "invalid PE checksum" not in verify, verify
