"""The screen sequence of the real launcher: the picture at each counter, repaints of a part of
the window, and the countdown running on its own timer."""

import time

import pytest

from helpers import wait_until
from sequence_support import WineTrace, compose, held_ticks, overlay, repaint, screen_shows
from sequence_support import held  # noqa: F401  (a fixture)

COUNTDOWN_SECONDS = 20
# Wine's clock on each line, and the paints and repaints of the window.
PAINT_TRACE = "+timestamp,+win"
# How much shorter than a second one interval between ticks may look, and the eighteen from the
# first tick to the last together: Wine's timer keeps its period, but hands a tick over late
# when the launcher's thread is busy, which shortens the interval after it by as much. A period
# of 980 ms makes the eighteen 360 ms short.
TIMER_ALLOWANCE = 0.15
SPAN_ALLOWANCE = 0.25


@pytest.mark.parametrize("ticks, screen, buttons, lit", [
    pytest.param(0, "screen_logo", False, None, id="logo-at-20"),
    pytest.param(2, "screen_thanks", False, None, id="thanks-at-18"),
    pytest.param(3, "screen_thanks", False, None, id="thanks-without-buttons-at-17"),
    pytest.param(4, "screen_notice", True, 0, id="notice-buttons-no-dot-at-16"),
    pytest.param(9, "screen_notice", True, 5, id="notice-5-dots-at-11"),
    pytest.param(10, "screen_hint", True, 6, id="hint-6-dots-at-10"),
    pytest.param(19, "screen_hint", True, 15, id="hint-15-dots-at-1"),
])
def test_each_counter_shows_its_picture(held, probe, tmp_path, ticks, screen, buttons, lit):
    launcher = held()
    probe.find_window()
    assert probe.tick(ticks) == (ticks, "done")
    assert screen_shows(probe, tmp_path / "frame.bmp", compose(screen, buttons, lit)) is None
    # A repaint of the whole window at the same counter shows the same picture again.
    repaint(probe)
    assert screen_shows(probe, tmp_path / "again.bmp", compose(screen, buttons, lit)) is None
    probe.close_window()
    assert launcher.wait() == 0


def test_repaint_of_a_part_changes_only_that_part(held, probe, tmp_path):
    thanks = compose("screen_thanks")
    notice = compose("screen_notice", buttons=True, lit=0)
    launcher = held()
    probe.find_window()
    assert probe.tick(2) == (2, "done")
    assert screen_shows(probe, tmp_path / "18.bmp", thanks) is None

    # On to counter 16 without the repaint the ticks ask for, as if the window had been covered
    # meanwhile: the thank-you picture stays until a part of the window is repainted.
    held_ticks(probe, 2)
    assert screen_shows(probe, tmp_path / "16-held.bmp", thanks) is None

    expected = thanks
    # Across the text, the dot strip and a corner of Start now; then across the right half of
    # Cancel and the border beside it. The buttons and the strip are drawn whole off screen,
    # but only the repainted part reaches the window.
    for number, rect in enumerate([(150, 100, 350, 230), (420, 30, 500, 70)]):
        probe.invalidate(rect)
        expected = overlay(expected, notice, rect)
        assert screen_shows(probe, tmp_path / f"part-{number}.bmp", expected) is None

    probe.invalidate()
    assert screen_shows(probe, tmp_path / "whole.bmp", notice) is None
    probe.close_window()
    assert launcher.wait() == 0


def test_closing_at_counter_5_ends_the_run_without_hand_off(held, dist, probe, tmp_path):
    dist.write_ini("[LINK]\nINSTALL=/typical\nCUSTUM=/custom\n")
    dist.extra_env["WINEDEBUG"] = "+profile"
    dist.hold_all()
    launcher = held()
    probe.find_window()
    assert probe.tick(15) == (15, "done")
    assert screen_shows(probe, tmp_path / "5.bmp", compose("screen_hint", True, 11)) is None
    probe.close_window()
    assert launcher.wait() == 0
    probe.wait_window_gone()
    dist.assert_nothing_started(probe)
    assert launcher.trace.profile_reads("WINDOW"), "no profile trace: the check below means nothing"
    assert launcher.trace.profile_reads("LINK") == []


def test_countdown_on_its_own_timer(make_dist, probe):
    # Two runs side by side, so that the twenty seconds are waited for once. Neither gets a
    # tick from outside: each counts down on its own one-second timer, which the trace times.
    handing_off = make_dist("handing-off")
    handing_off.write_ini("[LINK]\nINSTALL=/early\n")
    no_installer = make_dist("no-installer")
    no_installer.remove("setup/setup.exe")
    # What a launcher that let the system search for setup.exe would start: the program folder
    # is the first place searched.
    no_installer.add_standin("setup.exe")
    no_installer.hold_all()
    no_installer.write_ini("[LINK]\nINSTALL=/early\n")
    for dist in (handing_off, no_installer):
        dist.extra_env["WINEDEBUG"] = PAINT_TRACE
    started = time.time()
    runs = [handing_off.start(), no_installer.start()]
    traces = [WineTrace(run.output_path) for run in runs]

    # Halfway through, the value to hand over changes; the launcher reads it when the count runs
    # out, not before.
    wait_until(lambda: len(traces[0].paints_and_ticks()[1]) >= COUNTDOWN_SECONDS // 2,
               timeout=COUNTDOWN_SECONDS * 2, what="the tenth tick")
    assert all(run.running() for run in runs)
    assert handing_off.log.records() == []
    handing_off.write_ini("[LINK]\nINSTALL=/late two\n")

    ended = {}

    def both_ended():
        for name, run in zip(("handing-off", "no-installer"), runs):
            if name not in ended and not run.running():
                ended[name] = time.time() - started
        return len(ended) == 2
    wait_until(both_ended, timeout=COUNTDOWN_SECONDS * 2, interval=0.05, what="both runs to end")
    assert [run.wait() for run in runs] == [0, 0]

    [setup] = handing_off.log.wait_start("setup")
    assert setup.command_line == b"setup.exe /late two"
    # The upper bounds leave Wine some seconds to start the process and deliver late ticks.
    assert setup.time_ms / 1000 - started <= COUNTDOWN_SECONDS + 6
    assert ended["no-installer"] <= COUNTDOWN_SECONDS + 6
    # The period: ticks 1 to 19 each ask for a repaint (the twentieth ends the run), each a
    # second after the one before. Timed between ticks, so that neither Wine's start-up nor
    # the first paint's place in the first second counts: no interval may be much short of a
    # second, and the eighteen together, which a late tick shortens only by its lateness, not
    # short of eighteen seconds.
    for trace in traces:
        first_paint, ticks = trace.paints_and_ticks()
        assert len(ticks) == COUNTDOWN_SECONDS - 1, (trace.path, first_paint, ticks)
        assert ticks[-1] - first_paint >= COUNTDOWN_SECONDS - 1 - 0.5, (first_paint, ticks)
        intervals = [later - earlier for earlier, later in zip(ticks, ticks[1:])]
        assert min(intervals) >= 1 - TIMER_ALLOWANCE, (first_paint, intervals)
        assert ticks[-1] - ticks[0] >= len(intervals) - SPAN_ALLOWANCE, (first_paint, ticks)
    no_installer.assert_nothing_started(probe)
