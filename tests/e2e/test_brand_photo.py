"""A brand with a photo behind every text screen (tests/brand/brand_fixture.py, make_photo_brand),
applied to the built launcher: under Wine the window shows its preview pixel for pixel at the
notice and the hint, and the photo itself, not a flat colour, through every button's corners
and around the dots of the strip, although the launcher only copies fixed pictures."""

import subprocess
import sys

import pytest
from PIL import Image

from helpers import BUILD_DIR, ROOT, read_bmp
from sequence_support import TICKS_TO_LIVE, screen_shows
from sequence_support import held  # noqa: F401  (a fixture)

sys.path.insert(0, str(ROOT / "tests" / "brand"))
import brand_fixture  # noqa: E402


@pytest.fixture(scope="module")
def photo_launcher(tmp_path_factory):
    """The photo brand converted (with its preview) and applied to the built 64-bit launcher."""
    base = tmp_path_factory.mktemp("photo-brand")
    brand = brand_fixture.make_photo_brand(base / "brand")
    exe = BUILD_DIR / "launcher.exe"
    if not exe.is_file():
        pytest.fail(f"not built: {exe} (scripts/build.sh)", pytrace=False)
    for command in (["build", brand, "--out", base / "converted"],
                    ["apply", brand, "--exe", exe, "--out", base / "launcher.exe"]):
        done = subprocess.run([str(brand_fixture.TOOL), "--lang", "en", *map(str, command)],
                              capture_output=True, text=True, timeout=300)
        assert done.returncode == 0, done.stderr
    sizes = {name: Image.open(base / "converted" / "art" / f"{name}.bmp").size
             for name in brand_fixture.BUTTONS}
    return {"brand": brand, "converted": base / "converted", "exe": base / "launcher.exe",
            "photo": Image.open(brand / "art" / "photo.png").convert("RGB"), "sizes": sizes}


def preview(photo_launcher, stage):
    img = Image.open(photo_launcher["converted"] / "preview" / f"{stage}.png").convert("RGB")
    w, h = img.size
    data = list(img.getdata())
    return [data[y * w:(y + 1) * w] for y in range(h)]


def test_the_photo_shows_through_the_buttons_and_around_the_dots(photo_launcher, held, dist,  # noqa: F811
                                                                  probe, tmp_path):
    dist.install_program("launcher.exe", photo_launcher["exe"])
    launcher = held()
    probe.find_window()
    # Counter 16: the notice with the buttons and the empty strip; counter 10: the hint.
    for ticks, stage in ((TICKS_TO_LIVE, "16-notice"), (6, "10-hint")):
        assert probe.tick(ticks) == (ticks, "done")
        probe.flush_paint()
        capture = tmp_path / f"{stage}.bmp"
        assert screen_shows(probe, capture, preview(photo_launcher, stage)) is None, stage
        _, _, rows = read_bmp(capture)
        wrong, white = brand_fixture.ground_mismatches(rows, photo_launcher["photo"],
                                                       photo_launcher["sizes"])
        assert white == [] and wrong == [], stage
    probe.close_window()
    assert launcher.wait() == 0
