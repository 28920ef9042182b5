"""launcher-brand.exe and the files it is named, under Wine: a bare name is the file of the
current folder even when another program of that name lies beside launcher-brand.exe, and the
output's folder is made when it does not exist yet."""

import shutil
import subprocess
import sys

import pytest

from helpers import BUILD_DIR, ROOT, tool_path, wine_command

sys.path.insert(0, str(ROOT / "tests" / "static"))
import check_pe  # noqa: E402

LAUNCHER = BUILD_DIR / "launcher.exe"
CONVERTED = BUILD_DIR / "brand"  # the sample brand, as the build converted it


@pytest.fixture
def folders(brand_tool, tmp_path):
    """launcher-brand.exe in its folder with another program named launcher.exe beside it, and a
    working folder with launcher.exe and the converted brand (the folder build wrote, whose
    marker records its brand.res)."""
    missing = [str(p) for p in (LAUNCHER, CONVERTED / "brand.res") if not p.is_file()]
    if missing:
        pytest.fail("not built: " + ", ".join(missing) + " (run BUILD_TARGETS=win64 "
                    "scripts/build.sh)", pytrace=False)
    tool = tmp_path / "tool"
    shutil.copytree(brand_tool.parent, tool)
    shutil.copy(tool_path("standin.exe"), tool / "launcher.exe")
    work = tmp_path / "work"
    shutil.copytree(CONVERTED, work / "brand")
    shutil.copy(LAUNCHER, work / "launcher.exe")
    return tool, work


def run(session, tool, work, *args):
    """launcher-brand.exe apply from `tool`, started in `work`; (exit code, output, error
    output)."""
    result = subprocess.run(wine_command(tool / "launcher-brand.exe", "--lang", "en", "apply",
                                         *args),
                            env=session.env, cwd=work, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=120)
    return result.returncode, result.stdout.decode("cp932"), result.stderr.decode("cp932")


def test_bare_names_are_the_current_folders_files(wine_session, folders):
    tool, work = folders
    code, _, err = run(wine_session, tool, work, "brand", "--exe", "launcher.exe", "--out",
                       "branded.exe")
    assert (code, err) == (0, ""), err
    branded = check_pe.Pe(work / "branded.exe")
    # Branded from the launcher of the current folder, not the program beside the tool.
    assert branded.resources() == check_pe.Pe(LAUNCHER).resources()
    assert (work / "branded.exe").stat().st_size == LAUNCHER.stat().st_size


def test_the_output_folder_is_made(wine_session, folders):
    tool, work = folders
    code, _, err = run(wine_session, tool, work, "brand", "--exe", "launcher.exe", "--out",
                       "new\\folder\\launcher.exe")
    assert (code, err) == (0, ""), err
    assert check_pe.Pe(work / "new" / "folder" / "launcher.exe").resources() == \
        check_pe.Pe(LAUNCHER).resources()

    # A file where a folder of the path should be: refused, nothing made.
    (work / "blocked").write_bytes(b"")
    code, out, err = run(wine_session, tool, work, "brand", "--exe", "launcher.exe", "--out",
                         "blocked\\x\\launcher.exe")
    assert (code, out) == (3, "") and err.startswith("error: "), err
    assert "nothing was written" in err
    assert sorted(p.name for p in work.iterdir()) == ["blocked", "brand", "launcher.exe", "new"]
