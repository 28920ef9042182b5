"""The 32-bit launcher's hand-off under the 32-bit Wine: the installer's exact command line, the
preparatory program run and waited for, exit code 0.

The stand-in programs it starts are 64-bit ones: they record the command line, module and
current directory the launcher gave CreateProcessA, which the child's bitness does not change,
and a 32-bit launcher starting a 64-bit installer is a case real distributions have."""

import pytest

from helpers import cp932
from sequence_support import CUSTOM_INSTALL, START_NOW
from sequence_support import held  # noqa: F401  (a fixture)
from win32_support import EXIT_TIMEOUT, start, start_held

TICKS_TO_BUTTONS = 4
TICKS_TO_HAND_OFF = 20
# How long the message that hands off may take: the emulated launcher starts the installer and
# ends inside it.
HAND_OFF_MS = 30000
LONG_LINK = "/" + "".join(chr(ord("a") + i % 26) for i in range(299))


@pytest.mark.parametrize("trigger, ini, command_line", [
    pytest.param("countdown", None, b"setup.exe", id="countdown-no-ini"),
    pytest.param("countdown", "[LINK]\nINSTALL=/typical two\nCUSTUM=/custom\n",
                 b"setup.exe /typical two", id="countdown-link-with-space"),
    pytest.param("countdown", f"[LINK]\nINSTALL={LONG_LINK}\n",
                 b"setup.exe " + LONG_LINK[:255].encode(), id="countdown-link-cut-to-255"),
    pytest.param("start-now", "[LINK]\nINSTALL=/typical\nCUSTUM=/custom\n", b"setup.exe /typical",
                 id="start-now"),
    pytest.param("custom", "[LINK]\nINSTALL=/typical\nCUSTUM=/dir=ソフト\n",
                 b"setup.exe " + cp932("/dir=ソフト"), id="custom-install-double-byte"),
])
def test_installer_gets_its_exact_command_line(held, dist, probe, trigger, ini, command_line):
    if ini is not None:
        dist.write_ini(ini)
    launcher, window = start_held(held, probe)
    if trigger == "countdown":
        # The launcher's own timer is ended: the twentieth tick sent is the one that hands off.
        assert probe.tick(TICKS_TO_HAND_OFF - 1) == (TICKS_TO_HAND_OFF - 1, "done")
        assert probe.tick(1, timeout=HAND_OFF_MS / 1000) == (0, "gone")
    else:
        assert probe.tick(TICKS_TO_BUTTONS) == (TICKS_TO_BUTTONS, "done")
        point = START_NOW if trigger == "start-now" else CUSTOM_INSTALL
        assert probe.mouse_move(*point) == "done"
        assert probe.mouse_down(*point) == "done"
        assert probe.ok(f"up {point[0]} {point[1]} {HAND_OFF_MS}")["status"] == "gone"
    # The sequence host ends with the exit code of the launcher it started.
    assert launcher.wait(EXIT_TIMEOUT) == 0
    [setup] = dist.log.wait_start("setup")
    assert setup.command_line == command_line
    assert setup.module == cp932(dist.win_folder + "\\setup\\setup.exe")
    assert setup.parent == window.pid


def test_preparatory_program_runs_first_and_is_waited_for(dist, probe):
    dist.write_ini("[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=prep.exe\n"
                   "[LINK]\nINSTALL=/after-prep\n")
    dist.add_standin("tools/prep.exe")
    release = dist.hold("prep")
    # Started by Wine itself, not by a host: the exit code is the launcher process's own.
    run, window = start(dist, probe)
    probe.watch_start()
    handled, status = probe.tick(TICKS_TO_HAND_OFF, timeout=2.0)
    assert status == "timeout" and handled < TICKS_TO_HAND_OFF

    [prep] = dist.log.wait_start("prep")
    prep_path = cp932(dist.win_folder + "\\tools\\prep.exe")
    assert (prep.module, prep.command_line) == (prep_path, prep_path)
    assert prep.launcher_window == "hidden"
    assert prep.parent == window.pid
    # While it waits, the launcher's window stays hidden and takes no messages, and nothing
    # else starts.
    assert probe.window().visible is False
    assert probe.tick(1, timeout=2.0) == (0, "timeout")
    assert dist.log.starts("setup") == []
    assert run.running()

    release()
    end = dist.log.wait_end(prep.pid)
    assert run.wait(EXIT_TIMEOUT) == 0
    [setup] = dist.log.wait_start("setup")
    assert setup.command_line == b"setup.exe /after-prep"
    assert setup.time_ms >= end.time_ms
    assert end.launcher_window == "hidden"
    assert probe.watch_report()["hidden_after_visible"]
