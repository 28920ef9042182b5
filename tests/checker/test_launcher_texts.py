"""A branded launcher's own texts in the dry run: a distribution folder carries a launcher.exe
branded (by launcher-brand apply) with the test brand, whose default caption and last line of the
already-installed message are its own, in Japanese. launcher-check, given nothing but the folder,
reads them from that launcher.exe, and the launcher under Wine shows exactly what it says: the
message box's text and the window's caption, byte for byte in code page 932."""

import json
import subprocess
import sys
from pathlib import Path

import pytest

from helpers import LAUNCHER_EXE, cp932, win_path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "brand"))
import brand_fixture  # noqa: E402


@pytest.fixture(scope="module")
def branded_launcher(tmp_path_factory):
    base = tmp_path_factory.mktemp("branded")
    brand = brand_fixture.make_brand(base / "brand")
    out = base / "launcher.exe"
    code, stdout, stderr = brand_fixture.run_tool("--lang", "en", "apply", brand, "--exe",
                                                  LAUNCHER_EXE, "--out", out)
    assert code == 0 and out.is_file(), stdout + stderr
    return out


def simulate(checker, folder, registry):
    result = subprocess.run([str(checker), "simulate", str(folder), "--registry", str(registry),
                             "--program-folder", win_path(folder) + "\\", "--json", "--lang", "ja"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")
    report = json.loads(result.stdout.decode("utf-8"))
    texts = report["launcher_texts"]
    assert (texts["source"], texts["file"]) == ("launcher", str(folder / "launcher.exe"))
    return report


def test_the_dry_run_shows_the_branded_launchers_texts(wine_session, dist, probe, registry_key,
                                                       checker, branded_launcher, tmp_path):
    dist.install_program("launcher.exe", branded_launcher)
    key = registry_key.split("\\", 1)[1]
    wine_session.reg_add(registry_key, "DisplayName", "製品ソフト", view=32)
    registry = tmp_path / "machine.reg"
    registry.write_bytes(f"REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\{key}]\r\n"
                         "\"DisplayName\"=\"製品ソフト\"\r\n".encode("cp932"))

    # Installed, [SWITCH] MSGBOX on and no MSG: the message closes with the brand's line.
    dist.write_ini(f"[APP1]\nKEY={key}\n[SWITCH]\nMSGBOX=1\n")
    outcome = simulate(checker, dist.folder, registry)["outcome"]
    assert outcome["kind"] == "installed-message"
    assert outcome["text"] == ("すでに\n製品ソフト\nがインストールされています。\n" +
                               brand_fixture.MESSAGE_LINE)
    run = dist.start()
    box = probe.message_box()
    assert box.text == cp932(outcome["text"])
    probe.press_ok()
    assert run.wait() == 0

    # Not installed, and no TITLE: the window takes the brand's caption.
    dist.write_ini(f"[APP1]\nKEY={key}\\Absent\n[LINK]\nINSTALL=/typical\n")
    report = simulate(checker, dist.folder, registry)
    assert report["outcome"]["kind"] == "normal-run"
    assert report["window"]["title"] == brand_fixture.CAPTION
    dist.start()
    assert probe.find_window().caption == cp932(report["window"]["title"])
