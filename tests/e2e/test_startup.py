"""Start-up of the real launcher: window size, caption, position, closing."""

import pytest

from helpers import cp932, expected_centre

DEFAULT_CAPTION = cp932("自動インストール")
# Caption bar and close box; no minimize or maximize box, no sizing border.
WS_CAPTION_SYSMENU = 0x00C80000
FRAME_STYLE_BITS = 0x00CF0000

LONG_ASCII = "".join(chr(ord("A") + i % 26) for i in range(150))
# One ASCII byte, then double-byte characters: 151 bytes whose first 99 end on a character.
LONG_MIXED = "X" + "日本" * 37 + "語"


@pytest.mark.parametrize("ini, client, caption", [
    pytest.param(None, (500, 300), DEFAULT_CAPTION, id="no-ini"),
    pytest.param("[WINDOW]\nWIDTH=640\nHEIGHT=480\n", (640, 480), DEFAULT_CAPTION, id="640x480"),
    pytest.param("[window]\nwidth=640px\n", (640, 300), DEFAULT_CAPTION, id="lower-case-and-unit"),
    pytest.param("[OTHER]\nTITLE=x\n[WINDOW]\nWIDTH=520\n", (520, 300), DEFAULT_CAPTION,
                 id="other-section"),
    pytest.param(f"[WINDOW]\nTITLE={LONG_ASCII}\n", (500, 300), cp932(LONG_ASCII[:99]),
                 id="title-150-bytes"),
    pytest.param(f"[WINDOW]\nTITLE={LONG_MIXED}\n", (500, 300), cp932(LONG_MIXED)[:99],
                 id="title-151-bytes-double-byte"),
    pytest.param('[WINDOW]\nTITLE  =  "インストール テスト"  \n', (500, 300),
                 cp932("インストール テスト"), id="title-blanks-and-quotes"),
    pytest.param("[WINDOW]\nTITLE=\t'Setup'\t\n", (500, 300), b"Setup", id="title-single-quotes"),
    pytest.param("; comment\n\n[WINDOW]\n;TITLE=commented\nTITLE=ソフト表示\n", (500, 300),
                 cp932("ソフト表示"), id="title-with-0x5c-trail-bytes"),
])
def test_window_size_and_caption(dist, probe, ini, client, caption):
    if ini is not None:
        dist.write_ini(ini)
    run = dist.start()
    window = probe.find_window()
    assert window.client_size == client
    assert window.caption == caption
    assert window.visible
    assert window.style & FRAME_STYLE_BITS == WS_CAPTION_SYSMENU
    probe.close_window()
    assert run.wait() == 0


@pytest.mark.parametrize("width, height", [
    (500, 300),
    (640, 480),
    # Wider and taller than the 1280 x 1024 screen by an odd amount: the halves are negative
    # and must round toward zero. The system then limits the window's size to the screen, but
    # not its position, which the launcher computes from the size it asked for.
    (1401, 1101),
])
def test_window_is_centred_on_the_desktop(dist, probe, width, height):
    dist.write_ini(f"[WINDOW]\nWIDTH={width}\nHEIGHT={height}\n")
    run = dist.start()
    window = probe.find_window()
    left, top, right, bottom = probe.desktop_rect()
    assert (left, top) == (0, 0)
    frame_width = window.outer_size[0] - window.client_size[0]
    frame_height = window.outer_size[1] - window.client_size[1]
    outer_width, outer_height = width + frame_width, height + frame_height
    if outer_width <= right and outer_height <= bottom:
        assert window.client_size == (width, height)
    else:
        assert (outer_width - right) % 2 == 1 and (outer_height - bottom) % 2 == 1
    assert window.window_rect[:2] == expected_centre(right, bottom, outer_width, outer_height)
    probe.close_window()
    assert run.wait() == 0


def test_close_box_ends_the_run_without_hand_off(dist, probe):
    dist.write_ini("[LINK]\nINSTALL=/typical\n")
    dist.hold_all()
    run = dist.start()
    probe.find_window()
    handled, status = probe.tick(5)
    assert (handled, status) == (5, "done")
    probe.close_window()
    assert run.wait() == 0
    probe.wait_window_gone()
    dist.assert_nothing_started(probe)


@pytest.mark.parametrize("folder, launcher", [
    ("ソフト", "launcher.exe"),
    # The last 0x5C byte of the path is then inside the file name, not its separator.
    ("dist", "ソフト.exe"),
])
def test_launcher_with_0x5c_trail_bytes_in_its_path_reads_its_own_ini(make_dist, probe, folder,
                                                                       launcher):
    # ソ of ソフト is 0x83 0x5C in code page 932: its second byte must not split the path.
    soft = make_dist(folder, launcher)
    soft.write_ini("[WINDOW]\nTITLE=ソフトの中\nWIDTH=600\n")
    run = soft.start()
    window = probe.find_window()
    assert window.caption == cp932("ソフトの中")
    assert window.client_size == (600, 300)
    probe.close_window()
    assert run.wait() == 0
