"""launcher-check as a build pipeline calls it: exit status, JSON, and what it refuses."""

import json
import os
import re
import resource
import subprocess
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "brand"))
import hostile_program  # noqa: E402

# These tests read the English texts; the language otherwise follows the locale (test_languages).
ENGLISH = {**{k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANG")},
           "LC_ALL": "C.UTF-8"}

SAMPLE_INI = "[LINK]\nINSTALL=/typical\n[APP1]\nKEY=SOFTWARE\\Maker\\Product\nACTION=msg\n"


def run(checker, *args):
    return subprocess.run([str(checker), *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          env=ENGLISH)


def make_folder(tmp_path, ini=None, files=("setup/setup.exe",)):
    for name in files:
        (tmp_path / name).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / name).write_bytes(b"MZ")
    if ini is not None:
        (tmp_path / "installer.ini").write_bytes(ini.replace("\n", "\r\n").encode("cp932"))
    return tmp_path


@pytest.mark.parametrize("ini, files, status", [
    pytest.param("[LINK]\nINSTALL=/typical\n", ("setup/setup.exe",), 0, id="clean"),
    pytest.param("[LINK]\nCUSTOM=/custom\n", ("setup/setup.exe",), 1, id="warnings-only"),
    pytest.param("[LINK]\nINSTALL=/typical\n", (), 2, id="errors"),
])
def test_lint_exit_status_and_json(checker, tmp_path, ini, files, status):
    folder = make_folder(tmp_path, ini, files)
    text = run(checker, "lint", str(folder))
    as_json = run(checker, "lint", str(folder), "--json")
    assert text.returncode == as_json.returncode == status
    report = json.loads(as_json.stdout.decode("utf-8"))
    assert report["errors"] == sum(f["severity"] == "error" for f in report["findings"])
    assert report["warnings"] == sum(f["severity"] == "warning" for f in report["findings"])
    assert bool(report["findings"]) == (status != 0)
    # The text names each finding by its kind, the same as the JSON.
    for finding in report["findings"]:
        assert f"[{finding['code']}]" in text.stdout.decode("utf-8")


def test_a_path_to_the_file_stands_for_its_folder(checker, tmp_path):
    folder = make_folder(tmp_path, SAMPLE_INI)
    by_folder = json.loads(run(checker, "lint", str(folder), "--json").stdout)
    by_file = json.loads(run(checker, "lint", str(folder / "installer.ini"), "--json").stdout)
    assert by_folder == by_file
    assert [f["code"] for f in by_folder["findings"]] == ["action-case"]


def test_simulate_json(checker, tmp_path):
    folder = make_folder(tmp_path, SAMPLE_INI)
    reg = tmp_path / "machine.reg"
    reg.write_bytes(b"REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Product]\r\n"
                    b"\"DisplayName\"=\"Product X\"\r\n")
    result = run(checker, "simulate", str(folder), "--registry", str(reg), "--json",
                 "--program-folder", "D:\\ソフト\\")
    assert result.returncode == 0, result.stderr
    report = json.loads(result.stdout.decode("utf-8"))
    assert report["program_folder"] == "D:\\ソフト\\"
    assert report["rules"][0]["verdict"] == "matched"
    # "msg" is not "MSG": the product is reported as installed, and [SWITCH] is all off.
    assert report["outcome"] == {"kind": "normal-run", "rule": 1, "switch_msgbox": 0,
                                 "switch_launch": 0, "window_shown": True}
    assert report["start_now"]["start"]["path"] == "D:\\ソフト\\\\setup\\setup.exe"
    assert report["start_now"]["start"]["command_line"] == "setup.exe /typical"


@pytest.mark.parametrize("args", [
    pytest.param([], id="no-command"),
    pytest.param(["check", "."], id="unknown-command"),
    pytest.param(["lint"], id="no-folder"),
    pytest.param(["lint", "/nonexistent/folder"], id="missing-folder"),
    pytest.param(["lint", ".", "--registry", "x.reg"], id="registry-for-lint"),
    pytest.param(["simulate", ".", "--registry"], id="registry-without-file"),
])
def test_refuses_what_it_cannot_check(checker, args):
    result = run(checker, *args)
    assert result.returncode == 3
    assert result.stdout == b""
    assert b"launcher-check:" in result.stderr


def test_registry_file_that_is_no_export(checker, tmp_path):
    folder = make_folder(tmp_path, SAMPLE_INI)
    result = run(checker, "simulate", str(folder), "--registry", str(folder / "installer.ini"))
    assert result.returncode == 3
    assert b"not a registry export" in result.stderr


NOTICE = ("このフォルダーの場所（パス）に日本語と半角英数字以外の文字が含まれているか、場所が深すぎるため、"
          "インストールを開始できません。\nこのフォルダーを、日本語と半角英数字だけを使った短い場所"
          "（たとえば C:\\ の直下）にコピーしてから、もう一度実行してください。")


@pytest.mark.parametrize("program_folder, form", [
    pytest.param("D:\\ソフト\\", {"case": "as-is"}, id="as-is"),
    pytest.param("C:\\" + "a" * 235 + "\\", {"case": "as-is"}, id="239-bytes"),
    pytest.param("C:\\" + "a" * 236 + "\\", {"case": "short-form", "reason": "too-long",
                                               "bytes": 240}, id="240-bytes"),
    pytest.param("C:\\Users\\Zoë 한국\\dist\\", {"case": "short-form", "reason": "characters",
                                                 "characters": ["U+00EB", "U+D55C", "U+AD6D"]},
                 id="latin-and-hangul"),
    pytest.param("C:\\𠮷田\\", {"case": "short-form", "reason": "characters",
                               "characters": ["U+20BB7"]}, id="surrogate-pair"),
])
def test_simulate_tells_how_the_launcher_takes_its_folder(checker, tmp_path, program_folder,
                                                          form):
    folder = make_folder(tmp_path, SAMPLE_INI)
    result = run(checker, "simulate", str(folder), "--json", "--program-folder", program_folder)
    assert result.returncode == 0, result.stderr
    report = json.loads(result.stdout.decode("utf-8"))
    judged = report["program_folder_form"]
    assert {key: judged[key] for key in form} == form
    start = report["start_now"]["start"]
    assert start["found"] and start["command_line"] == "setup.exe /typical"
    text = run(checker, "simulate", str(folder), "--program-folder", program_folder)
    assert text.returncode == 0
    shown = text.stdout.decode("utf-8")
    if form["case"] == "as-is":
        assert start["path"] == report["program_folder"] + "\\setup\\setup.exe"
        assert "short form" not in shown
    else:
        # Only the user's volume knows the short form; the author learns what happens without one.
        assert judged["given"] == program_folder
        assert judged["without_short_form"] == {"caption": "確認", "text": NOTICE}
        assert start["path"] == "<short form>\\\\setup\\setup.exe"
        assert shown.startswith(f"Program folder: {program_folder}\n")
        assert "  | " + NOTICE.split("\n")[0] in shown


def test_lint_refuses_a_folder_it_cannot_name(checker, tmp_path):
    folder = make_folder(tmp_path, SAMPLE_INI)
    result = run(checker, "lint", str(folder), "--program-folder", "C:\\Zoë\\")
    assert result.returncode == 3
    assert result.stdout == b""
    assert b"simulate --program-folder" in result.stderr


def test_a_launcher_whose_resource_names_would_take_gigabytes(checker, tmp_path):
    """The launcher.exe beside the file is read for its texts: one whose 4,095 resources all
    name one 65,535-unit text is refused as unreadable, within two seconds of CPU and 512 MB."""
    folder = make_folder(tmp_path, "[LINK]\nINSTALL=/typical\n")
    (folder / "launcher.exe").write_bytes(hostile_program.long_names_program())

    def limit():
        resource.setrlimit(resource.RLIMIT_CPU, (2, 2))
        resource.setrlimit(resource.RLIMIT_AS, (512 << 20, 512 << 20))
    result = subprocess.run([str(checker), "lint", str(folder), "--json"], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, env=ENGLISH, preexec_fn=limit)
    assert result.returncode == 2, result.stderr
    report = json.loads(result.stdout.decode("utf-8"))
    assert [f["code"] for f in report["findings"]] == ["launcher-unreadable"]


# What a terminal would take for commands: cursor moves, a window title, the clipboard.
RAW_CONTROL = re.compile(rb"[\x00-\x09\x0b-\x1f\x7f]")


def test_control_characters_in_values_are_found_and_shown_escaped(checker, tmp_path):
    folder = make_folder(tmp_path, "[WINDOW]\nTITLE=Setup\x1b]0;owned\x07\n"
                                   "[LINK]\nINSTALL=/typical\x1b[2J\n")
    lint = run(checker, "lint", str(folder), "--json")
    findings = json.loads(lint.stdout.decode("utf-8"))["findings"]
    assert sorted((f["code"], f["key"]) for f in findings) == [
        ("control-character", "INSTALL"), ("control-character", "TITLE")]
    for args in (["lint", str(folder)], ["simulate", str(folder)]):
        result = run(checker, *args)
        assert not RAW_CONTROL.search(result.stdout + result.stderr), args
    shown = run(checker, "simulate", str(folder)).stdout.decode("utf-8")
    assert "Setup\\x1B]0;owned\\x07" in shown and "/typical\\x1B[2J" in shown


def test_simulate_counts_the_keys_the_export_holds(checker, tmp_path):
    """An export of 64-bit Windows holds its Wow6432Node keys once, though the launcher opens
    each by a second name too."""
    folder = make_folder(tmp_path, "[APP1]\nKEY=SOFTWARE\\X\n")
    export = Path(__file__).resolve().parent / "fixtures" / "registry" / "wine_export_wow6432node.reg"
    listed = export.read_bytes().decode("utf-16").count("\n[HKEY_LOCAL_MACHINE")
    report = json.loads(run(checker, "simulate", str(folder), "--registry", str(export), "--json").stdout)
    assert report["registry"]["wow64_export"] and report["registry"]["keys"] == listed == 3
    text = run(checker, "simulate", str(folder), "--registry", str(export)).stdout.decode("utf-8")
    assert "3 keys;" in text.splitlines()[1]


@pytest.mark.parametrize("values, warned", [("", True), ('"DisplayName"="Product X"\r\n', False)],
                         ids=["without-display-name", "with-display-name"])
def test_simulate_warns_of_an_installed_product_without_a_name(checker, tmp_path, values, warned):
    folder = make_folder(tmp_path, "[APP1]\nKEY=SOFTWARE\\Maker\\Product\n[SWITCH]\nMSGBOX=1\n")
    reg = tmp_path / "machine.reg"
    reg.write_bytes(b"REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Product]\r\n" + values.encode())
    text = run(checker, "simulate", str(folder), "--registry", str(reg)).stdout.decode("utf-8")
    report = json.loads(run(checker, "simulate", str(folder), "--registry", str(reg), "--json").stdout)
    assert report["outcome"]["kind"] == "installed-message"
    assert report["outcome"]["display_name_empty"] is warned
    assert ("  warning: the key of [APP1] has no DisplayName" in text) is warned
