"""The guides for the people who write installer.ini, in English and in Japanese: each is linked
from the README and from its other-language version, and every launcher-check example in them is
what launcher-check prints, in that guide's language, on the folder in fixtures/guide. (Whether
the Japanese reads naturally is checked by reading it.)"""

import re
import shlex
import subprocess
from pathlib import Path

import pytest

from language_cases import locale_env

ROOT = Path(__file__).resolve().parents[2]
GUIDE_FOLDER = Path(__file__).resolve().parent / "fixtures" / "guide"
GUIDES = [("configuration.md", "configuration.ja.md"), ("bad-input.md", "bad-input.ja.md")]
LOCALE = {"en": "C.UTF-8", "ja": "ja_JP.UTF-8"}


@pytest.mark.parametrize("english, japanese", GUIDES)
def test_guides_are_linked(english, japanese):
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    for name in (english, japanese):
        assert (ROOT / "docs" / name).is_file()
        assert f"(docs/{name})" in readme
    assert f"]({japanese})" in (ROOT / "docs" / english).read_text(encoding="utf-8")
    assert f"]({english})" in (ROOT / "docs" / japanese).read_text(encoding="utf-8")


def examples(guide):
    """(command line, the lines shown after it) for each `$ launcher-check` in the guide."""
    text = (ROOT / "docs" / guide).read_text(encoding="utf-8")
    for block in re.findall(r"```\n(.*?)```", text, flags=re.S):
        if not block.startswith("$ launcher-check"):
            continue
        for command in re.split(r"^\$ ", block, flags=re.M)[1:]:
            line, _, shown = command.partition("\n")
            yield line, shown


@pytest.mark.parametrize("guide, language", [("configuration.md", "en"),
                                             ("configuration.ja.md", "ja")])
def test_examples_are_what_the_checker_prints(checker, guide, language):
    found = list(examples(guide))
    assert len(found) == 4, found
    status = None
    for line, shown in found:
        if line == "echo $?":
            assert shown == f"{status}\n"
            continue
        args = shlex.split(line)
        assert args[0] == "launcher-check"
        result = subprocess.run([str(checker), *args[1:]], cwd=GUIDE_FOLDER, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE,
                                env=locale_env(LC_ALL=LOCALE[language]))
        status = result.returncode
        assert result.stdout.decode("utf-8") == shown, line
