"""A branded release carries the brand or stops before it builds the launchers and says why: the
brand's errors and warnings on the console in the user's language, anything of the sample maker
it would ship (unless let through by name), a time-stamp server that does not answer, an output
that cannot be written. The release builds the tools for this machine first (launcher-brand
checks the brand); a stand-in cmake records whether a Windows tree, a launcher's build, was
ever started, and stops it at once."""

import os
import shutil
import stat
import sys

import pytest

from conftest import ROOT, run_release
from tsa import closed_port_url

sys.path.insert(0, str(ROOT / "tests" / "brand"))
import brand_fixture  # noqa: E402
from test_sample_content import fill_in  # noqa: E402


def recording_cmake(folder):
    """An environment whose cmake builds the tools for this machine as the real one does, but
    records the start of a Windows tree and fails it: a release that gets past its checks stops
    at once in building the launchers, and one that does not never starts them."""
    folder.mkdir()
    log = folder / "cmake.log"
    cmake = folder / "cmake"
    real = shutil.which("cmake")
    cmake.write_text('#!/bin/sh\ncase "$*" in\n'
                     f'  *toolchain-mingw*|*/win32*|*/win64*) echo "$@" >> "{log}"; exit 1 ;;\n'
                     f'esac\nexec "{real}" "$@"\n')
    cmake.chmod(cmake.stat().st_mode | stat.S_IXUSR)
    return dict(os.environ, PATH=f"{folder}:{os.environ['PATH']}"), log


@pytest.fixture(scope="module")
def build_dir(tmp_path_factory):
    """One build folder for the module: its native tree is built once and reused."""
    return tmp_path_factory.mktemp("build")


@pytest.fixture(scope="module")
def mirai(tmp_path_factory):
    return brand_fixture.make_brand(tmp_path_factory.mktemp("mirai") / "brand")


def without_voices(mirai, folder):
    """The test brand, but with the sample maker's voice clips (its [voices] left out)."""
    brand = folder / "brand"
    shutil.copytree(mirai, brand)
    toml = (brand / "brand.toml").read_text(encoding="utf-8")
    start = toml.index("[voices]")
    end = toml.index("[parts]")
    (brand / "brand.toml").write_text(toml[:start] + toml[end:], encoding="utf-8")
    return brand


@pytest.mark.parametrize("language, says", [
    ("C.UTF-8", ["error: VOICE01 carries the sample maker's voice clip",
                 "error: VOICE02 carries the sample maker's voice clip",
                 "warning: ", "unknown key [version] compnay_name",
                 "[version] company_name is not given",
                 "release: error: the brand", "No launcher was built and nothing was written."]),
    ("ja_JP.UTF-8", ["エラー: VOICE01 に見本のメーカーの音声が含まれています",
                     "警告: ", "不明なキー [version] compnay_name",
                     "ランチャーはビルドしておらず、何も書き込んでいません。"]),
])
def test_sample_content_stops_the_release_before_it_builds(mirai, tmp_path, build_dir, language, says):
    brand = without_voices(mirai, tmp_path)
    toml = (brand / "brand.toml").read_text(encoding="utf-8")
    (brand / "brand.toml").write_text(toml.replace("company_name ", "compnay_name "),
                                      encoding="utf-8")
    env, log = recording_cmake(tmp_path / "bin")
    env.update(LC_ALL=language, LANG=language)
    out = tmp_path / "out"
    result = run_release("--brand", brand, "--build-dir", build_dir, "--out", out,
                         env=env, password=None)
    stderr = result.stderr.decode("utf-8", "replace")
    assert result.returncode == 1, stderr
    for part in says:
        assert part in stderr, (part, stderr)
    assert not log.exists(), "no launcher built"
    assert not out.exists() and not (build_dir / "win32").exists(), "nothing written"


def started_building(result, log):
    return result.returncode == 1 and log.is_file() and b"release: building win32" in result.stdout


def test_sample_parts_let_through_by_name(mirai, tmp_path, build_dir):
    brand = without_voices(mirai, tmp_path)
    env, log = recording_cmake(tmp_path / "bin")
    result = run_release("--brand", brand, "--allow-sample", "voices", "--build-dir",
                         build_dir, "--out", tmp_path / "out", env=env, password=None)
    assert started_building(result, log), result.stderr.decode()


def test_a_brand_started_with_init_and_filled_in_is_released(tmp_path, build_dir):
    brand = tmp_path / "kestrel"
    assert brand_fixture.run_tool("init", brand)[0] == 0
    fill_in(brand)
    env, log = recording_cmake(tmp_path / "bin")
    result = run_release("--brand", brand, "--warnings-as-errors", "--build-dir",
                         build_dir, "--out", tmp_path / "out", env=env, password=None)
    assert started_building(result, log), result.stderr.decode()


def test_warnings_as_errors_stops_on_a_warning(mirai, tmp_path, build_dir):
    brand = tmp_path / "brand"
    shutil.copytree(mirai, brand)
    with open(brand / "brand.toml", "a", encoding="utf-8") as f:
        f.write('\n[voice]\nvoice01 = "voices/hello.wav"\n')
    env, log = recording_cmake(tmp_path / "bin")
    args = ["--brand", brand, "--build-dir", build_dir, "--out", tmp_path / "out"]
    result = run_release(*args, "--warnings-as-errors", env=env, password=None)
    stderr = result.stderr.decode()
    assert result.returncode == 1 and "unknown key voice" in stderr and not log.exists(), stderr
    assert "taken as errors (--warnings-as-errors)" in stderr
    # Without it, the warning is shown and the release goes on.
    result = run_release(*args, env=env, password=None)
    assert started_building(result, log) and "unknown key voice" in result.stderr.decode()


def test_failures_found_before_building(material, mirai, tmp_path, build_dir):
    env, log = recording_cmake(tmp_path / "bin")
    # A time-stamp server that does not answer.
    result = run_release("--brand", mirai, "--pkcs12", material.p12, "--timestamp",
                         closed_port_url(), "--build-dir", build_dir, "--out",
                         tmp_path / "out", env=env)
    stderr = result.stderr.decode()
    assert result.returncode == 3 and "answered a test request" in stderr, stderr
    # An output that cannot be written.
    (tmp_path / "a-file").write_text("")
    result = run_release("--brand", mirai, "--build-dir", build_dir, "--out",
                         tmp_path / "a-file" / "out", env=env, password=None)
    stderr = result.stderr.decode()
    assert result.returncode == 2 and "a-file/out" in stderr, stderr
    assert not log.exists() and not (build_dir / "win32").exists()


@pytest.mark.parametrize("args, says", [
    (["--allow-sample", "voice"], "'voice' is no part of the sample maker"),
    (["--allow-sample", "voices"], "--allow-sample is about a brand"),
    (["--zip-name", "ミライ"], "--zip-name ミライ: use letters, digits"),
])
def test_brand_options_on_the_command_line(tmp_path, args, says):
    result = run_release(*args, "--out", tmp_path, password=None)
    assert result.returncode == 2 and says in result.stderr.decode(), result.stderr.decode()


def test_the_note_lists_what_was_let_through():
    sys.path.insert(0, str(ROOT / "tools" / "release"))
    import bundle
    record = bundle.BrandRecord({"digest": "d" * 64, "version": {
        "product_name": "ミライ オフィス 2026", "company_name": "MIRAI SOFT K.K.",
        "product_version": [2, 3, 4, 5]}}, {}, ["voices", "icon"])
    note = bundle.note_text(ROOT, "1.0.1.1", "c" * 40, 1700000000, None, record).decode("utf-8-sig")
    assert "let through on purpose (--allow-sample): voices, icon." in note
    assert "意図して残したもの（--allow-sample）: voices, icon。" in note
    assert "--brand BRAND-FOLDER --allow-sample voices,icon" in note
    assert note.count("d" * 64) == 2 and "2.3.4.5" in note and "MIRAI SOFT K.K." in note


def converting_cmake(folder, swap):
    """An environment whose cmake builds the tools for this machine as the real one does, and
    whose Windows builds do only what the real ones do with the brand: convert the brand folder
    with this machine's launcher-brand into TREE/brand (cmake/brand.cmake), after `swap` has
    changed the folder (someone editing it while the launchers are built)."""
    folder.mkdir()
    cmake = folder / "cmake"
    cmake.write_text(f"""#!/usr/bin/python3
import os, subprocess, sys
args = sys.argv[1:]
if any("toolchain-mingw" in a for a in args):
    tree = args[args.index("-B") + 1]
    os.makedirs(tree, exist_ok=True)
    brand = next(a.split("=", 1)[1] for a in args if a.startswith("-DLAUNCHER_BRAND_DIR="))
    tool = next(a.split("=", 1)[1] for a in args if a.startswith("-DLAUNCHER_BRAND_TOOL="))
    with open(os.path.join(tree, "CMakeCache.txt"), "w") as cache:
        cache.write(f"LAUNCHER_BRAND_DIR:PATH={{brand}}\\nLAUNCHER_BRAND_TOOL:FILEPATH={{tool}}\\n")
    sys.exit(0)
if args[:1] == ["--build"] and os.path.basename(args[1]) in ("win32", "win64"):
    cache = dict(line.split("=", 1) for line in open(os.path.join(args[1], "CMakeCache.txt")).read().split())
    brand, tool = cache["LAUNCHER_BRAND_DIR:PATH"], cache["LAUNCHER_BRAND_TOOL:FILEPATH"]
    {swap}
    sys.exit(subprocess.run([tool, "build", brand, "--out", os.path.join(args[1], "brand"),
                             "--quiet"]).returncode)
os.execv({shutil.which("cmake")!r}, [{shutil.which("cmake")!r}] + args)
""")
    cmake.chmod(cmake.stat().st_mode | stat.S_IXUSR)
    return dict(os.environ, PATH=f"{folder}:{os.environ['PATH']}")


def test_a_brand_changed_while_the_launchers_are_built_stops_the_release(mirai, tmp_path, build_dir):
    """The release checks the brand, then the Windows builds convert it again from its folder:
    a brand.toml swapped for one with the sample maker's name in between is found, and the
    release stops with nothing written."""
    brand = tmp_path / "brand"
    shutil.copytree(mirai, brand)
    swap = ("toml = os.path.join(brand, 'brand.toml'); text = open(toml, encoding='utf-8').read(); "
            "open(toml, 'w', encoding='utf-8').write(text.replace('\"MIRAI SOFT K.K.\"', "
            "'\"VELMORA CORPORATION\"'))")
    env = converting_cmake(tmp_path / "bin", swap)
    out = tmp_path / "out"
    result = run_release("--brand", brand, "--build-dir", build_dir, "--out", out, env=env,
                         password=None)
    stderr = result.stderr.decode("utf-8", "replace")
    assert result.returncode == 1, stderr
    assert f"the brand {brand} changed while the release was being built" in stderr, stderr
    assert "VELMORA" in (build_dir / "win32" / "brand" / "brand.json").read_text(encoding="utf-8")
    assert not out.exists()


def test_a_brand_left_alone_is_the_one_checked(mirai, tmp_path, build_dir):
    """The same stand-in builds with the folder left as it is: the release goes on past the
    comparison (and stops only for want of the launchers the stand-in never built)."""
    env = converting_cmake(tmp_path / "bin", "pass")
    result = run_release("--brand", mirai, "--build-dir", build_dir, "--out", tmp_path / "out",
                         env=env, password=None)
    stderr = result.stderr.decode("utf-8", "replace")
    assert result.returncode == 2 and "win32/launcher.exe" in stderr, stderr
    assert "changed while the release was being built" not in stderr
