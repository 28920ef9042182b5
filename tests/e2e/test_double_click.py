"""The publisher tools double-clicked in Explorer: started as Explorer starts a console program
(in a console of its own, Explorer its parent) with no arguments, each holds its console open
with what to type instead, rather than flashing a usage message; with an argument, or from a
command line, each runs as ever."""

import subprocess

import pytest

import helpers


@pytest.mark.parametrize("tool", ["launcher-brand.exe", "launcher-check.exe"])
@pytest.mark.parametrize("argument, seen", [(None, "held"), ("--help", "ended 0")],
                         ids=["double-click", "with-an-argument"])
def test_a_double_clicked_tool_holds_its_console(wine_session, tmp_path, tool, argument, seen):
    explorer = tmp_path / "explorer.exe"
    explorer.write_bytes(helpers.tool_path("as_explorer.exe").read_bytes())
    args = [explorer, "5000", helpers.win_path(helpers.BUILD_DIR / tool)] + ([argument] if argument else [])
    result = subprocess.run(helpers.wine_command(*args), cwd=tmp_path, env=wine_session.env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=120)
    assert result.stdout.decode("ascii").split("\n")[0].strip() == seen
