"""The 32-bit launcher's window under the 32-bit Wine: caption bytes, client size and place, and
the pictures of the countdown pixel for pixel."""

import pytest

from helpers import cp932, expected_centre
from sequence_support import compose, repaint
from sequence_support import held  # noqa: F401  (a fixture)
from win32_support import EXIT_TIMEOUT, picture_mismatch, start, start_held

DEFAULT_CAPTION = cp932("自動インストール")
# One ASCII byte, then double-byte characters: 151 bytes whose first 99 end on a character.
LONG_MIXED = "X" + "日本" * 37 + "語"


@pytest.mark.parametrize("ini, client, caption", [
    pytest.param(None, (500, 300), DEFAULT_CAPTION, id="no-ini"),
    # ソ and 表 end in 0x5C, which must not cut the caption or the launcher's own path.
    pytest.param("[WINDOW]\nWIDTH=640\nHEIGHT=480\nTITLE=ソフト表示\n", (640, 480),
                 cp932("ソフト表示"), id="640x480-caption-with-0x5c-trail-bytes"),
    pytest.param(f"[WINDOW]\nTITLE={LONG_MIXED}\n", (500, 300), cp932(LONG_MIXED)[:99],
                 id="caption-cut-to-99-bytes"),
])
def test_caption_bytes_client_size_and_place(dist, probe, ini, client, caption):
    if ini is not None:
        dist.write_ini(ini)
    run, window = start(dist, probe)
    assert window.caption == caption
    assert window.client_size == client
    assert window.visible
    right, bottom = probe.desktop_rect()[2:]
    assert window.window_rect[:2] == expected_centre(right, bottom, *window.outer_size)
    probe.close_window()
    assert run.wait(EXIT_TIMEOUT) == 0


def test_countdown_pictures_pixel_for_pixel(held, probe, tmp_path):
    # The 32-bit sequence host ends the launcher's own timer, so only these ticks move the count.
    launcher, window = start_held(held, probe)
    assert window.client_size == (500, 300)
    ticked = 0
    for counter, screen, buttons, lit in [
        (20, "screen_logo", False, None),
        (18, "screen_thanks", False, None),
        (16, "screen_notice", True, 0),
        (11, "screen_notice", True, 5),
        (1, "screen_hint", True, 15),
    ]:
        ticks = 20 - counter - ticked
        assert probe.tick(ticks) == (ticks, "done")
        ticked += ticks
        expected = compose(screen, buttons, lit)
        assert picture_mismatch(probe, tmp_path / f"{counter}.bmp", expected) is None, counter
        # A repaint of the whole window at the same counter gives the same picture.
        repaint(probe)
        assert picture_mismatch(probe, tmp_path / f"{counter}-again.bmp", expected) is None
    probe.close_window()
    assert launcher.wait(EXIT_TIMEOUT) == 0
