"""The brand core's pictures are the same bytes on every build: the determinism program
(tests/brand/determinism/pictures_dump.cpp) prints digests of resized (Lanczos and box),
composited, masked, fitted and drawn pictures, of BMP, PNG and icon bytes, and of text drawn
with the tool's font; its native build, its 64-bit Windows build under the 64-bit Wine and its
32-bit Windows build under the 32-bit Wine must print the same lines."""

import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
PROGRAM = Path("tests") / "brand" / "determinism"


def built(target):
    name = "pictures_dump" + ("" if target == "native" else ".exe")
    path = ROOT / "build" / target / PROGRAM / name
    if not path.is_file():
        pytest.fail(f"{path} is missing: run scripts/build.sh", pytrace=False)
    return path


def lines_of(done):
    assert done.returncode == 0, done.stderr.decode("utf-8", "replace")
    return done.stdout.decode("ascii").splitlines()


@pytest.fixture(scope="module")
def native():
    return lines_of(subprocess.run([str(built("native")), FONT], capture_output=True, timeout=900))


def test_the_program_covers_scaling_drawing_icons_and_text(native):
    names = [line.split()[0] for line in native]
    for name in ("lanczos-down", "lanczos-up", "box-down", "composite", "letterbox", "bmp",
                 "dots", "icon", "png", "button", "text"):
        assert name in names
    assert len(native) == len(set(native))


@pytest.mark.parametrize("target, bits", [("win64", 64), ("win32", 32)])
def test_each_windows_build_computes_the_same(native, wine, target, bits):
    font = "Z:" + FONT.replace("/", "\\")
    assert lines_of(wine.get(bits).run(built(target), font, timeout=900)) == native
