"""The dry run against the real launcher: the same distribution folder and the same registry,
given to launcher-check (as a regedit export) and to the launcher under Wine, must lead to the
same outcome, the same message bytes, and the same programs started with the same command lines.

The cases are those of the product-check and hand-off tests of tests/e2e. For each, the checker
speaks first; the launcher is then run and watched, and what it did is compared with what the
checker said. The Windows build of the checker, run under Wine on the same folder, must say the
same as the native one."""

import json
import subprocess
from dataclasses import dataclass, field

import pytest

import helpers
from helpers import cp932, win_path

START_NOW = (400, 220)
CUSTOM_INSTALL = (400, 260)
TICKS_TO_BUTTONS = 4
TICKS_TO_HAND_OFF = 20

# Keys written into the 32-bit view for every case, so that each export holds a Wow6432Node
# part, as an export of a 64-bit machine does.
MARKER_KEY = "HKLM\\Software\\LauncherE2E\\CheckerMarker"


@dataclass
class Case:
    id: str
    ini: str = None          # {key}: the rule key below HKLM; {folder}: the program folder
    keys: list = field(default_factory=list)  # (sub-key or "", value name, kind, data, view)
    standins: list = field(default_factory=list)
    remove: list = field(default_factory=list)
    trigger: str = "countdown"  # for a normal run: "countdown" or "custom"
    kind: str = "normal-run"    # what the checker must predict, so each case tests something
    drive: str = None           # run the launcher from this drive letter mapped onto the folder


LONG_LINK = "/" + "".join(chr(ord("a") + i % 26) for i in range(299))

CASES = [
    # The installed-product check.
    Case("msg-two-lines", "[APP1]\nKEY={key}\nACTION=MSG\nPARAM=First line\\Second line\n",
         keys=[("", None, None, None, 32)], kind="message"),
    Case("msg-double-byte-0x5c", "[APP1]\nKEY={key}\nACTION=MSG\nPARAM=ソフト\\を閉じてください\n",
         keys=[("", None, None, None, 32)], kind="message"),
    Case("installed-guide-text",
         "[APP1]\nKEY={key}\nACTION=\n[SWITCH]\nMSGBOX=1\nMSG=\nLAUNCH=1\nLAUNCHPATH=tools\\\n"
         "LAUNCHEXE=update.exe\n",
         keys=[("", "DisplayName", "REG_SZ", "Product X", 32)], standins=["tools/update.exe"],
         kind="installed-message"),
    Case("installed-own-text-keeps-backslash",
         "[APP1]\nKEY={key}\nACTION=\n[SWITCH]\nMSGBOX=1\nMSG=Call 0120\\Support\n",
         keys=[("", "DisplayName", "REG_SZ", "製品ソフト", 32)], kind="installed-message"),
    Case("installed-nothing-to-do",
         "[LINK]\nINSTALL=/typical\n[APP1]\nKEY={key}\nACTION=\n[SWITCH]\nMSGBOX=0\nLAUNCH=0\n",
         keys=[("", "DisplayName", "REG_SZ", "Product X", 32)]),
    Case("launch-action", "[APP1]\nKEY={key}\nACTION=LAUNCH\nPARAM={folder}tools\\rule.exe /from rule\n",
         keys=[("", None, None, None, 32)], standins=["tools/rule.exe"], kind="launch-command"),
    Case("launch-action-missing-program",
         "[APP1]\nKEY={key}\nACTION=LAUNCH\nPARAM={folder}tools\\rule.exe /from rule\n",
         keys=[("", None, None, None, 32)], kind="launch-command"),
    Case("switch-launch",
         "[APP1]\nKEY={key}\n[SWITCH]\nMSGBOX=0\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=update.exe\n",
         keys=[("", None, None, None, 32)], standins=["tools/update.exe"], kind="switch-launch"),
    Case("switch-launch-by-extension",
         "[APP1]\nKEY={key}\n[SWITCH]\nMSGBOX=0\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=update\n",
         keys=[("", None, None, None, 32)], standins=["tools/update.exe"], kind="switch-launch"),
    Case("switch-launch-empty-name",
         "[APP1]\nKEY={key}\n[SWITCH]\nMSGBOX=0\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=\n",
         keys=[("", None, None, None, 32)], standins=["tools/update.exe"], kind="switch-launch"),
    Case("key-only-in-the-64-bit-view", "[APP1]\nKEY={key}\nACTION=MSG\nPARAM=seen\n",
         keys=[("", None, None, None, 64)]),
    Case("first-key-absent",
         "[APP1]\nKEY={key}\\Absent\nACTION=MSG\nPARAM=one\n[APP2]\nKEY={key}\\Present\nACTION=MSG\n"
         "PARAM=two\n",
         keys=[("Present", None, None, None, 32)], kind="message"),
    Case("value-equal", "[APP1]\nKEY={key}\nNAME=Version\nVALUE=1.0\nACTION=MSG\nPARAM=equal\n",
         keys=[("", "Version", "REG_SZ", "1.0", 32)], kind="message"),
    Case("value-differs",
         "[APP1]\nKEY={key}\nNAME=Version\nVALUE=1.0\nACTION=MSG\nPARAM=one\n"
         "[APP2]\nKEY={key}\nACTION=MSG\nPARAM=two\n",
         keys=[("", "Version", "REG_SZ", "1.00", 32)], kind="message"),
    Case("value-is-a-number",
         "[APP1]\nKEY={key}\nNAME=Version\nVALUE=1\nACTION=MSG\nPARAM=one\n"
         "[APP2]\nKEY={key}\nACTION=MSG\nPARAM=two\n",
         keys=[("", "Version", "REG_DWORD", "1", 32)], kind="message"),
    Case("rule-behind-a-gap", "[APP1]\nKEY={key}\\Absent\n[APP3]\nKEY={key}\nACTION=MSG\nPARAM=x\n",
         keys=[("", None, None, None, 32)]),
    # The hand-off.
    Case("countdown-no-ini"),
    Case("countdown-link-with-space", "[WINDOW]\nTITLE=自動 インストール\nWIDTH=640\n"
         "[LINK]\nINSTALL=/typical two\n"),
    Case("countdown-link-cut-to-255", f"[LINK]\nINSTALL={LONG_LINK}\n"),
    Case("countdown-link-double-byte", "[LINK]\nINSTALL=/dir=ソフト\n"),
    Case("custom-install", "[LINK]\nINSTALL=/typical\nCUSTUM=/custom x\n", trigger="custom"),
    Case("preparatory-program", "[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=prep.exe\n"
         "[LINK]\nINSTALL=/after-prep\n", standins=["tools/prep.exe"]),
    Case("preparatory-path-without-backslash",
         "[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\nLAUNCHEXE=prep.exe\n", standins=["tools/prep.exe"]),
    Case("preparatory-program-is-a-folder", "[SSS]\nLAUNCH=1\nLAUNCHPATH=\nLAUNCHEXE=setup\n"),
    Case("preparatory-program-defaults-to-setup-exe", "[SSS]\nLAUNCH=1\nLAUNCHPATH=\nLAUNCHEXE=\n",
         standins=["setup.exe"]),
    Case("missing-installer", "[LINK]\nINSTALL=/typical\n", remove=["setup/setup.exe"]),
    Case("root-of-a-drive", "[WINDOW]\nTITLE=Root\n[LINK]\nINSTALL=/root\n"
         "[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=prep.exe\n", standins=["tools/prep.exe"],
         drive="m"),
]


def single_separators(path):
    """A path as the system reports a started program's own path: doubled separators as one."""
    while "\\\\" in path[2:]:
        path = path[:2] + path[2:].replace("\\\\", "\\")
    return path


def export_registry(session, target):
    """The registry as an author would export it from a 64-bit machine: the tests' keys of both
    views, the 32-bit ones under Wow6432Node. regedit writes UTF-16; the parts are joined."""
    parts = []
    for index, key in enumerate(("HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\LauncherE2E",
                                 "HKEY_LOCAL_MACHINE\\Software\\LauncherE2E")):
        part = target.with_suffix(f".{index}.reg")
        if session.wine("regedit", "/e", win_path(part), key, check=False).returncode != 0:
            continue
        if not part.is_file():
            continue
        data = part.read_bytes()
        assert data[:2] == b"\xff\xfe", "regedit did not write UTF-16 with a byte-order mark"
        text = data[2:].decode("utf-16-le")
        parts.append(text if not parts else text.split("\r\n", 1)[1])
    assert parts, "nothing exported"
    target.write_bytes(b"\xff\xfe" + "".join(parts).encode("utf-16-le"))
    return target


def run_checker(command, folder, registry, program_folder, env=None):
    result = subprocess.run([*command, "simulate", folder, "--registry", registry,
                             "--program-folder", program_folder, "--json"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120, env=env)
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")
    return json.loads(result.stdout.decode("utf-8"))


def decided(report):
    """What the run does, without the names of the files the checker was given."""
    return {key: report.get(key) for key in
            ("program_folder", "ini_readable", "rules", "agrees_with_launcher", "outcome", "window",
             "start_now", "custom_install", "preparatory")}


def run_down_countdown(probe):
    probe.find_window()
    handled, status = probe.tick(TICKS_TO_HAND_OFF)
    assert status == "gone" and handled < TICKS_TO_HAND_OFF


def press_custom_install(probe):
    probe.find_window()
    assert probe.tick(TICKS_TO_BUTTONS) == (TICKS_TO_BUTTONS, "done")
    assert probe.mouse_move(*CUSTOM_INSTALL) == "done"
    assert probe.mouse_down(*CUSTOM_INSTALL) == "done"
    assert probe.mouse_up(*CUSTOM_INSTALL) == "gone"


def assert_starts(dist, expected):
    """The stand-ins started are exactly `expected`, (module or None, command line) pairs with
    the texts the checker gave (UTF-8); a module of None is not compared."""
    if expected:
        helpers.wait_until(lambda: len(dist.log.starts()) >= len(expected),
                           what=f"{len(expected)} program(s) to start")
    records = [(r.module.lower(), r.command_line) for r in dist.log.starts()]
    assert len(records) == len(expected), records
    for module, command_line in expected:
        wanted_module = None if module is None else cp932(single_separators(module)).lower()
        matching = [r for r in records if r[1] == cp932(command_line) and
                    (wanted_module is None or r[0] == wanted_module)]
        assert matching, f"{module} {command_line!r} not among {records}"
        records.remove(matching[0])


@pytest.mark.parametrize("case", CASES, ids=[c.id for c in CASES])
def test_checker_agrees_with_the_launcher(wine_session, dist, probe, registry_key, checker,
                                          tmp_path, case):
    key = registry_key.split("\\", 1)[1]
    wine_session.reg_add(MARKER_KEY, view=32)
    for sub, name, kind, data, view in case.keys:
        path = registry_key + ("\\" + sub if sub else "")
        wine_session.reg_add(path, view=view)
        if name is not None:
            wine_session.reg_add(path, name, data, view=view, kind=kind)
    for standin in case.standins:
        dist.add_standin(standin)
    for name in case.remove:
        dist.remove(name)

    unmap = None
    if case.drive:
        unmap = wine_session.map_drive(case.drive, dist.folder)
        program_folder = case.drive.upper() + ":\\"
    else:
        program_folder = dist.win_folder + "\\"
    try:
        if case.ini is not None:
            dist.write_ini(case.ini.format(key=key, folder=program_folder))
        registry = export_registry(wine_session, tmp_path / "machine.reg")

        # What the checker says, natively and as the Windows console program under Wine.
        report = run_checker([str(checker)], str(dist.folder), str(registry), program_folder)
        windows_report = run_checker(
            helpers.wine_command(helpers.BUILD_DIR / "launcher-check.exe"), dist.win_folder,
            win_path(registry), program_folder, env=wine_session.env)
        assert decided(windows_report) == decided(report)
        assert report["agrees_with_launcher"]
        outcome = report["outcome"]
        assert outcome["kind"] == case.kind

        # What the launcher does.
        probe.watch_start()
        launcher = (case.drive.upper() + ":\\launcher.exe") if case.drive else None
        run = dist.start(program=launcher)
        expected = []
        if outcome["kind"] in ("message", "installed-message"):
            box = probe.message_box()
            assert box.text == cp932(outcome["text"])
            probe.press_ok()
        elif outcome["kind"] == "launch-command":
            # Started as a command line: the checker cannot know which file the system takes.
            if (dist.folder / "tools" / "rule.exe").exists():
                expected.append((None, outcome["command_line"]))
        elif outcome["kind"] == "switch-launch":
            start = outcome["start"]
            if start["found"] and not start["is_folder"]:
                expected.append((start["resolved"], start["command_line"]))
        else:
            window = probe.find_window()
            assert window.caption == cp932(report["window"]["title"])
            assert window.client_size == (report["window"]["width"], report["window"]["height"])
            if case.trigger == "custom":
                press_custom_install(probe)
                plan = report["custom_install"]["start"]
            else:
                run_down_countdown(probe)
                plan = report["start_now"]["start"]
            prep = report["preparatory"]
            if prep["runs"]:
                expected.append((prep["path"], prep["path"]))
            if plan["found"] and not plan["is_folder"]:
                expected.append((plan["resolved"], plan["command_line"]))
        assert run.wait() == 0
        assert_starts(dist, expected)
        assert probe.watch_report()["visible_ever"] == outcome["window_shown"]
    finally:
        if unmap is not None:
            unmap()
