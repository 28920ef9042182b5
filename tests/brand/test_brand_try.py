"""launcher-brand try where it cannot run, natively: without Wine, with a WINE that names no
program, without a display, and with a file that is not a launcher, it says what is missing,
exits with 3 (2 for what the person typed), and leaves no folder behind. The runs themselves
are tested under Wine (tests/e2e/test_brand_try.py)."""

import os
import shutil
from pathlib import Path

import pytest

import catalogue
from brand_fixture import ROOT, run_tool

LAUNCHER = ROOT / "build" / "win64" / "launcher.exe"


def say(message_id, **values):
    return catalogue.text_in("en", message_id, **values)


@pytest.fixture
def env(tmp_path):
    """An environment whose temporary folder is the test's own, so that what try leaves there
    can be seen; a display is set, Wine left to each test."""
    environment = dict(os.environ, TMPDIR=str(tmp_path / "tmp"), DISPLAY=":99")
    environment.pop("WINE", None)
    (tmp_path / "tmp").mkdir()
    return environment


def launcher():
    if not LAUNCHER.is_file():
        pytest.fail(f"not built: {LAUNCHER} (scripts/build.sh)", pytrace=False)
    return LAUNCHER


def left_behind(env):
    return sorted(p.name for p in Path(env["TMPDIR"]).iterdir())


def test_without_wine_it_says_how_to_get_it(env, tmp_path):
    # A PATH with the programs try needs but no wine.
    bin_folder = tmp_path / "bin"
    bin_folder.mkdir()
    env["PATH"] = str(bin_folder)
    code, out, err = run_tool("--lang", "en", "try", launcher(), env=env)
    assert code == 3
    assert err == say("level.error") + ": " + say("try.no_wine") + "\n"
    assert out.splitlines()[-1] == say("try.removed")
    assert left_behind(env) == []


def test_a_wine_that_is_no_program_is_named(env):
    env["WINE"] = "/nowhere/wine64"
    code, _, err = run_tool("--lang", "en", "try", launcher(), env=env)
    assert code == 3
    assert err == say("level.error") + ": " + say("try.wine_unusable", program="/nowhere/wine64") + "\n"
    assert left_behind(env) == []


def test_without_a_display_it_says_so(env):
    if shutil.which("wine") is None:
        env["WINE"] = "/bin/true"  # any program: the display is looked at after Wine is found
    del env["DISPLAY"]
    env.pop("WAYLAND_DISPLAY", None)
    code, _, err = run_tool("--lang", "en", "try", launcher(), env=env)
    assert code == 3
    assert err == say("level.error") + ": " + say("try.no_display") + "\n"
    assert left_behind(env) == []


@pytest.mark.parametrize("make, reason", [
    (lambda path: path.write_bytes(b"MZ" + bytes(300)), "apply.why_not_program"),
    # A Windows program, but not a launcher: the stand-in itself.
    (lambda path: shutil.copyfile(ROOT / "build" / "win64" / "try-stand-in.exe", path), "try.why_no_strings"),
], ids=["not-a-program", "another-program"])
def test_a_file_that_is_no_launcher_is_refused(env, tmp_path, make, reason):
    other = tmp_path / "other.exe"
    make(other)
    code, out, err = run_tool("--lang", "en", "try", other, env=env)
    assert code == 2
    assert err == say("level.error") + ": " + say("try.not_launcher", file=other, reason=say(reason)) + "\n"
    assert out == ""
    assert left_behind(env) == []


@pytest.mark.parametrize("args, message", [
    (["--bits", "48"], "cli.bad_bits"),
    (["--ini"], "cli.needs_value"),
])
def test_wrong_arguments_are_usage_errors(env, args, message):
    code, out, err = run_tool("--lang", "en", "try", launcher(), *args, env=env)
    assert code == 2
    assert out == ""
    assert err.startswith(catalogue.template("cli.usage_try"))
