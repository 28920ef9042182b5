"""The dry run against the real launcher: the same distribution folder and the same registry,
given to launcher-check (as a regedit export) and to the launcher under Wine, must lead to the
same outcome, the same message bytes, and the same programs started with the same command lines.

The cases are those of the product-check and hand-off tests of tests/e2e. Each case states what
the run must do (the message, the programs started with their paths and command lines, the
window), worked out here from the case itself: the checker and the launcher share the code that
decides, so a fault in it would make them agree on a wrong answer. The checker speaks first and
must say what the case states; the launcher is then run and watched, and must do it. The Windows
build of the checker, run under Wine on the same folder, must say the same as the native one."""

import json
import subprocess
from dataclasses import dataclass, field

import pytest

import helpers
from helpers import cp932, win_path
from sequence_support import WineTrace

START_NOW = (400, 220)
CUSTOM_INSTALL = (400, 260)
TICKS_TO_BUTTONS = 4
TICKS_TO_HAND_OFF = 20

# Keys written into the 32-bit view for every case, so that each export holds a Wow6432Node
# part, as an export of a 64-bit machine does.
MARKER_KEY = "HKLM\\Software\\LauncherE2E\\CheckerMarker"

DEFAULT_WINDOW = ("自動インストール", 500, 300)
GUIDE_LINE = "ご不明な点は「スタートガイド」をご覧ください。"


def installed(name, last_line=GUIDE_LINE):
    return f"すでに\n{name}\nがインストールされています。\n{last_line}"


@dataclass
class Case:
    id: str
    ini: str = None          # {key}: the rule key below HKLM; {folder}: the program folder
    keys: list = field(default_factory=list)  # (sub-key or "", value name, kind, data, view)
    standins: list = field(default_factory=list)
    remove: list = field(default_factory=list)
    trigger: str = "countdown"  # for a normal run: "countdown" or "custom"
    kind: str = "normal-run"    # the outcome, so each case tests something
    drive: str = None           # run the launcher from this drive letter mapped onto the folder
    # What the run must do. text: the message box's text, or a LAUNCH rule's command line.
    # starts: the programs started, in order, as (path below the program folder, command line),
    # with {folder} for the program folder. window: (caption, width, height) of a normal run.
    text: str = None
    starts: list = field(default_factory=list)
    window: tuple = DEFAULT_WINDOW


def installer(command_line="setup.exe"):
    return ("setup\\setup.exe", command_line)


LONG_LINK = "/" + "".join(chr(ord("a") + i % 26) for i in range(299))
RULE_COMMAND = "{folder}tools\\rule.exe /from rule"

CASES = [
    # The installed-product check.
    Case("msg-two-lines", "[APP1]\nKEY={key}\nACTION=MSG\nPARAM=First line\\Second line\n",
         keys=[("", None, None, None, 32)], kind="message", text="First line\nSecond line"),
    # ソ is 0x83 0x5C: only the real backslash after it breaks the line.
    Case("msg-double-byte-0x5c", "[APP1]\nKEY={key}\nACTION=MSG\nPARAM=ソフト\\を閉じてください\n",
         keys=[("", None, None, None, 32)], kind="message", text="ソフト\nを閉じてください"),
    # The message wins over the [SWITCH] program, which is there to be started by mistake.
    Case("installed-guide-text",
         "[APP1]\nKEY={key}\nACTION=\n[SWITCH]\nMSGBOX=1\nMSG=\nLAUNCH=1\nLAUNCHPATH=tools\\\n"
         "LAUNCHEXE=update.exe\n",
         keys=[("", "DisplayName", "REG_SZ", "Product X", 32)], standins=["tools/update.exe"],
         kind="installed-message", text=installed("Product X")),
    Case("installed-own-text-keeps-backslash",
         "[APP1]\nKEY={key}\nACTION=\n[SWITCH]\nMSGBOX=1\nMSG=Call 0120\\Support\n",
         keys=[("", "DisplayName", "REG_SZ", "製品ソフト", 32)], kind="installed-message",
         text=installed("製品ソフト", "Call 0120\\Support")),
    Case("installed-nothing-to-do",
         "[LINK]\nINSTALL=/typical\n[APP1]\nKEY={key}\nACTION=\n[SWITCH]\nMSGBOX=0\nLAUNCH=0\n",
         keys=[("", "DisplayName", "REG_SZ", "Product X", 32)],
         starts=[installer("setup.exe /typical")]),
    Case("launch-action", f"[APP1]\nKEY={{key}}\nACTION=LAUNCH\nPARAM={RULE_COMMAND}\n",
         keys=[("", None, None, None, 32)], standins=["tools/rule.exe"], kind="launch-command",
         text=RULE_COMMAND, starts=[("tools\\rule.exe", RULE_COMMAND)]),
    Case("launch-action-missing-program", f"[APP1]\nKEY={{key}}\nACTION=LAUNCH\nPARAM={RULE_COMMAND}\n",
         keys=[("", None, None, None, 32)], kind="launch-command", text=RULE_COMMAND),
    Case("switch-launch",
         "[APP1]\nKEY={key}\n[SWITCH]\nMSGBOX=0\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=update.exe\n",
         keys=[("", None, None, None, 32)], standins=["tools/update.exe"], kind="switch-launch",
         starts=[("tools\\update.exe", "update.exe")]),
    # A name without an extension: .com, .exe, .bat, .cmd are tried in this order, and the
    # program sees the name as written.
    Case("switch-launch-by-extension",
         "[APP1]\nKEY={key}\n[SWITCH]\nMSGBOX=0\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=update\n",
         keys=[("", None, None, None, 32)], standins=["tools/update.exe", "tools/update.com"],
         kind="switch-launch", starts=[("tools\\update.com", "update")]),
    # No name: nothing starts, neither the program beside it nor setup.exe, which an empty
    # [SSS] LAUNCHEXE stands for.
    Case("switch-launch-empty-name",
         "[APP1]\nKEY={key}\n[SWITCH]\nMSGBOX=0\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=\n",
         keys=[("", None, None, None, 32)], standins=["tools/update.exe", "tools/setup.exe"],
         kind="switch-launch"),
    Case("key-only-in-the-64-bit-view", "[APP1]\nKEY={key}\nACTION=MSG\nPARAM=seen\n",
         keys=[("", None, None, None, 64)], starts=[installer()]),
    Case("first-key-absent",
         "[APP1]\nKEY={key}\\Absent\nACTION=MSG\nPARAM=one\n[APP2]\nKEY={key}\\Present\nACTION=MSG\n"
         "PARAM=two\n",
         keys=[("Present", None, None, None, 32)], kind="message", text="two"),
    Case("value-equal", "[APP1]\nKEY={key}\nNAME=Version\nVALUE=1.0\nACTION=MSG\nPARAM=equal\n",
         keys=[("", "Version", "REG_SZ", "1.0", 32)], kind="message", text="equal"),
    Case("value-differs",
         "[APP1]\nKEY={key}\nNAME=Version\nVALUE=1.0\nACTION=MSG\nPARAM=one\n"
         "[APP2]\nKEY={key}\nACTION=MSG\nPARAM=two\n",
         keys=[("", "Version", "REG_SZ", "1.00", 32)], kind="message", text="two"),
    Case("value-is-a-number",
         "[APP1]\nKEY={key}\nNAME=Version\nVALUE=1\nACTION=MSG\nPARAM=one\n"
         "[APP2]\nKEY={key}\nACTION=MSG\nPARAM=two\n",
         keys=[("", "Version", "REG_DWORD", "1", 32)], kind="message", text="two"),
    Case("rule-behind-a-gap", "[APP1]\nKEY={key}\\Absent\n[APP3]\nKEY={key}\nACTION=MSG\nPARAM=x\n",
         keys=[("", None, None, None, 32)], starts=[installer()]),
    # The hand-off.
    Case("countdown-no-ini", starts=[installer()]),
    Case("countdown-link-with-space", "[WINDOW]\nTITLE=自動 インストール\nWIDTH=640\n"
         "[LINK]\nINSTALL=/typical two\n", window=("自動 インストール", 640, 300),
         starts=[installer("setup.exe /typical two")]),
    Case("countdown-link-cut-to-255", f"[LINK]\nINSTALL={LONG_LINK}\n",
         starts=[installer("setup.exe " + LONG_LINK[:255])]),
    Case("countdown-link-double-byte", "[LINK]\nINSTALL=/dir=ソフト\n",
         starts=[installer("setup.exe /dir=ソフト")]),
    Case("custom-install", "[LINK]\nINSTALL=/typical\nCUSTUM=/custom x\n", trigger="custom",
         starts=[installer("setup.exe /custom x")]),
    Case("preparatory-program", "[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=prep.exe\n"
         "[LINK]\nINSTALL=/after-prep\n", standins=["tools/prep.exe"],
         starts=[("tools\\prep.exe", "{folder}tools\\prep.exe"), installer("setup.exe /after-prep")]),
    # tools and prep.exe joined as written name toolsprep.exe, which is not there.
    Case("preparatory-path-without-backslash",
         "[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\nLAUNCHEXE=prep.exe\n", standins=["tools/prep.exe"],
         starts=[installer()]),
    Case("preparatory-program-is-a-folder", "[SSS]\nLAUNCH=1\nLAUNCHPATH=\nLAUNCHEXE=setup\n",
         starts=[installer()]),
    Case("preparatory-program-defaults-to-setup-exe", "[SSS]\nLAUNCH=1\nLAUNCHPATH=\nLAUNCHEXE=\n",
         standins=["setup.exe"],
         starts=[("setup.exe", "{folder}setup.exe"), installer()]),
    # setup.exe beside the launcher is what a launcher that let the system search for the
    # installer would start.
    Case("missing-installer", "[LINK]\nINSTALL=/typical\n", remove=["setup/setup.exe"],
         standins=["setup.exe"]),
    Case("root-of-a-drive", "[WINDOW]\nTITLE=Root\n[LINK]\nINSTALL=/root\n"
         "[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=prep.exe\n", standins=["tools/prep.exe"],
         drive="m", window=("Root", 500, 300),
         starts=[("tools\\prep.exe", "{folder}tools\\prep.exe"), installer("setup.exe /root")]),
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
    # One language for both, whatever this machine's and Wine's: the explanations are compared.
    result = subprocess.run([*command, "simulate", folder, "--registry", registry,
                             "--program-folder", program_folder, "--json", "--lang", "ja"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120, env=env)
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")
    return json.loads(result.stdout.decode("utf-8"))


def decided(report):
    """What the run does, without the names of the files the checker was given."""
    return {key: report.get(key) for key in
            ("program_folder", "ini_readable", "rules", "agrees_with_launcher", "outcome", "window",
             "start_now", "custom_install", "preparatory")}


def predicted_starts(report, trigger):
    """The programs the checker says the launcher starts, as (path, command line)."""
    outcome = report["outcome"]
    plans = []
    if outcome["kind"] == "switch-launch":
        plans = [outcome["start"]]
    elif outcome["kind"] == "normal-run":
        prep = report["preparatory"]
        if prep["runs"]:
            plans.append({"found": True, "is_folder": False, "resolved": prep["path"],
                          "command_line": prep["path"]})
        plans.append(report["custom_install" if trigger == "custom" else "start_now"]["start"])
    # A folder passes the existence test, but it does not start.
    return [(single_separators(p["resolved"]).lower(), p["command_line"]) for p in plans
            if p["found"] and not p["is_folder"]]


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


def file_name(path):
    return path.replace("/", "\\").rsplit("\\", 1)[-1].lower()


def base_name(path):
    return file_name(path).split(".")[0].upper()


def assert_started_exactly(dist, probe, expected, held):
    """The launcher has ended: the programs started are `expected`, (path, command line) pairs,
    in this order. A held program that was started is still running, so the process list shows
    one whose log record is still on its way."""
    helpers.wait_until(lambda: len(dist.log.starts()) >= len(expected),
                       what=f"{len(expected)} program(s) to start")
    for name in sorted({file_name(p.name) for p in dist.standins if base_name(p.name) in held}):
        running = probe.processes(name)
        assert len(running) == sum(file_name(path) == name for path, _ in expected), \
            f"{name} running: {running}"
    records = [(r.module.decode("cp932").lower(), r.command_line.decode("cp932"))
               for r in dist.log.starts()]
    assert records == [(path.lower(), command_line) for path, command_line in expected]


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
    # Every program is held, so that one started by mistake is still running when we look;
    # all but the preparatory program, which the launcher waits for.
    waited_for = {base_name(path) for path, _ in case.starts[:-1]}
    held = {base_name(p.name) for p in dist.standins} - waited_for
    for name in sorted(held):
        dist.hold(name)

    unmap = None
    if case.drive:
        unmap = wine_session.map_drive(case.drive, dist.folder)
        program_folder = case.drive.upper() + ":\\"
    else:
        program_folder = dist.win_folder + "\\"
    text = None if case.text is None else case.text.format(folder=program_folder)
    expected = [(program_folder + path, command_line.format(folder=program_folder))
                for path, command_line in case.starts]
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
        assert outcome["window_shown"] == (case.kind == "normal-run")
        if case.kind in ("message", "installed-message"):
            assert outcome["text"] == text
        elif case.kind == "launch-command":
            assert outcome["command_line"] == text
        elif case.kind == "normal-run":
            window = report["window"]
            assert (window["title"], window["width"], window["height"]) == case.window
        assert predicted_starts(report, case.trigger) == [
            (path.lower(), command_line) for path, command_line in expected
            if case.kind != "launch-command"]

        # What the launcher does, with its reads of installer.ini traced.
        dist.extra_env["WINEDEBUG"] = "+profile"
        probe.watch_start()
        launcher = (case.drive.upper() + ":\\launcher.exe") if case.drive else None
        run = dist.start(program=launcher)
        if case.kind in ("message", "installed-message"):
            box = probe.message_box()
            assert box.text == cp932(text)
            probe.press_ok()
        elif case.kind == "normal-run":
            window = probe.find_window()
            assert (window.caption, *window.client_size) == (cp932(case.window[0]),
                                                            *case.window[1:])
            if case.trigger == "custom":
                press_custom_install(probe)
            else:
                run_down_countdown(probe)
        assert run.wait() == 0
        assert_started_exactly(dist, probe, expected, held)
        # A window never shown must still have been made: the launcher got as far as its check,
        # which runs while the window is being made and reads installer.ini first. (A window
        # that the check destroys lives for a few milliseconds, too short to be sure to see.)
        assert ("APP1", "KEY") in WineTrace(run.output_path).profile_reads(), \
            "the launcher never reached its check"
        assert probe.watch_report()["visible_ever"] == (case.kind == "normal-run")
    finally:
        if unmap is not None:
            unmap()
