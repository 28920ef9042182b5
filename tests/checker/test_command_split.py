"""How Windows reads a LAUNCH command line, against the launcher under Wine.

ACTION "LAUNCH" hands PARAM to CreateProcessA without a separate program name, so the system
finds the program in it. launcher-check says which names it looks for, in order; here stand-ins
are put at some of those names on a drive of their own (so that paths with blanks exist), the
launcher is run, and the program it starts must be the first of the named ones that exists. The
lint's finding must name the same names in the same order.

Two ways in which Wine differs from Windows stay out of the comparison: the started program
sees its found name put in quotation marks in its command line (Windows passes the command line
unchanged), so only which program starts is compared; and Wine looks for a name as written
before it adds .exe, so no stand-in here sits at a name without an extension."""

import json
import subprocess
from dataclasses import dataclass

import pytest

import helpers
from helpers import cp932

DRIVE = "p"


@dataclass
class Case:
    id: str
    param: str       # {d} stands for the drive, "P:"
    standins: tuple  # paths on the drive, with / separators
    finding: str = None  # the lint's code on the PARAM line, or None for no finding


UPDATE = "{d}\\Program Files\\Velmora\\update.exe"
MY_TOOLS = "{d}\\My.exe Tools\\run.exe"

CASES = [
    # The finding's own example: a program planted at the first cut runs in place of the updater.
    Case("unquoted-planted-at-first-cut", UPDATE + " /q",
         ("Program.exe", "Program Files/Velmora/update.exe"), "unquoted-program-path"),
    Case("unquoted-without-plant", UPDATE + " /q", ("Program Files/Velmora/update.exe",),
         "unquoted-program-path"),
    Case("quoted-ignores-the-plant", '"' + UPDATE + '" /q',
         ("Program.exe", "Program Files/Velmora/update.exe")),
    Case("unquoted-without-extension", "{d}\\Program Files\\Velmora\\update /q",
         ("Program.exe", "Program Files/Velmora/update.exe"), "unquoted-program-path"),
    # The first cut already ends in .exe and is looked for as it is.
    Case("exe-inside-folder-name", MY_TOOLS, ("My.exe", "My.exe Tools/run.exe"),
         "unquoted-program-path"),
    Case("exe-inside-folder-name-without-plant", MY_TOOLS, ("My.exe Tools/run.exe",),
         "unquoted-program-path"),
    Case("blank-only-in-the-arguments", "{d}\\Velmora\\update.exe /q /log x",
         ("Velmora/update.exe",)),
    Case("tab-cuts-like-a-blank", "{d}\\Velmora\\update.exe\t/q", ("Velmora/update.exe",)),
]


def run_checker(command, *args, env=None):
    result = subprocess.run([*command, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=120, env=env)
    assert result.returncode in (0, 1, 2), result.stderr.decode("utf-8", "replace")
    return json.loads(result.stdout.decode("utf-8"))


def on_drive(root, windows_path):
    """The file on this machine that `windows_path` (on the mapped drive) names."""
    relative = windows_path[len(DRIVE) + 2:]
    return root.joinpath(*relative.split("\\")) if relative else root


@pytest.mark.parametrize("case", CASES, ids=[c.id for c in CASES])
def test_launcher_starts_the_first_name_that_exists(wine_session, dist, probe, registry_key,
                                                    checker, tmp_path, case):
    drive_root = tmp_path / "drive"
    drive_root.mkdir()
    for standin in case.standins:
        helpers.copy_as_gui_program(helpers.tool_path("standin.exe"), drive_root / standin)
    param = case.param.format(d=DRIVE.upper() + ":")
    key = registry_key.split("\\", 1)[1]
    wine_session.reg_add(registry_key, view=32)
    dist.write_ini(f"[APP1]\nKEY={key}\nACTION=LAUNCH\nPARAM={param}\n")
    registry = tmp_path / "machine.reg"
    registry.write_bytes(f"REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\{key}]\r\n".encode("cp932"))
    program_folder = dist.win_folder + "\\"

    # What the checker says: the names in order, natively and as the Windows console program.
    report = run_checker([str(checker)], "simulate", str(dist.folder), "--registry",
                         str(registry), "--program-folder", program_folder, "--json")
    windows_report = run_checker(
        helpers.wine_command(helpers.BUILD_DIR / "launcher-check.exe"), "simulate",
        dist.win_folder, "--registry", helpers.win_path(registry), "--program-folder",
        program_folder, "--json", env=wine_session.env)
    assert report["outcome"]["kind"] == "launch-command"
    assert windows_report["outcome"] == report["outcome"]
    names = report["outcome"]["program"]["looked_for"]
    existing = [name for name in names if on_drive(drive_root, name).is_file()]
    assert existing, f"no stand-in at any of {names}"

    lint = run_checker([str(checker)], "lint", str(dist.folder), "--program-folder",
                       program_folder, "--json")
    on_param = [f for f in lint["findings"] if f["key"] == "PARAM"]
    assert [f["code"] for f in on_param] == ([case.finding] if case.finding else [])
    assert report["outcome"]["program"]["needs_quotes"] == bool(case.finding)
    if case.finding:
        # The finding names the names in Windows' order, at least up to the one that runs.
        message = on_param[0]["message"]
        positions = [message.find(f'"{name}"') for name in names[:names.index(existing[0]) + 1]]
        assert -1 not in positions and positions == sorted(positions), message

    # What the launcher starts.
    unmap = wine_session.map_drive(DRIVE, drive_root)
    try:
        run = dist.start()
        assert run.wait() == 0
        [start] = helpers.wait_until(dist.log.starts, what="the launched program to start")
    finally:
        unmap()
    assert start.module.lower() == cp932(existing[0]).lower()
