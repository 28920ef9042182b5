"""Hand-off to setup\\setup.exe through the real launcher window, and the preparatory program."""

import pytest

from helpers import cp932, tool_path, win_path
from sequence_support import held  # noqa: F401  (a fixture)

START_NOW = (400, 220)
CUSTOM_INSTALL = (400, 260)
TICKS_TO_BUTTONS = 4  # counter 20 -> 16, the buttons are live
TICKS_TO_HAND_OFF = 20
WM_TIMER = 0x0113


def run_down_countdown(probe):
    """Tick the countdown to zero; the last tick hands off and the window goes.

    The launcher's own one-second timer keeps ticking meanwhile, so the tick that ends the
    countdown may come a little before the twentieth sent."""
    probe.find_window()
    handled, status = probe.tick(TICKS_TO_HAND_OFF)
    assert status == "gone" and handled < TICKS_TO_HAND_OFF


def press_button(probe, point):
    probe.find_window()
    assert probe.tick(TICKS_TO_BUTTONS) == (TICKS_TO_BUTTONS, "done")
    assert probe.mouse_move(*point) == "done"
    assert probe.mouse_down(*point) == "done"
    return probe.mouse_up(*point)


LONG_LINK = "/" + "".join(chr(ord("a") + i % 26) for i in range(299))


@pytest.mark.parametrize("trigger, ini, command_line", [
    pytest.param("countdown", None, b"setup.exe", id="countdown-no-ini"),
    pytest.param("countdown", "[LINK]\nINSTALL=\n", b"setup.exe", id="countdown-empty-link"),
    pytest.param("countdown", "[LINK]\nINSTALL=/typical two\n", b"setup.exe /typical two",
                 id="countdown-link-with-space"),
    pytest.param("countdown", f"[LINK]\nINSTALL={LONG_LINK}\n",
                 b"setup.exe " + LONG_LINK[:255].encode(), id="countdown-link-cut-to-255"),
    pytest.param("countdown", "[LINK]\nINSTALL=/dir=ソフト\n", b"setup.exe " + cp932("/dir=ソフト"),
                 id="countdown-link-double-byte"),
    # Through the message loop, with a timer id that is not the countdown's: every WM_TIMER of
    # the window counts. The launcher's own timer is ended, so that only these count.
    pytest.param("posted-timer-messages", "[LINK]\nINSTALL=/posted\n", b"setup.exe /posted",
                 id="posted-timer-messages"),
    pytest.param("start-now", "[LINK]\nINSTALL=/typical two\nCUSTUM=/custom\n",
                 b"setup.exe /typical two", id="start-now"),
    pytest.param("custom", "[LINK]\nINSTALL=/typical\nCUSTUM=/custom x\n", b"setup.exe /custom x",
                 id="custom-install"),
])
def test_installer_gets_its_command_line(held, dist, probe, trigger, ini, command_line):
    if ini is not None:
        dist.write_ini(ini)
    if trigger == "posted-timer-messages":
        run = held().run
        probe.find_window()
        for _ in range(TICKS_TO_HAND_OFF):
            assert probe.post(WM_TIMER, 7, 0)
    else:
        run = dist.start()
        if trigger == "countdown":
            run_down_countdown(probe)
        else:
            point = START_NOW if trigger == "start-now" else CUSTOM_INSTALL
            assert press_button(probe, point) == "gone"
    assert run.wait() == 0
    [start] = dist.log.wait_start("setup")
    assert start.command_line == command_line
    # The launcher builds the path with two backslashes before setup; the system takes it as one.
    assert start.module == cp932(dist.win_folder + "\\setup\\setup.exe")


@pytest.mark.parametrize("where", ["distribution-folder", "elsewhere"])
def test_installer_runs_in_the_launchers_current_directory(dist, probe, tmp_path, where):
    cwd = dist.folder if where == "distribution-folder" else tmp_path / "elsewhere"
    cwd.mkdir(exist_ok=True)
    run = dist.start(cwd=cwd)
    run_down_countdown(probe)
    assert run.wait() == 0
    [start] = dist.log.wait_start("setup")
    assert start.current_dir == cp932(win_path(cwd))
    assert start.current_dir != cp932(dist.win_folder + "\\setup")


def test_installer_outlives_the_launcher(dist, probe):
    release = dist.hold("setup")
    run = dist.start()
    window = probe.find_window()
    run_down_countdown(probe)
    assert run.wait() == 0
    [start] = dist.log.wait_start("setup")
    assert start.parent == window.pid
    assert probe.is_alive(start.pid)
    assert dist.log.ends("setup") == []
    release()
    dist.log.wait_end(start.pid)


def test_preparatory_program_runs_first_with_the_window_hidden(dist, probe):
    dist.write_ini("[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=prep.exe\n"
                   "[LINK]\nINSTALL=/after-prep\n")
    dist.add_standin("tools/prep.exe")
    release = dist.hold("prep")
    run = dist.start()
    window = probe.find_window()
    probe.watch_start()
    handled, status = probe.tick(TICKS_TO_HAND_OFF, timeout=1.0)
    assert status == "timeout" and handled < TICKS_TO_HAND_OFF

    [prep] = dist.log.wait_start("prep")
    prep_path = cp932(dist.win_folder + "\\tools\\prep.exe")
    assert prep.module == prep_path
    assert prep.command_line == prep_path
    assert prep.launcher_window == "hidden"
    assert prep.parent == window.pid
    # While the launcher waits for it, its window stays hidden and takes no messages.
    assert probe.window().visible is False
    assert probe.tick(1, timeout=0.5) == (0, "timeout")
    assert dist.log.starts("setup") == []
    assert run.running()

    release()
    [end] = [dist.log.wait_end(prep.pid)]
    assert run.wait() == 0
    [setup] = dist.log.wait_start("setup")
    assert setup.command_line == b"setup.exe /after-prep"
    assert setup.time_ms >= end.time_ms
    assert end.launcher_window == "hidden"
    report = probe.watch_report()
    assert report["hidden_after_visible"]


def test_preparatory_path_without_trailing_backslash_runs_nothing(dist, probe):
    # LAUNCHPATH and LAUNCHEXE are joined as written: tools + prep.exe names toolsprep.exe.
    dist.write_ini("[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\nLAUNCHEXE=prep.exe\n")
    dist.add_standin("tools/prep.exe")
    run = dist.start()
    probe.find_window()
    probe.watch_start()
    run_down_countdown(probe)
    assert run.wait() == 0
    [setup] = dist.log.wait_start("setup")
    assert setup.command_line == b"setup.exe"
    assert dist.log.starts("prep") == []
    report = probe.watch_report()
    assert report["visible_ever"] and not report["hidden_after_visible"]


def test_preparatory_program_that_cannot_start_is_not_waited_for(dist, probe):
    # The folder setup exists, so it is taken for the program; its start fails and the hand-off
    # goes on with the window hidden.
    dist.write_ini("[SSS]\nLAUNCH=1\nLAUNCHPATH=\nLAUNCHEXE=setup\n")
    run = dist.start()
    probe.find_window()
    probe.watch_start()
    run_down_countdown(probe)
    assert run.wait() == 0
    [setup] = dist.log.wait_start("setup")
    assert setup.command_line == b"setup.exe"
    assert probe.watch_report()["hidden_after_visible"]


@pytest.mark.parametrize("launch", ["0", "yes", ""])
def test_preparatory_program_off_unless_launch_is_a_nonzero_number(dist, probe, launch):
    dist.write_ini(f"[SSS]\nLAUNCH={launch}\nLAUNCHPATH=tools\\\nLAUNCHEXE=prep.exe\n")
    dist.add_standin("tools/prep.exe")
    run = dist.start()
    run_down_countdown(probe)
    assert run.wait() == 0
    dist.log.wait_start("setup")
    assert dist.log.starts("prep") == []


def test_preparatory_program_defaults_to_setup_exe_of_the_program_folder(dist, probe):
    dist.write_ini("[SSS]\nLAUNCH=1\nLAUNCHPATH=\nLAUNCHEXE=\n")
    dist.add_standin("setup.exe")
    run = dist.start()
    run_down_countdown(probe)
    assert run.wait() == 0
    starts = dist.log.wait_start("setup", count=2)
    prep, installer = sorted(starts, key=lambda r: r.time_ms)
    prep_path = cp932(dist.win_folder + "\\setup.exe")
    assert (prep.module, prep.command_line) == (prep_path, prep_path)
    assert installer.module == cp932(dist.win_folder + "\\setup\\setup.exe")
    assert installer.command_line == b"setup.exe"
    assert installer.time_ms >= dist.log.wait_end(prep.pid).time_ms


# What a launcher that let the system search for setup.exe would start in place of a missing
# setup\setup.exe: the program folder is the first place searched.
DECOY_INSTALLER = "setup.exe"


def test_missing_installer_closes_the_window_and_starts_nothing(dist, probe):
    dist.remove("setup/setup.exe")
    dist.add_standin(DECOY_INSTALLER)
    dist.hold_all()
    dist.write_ini("[LINK]\nINSTALL=/typical\n")
    run = dist.start()
    run_down_countdown(probe)
    probe.wait_window_gone()
    assert run.wait() == 0
    dist.assert_nothing_started(probe)


@pytest.mark.parametrize("installer_present", [False, True])
def test_run_installer_result(dist, probe, installer_present):
    # The driver calls the launcher's RunInstaller from the distribution folder, in place of the
    # launcher, and prints what it returns.
    driver = dist.install_program("handoff_driver.exe", tool_path("handoff_driver.exe"))
    if not installer_present:
        dist.remove("setup/setup.exe")
        dist.add_standin(DECOY_INSTALLER)
    dist.hold_all()
    run = dist.start(program=driver, args=["/typical", "two"])
    assert run.wait() == 0
    output = run.output_path.read_bytes()
    if installer_present:
        assert b"result=" not in output
        [start] = dist.log.wait_start("setup")
        assert start.command_line == b"setup.exe /typical two"
    else:
        assert b"result=-1" in output
        dist.assert_nothing_started(probe)


def test_launcher_at_the_root_of_a_drive_hands_off(wine_session, dist, probe):
    dist.write_ini("[WINDOW]\nTITLE=Root\n[LINK]\nINSTALL=/root\n"
                   "[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=prep.exe\n")
    dist.add_standin("tools/prep.exe")
    unmap = wine_session.map_drive("m", dist.folder)
    try:
        run = dist.start(program="M:\\launcher.exe")
        window = probe.find_window()
        assert window.caption == b"Root"
        run_down_countdown(probe)
        assert run.wait() == 0
        [prep] = dist.log.wait_start("prep")
        assert (prep.module, prep.command_line) == (b"M:\\tools\\prep.exe", b"M:\\tools\\prep.exe")
        [setup] = dist.log.wait_start("setup")
        assert setup.module == b"M:\\setup\\setup.exe"
        assert setup.command_line == b"setup.exe /root"
    finally:
        unmap()


def test_launcher_with_0x5c_trail_bytes_in_its_path_hands_off(make_dist, probe):
    soft = make_dist("ソフト", "ソフト.exe")
    soft.write_ini("[LINK]\nINSTALL=/soft\n[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=prep.exe\n")
    soft.add_standin("tools/prep.exe")
    run = soft.start()
    run_down_countdown(probe)
    assert run.wait() == 0
    [prep] = soft.log.wait_start("prep")
    assert prep.command_line == cp932(soft.win_folder + "\\tools\\prep.exe")
    [setup] = soft.log.wait_start("setup")
    assert setup.module == cp932(soft.win_folder + "\\setup\\setup.exe")
    assert setup.command_line == b"setup.exe /soft"


def test_link_value_is_read_when_the_countdown_ends(dist, probe):
    dist.write_ini("[LINK]\nINSTALL=/before\n")
    run = dist.start()
    probe.find_window()
    assert probe.tick(5) == (5, "done")
    dist.write_ini("[LINK]\nINSTALL=/after\n")
    run_down_countdown(probe)
    assert run.wait() == 0
    [setup] = dist.log.wait_start("setup")
    assert setup.command_line == b"setup.exe /after"
