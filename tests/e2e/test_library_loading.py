"""The libraries the launcher loads at run time come from the system folder, never from its own.

winmm (for the first clip) and shlwapi (at the hand-off) are loaded by name while the launcher
runs, and winmm loads more by name itself: msacm32 as its import, mmdevapi (and Wine's audio
driver) when the first clip starts. A download folder or a removable medium may hold a DLL under
any of those names beside it; such a copy must be passed over. Wine's loader trace names every
file it loads, and where from."""

import re
from pathlib import Path

from helpers import tool_path
from test_handoff import run_down_countdown

PLANTED = ("winmm.dll", "shlwapi.dll", "msacm32.dll", "mmdevapi.dll")
LOADED = re.compile(r'Loaded L"([^"]+)"')


def loaded_files(output_path):
    text = Path(output_path).read_text(encoding="utf-8", errors="replace")
    return [m.group(1).replace("\\\\", "\\").lower() for m in LOADED.finditer(text)]


def test_libraries_planted_beside_the_launcher_are_passed_over(dist, probe):
    for name in PLANTED:
        dist.install_program(name, tool_path("planted.dll"))
    dist.write_ini("[LINK]\nINSTALL=/typical\n")
    dist.extra_env["WINEDEBUG"] = "+loaddll"
    run = dist.start()
    run_down_countdown(probe)
    assert run.wait() == 0
    assert dist.log.wait_start("setup")[0].command_line == b"setup.exe /typical"

    loaded = loaded_files(run.output_path)
    for name in PLANTED:
        assert f"c:\\windows\\system32\\{name}" in loaded, (name, run.output_path)
        planted = [path for path in loaded if path.endswith("\\" + name)
                   and not path.startswith("c:\\windows\\")]
        assert planted == [], run.output_path
