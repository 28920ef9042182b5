"""launcher-check ship: a folder checked as it will go out, one row a check. A folder with the
sample launcher fails kind by kind, an unsigned one fails unless told that unsigned is meant, a
signed and branded folder with a clean installer.ini passes; a signature that no longer holds,
a missing or non-Windows program the configuration starts, a product without a DisplayName,
and SHA256SUMS written, verified and found to differ. The native checker asks osslsigncode; the
Windows one, under Wine, asks Windows itself (WinVerifyTrust)."""

import json
import os
import shutil
import subprocess
import sys

import pytest

import helpers

sys.path.insert(0, str(helpers.ROOT / "tests" / "brand"))
sys.path.insert(0, str(helpers.ROOT / "tests" / "release"))
import brand_fixture  # noqa: E402
import pki  # noqa: E402

ENGLISH = {**{k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANG")},
           "LC_ALL": "C.UTF-8"}
CLEAN_INI = "[LINK]\nINSTALL=/typical\nCUSTUM=/custom\n"
WINDOWS_PROGRAM = helpers.ROOT / "build" / "win32" / "try-stand-in.exe"


@pytest.fixture(scope="module")
def launchers(tmp_path_factory):
    """The sample launcher as built; the test brand applied to it; that copy signed with a
    throwaway certificate, whose root is `ca`."""
    base = tmp_path_factory.mktemp("ship-launchers")
    sample = helpers.ROOT / "build" / "win32" / "launcher.exe"
    brand = brand_fixture.make_brand(base / "brand")
    branded = base / "branded.exe"
    code, _, err = brand_fixture.run_tool("apply", brand, "--exe", sample, "--out", branded)
    assert code == 0, err
    signed = base / "signed.exe"
    pki.sign_with_throwaway_certificate(base / "pki", branded, signed)
    return {"sample": sample, "branded": branded, "signed": signed, "ca": base / "pki" / "ca.pem"}


def folder(tmp_path, launcher, ini=CLEAN_INI, programs=("setup/setup.exe",)):
    dist = tmp_path / "dist"
    dist.mkdir(parents=True)
    if launcher:
        shutil.copyfile(launcher, dist / "launcher.exe")
    for name in programs:
        (dist / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(WINDOWS_PROGRAM, dist / name)
    if ini is not None:
        (dist / "installer.ini").write_bytes(helpers.ini_bytes(ini))
    return dist


def ship(checker, dist, *args, env=None):
    """(exit status, the JSON report's checks) of `launcher-check ship`, run beside `dist`."""
    result = subprocess.run([str(checker), "ship", dist.name, "--json", *map(str, args)], cwd=dist.parent,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env or ENGLISH)
    assert result.stderr == b"", result.stderr
    return result.returncode, json.loads(result.stdout)["checks"]


def levels(checks):
    return [(c["check"], c["level"]) for c in checks]


def test_the_sample_launcher_fails_kind_by_kind(checker, tmp_path, launchers):
    dist = folder(tmp_path, launchers["sample"])
    status, checks = ship(checker, dist, "--allow-unsigned")
    assert status == 2
    samples = [c for c in checks if c["check"] == "sample"]
    assert [c["level"] for c in samples] == ["error"] * 4
    kinds = {c["message"].split("--allow-sample ")[1].rstrip(".") for c in samples}
    assert kinds == {"version", "voices", "screens", "icon"}
    assert all(c["file"] == "dist/launcher.exe" for c in samples)
    # Let through by name, as a release lets them: what is named passes, as a note.
    status, checks = ship(checker, dist, "--allow-unsigned", "--allow-sample", "voices,icon",
                          "--allow-sample", "screens", "--allow-sample", "version")
    assert status == 0
    assert [c["level"] for c in checks if c["check"] == "sample"] == ["note"] * 4


def test_an_unsigned_launcher_fails_unless_unsigned_is_meant(checker, tmp_path, launchers):
    dist = folder(tmp_path, launchers["branded"])
    status, checks = ship(checker, dist)
    assert status == 2
    assert levels(checks) == [("launcher", "ok"), ("brand", "ok"), ("signature", "error"), ("ini", "ok"),
                              ("program", "ok")]
    assert "--allow-unsigned" in checks[2]["message"]
    status, checks = ship(checker, dist, "--allow-unsigned")
    assert status == 0
    assert ("signature", "note") in levels(checks)


def test_a_signed_branded_folder_with_a_clean_ini_passes(checker, tmp_path, launchers):
    dist = folder(tmp_path, launchers["signed"])
    status, checks = ship(checker, dist, "--ca", launchers["ca"])
    assert status == 0, checks
    assert all(c["level"] == "ok" for c in checks)
    assert "osslsigncode" in checks[2]["message"]
    # The text: one row a check, each naming its file, and the verdict last.
    result = subprocess.run([str(checker), "ship", "dist", "--ca", str(launchers["ca"])], cwd=tmp_path,
                            stdout=subprocess.PIPE, env=ENGLISH)
    lines = result.stdout.decode("utf-8").splitlines()
    assert lines[0] == "Checked for shipping: dist"
    assert [line.split()[:2] for line in lines[1:-1]] == [
        ["launcher", "ok"], ["brand", "ok"], ["signature", "ok"], ["installer.ini", "ok"], ["installer", "ok"]]
    assert lines[-1] == "0 errors, 0 warnings: ready to ship."


@pytest.mark.parametrize("change, verdict", [
    (lambda data: data[:2000] + bytes([data[2000] ^ 1]) + data[2001:], "was changed after signing"),
    (None, "does not trust its certificate"),
], ids=["changed-after-signing", "untrusted-root"])
def test_a_signature_that_does_not_hold_fails(checker, tmp_path, launchers, change, verdict):
    dist = folder(tmp_path, launchers["signed"])
    if change:
        (dist / "launcher.exe").write_bytes(change((dist / "launcher.exe").read_bytes()))
    # The throwaway root is trusted only when named, and only the untrusted case leaves it out.
    status, checks = ship(checker, dist, *(["--ca", launchers["ca"]] if change else []))
    assert status == 2
    [signature] = [c for c in checks if c["check"] == "signature"]
    assert signature["level"] == "error" and verdict in signature["message"]


def test_without_osslsigncode_the_signature_is_noted_unverified(checker, tmp_path, launchers):
    dist = folder(tmp_path, launchers["signed"])
    empty = tmp_path / "bin"
    empty.mkdir()
    status, checks = ship(checker, dist, env=dict(ENGLISH, PATH=str(empty)))
    assert status == 0
    [signature] = [c for c in checks if c["check"] == "signature"]
    assert signature["level"] == "note" and "osslsigncode" in signature["message"]


def test_every_program_the_configuration_starts_is_checked(checker, tmp_path, launchers):
    ini = (CLEAN_INI + "[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=prep.exe\n"
           "[APP1]\nKEY=SOFTWARE\\X\nACTION=LAUNCH\nPARAM=update\\up.exe /q\n"
           "[APP2]\nKEY=SOFTWARE\\Y\nACTION=LAUNCH\nPARAM=C:\\Windows\\notepad.exe\n")
    dist = folder(tmp_path, launchers["signed"], ini, programs=("setup/setup.exe", "update/up.exe"))
    (dist / "update" / "up.exe").write_bytes(b"not a program")
    status, checks = ship(checker, dist, "--ca", launchers["ca"])
    assert status == 2
    programs = [(c["file"], c["level"]) for c in checks if c["check"] == "program"]
    assert programs == [("dist/setup/setup.exe", "ok"), ("dist/tools/prep.exe", "error"),
                        ("dist/update/up.exe", "error"), ("C:\\Windows\\notepad.exe", "note")]
    # The lint finds the missing preparatory program too.
    assert ("ini", "error") in levels(checks)


@pytest.mark.parametrize("values, level", [
    ("", "warning"),
    ('"DisplayName"="Product X"\r\n', "ok"),
], ids=["without-display-name", "with-display-name"])
def test_the_installed_products_name(checker, tmp_path, launchers, values, level):
    ini = CLEAN_INI + "[APP1]\nKEY=SOFTWARE\\Maker\\Product\n[SWITCH]\nMSGBOX=1\n"
    dist = folder(tmp_path, launchers["signed"], ini)
    reg = tmp_path / "machine.reg"
    reg.write_bytes(b"REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Product]\r\n" + values.encode())
    status, checks = ship(checker, dist, "--ca", launchers["ca"], "--registry", reg)
    [name] = [c for c in checks if c["check"] == "display-name"]
    assert name["level"] == level and "[APP1]" in name["message"]
    assert status == (1 if level == "warning" else 0)


def test_sums_are_written_then_verified(checker, tmp_path, launchers):
    dist = folder(tmp_path, launchers["signed"])
    status, checks = ship(checker, dist, "--ca", launchers["ca"], "--sums")
    assert status == 0 and checks[-1]["check"] == "sums" and "written" in checks[-1]["message"]
    # As sha256sum reads it.
    assert subprocess.run(["sha256sum", "--strict", "-c", "SHA256SUMS"], cwd=dist,
                          stdout=subprocess.DEVNULL).returncode == 0
    status, checks = ship(checker, dist, "--ca", launchers["ca"], "--sums")
    assert status == 0 and "verified: the 3 files" in checks[-1]["message"]
    (dist / "setup" / "setup.exe").write_bytes(WINDOWS_PROGRAM.read_bytes() + b"\0")
    (dist / "readme.txt").write_text("late")
    status, checks = ship(checker, dist, "--ca", launchers["ca"], "--sums")
    assert status == 2
    assert "changed: setup/setup.exe; not listed: readme.txt" in checks[-1]["message"]


def test_sums_are_not_written_for_a_folder_that_fails(checker, tmp_path, launchers):
    dist = folder(tmp_path, launchers["branded"])
    status, checks = ship(checker, dist, "--sums")
    assert status == 2
    assert checks[-1]["check"] == "sums" and checks[-1]["level"] == "note"
    assert not (dist / "SHA256SUMS").exists()


@pytest.mark.parametrize("command", ["lint", "simulate", "ship"])
@pytest.mark.parametrize("typed, message", [
    # What cmd hands over for --program-folder "D:\" --lang ja: the backslash keeps the quote.
    ('D:" --lang ja', "a folder's name holds no quotation mark"),
    # 'D:\' typed in cmd, where single quotation marks quote nothing.
    ("'D:\\'", "not a full path"),
    ("dist", "not a full path"),
], ids=["double-quote", "single-quotes", "relative"])
def test_a_program_folder_as_cmd_mangles_it_is_refused(checker, tmp_path, command, typed, message):
    dist = folder(tmp_path, None)
    result = subprocess.run([str(checker), command, str(dist), "--program-folder", typed],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ENGLISH)
    assert result.returncode == 3
    assert result.stdout == b""
    first = result.stderr.decode("utf-8").splitlines()[0]
    assert first.startswith(f"launcher-check: --program-folder {typed}: {message}")


@pytest.mark.parametrize("typed", ["D:\\", "d:/dist", "\\\\server\\share\\dist\\"])
def test_full_program_folders_are_taken(checker, tmp_path, typed):
    dist = folder(tmp_path, None)
    result = subprocess.run([str(checker), "lint", str(dist), "--program-folder", typed], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, env=ENGLISH)
    assert result.returncode == 0, result.stderr


def test_the_windows_checker_asks_windows(wine_session, tmp_path, launchers):
    """launcher-check.exe verifies with WinVerifyTrust: a copy changed after signing fails as
    such, and an unsigned one is refused as on Linux."""
    exe = helpers.BUILD_DIR / "launcher-check.exe"
    changed = folder(tmp_path / "changed", launchers["signed"])
    data = (changed / "launcher.exe").read_bytes()
    (changed / "launcher.exe").write_bytes(data[:3000] + bytes([data[3000] ^ 1]) + data[3001:])
    unsigned = folder(tmp_path / "unsigned", launchers["branded"])
    for dist, verdict in ((changed, "was changed after signing"), (unsigned, "carries no signature")):
        result = subprocess.run(helpers.wine_command(exe, "ship", dist.name, "--json", "--lang", "en"),
                                cwd=dist.parent, env=wine_session.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=120)
        assert result.returncode == 2
        checks = json.loads(result.stdout)["checks"]
        [signature] = [c for c in checks if c["check"] == "signature"]
        assert signature["level"] == "error" and verdict in signature["message"], signature
        assert signature["file"] == "dist\\launcher.exe"
        if dist is changed:
            assert "0x80096010" in signature["message"]
