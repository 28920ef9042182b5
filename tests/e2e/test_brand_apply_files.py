"""brand-apply.exe and the files it is named, under Wine: a bare name is the file of the current
folder even when another program of that name lies beside brand-apply.exe, and the output's
folder is made when it does not exist yet."""

import shutil
import subprocess
import sys

import pytest

from helpers import BUILD_DIR, ROOT, tool_path, wine_command

sys.path.insert(0, str(ROOT / "tests" / "static"))
import check_pe  # noqa: E402

APPLY = BUILD_DIR / "brand-apply.exe"
LAUNCHER = BUILD_DIR / "launcher.exe"
BRAND_RES = BUILD_DIR / "brand" / "brand.res"  # the sample brand, as the build converted it


@pytest.fixture
def folders(wine_session, tmp_path):
    """brand-apply.exe in a folder of its own, and a working folder with launcher.exe and
    brand.res."""
    missing = [str(p) for p in (APPLY, LAUNCHER, BRAND_RES) if not p.is_file()]
    if missing:
        pytest.fail("not built: " + ", ".join(missing) + " (run BUILD_TARGETS=win64 "
                    "scripts/build.sh)", pytrace=False)
    tool, work = tmp_path / "tool", tmp_path / "work"
    tool.mkdir()
    work.mkdir()
    shutil.copy(APPLY, tool / "brand-apply.exe")
    shutil.copy(LAUNCHER, work / "launcher.exe")
    shutil.copy(BRAND_RES, work / "brand.res")
    return tool, work


def run(session, tool, work, *args):
    """brand-apply.exe from `tool`, started in `work`; (exit code, output, error output)."""
    result = subprocess.run(wine_command(tool / "brand-apply.exe", "--lang", "en", *args),
                            env=session.env, cwd=work, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=120)
    return result.returncode, result.stdout.decode("cp932"), result.stderr.decode("cp932")


def test_bare_names_are_the_current_folders_files(wine_session, folders):
    tool, work = folders
    shutil.copy(tool_path("standin.exe"), tool / "launcher.exe")
    code, out, err = run(wine_session, tool, work, "brand.res", "launcher.exe", "branded.exe")
    assert (code, err) == (0, ""), err
    branded = check_pe.Pe(work / "branded.exe")
    # Branded from the launcher of the current folder, not the program beside brand-apply.exe.
    assert branded.resources() == check_pe.Pe(LAUNCHER).resources()
    assert (work / "branded.exe").stat().st_size == LAUNCHER.stat().st_size


def test_the_output_folder_is_made(wine_session, folders):
    tool, work = folders
    code, _, err = run(wine_session, tool, work, "brand.res", "launcher.exe",
                       "new\\folder\\launcher.exe")
    assert (code, err) == (0, ""), err
    assert check_pe.Pe(work / "new" / "folder" / "launcher.exe").resources() == \
        check_pe.Pe(LAUNCHER).resources()

    # A file where a folder of the path should be: refused, nothing made.
    (work / "blocked").write_bytes(b"")
    code, out, err = run(wine_session, tool, work, "brand.res", "launcher.exe",
                         "blocked\\x\\launcher.exe")
    assert (code, out) == (1, "") and err.startswith("error: "), err
    assert sorted(p.name for p in work.iterdir()) == ["blocked", "brand.res", "launcher.exe", "new"]
