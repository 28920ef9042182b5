"""The guides' quick starts and README.txt's commands, typed into cmd from the unpacked release
zip under the 32-bit Wine: every command line exactly as written, run by cmd /c in the folder
the zip unpacks into. The brand guide's Notepad step is done by the test (it fills in brand.toml
and puts the files in place, as a publisher would); the checker's distribution folder D:\\dist is
laid out by the test with the launcher the brand guide's apply wrote. try runs the branded
launcher to the end of its countdown, with the stand-in's box left out (LAUNCHER_TRY_NO_BOX)."""

import re
import shutil
import subprocess
import sys
import zipfile

import pytest

from helpers import ROOT, ini_bytes, wine_command

sys.path.insert(0, str(ROOT / "tests" / "brand"))
sys.path.insert(0, str(ROOT / "tools" / "release"))
import brand_fixture  # noqa: E402
import bundle  # noqa: E402
import test_win32_bundle_brand as bundle_brand  # noqa: E402  (a publisher's filling in)


def code_block_after(path, heading):
    """The lines of the first code block after `heading` in a guide."""
    text = path.read_text(encoding="utf-8")
    after = text[text.index(heading + "\n"):]
    block = re.search(r"```\n(.*?)```", after, flags=re.S).group(1)
    return [line for line in block.splitlines() if line.strip()]


def readme_commands(readme):
    """The commands README.txt gives for the bundle's programs, in both of its halves."""
    text = readme.read_bytes().decode("utf-8-sig")
    return {line.strip() for line in text.splitlines()
            if re.match(r"\s+(launcher-brand\\launcher-brand\.exe|launcher-check\.exe) ", line)}


@pytest.fixture(scope="module")
def unpacked(tmp_path_factory):
    made = tmp_path_factory.mktemp("release")
    release = subprocess.run([str(ROOT / "scripts" / "release.sh"), "--no-build", "--build-dir",
                              str(ROOT / "build"), "--out", str(made)],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
    if release.returncode != 0:
        pytest.fail("the release bundle could not be made (scripts/build.sh builds what it "
                    "needs): " + release.stdout.decode("utf-8", "replace")[-2000:], pytrace=False)
    work = tmp_path_factory.mktemp("publisher")
    with zipfile.ZipFile(next(made.glob("*.zip"))) as archive:
        archive.extractall(work)
    return next(p for p in work.iterdir() if p.is_dir())


def cmd(session, top, line, env=None):
    """`line` typed into cmd in the folder `top`: (exit code, output)."""
    environment = dict(session.env, **(env or {}))
    result = subprocess.run(wine_command("cmd", "/c", line), cwd=top, env=environment,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=900)
    return result.returncode, result.stdout.decode("cp932", "replace")


def test_every_quick_start_command_runs_as_written(wine_session, unpacked, tmp_path):
    top = unpacked
    brand_lines = code_block_after(top / "docs" / "make-it-yours.md", "### On Windows")
    check_lines = code_block_after(top / "docs" / "configuration.md", "## Quick start")
    # The Japanese guides give the very same commands.
    assert code_block_after(top / "docs" / "make-it-yours.ja.md", "### Windows の場合") == brand_lines
    assert code_block_after(top / "docs" / "configuration.ja.md", "## すぐに始める") == check_lines
    extra = readme_commands(top / "README.txt") - set(brand_lines) - set(check_lines)
    # The check of the bundle, and ship once more after signing (here: still unsigned).
    assert extra == {"launcher-check.exe sums .", "launcher-check.exe ship D:\\dist"}, extra

    # README.txt's check of the bundle, on the bundle as it was unpacked.
    code, output = cmd(wine_session, top, "launcher-check.exe sums .")
    assert code == 0, output

    for line in brand_lines:
        if line.startswith("notepad "):
            bundle_brand.fill_in(top / "mybrand", brand_fixture.make_brand(tmp_path / "files" / "brand"))
            continue
        code, output = cmd(wine_session, top, line, {"LAUNCHER_TRY_NO_BOX": "1"})
        assert code == 0, f"{line}\n{output}"
        if " try " in line:
            # The countdown ran out: the installer was started with [LINK] INSTALL.
            assert "setup\\setup.exe" in output and "setup.exe" in output, output
    assert (top / "mine" / "launcher.exe").is_file()

    # The distribution folder the checker's quick start names, with that launcher.
    drive = tmp_path / "drive"
    dist = drive / "dist"
    (dist / "setup").mkdir(parents=True)
    shutil.copyfile(top / "mine" / "launcher.exe", dist / "launcher.exe")
    shutil.copyfile(top / bundle.STAND_IN, dist / "setup" / "setup.exe")
    shutil.copyfile(top / "installer.ini", dist / "installer.ini")
    unmap = wine_session.map_drive("D", drive)
    try:
        statuses = {}
        for line in check_lines + ["launcher-check.exe ship D:\\dist"]:
            code, output = cmd(wine_session, top, line + " --lang en")
            statuses[line] = (code, output)
    finally:
        unmap()
    lint, simulate, ship, ship_again = (statuses[line] for line in check_lines + ["launcher-check.exe ship D:\\dist"])
    assert lint[0] == 0, lint[1]
    assert simulate[0] == 0, simulate[1]
    # Not signed yet: that row alone fails, as the guide says, and SHA256SUMS waits for it.
    for code, output in (ship, ship_again):
        assert code == 2, output
        failing = [row for row in output.splitlines() if "  error  " in row]
        assert len(failing) == 1 and failing[0].startswith("signature"), output
    assert not (dist / "SHA256SUMS").exists()
