"""The fixture folder that launcher-check reports on in both languages, the runs made on it and
their expected outputs (fixtures/languages/expected, UTF-8 with LF, read and checked by a
person)."""

import os
from pathlib import Path

FIXTURE = Path(__file__).resolve().parent / "fixtures" / "languages"
EXPECTED = FIXTURE / "expected"
LANGUAGES = ("en", "ja")

# name: (arguments, exit status), run in FIXTURE so that the paths shown are relative.
RUNS = {
    "lint": (["lint", "dist"], 2),
    "simulate-installed": (["simulate", "dist", "--registry", "machine.reg"], 0),
    "simulate-normal-run": (["simulate", "dist", "--program-folder", "D:\\ソフト\\"], 0),
    "simulate-folder-name": (["simulate", "dist", "--program-folder", "C:\\Users\\Zoë\\配布\\"], 0),
}


def expected_path(name, language):
    return EXPECTED / f"{name}.{language}.txt"


def expected(name, language):
    return expected_path(name, language).read_text(encoding="utf-8")


def locale_env(**variables):
    """The environment with only the given locale variables set."""
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANG")}
    env.update(variables)
    return env
