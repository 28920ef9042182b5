"""The voice clips of the real launcher, read from Wine's winmm trace.

Without a sound card winmm finds no output device and each clip fails to open ("Done playing
... => ko!" in the trace, and ALSA's complaints on stderr). The launcher does not look at the
result, so what counts here is which PlaySound calls it makes and when, with or without a card:
the trace shows every call on the launcher's thread, and the clip's name on winmm's own thread.
"""

import pytest

from sequence_support import (CLIP_FLAGS, SND_PURGE, SW_HIDE, SW_SHOW, compose, repaint,
                              screen_shows, show_window)
from sequence_support import held  # noqa: F401  (a fixture)

TRACE = "+winmm"


def repaint_twice(probe):
    """The whole window, then a corner of it, as when the window is uncovered twice; each seen
    to be repainted."""
    repaint(probe)
    repaint(probe, (0, 0, 60, 40))


def test_each_clip_starts_once_at_the_first_paint_of_its_band(held, dist, probe):
    dist.extra_env["WINEDEBUG"] = TRACE
    launcher = held()
    trace = launcher.trace
    probe.find_window()
    probe.flush_paint()
    calls = trace.sound_calls()
    assert [flags for _, flags in calls] == [CLIP_FLAGS], trace.path
    voice01 = calls[0]
    assert trace.wait_clip_names(1) == ["VOICE01"]

    # Counter 20 again, 19 (logo) and 18, 17 (thanks): repainted, nothing more starts.
    for ticks in (0, 1, 1, 1):
        assert probe.tick(ticks) == (ticks, "done")
        repaint_twice(probe)
        assert trace.sound_calls() == [voice01]

    assert probe.tick(1) == (1, "done")  # 16: the notice
    probe.flush_paint()
    calls = trace.sound_calls()
    assert len(calls) == 2 and calls[0] == voice01
    voice02 = calls[1]
    assert voice02[1] == CLIP_FLAGS and voice02[0] != voice01[0]
    assert trace.wait_clip_names(2) == ["VOICE01", "VOICE02"]

    # 16 again, 15, 11 (notice), 10, 1 (hint): repainted, nothing more starts.
    for ticks in (0, 1, 4, 1, 9):
        assert probe.tick(ticks) == (ticks, "done")
        repaint_twice(probe)
        assert trace.sound_calls() == [voice01, voice02]

    # The last tick hands off, which silences the clips first.
    assert probe.tick(1) == (0, "gone")
    assert launcher.wait() == 0
    dist.log.wait_start("setup")
    assert trace.sound_calls() == [voice01, voice02, (0, SND_PURGE)]
    assert trace.clip_names() == ["VOICE01", "VOICE02"]


@pytest.mark.parametrize("start_hidden, hidden_at, shown_at, frame, clips", [
    # The first paint comes in the notice band, with no clip started yet: VOICE02 follows
    # VOICE01 only, so neither plays.
    pytest.param(True, None, 16, ("screen_notice", True, 0), [], id="first-paint-at-16"),
    # Hidden after the logo and shown again in the hint band: the notice band is missed.
    pytest.param(False, 19, 10, ("screen_hint", True, 6), ["VOICE01"],
                 id="hidden-from-19-to-10"),
])
def test_clips_follow_the_paints_not_the_ticks(wine_session, held, dist, probe, tmp_path,
                                               start_hidden, hidden_at, shown_at, frame, clips):
    dist.extra_env["WINEDEBUG"] = TRACE
    launcher = held(show=SW_HIDE if start_hidden else None)
    counter = 20
    window = probe.find_window(visible=not start_hidden)
    assert window.visible == (not start_hidden)
    probe.flush_paint()
    if hidden_at is not None:
        assert probe.tick(counter - hidden_at) == (counter - hidden_at, "done")
        counter = hidden_at
        probe.flush_paint()
        show_window(wine_session, SW_HIDE)
        assert not probe.window().visible
    # Ticks while hidden: the picture is asked for but not painted.
    assert probe.tick(counter - shown_at) == (counter - shown_at, "done")
    probe.flush_paint()
    show_window(wine_session, SW_SHOW)
    probe.flush_paint()
    assert probe.window().visible
    # Painted now, at the counter it was shown at.
    assert screen_shows(probe, tmp_path / "shown.bmp", compose(*frame)) is None
    probe.invalidate()

    assert probe.tick(shown_at) == (shown_at - 1, "gone")
    assert launcher.wait() == 0
    dist.log.wait_start("setup")
    calls = launcher.trace.sound_calls()
    assert [flags for _, flags in calls] == [CLIP_FLAGS] * len(clips) + [SND_PURGE]
    assert launcher.trace.clip_names() == clips
