"""launcher-brand.exe's messages under Wine in a Japanese prefix, read as the bytes it writes:
Japanese for a Japanese user and English on --lang en; code page 932 with CR LF when the output
goes to a file or a pipe, UTF-8 on --encoding utf-8; a console gets the characters whatever the
encoding asked for.

The expected texts are the catalogue's (src/brand/messages/brand_catalogue.h, read by
tests/brand/catalogue.py), the one source of the tool's messages, filled here with the paths the
test gives."""

import re
import subprocess
import sys

import pytest

from console_support import run_on_console
from helpers import BUILD_DIR, ROOT, tool_path, wine_command

sys.path.insert(0, str(ROOT / "tests" / "brand"))
import catalogue  # noqa: E402

LAUNCHER = BUILD_DIR / "launcher.exe"
CONVERTED = BUILD_DIR / "brand"  # the sample brand as the build converted it, with brand.res
RESOURCES_OF_A_BRAND = "38"      # 25 pictures, 2 clips, 8 icon images, the icon group,
                                 # the version block, the string block
VERSION = (ROOT / "VERSION").read_text().strip()
CLASS_NAME_STRING = re.search(r"#define IDS_CLASS_NAME\s+(\d+)",
                              (ROOT / "res" / "resource.h").read_text()).group(1)


def windows(path):
    """The name launcher-brand.exe is given for a Unix path: Wine's drive Z:."""
    return "Z:" + str(path).replace("/", "\\")


@pytest.fixture(scope="module")
def built():
    missing = [str(p) for p in (LAUNCHER, CONVERTED / "brand.res") if not p.is_file()]
    if missing:
        pytest.fail("not built: " + ", ".join(missing) + " (run BUILD_TARGETS=win64 "
                    "scripts/build.sh)", pytrace=False)


def run_to_files(session, tool, folder, *args):
    """launcher-brand.exe with its output and error output redirected to files; (exit code,
    output bytes, error bytes)."""
    out, err = folder / "stdout.bin", folder / "stderr.bin"
    with open(out, "wb") as o, open(err, "wb") as e:
        code = subprocess.run(wine_command(tool, *args), env=session.env, cwd=folder,
                              stdout=o, stderr=e, timeout=120).returncode
    return code, out.read_bytes(), err.read_bytes()


def on_console(session, tool, folder, *args):
    """launcher-brand.exe on a terminal, Wine's console; (exit code, the characters shown)."""
    return run_on_console(wine_command(tool, *args), session.env, folder)


def written(language, out, tool, exe=LAUNCHER):
    """What apply writes on its output for an unsigned launcher: the reminder to sign the copy,
    the account of what it wrote, and the command that tries it, naming the tool as Wine started
    it (by its full Windows path)."""
    return [catalogue.text_in(language, "apply.sign_before_shipping", out=windows(out)),
            catalogue.text_in(language, "apply.done", out=windows(out), exe=windows(exe),
                              count=RESOURCES_OF_A_BRAND, res=windows(CONVERTED / "brand.res"),
                              version=VERSION),
            catalogue.text_in(language, "apply.try_it", command=f"{windows(tool)} try {windows(out)}")]


def file_text(lines):
    return "".join(line + "\r\n" for line in lines)


def apply_args(out, exe=LAUNCHER):
    return ["apply", windows(CONVERTED), "--exe", windows(exe), "--out", windows(out)]


def test_a_japanese_user_reads_code_page_932_in_a_file(built, wine_session, brand_tool, tmp_path):
    out = tmp_path / "ブランド版" / "ランチャー.exe"
    out.parent.mkdir()
    code, stdout, stderr = run_to_files(wine_session, brand_tool, tmp_path, *apply_args(out))
    assert (code, stderr) == (0, b"")
    assert stdout == file_text(written("ja", out, brand_tool)).encode("cp932")
    assert out.is_file()


@pytest.mark.parametrize("options, language, encoding", [
    (["--lang", "en"], "en", "cp932"),
    (["--encoding", "utf-8"], "ja", "utf-8"),
    (["--lang=en", "--encoding=utf-8"], "en", "utf-8"),
])
def test_language_and_encoding_as_asked(built, wine_session, brand_tool, tmp_path, options,
                                        language, encoding):
    out = tmp_path / "出力.exe"
    code, stdout, stderr = run_to_files(wine_session, brand_tool, tmp_path, *options,
                                        *apply_args(out))
    assert (code, stderr) == (0, b"")
    assert stdout == file_text(written(language, out, brand_tool)).encode(encoding)


def test_english_is_the_text_it_always_was(built, wine_session, brand_tool, tmp_path):
    out = tmp_path / "branded.exe"
    code, stdout, _ = run_to_files(wine_session, brand_tool, tmp_path, "--lang", "en",
                                   *apply_args(out))
    assert code == 0
    assert stdout.splitlines()[-2] == (f"{windows(out)}: written from {windows(LAUNCHER)} with 38 "
                                       f"resources of {windows(CONVERTED / 'brand.res')}; file "
                                       f"version {VERSION} kept.").encode("ascii")


def test_errors_and_usage_in_japanese(built, wine_session, brand_tool, tmp_path):
    standin = tool_path("standin.exe")
    out = tmp_path / "out.exe"
    code, stdout, stderr = run_to_files(wine_session, brand_tool, tmp_path,
                                        *apply_args(out, exe=standin))
    reason = catalogue.text_in("ja", "apply.why_no_class", number=CLASS_NAME_STRING)
    expected = catalogue.text_in("ja", "apply.not_launcher", file=windows(standin), reason=reason)
    assert (code, stdout) == (2, b"")
    assert stderr == f"エラー: {expected}\r\n".encode("cp932")
    assert not out.exists()

    code, stdout, stderr = run_to_files(wine_session, brand_tool, tmp_path, "--lang", "fr")
    assert (code, stdout) == (2, b"")
    usage = catalogue.template("cli.usage_main", "ja")
    error = catalogue.text_in("ja", "cli.error", program="launcher-brand",
                              message=catalogue.text_in("ja", "cli.bad_lang", value="fr"))
    assert stderr == (usage + error + "\n").replace("\n", "\r\n").encode("cp932")

    code, stdout, stderr = run_to_files(wine_session, brand_tool, tmp_path, "apply", "--help")
    assert (code, stderr) == (0, b"")
    usage = catalogue.template("cli.usage_apply", "ja") + catalogue.template("cli.help_apply", "ja")
    assert stdout == usage.replace("\n", "\r\n").encode("cp932")


@pytest.mark.parametrize("options, language", [([], "ja"), (["--encoding", "utf-8"], "ja"),
                                               (["--lang", "en"], "en")])
def test_a_console_shows_the_characters(built, wine_session, brand_tool, tmp_path, options,
                                        language):
    out = tmp_path / "ランチャー.exe"
    code, shown = on_console(wine_session, brand_tool, tmp_path, *options, *apply_args(out))
    assert code == 0
    assert shown == re.sub(r"\s", "", "".join(written(language, out, brand_tool)))
