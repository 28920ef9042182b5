"""The brand studio of the 32-bit build under the 32-bit Wine, as tests/e2e/test_studio.py drives
the 64-bit one: started as a double-click starts it, the test brand opened through its own
controls, its preview area at counters 20, 16 and 10 equal to launcher-brand.exe build's frames
of the same brand, a misspelt key in brand.toml shown and cleared while it watches, and Try
running the branded 32-bit launcher (the one the bundle tells publishers to ship) with the
stand-in installer, the hand-off shown in the window. The driver is 32-bit too: it reads the studio's list in the studio's own memory. Each start runs
under qemu's emulator where the kernel runs no 32-bit programs, so the waits are long."""

import sys

import pytest

import studio_support
from helpers import ROOT, ini_bytes, wait_until, win_path
from sequence_support import START_NOW, TICKS_TO_LIVE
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


def test_try_runs_the_branded_launcher_and_shows_the_hand_off(studio, brand, probe):
    # The bundle's installer.ini, filled in as a publisher fills it in.
    (studio.tools.parent / "installer.ini").write_bytes(ini_bytes("[LINK]\nINSTALL=/typical /lang=ja\nCUSTUM=/custom\n"))
    studio.open_brand(brand, START_TIMEOUT)
    studio.driver.click("try")
    # The brand is converted and put into the launcher first, in the emulated studio.
    window = probe.find_window(timeout=600)
    assert window.caption == brand_fixture.CAPTION.encode("cp932")
    assert probe.tick(TICKS_TO_LIVE) == (TICKS_TO_LIVE, "done")
    assert probe.click(*START_NOW) == "gone"
    ended = catalogue.text_in("ja", "MSG_STUDIO_TRY_ENDED", action=catalogue.text_in("ja", "MSG_STUDIO_ACTION_TRY"),
                              code="0")
    wait_until(lambda: ended in studio.driver.text("result"), 600, what="the studio to report the trial")
    shown = studio.driver.text("result")
    for line in (catalogue.text_in("ja", "MSG_TRY_RESULT_INSTALLER",
                                   how=catalogue.text_in("ja", "MSG_TRY_HOW_START_NOW")),
                 catalogue.text_in("ja", "MSG_TRY_COMMAND_LINE", command="setup.exe /typical /lang=ja"),
                 catalogue.text_in("ja", "MSG_STUDIO_TRY_NEXT")):
        assert line + "\r\n" in shown, shown
    assert studio.driver.alive()
