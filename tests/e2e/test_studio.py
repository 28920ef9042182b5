"""The brand studio of the 64-bit build under Wine, started as a double-click starts it and
driven through its own controls: the test brand opened from its folder field, the preview area
on the screen at counters 20, 16 and 10 equal to the frames launcher-brand.exe build writes of
the same brand, pixel for pixel; a key of brand.toml misspelt while the window watches shows in
its problem list, and leaves it once mended. (Its speed is measured by
scripts/benchmark-brand.sh, not here.)"""

import sys

import pytest

import studio_support
from helpers import ROOT, win_path

sys.path.insert(0, str(ROOT / "tests" / "brand"))
import brand_fixture  # noqa: E402
import catalogue  # noqa: E402

BITS = 64
START_TIMEOUT = 60.0
# Each frame and the counter at which the launcher shows it.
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
    preview = studio_support.build_preview(wine_session, studio.tools, brand, tmp_path / "out", 600)
    studio.open_brand(brand, START_TIMEOUT)
    assert studio.driver.rows() == []
    for counter, name in FRAMES:
        studio.show_counter(counter)
        assert studio.preview_mismatch(preview / f"{name}.png", tmp_path / f"{name}.bmp", 10) is None, name
    # What else the window shows of the brand: its clips as converted, its version texts.
    assert studio.driver.text("voice1") == catalogue.text_in(
        "ja", "MSG_STUDIO_VOICE", resource="VOICE01", seconds="3.00", number=1)
    version = studio.driver.text("version")
    for label, value in (("MSG_STUDIO_VERSION_PRODUCT_NAME", brand_fixture.VERSION["product_name"]),
                         ("MSG_STUDIO_VERSION_COMPANY", brand_fixture.VERSION["company_name"]),
                         ("MSG_STUDIO_VERSION_PRODUCT_VERSION", "2, 3, 4, 5")):
        assert f"{catalogue.text_in('ja', label)}: {value}\r\n" in version


def test_a_misspelt_key_shows_in_the_list_and_clears_once_mended(studio, brand):
    studio.open_brand(brand, START_TIMEOUT)
    with_problem, mended, _ = studio_support.misspell_and_mend(studio, brand, START_TIMEOUT)
    level, file, key, text = next(r for r in with_problem if r[1:3] == ["brand.toml", "[parts] slogon"])
    assert level == catalogue.text_in("ja", "MSG_LEVEL_WARNING")
    # The message goes on after the file, which has a column of its own.
    said = catalogue.text_in("ja", "MSG_BRAND_UNKNOWN_KEY", file=win_path(brand / "brand.toml"), key="[parts] slogon")
    assert f"{win_path(brand / 'brand.toml')}: {text}" == said
    assert mended == []
