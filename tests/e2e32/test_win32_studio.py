"""The brand studio of the 32-bit build under the 32-bit Wine, as tests/e2e/test_studio.py drives
the 64-bit one: started as a double-click starts it, the test brand opened through its own
controls, its preview area at counters 20, 16 and 10 equal to launcher-brand.exe build's frames
of the same brand, and a misspelt key in brand.toml shown and cleared while it watches. The
driver is 32-bit too: it reads the studio's list in the studio's own memory. Each start runs
under qemu's emulator where the kernel runs no 32-bit programs, so the waits are long."""

import sys

import pytest

import studio_support
from helpers import ROOT, win_path
from win32_support import START_TIMEOUT

sys.path.insert(0, str(ROOT / "tests" / "brand"))
import brand_fixture  # noqa: E402
import catalogue  # noqa: E402

BITS = 32
FRAMES = [(20, "20-logo"), (16, "16-notice"), (10, "10-hint")]


@pytest.fixture(scope="module")
def studio(wine_session, tmp_path_factory):
    studio = studio_support.Studio(wine_session, BITS, tmp_path_factory.mktemp("studio"), START_TIMEOUT)
    yield studio
    studio.close()


@pytest.fixture(scope="module")
def brand(tmp_path_factory):
    return brand_fixture.make_brand(tmp_path_factory.mktemp("brand") / "ミライ")


def test_preview_shows_the_frames_build_writes(studio, brand, wine_session, tmp_path):
    preview = studio_support.build_preview(wine_session, studio.tools, brand, tmp_path / "out", 900)
    studio.open_brand(brand, START_TIMEOUT)
    assert studio.driver.rows() == []
    for counter, name in FRAMES:
        studio.show_counter(counter)
        assert studio.preview_mismatch(preview / f"{name}.png", tmp_path / f"{name}.bmp", 30) is None, name


def test_a_misspelt_key_shows_in_the_list_and_clears_once_mended(studio, brand):
    studio.open_brand(brand, START_TIMEOUT)
    with_problem, mended, _ = studio_support.misspell_and_mend(studio, brand, START_TIMEOUT)
    level, file, key, text = next(r for r in with_problem if r[1:3] == ["brand.toml", "[parts] slogon"])
    assert level == catalogue.text_in("ja", "MSG_LEVEL_WARNING")
    said = catalogue.text_in("ja", "MSG_BRAND_UNKNOWN_KEY", file=win_path(brand / "brand.toml"), key="[parts] slogon")
    assert f"{win_path(brand / 'brand.toml')}: {text}" == said
    assert mended == []
