"""The Windows launcher-check.exe under Wine, in the Japanese prefix of the bench (code page 932,
Japanese UI language): what a person sees in a console whose output code page is 932, and the
bytes written to a file or a pipe.

- To a console the checker writes characters (WriteConsoleW): console_screen.exe runs it in a
  console of its own set to code page 932, reads back what the console shows, and the text must
  be the expected Japanese; the console's code page must be left as it was.
- To a file or a pipe it writes code page 932 with CR LF by default, UTF-8 with --encoding utf-8,
  and --json always in UTF-8.
- It takes its arguments as UTF-16, so a folder name outside code page 932 reaches it whole."""

import json
import shutil
import subprocess

import pytest

import helpers
from language_cases import FIXTURE, RUNS, expected, locale_env

CHECKER_EXE = helpers.BUILD_DIR / "launcher-check.exe"


@pytest.fixture(scope="module")
def windows_checker(wine_session):
    if not CHECKER_EXE.is_file():
        pytest.fail(f"not built: {CHECKER_EXE} (run BUILD_TARGETS=win64 scripts/build.sh)",
                    pytrace=False)
    return wine_session


def run_windows(session, args, env=None, stdout=subprocess.PIPE):
    return subprocess.run(helpers.wine_command(CHECKER_EXE, *args), cwd=FIXTURE,
                          env=env or session.env, stdout=stdout, stderr=subprocess.PIPE,
                          timeout=120)


def as_windows_prints_it(text):
    """An expected text with the separators and line ends of the Windows program."""
    return text.replace("dist/installer.ini", "dist\\installer.ini")


def as_bytes(text, encoding):
    return as_windows_prints_it(text).replace("\n", "\r\n").encode(encoding, errors="replace")


@pytest.mark.parametrize("name", RUNS)
@pytest.mark.parametrize("language, flags", [
    pytest.param("ja", [], id="ui-language"),
    pytest.param("en", ["--lang", "en"], id="lang-en"),
])
def test_pipe_gets_code_page_932(windows_checker, name, language, flags):
    args, status = RUNS[name]
    result = run_windows(windows_checker, [*args, *flags])
    assert result.returncode == status, result.stderr.decode("cp932", "replace")
    # A character code page 932 lacks (the ë of a folder name) comes out as '?'.
    assert result.stdout == as_bytes(expected(name, language), "cp932")


@pytest.mark.parametrize("name", ["lint", "simulate-folder-name"])
def test_file_gets_utf8_on_request(windows_checker, tmp_path, name):
    args, status = RUNS[name]
    out = tmp_path / "report.txt"
    with open(out, "wb") as f:
        result = run_windows(windows_checker, [*args, "--encoding", "utf-8"], stdout=f)
    assert result.returncode == status
    assert out.read_bytes() == as_bytes(expected(name, "ja"), "utf-8")


def test_english_ui_language_gives_english(windows_checker):
    english = {**windows_checker.env, "LANG": "en_US.UTF-8", "LC_ALL": "en_US.UTF-8"}
    args, status = RUNS["lint"]
    result = run_windows(windows_checker, args, env=english)
    assert result.returncode == status
    assert result.stdout == as_bytes(expected("lint", "en"), "cp932")


@pytest.mark.parametrize("name", RUNS)
def test_json_is_utf8_and_says_what_the_native_checker_says(windows_checker, checker, name):
    args, status = RUNS[name]
    windows = run_windows(windows_checker, [*args, "--json"])
    native = subprocess.run([str(checker), *args, "--json", "--lang", "ja"], cwd=FIXTURE,
                            stdout=subprocess.PIPE, env=locale_env(LC_ALL="C.UTF-8"))
    assert windows.returncode == native.returncode == status
    on_windows = json.loads(windows.stdout.decode("utf-8"))
    on_linux = json.loads(native.stdout.decode("utf-8"))
    if "file" in on_windows:
        on_windows["file"] = on_windows["file"].replace("\\", "/")
    # Program folder named with characters outside code page 932 included: the arguments
    # arrive as UTF-16, so the Windows checker judges the name as the native one does.
    assert on_windows == on_linux


@pytest.mark.parametrize("name", ["lint", "simulate-installed", "simulate-folder-name"])
def test_console_with_code_page_932_shows_the_japanese(windows_checker, tmp_path, name):
    args, status = RUNS[name]
    screen = tmp_path / "screen.txt"
    result = subprocess.run(
        helpers.wine_command(helpers.tool_path("console_screen.exe"), helpers.win_path(screen),
                             helpers.win_path(CHECKER_EXE), *args),
        cwd=FIXTURE, env=windows_checker.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        stdin=subprocess.DEVNULL, timeout=120)
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")
    header, _, shown = screen.read_text(encoding="utf-8").partition("\n")
    # The checker's exit code, and the console's code page before and after: left as it was.
    assert header == f"exit {status} codepage 932 932"
    wanted = "".join(line.rstrip(" ") + "\n"
                     for line in as_windows_prints_it(expected(name, "ja")).splitlines())
    assert shown == wanted


def test_folder_named_outside_the_ansi_code_page(windows_checker, checker, tmp_path):
    folder = tmp_path / "配布 Zoë 한국"
    shutil.copytree(FIXTURE / "dist", folder)
    native = json.loads(subprocess.run([str(checker), "lint", str(folder), "--json"],
                                       stdout=subprocess.PIPE).stdout)
    result = run_windows(windows_checker, ["lint", helpers.win_path(folder), "--json"])
    assert result.returncode == 2, result.stderr.decode("cp932", "replace")
    # The checker opens it through its short form (8.3 names) and finds the same.
    on_windows = json.loads(result.stdout.decode("utf-8"))
    assert [(f["line"], f["code"]) for f in on_windows["findings"]] == \
           [(f["line"], f["code"]) for f in native["findings"]]
