"""The guides for the people who write installer.ini, in English and in Japanese: each is linked
from the README and from its other-language version, and every launcher-check example in them is
what launcher-check.exe prints, in that guide's language, typed into cmd as the guide shows it:
on the folder in fixtures/guide, and the ship example on a folder D:\\dist with a signed,
branded launcher. (Whether the Japanese reads naturally is checked by reading it.)"""

import shutil
import subprocess
import sys

import pytest

import helpers

sys.path.insert(0, str(helpers.ROOT / "tests" / "brand"))
sys.path.insert(0, str(helpers.ROOT / "tests" / "release"))
import brand_fixture  # noqa: E402
import pki  # noqa: E402

ROOT = helpers.ROOT
GUIDE_FOLDER = ROOT / "tests" / "checker" / "fixtures" / "guide"
GUIDES = [("configuration.md", "configuration.ja.md"), ("bad-input.md", "bad-input.ja.md")]


@pytest.mark.parametrize("english, japanese", GUIDES)
def test_guides_are_linked(english, japanese):
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    for name in (english, japanese):
        assert (ROOT / "docs" / name).is_file()
        assert f"(docs/{name})" in readme
    assert f"]({japanese})" in (ROOT / "docs" / english).read_text(encoding="utf-8")
    assert f"]({english})" in (ROOT / "docs" / japanese).read_text(encoding="utf-8")


def examples(guide):
    """(command line, the lines shown after it) for each `> launcher-check.exe` in the guide."""
    import re
    text = (ROOT / "docs" / guide).read_text(encoding="utf-8")
    for block in re.findall(r"```\n(.*?)```", text, flags=re.S):
        if not block.startswith("> launcher-check.exe"):
            continue
        for command in re.split(r"^> ", block, flags=re.M)[1:]:
            line, _, shown = command.partition("\n")
            yield line, shown


@pytest.fixture(scope="module")
def shipped(tmp_path_factory):
    """The folder of the ship example: the test brand applied to the 32-bit launcher and signed
    with a throwaway certificate, the 32-bit stand-in as the installer, a clean installer.ini."""
    base = tmp_path_factory.mktemp("guide-ship")
    brand = brand_fixture.make_brand(base / "brand")
    branded = base / "branded.exe"
    code, _, err = brand_fixture.run_tool("apply", brand, "--exe", ROOT / "build" / "win32" / "launcher.exe",
                                          "--out", branded)
    assert code == 0, err
    dist = base / "drive" / "dist"
    (dist / "setup").mkdir(parents=True)
    pki.sign_with_throwaway_certificate(base / "pki", branded, dist / "launcher.exe")
    shutil.copyfile(ROOT / "build" / "win32" / "try-stand-in.exe", dist / "setup" / "setup.exe")
    (dist / "installer.ini").write_bytes(helpers.ini_bytes("[LINK]\nINSTALL=/typical\nCUSTUM=/custom\n"))
    return base / "drive"


@pytest.mark.parametrize("guide, language", [("configuration.md", "en"),
                                             ("configuration.ja.md", "ja")])
def test_examples_are_what_the_checker_prints(wine_session, tmp_path, shipped, guide, language):
    found = list(examples(guide))
    assert len(found) == 5, found
    # The checker where cmd finds it: in the folder it is typed in, as in the unpacked zip.
    work = tmp_path / "guide"
    shutil.copytree(GUIDE_FOLDER, work)
    shutil.copyfile(helpers.BUILD_DIR / "launcher-check.exe", work / "launcher-check.exe")
    unmap = None
    status = None
    try:
        for line, shown in found:
            if line == "echo %ERRORLEVEL%":
                assert shown == f"{status}\n"
                continue
            if " ship " in line and unmap is None:
                ship_copy = tmp_path / "drive"
                shutil.copytree(shipped, ship_copy)
                unmap = wine_session.map_drive("D", ship_copy)
            assert line.startswith("launcher-check.exe ")
            result = subprocess.run(helpers.wine_command("cmd", "/c", f"{line} --lang {language}"), cwd=work,
                                    env=wine_session.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    timeout=120)
            status = result.returncode
            # As the checker writes to a pipe on Windows: code page 932, CR LF.
            assert result.stdout.decode("cp932").replace("\r\n", "\n") == shown, line
    finally:
        if unmap:
            unmap()
