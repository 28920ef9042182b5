"""The three buttons of the real launcher, pressed with window messages and with the screen
pointer, and the pointer's shape over them."""

import pytest

from helpers import reference_cursors, settled_cursor
from sequence_support import (BETWEEN_BUTTONS, CANCEL, CUSTOM_INSTALL, OPEN_PICTURE,
                              RIGHT_OF_CANCEL, START_NOW, TICKS_TO_LIVE)
from sequence_support import held  # noqa: F401  (a fixture)

LINK = "[LINK]\nINSTALL=/typical\nCUSTUM=/custom two\n"
INSTALL_LINE = b"setup.exe /typical"
CUSTOM_LINE = b"setup.exe /custom two"
TRACE = "+profile"


def start_traced(held, dist):
    """The launcher with the countdown held and its initialization-file reads traced; the
    installer is held, so that a start shows in the process list at once."""
    dist.write_ini(LINK)
    dist.extra_env["WINEDEBUG"] = TRACE
    dist.hold_all()
    launcher = held()
    assert launcher.trace.path
    return launcher


def assert_nothing_fired(probe, dist, launcher):
    window = probe.window()
    assert window is not None and window.visible
    assert launcher.running()
    dist.assert_nothing_started(probe)
    assert launcher.trace.profile_reads("WINDOW"), "no profile trace: the check below means nothing"
    assert launcher.trace.profile_reads("LINK") == []


def assert_handed_off(dist, launcher, command_line, key):
    assert launcher.wait() == 0
    [setup] = dist.log.wait_start("setup")
    assert setup.command_line == command_line
    assert launcher.trace.profile_reads("LINK") == [("LINK", key)]


@pytest.mark.parametrize("ticks", [
    pytest.param(0, id="counter-20"),
    pytest.param(3, id="counter-17"),
])
def test_buttons_are_dead_before_counter_16(held, dist, probe, ticks):
    launcher = start_traced(held, dist)
    probe.find_window()
    assert probe.tick(ticks) == (ticks, "done")
    for point in (START_NOW, CUSTOM_INSTALL, CANCEL):
        assert probe.click(*point) == "done"
    assert_nothing_fired(probe, dist, launcher)
    # Live from counter 16: the first move over Start now is tracked from there on.
    assert probe.tick(TICKS_TO_LIVE - ticks) == (TICKS_TO_LIVE - ticks, "done")
    assert probe.click(*START_NOW) == "gone"
    assert_handed_off(dist, launcher, INSTALL_LINE, "INSTALL")


@pytest.mark.parametrize("point, command_line, key", [
    pytest.param(START_NOW, INSTALL_LINE, "INSTALL", id="start-now"),
    pytest.param(CUSTOM_INSTALL, CUSTOM_LINE, "CUSTUM", id="custom-install"),
])
def test_click_with_the_pointer_hands_off_with_the_buttons_key(held, dist, probe, point,
                                                               command_line, key):
    launcher = start_traced(held, dist)
    probe.find_window()
    assert probe.tick(TICKS_TO_LIVE) == (TICKS_TO_LIVE, "done")
    launcher.pointer_move(probe, *point)
    launcher.pointer_click(probe)
    assert_handed_off(dist, launcher, command_line, key)


@pytest.mark.parametrize("by_pointer", [
    pytest.param(False, id="messages"),
    pytest.param(True, id="pointer"),
])
def test_cancel_at_counter_8_ends_the_run_and_starts_nothing(held, dist, probe, by_pointer):
    launcher = start_traced(held, dist)
    probe.find_window()
    assert probe.tick(12) == (12, "done")
    if by_pointer:
        launcher.pointer_move(probe, *CANCEL)
        launcher.pointer_click(probe)
    else:
        assert probe.click(*CANCEL) == "gone"
    probe.wait_window_gone()
    assert launcher.wait() == 0
    dist.assert_nothing_started(probe)
    assert launcher.trace.profile_reads("WINDOW"), "no profile trace: the check below means nothing"
    # Nothing read for a hand-off: neither [LINK] nor the preparatory program's [SSS].
    assert launcher.trace.profile_reads("LINK") == []
    assert launcher.trace.profile_reads("SSS") == []


@pytest.mark.parametrize("by_pointer", [
    pytest.param(False, id="messages"),
    pytest.param(True, id="pointer"),
])
def test_buttons_live_under_a_resting_pointer_wait_for_a_move(held, dist, probe, by_pointer):
    launcher = start_traced(held, dist)
    probe.find_window()
    assert probe.tick(3) == (3, "done")  # counter 17: the move is not tracked
    if by_pointer:
        launcher.pointer_move(probe, *START_NOW)
    else:
        assert probe.mouse_move(*START_NOW) == "done"
    assert probe.tick(1) == (1, "done")  # counter 16: live, with the pointer on Start now
    if by_pointer:
        launcher.pointer_click(probe)
    else:
        assert probe.mouse_down() == "done"
        assert probe.mouse_up() == "done"
    assert_nothing_fired(probe, dist, launcher)
    # One move, even within the button, and the same click hands off.
    if by_pointer:
        launcher.pointer_move(probe, START_NOW[0] + 1, START_NOW[1] + 1)
        launcher.pointer_click(probe)
    else:
        assert probe.mouse_move(START_NOW[0] + 1, START_NOW[1] + 1) == "done"
        assert probe.mouse_down() == "done"
        assert probe.mouse_up() == "gone"
    assert_handed_off(dist, launcher, INSTALL_LINE, "INSTALL")


# Each gesture ends with the pointer on a button; it fires nothing, and a press and release
# without moving then fire that button.
@pytest.mark.parametrize("gesture, command_line, key", [
    pytest.param([("move", START_NOW), "down", ("move", OPEN_PICTURE), ("move", START_NOW), "up"],
                 INSTALL_LINE, "INSTALL", id="press-off-and-back-on-start-now"),
    pytest.param([("move", START_NOW), "down", ("move", CUSTOM_INSTALL), "up"],
                 CUSTOM_LINE, "CUSTUM", id="press-on-start-now-release-on-custom"),
    pytest.param([("move", BETWEEN_BUTTONS), "down", ("move", START_NOW), "up"],
                 INSTALL_LINE, "INSTALL", id="press-between-buttons-release-on-start-now"),
    pytest.param([("move", RIGHT_OF_CANCEL), "down", "up", ("move", CANCEL), "up"],
                 None, None, id="release-on-cancel-without-press"),
])
def test_gestures_that_fire_nothing(held, dist, probe, gesture, command_line, key):
    launcher = start_traced(held, dist)
    probe.find_window()
    assert probe.tick(TICKS_TO_LIVE) == (TICKS_TO_LIVE, "done")
    for step in gesture:
        if step == "down":
            assert probe.mouse_down() == "done"
        elif step == "up":
            assert probe.mouse_up() == "done"
        else:
            assert probe.mouse_move(*step[1]) == "done"
    assert_nothing_fired(probe, dist, launcher)
    assert probe.mouse_down() == "done"
    assert probe.mouse_up() == "gone"
    if key is None:  # Cancel
        assert launcher.wait() == 0
        dist.assert_nothing_started(probe)
        assert launcher.trace.profile_reads("LINK") == []
    else:
        assert_handed_off(dist, launcher, command_line, key)


def test_double_click_on_start_now_hands_off_once(held, dist, probe):
    launcher = start_traced(held, dist)
    probe.find_window()
    assert probe.tick(TICKS_TO_LIVE) == (TICKS_TO_LIVE, "done")
    launcher.pointer_move(probe, *START_NOW)
    launcher.pointer_click(probe, clicks=2)
    assert_handed_off(dist, launcher, INSTALL_LINE, "INSTALL")
    # The installer is held: a second start would still be running beside the first, whether or
    # not its log record has been written yet.
    assert len(probe.processes("setup.exe")) == 1
    assert len(dist.log.starts()) == 1


def test_pointer_shape_over_the_buttons(wine_session, held, dist, probe):
    shapes = reference_cursors(probe, wine_session.display)
    launcher = start_traced(held, dist)
    probe.find_window()
    assert probe.tick(3) == (3, "done")
    # Counter 17: the buttons are not live, so over Start now the pointer stays the arrow.
    launcher.pointer_move(probe, *START_NOW)
    seen = [("17", START_NOW, settled_cursor(wine_session.display, expected=shapes["arrow"]))]
    expected = [("17", START_NOW, shapes["arrow"])]
    assert probe.tick(1) == (1, "done")
    for point, shape in [
        ((START_NOW[0] + 1, START_NOW[1]), "hand"),
        (BETWEEN_BUTTONS, "arrow"),
        ((312, 242), "hand"),  # the top left corner of Custom install
        (OPEN_PICTURE, "arrow"),
        ((472, 79), "hand"),  # the bottom right corner of Cancel
        (RIGHT_OF_CANCEL, "arrow"),
    ]:
        launcher.pointer_move(probe, *point)
        seen.append(("16", point, settled_cursor(wine_session.display, expected=shapes[shape])))
        expected.append(("16", point, shapes[shape]))
    assert seen == expected
    probe.ok("park")
    probe.close_window()
    assert launcher.wait() == 0
