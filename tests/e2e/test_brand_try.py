"""launcher-brand try under Wine, driven from outside as a person would use it: the test brand
tried with an installer.ini, the launcher's window found and its buttons pressed by messages,
and the report read: the installer's command line after Start now and after Custom install,
a window closed by Cancel, a rule that ends the run with its message, an installed product
without a DisplayName. Each both ways try runs: the Linux program through Wine (the stand-in
as the runner), and launcher-brand.exe itself, laid out as the bundle has it, in-process.

The stand-ins show no box here (LAUNCHER_TRY_NO_BOX), except in the test of that box."""

import subprocess
import sys

import pytest

import helpers
from sequence_support import CANCEL, CUSTOM_INSTALL, START_NOW, TICKS_TO_LIVE

sys.path.insert(0, str(helpers.ROOT / "tests" / "brand"))
import brand_fixture  # noqa: E402
import catalogue  # noqa: E402

INI = "[LINK]\nINSTALL=/typical /lang=ja\nCUSTUM=/custom\n"
STAND_IN_CAPTION = "launcher-brand try"


@pytest.fixture(scope="module")
def converted(tmp_path_factory):
    """The test brand, converted once by the Linux tool: try takes its brand.res as apply does."""
    base = tmp_path_factory.mktemp("try-brand")
    brand = brand_fixture.make_brand(base / "brand")
    out = base / "converted"
    code, _, stderr = brand_fixture.build(brand, out)
    assert code == 0, stderr
    return out


class Trial:
    """One run of try, started in the background; its report read when it ends."""

    def __init__(self, how, brand_tool, session, work, *args, box=False):
        self.how = how
        env = dict(session.env)
        if not box:
            env["LAUNCHER_TRY_NO_BOX"] = "1"
        if how == "linux":
            # The 64-bit loader, which the 64-bit session's programs run under.
            env["WINE"] = helpers.WINE64
            command = [str(brand_fixture.TOOL), "try", *args, "--exe", str(helpers.LAUNCHER_EXE)]
        else:
            command = helpers.wine_command(brand_tool, "--encoding", "utf-8", "try", *args, "--bits", "64")
        command += ["--lang", "en"]
        self.process = subprocess.Popen(command, cwd=work, env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)

    def finish(self, timeout=helpers.DEFAULT_TIMEOUT):
        try:
            stdout, stderr = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise
        decode = lambda data: data.decode("utf-8").replace("\r\n", "\n")  # noqa: E731
        return self.process.returncode, decode(stdout).splitlines(), decode(stderr)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


@pytest.fixture(params=["linux", "windows"])
def start_trial(request, wine_session, brand_tool, probe, tmp_path):
    """start_trial(*args, box=False): try with these arguments, the way of the parameter."""
    started = []

    def start(*args, box=False):
        trial = Trial(request.param, brand_tool, wine_session, tmp_path, *args, box=box)
        started.append(trial)
        return trial

    yield start
    for trial in started:
        if trial.process.poll() is None:
            for name in ("launcher.exe", "try-stand-in.exe", "setup.exe"):
                for pid in probe.processes(name):
                    probe.kill(pid)
        trial.stop()


def ini_file(tmp_path, text):
    path = tmp_path / "installer.ini"
    path.write_bytes(helpers.ini_bytes(text))
    return path


def say(message_id, **values):
    return catalogue.text_in("en", message_id, **values)


def said(err):
    """The tool's own lines on standard error (under Wine, the sound library of a program the
    trial runs writes there too)."""
    return [line for line in err.splitlines() if line.startswith((say("level.error") + ":",
                                                                  say("level.warning") + ":"))]


def live_window(probe):
    """The branded window, its buttons made live by ticks sent as the timer's."""
    window = probe.find_window()
    assert window.caption == brand_fixture.CAPTION.encode("cp932")
    assert probe.tick(TICKS_TO_LIVE) == (TICKS_TO_LIVE, "done")
    return window


@pytest.mark.parametrize("button, command_line, how", [
    pytest.param(START_NOW, "setup.exe /typical /lang=ja", "try.how_start_now", id="start-now"),
    pytest.param(CUSTOM_INSTALL, "setup.exe /custom", "try.how_custom", id="custom-install"),
])
def test_a_button_hands_over_to_the_installer(start_trial, converted, probe, tmp_path, button,
                                              command_line, how):
    trial = start_trial(converted, "--ini", ini_file(tmp_path, INI))
    live_window(probe)
    assert probe.click(*button) == "gone"
    code, out, err = trial.finish()
    assert code == 0, err
    at = out.index(say("try.result_installer", how=say(how)))
    assert out[at + 1] == say("try.command_line", command=command_line)
    assert out[at + 2].startswith(say("try.current_folder", folder=""))
    assert out[-1] == say("try.removed")
    assert said(err) == []


def test_cancel_is_reported_as_a_window_closed_without_a_hand_off(start_trial, converted, probe,
                                                                   tmp_path):
    trial = start_trial(converted, "--ini", ini_file(tmp_path, INI))
    live_window(probe)
    assert probe.click(*CANCEL) == "gone"
    code, out, err = trial.finish()
    assert code == 4, err
    assert say("try.result_closed") in out
    assert not any(line.startswith(say("try.command_line", command="")) for line in out)


def test_a_rule_that_ends_the_run_with_its_message(start_trial, converted, probe, tmp_path,
                                                   wine_session, registry_key):
    wine_session.reg_add(registry_key)
    key = registry_key.split("\\", 1)[1]
    trial = start_trial(converted, "--ini", ini_file(
        tmp_path, f"[APP1]\nKEY={key}\nACTION=MSG\nPARAM=古い版が入っています。\\先に削除してください。\n"))
    box = probe.message_box()
    assert box.text == "古い版が入っています。\n先に削除してください。".encode("cp932")
    probe.press_ok()
    code, out, err = trial.finish()
    assert code == 5, err
    at = out.index(say("try.result_message", rule=1))
    assert out[at + 1:at + 3] == ["  | 古い版が入っています。", "  | 先に削除してください。"]


def test_an_installed_product_without_a_display_name_is_warned_about(start_trial, converted, probe,
                                                                      tmp_path, wine_session,
                                                                      registry_key):
    wine_session.reg_add(registry_key)
    key = registry_key.split("\\", 1)[1]
    trial = start_trial(converted, "--ini", ini_file(tmp_path, f"[APP1]\nKEY={key}\n[SWITCH]\nMSGBOX=1\n"))
    box = probe.message_box()
    # すでに / (no name) / ... / the brand's own last line
    assert box.text.split(b"\n")[1] == b""
    probe.press_ok()
    code, out, err = trial.finish()
    assert code == 5, err
    assert say("try.result_installed", rule=1) in out
    assert said(err) == [say("level.warning") + ": " + say("try.empty_display_name", rule=1)]
    assert f"  | {brand_fixture.MESSAGE_LINE}" in out


def test_the_stand_in_shows_what_it_was_given(start_trial, converted, probe, tmp_path):
    trial = start_trial(converted, "--ini", ini_file(tmp_path, INI), "--keep", box=True)
    live_window(probe)
    assert probe.click(*START_NOW) == "gone"
    box = probe.message_box(caption=STAND_IN_CAPTION)
    text = box.text.decode("cp932")
    assert "コマンドライン: setup.exe /typical /lang=ja\n" in text
    assert "\\setup\\setup.exe\n" in text
    # The run is not over while the box is up.
    assert trial.process.poll() is None
    probe.press_ok()
    code, out, err = trial.finish()
    assert code == 0, err
    kept = out[-1]
    assert kept.startswith(say("try.kept", folder=""))
