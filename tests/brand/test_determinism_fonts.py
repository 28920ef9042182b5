"""The checks of untrusted fonts decide alike, and text is drawn alike, on every build: the
determinism program (tests/brand/determinism/fonts_dump.cpp) prints digests of which glyphs
pass the checks, of their boxes and of text drawn with a TrueType font, a slanted one whose
composite glyphs reach outside their boxes, and the tool's CFF font; its native build, its
64-bit Windows build under the 64-bit Wine and its 32-bit Windows build under the 32-bit Wine
must print the same lines."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import helpers  # noqa: E402  (the loaders and the rule for 64-bit sessions)

import brand_wine  # noqa: E402  (when the 32-bit programs can run, and the rule on CI)

FONTS = ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Oblique.ttf",
         "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"]
PROGRAM = Path("tests") / "brand" / "determinism"


def built(target):
    name = "fonts_dump" + ("" if target == "native" else ".exe")
    path = ROOT / "build" / target / PROGRAM / name
    if not path.is_file():
        pytest.fail(f"{path} is missing: run scripts/build.sh", pytrace=False)
    return path


def wine_env(tmp_path, bits):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "WINE"))}
    env.update({"WINEPREFIX": str(tmp_path / f"prefix{bits}"), "WINEDEBUG": "-all",
                "WINEARCH": f"win{bits}",
                "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d"})
    if bits == 64:
        env.update(helpers.NO_32BIT_PROGRAMS)
    elif env.get("QEMU_CPU") == helpers.NO_32BIT_PROGRAMS["QEMU_CPU"]:
        del env["QEMU_CPU"]
    return env


def lines_of(command, env=None):
    done = subprocess.run(command, capture_output=True, env=env, timeout=900)
    assert done.returncode == 0, done.stderr.decode("utf-8", "replace")
    return done.stdout.decode("ascii").splitlines()


def windows_paths():
    return ["Z:" + font.replace("/", "\\") for font in FONTS]


@pytest.fixture(scope="module")
def native():
    for font in FONTS:
        if not os.path.isfile(font):
            pytest.fail(f"{font} is missing: run scripts/setup.sh", pytrace=False)
    return lines_of([str(built("native"))] + FONTS)


def test_the_program_covers_checks_boxes_and_text_of_each_font(native):
    assert [line.split()[0] for line in native] == ["safe", "boxes", "text", "text", "text"] * 3
    # Every glyph of these well-made fonts passes the checks.
    for line in native:
        if line.startswith("safe"):
            name, glyphs, safe = line.split()[1:4]
            assert safe == glyphs, name


def test_64_bit_windows_build_computes_the_same(native, tmp_path):
    env = wine_env(tmp_path, 64)
    subprocess.run([helpers.WINE64, "wineboot", "-i"], env=env, capture_output=True, timeout=600)
    assert lines_of([helpers.WINE64, str(built("win64"))] + windows_paths(), env) == native


def test_32_bit_windows_build_computes_the_same(native, tmp_path):
    # The 32-bit programs are the ones the bundle ships: a machine that cannot run them skips
    # this (not on CI), and a Wine that does not boot is a failure, not a skip.
    reason = brand_wine.why_32bit_programs_cannot_run()
    if reason:
        brand_wine.skip_unless_on_ci(f"the 32-bit build was not run: {reason}")
    env = wine_env(tmp_path, 32)
    boot = subprocess.run([helpers.WINE32, "wineboot", "-i"], env=env, capture_output=True,
                          timeout=900)
    assert boot.returncode == 0, "the 32-bit Wine does not boot: " + \
        boot.stderr.decode("utf-8", "replace")[-300:]
    assert lines_of([helpers.WINE32, str(built("win32"))] + windows_paths(), env) == native
