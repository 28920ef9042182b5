"""launcher-check in English and in Japanese: one distribution folder, linted and simulated in
both languages, against the expected outputs in fixtures/languages/expected (read and checked by
a person; rewrite them with UPDATE_EXPECTED=1 after a deliberate change, then read the diff).

The language follows the locale (LC_ALL, then LC_MESSAGES, then LANG) unless --lang says
otherwise; --json keeps its English codes and texts and adds the chosen language beside them."""

import json
import os
import subprocess

import pytest

from language_cases import FIXTURE, LANGUAGES, RUNS, expected, expected_path, locale_env

UPDATE = os.environ.get("UPDATE_EXPECTED") == "1"


def run(checker, *args, env=None):
    return subprocess.run([str(checker), *args], cwd=FIXTURE, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, env=env or locale_env(LC_ALL="C.UTF-8"))


@pytest.mark.parametrize("language", LANGUAGES)
@pytest.mark.parametrize("name", RUNS)
def test_each_report_in_each_language(checker, name, language):
    args, status = RUNS[name]
    result = run(checker, *args, "--lang", language)
    assert result.returncode == status, result.stderr.decode("utf-8", "replace")
    assert result.stderr == b""
    path = expected_path(name, language)
    if UPDATE:
        path.write_bytes(result.stdout)
    assert result.stdout.decode("utf-8") == path.read_text(encoding="utf-8")


@pytest.mark.parametrize("variables, language", [
    pytest.param({"LANG": "ja_JP.UTF-8"}, "ja", id="LANG"),
    pytest.param({"LC_ALL": "ja_JP.UTF-8", "LANG": "en_US.UTF-8"}, "ja", id="LC_ALL-first"),
    pytest.param({"LC_MESSAGES": "ja_JP.UTF-8", "LANG": "en_US.UTF-8"}, "ja", id="LC_MESSAGES"),
    pytest.param({"LC_ALL": "C.UTF-8", "LANG": "ja_JP.UTF-8"}, "en", id="C-locale"),
    pytest.param({}, "en", id="no-locale"),
])
def test_language_follows_the_locale(checker, variables, language):
    result = run(checker, "lint", "dist", env=locale_env(**variables))
    assert result.stdout.decode("utf-8") == expected("lint", language)
    # --lang wins over the locale.
    other = "en" if language == "ja" else "ja"
    result = run(checker, "lint", "dist", "--lang", other, env=locale_env(**variables))
    assert result.stdout.decode("utf-8") == expected("lint", other)


# How the text report names a finding's severity.
LEVELS = {"en": {"error": "error", "warning": "warning"},
          "ja": {"error": "エラー", "warning": "警告"}}


def finding_lines(report, field, language):
    """The text report's line of each finding, rebuilt from the --json report's `field`."""
    return [f"{report['file']}:{f['line']}: {LEVELS[language][f['severity']]}: {f[field]} "
            f"[{f['code']}]" for f in report["findings"]]


def test_json_keeps_english_and_adds_the_chosen_language(checker):
    report = json.loads(run(checker, "lint", "dist", "--json", "--lang", "ja").stdout)
    assert report["language"] == "ja"
    # Codes and the English text stay what scripts rely on; the Japanese one comes beside. Each
    # is the whole text of its line in the text report (all of it but the count at the end).
    assert finding_lines(report, "message", "en") == expected("lint", "en").splitlines()[:-1]
    assert finding_lines(report, "localized_message", "ja") == \
        expected("lint", "ja").splitlines()[:-1]
    in_english = json.loads(run(checker, "lint", "dist", "--json", "--lang", "en").stdout)
    assert in_english["language"] == "en"
    assert all(f["localized_message"] == f["message"] for f in in_english["findings"])
    assert [{k: v for k, v in f.items() if k != "localized_message"} for f in in_english["findings"]] == \
           [{k: v for k, v in f.items() if k != "localized_message"} for f in report["findings"]]

    args, _ = RUNS["simulate-installed"]
    simulation = json.loads(run(checker, *args, "--json", "--lang", "ja").stdout)
    assert simulation["language"] == "ja"
    assert simulation["rules"]
    for rule in simulation["rules"]:
        for language, field in (("en", "explanation"), ("ja", "localized_explanation")):
            lines = expected("simulate-installed", language).splitlines()
            assert [line for line in lines if line.startswith(f"  APP{rule['rule']}: ")] == \
                [f"  {rule[field]}"], (language, rule["rule"])


def test_linux_pipe_in_code_page_932_on_request(checker):
    args, _ = RUNS["simulate-installed"]
    result = run(checker, *args, "--lang", "ja", "--encoding", "cp932")
    assert result.stdout == expected("simulate-installed", "ja").encode("cp932")


@pytest.mark.parametrize("args, language, status, stream, begins", [
    pytest.param(["--help"], "ja", 0, "stdout", "使い方: launcher-check lint", id="help"),
    pytest.param(["--help"], "en", 0, "stdout", "usage: launcher-check lint", id="help-en"),
    pytest.param(["lint", "missing"], "ja", 3, "stderr",
                 "launcher-check: missing はフォルダーでも、読み取れるファイルでもありません\n",
                 id="missing-folder"),
    pytest.param(["check", "dist"], "ja", 3, "stderr",
                 "launcher-check: check というコマンドはありません\n\n使い方:", id="unknown-command"),
    pytest.param(["simulate", "dist", "--registry", "dist/installer.ini"], "ja", 3, "stderr",
                 "launcher-check: dist/installer.ini: レジストリのエクスポート ファイルではありません。",
                 id="not-an-export"),
    pytest.param(["lint", "dist", "--lang", "jp"], None, 3, "stderr",
                 "launcher-check: --lang takes ja or en, not jp\n", id="bad-language"),
    pytest.param(["lint", "dist", "--encoding", "sjis"], "ja", 3, "stderr",
                 "launcher-check: --encoding に指定できるのは cp932 か utf-8 です（指定された値: sjis）",
                 id="bad-encoding"),
    pytest.param(["lint", "dist", "--json", "--encoding", "cp932"], "en", 3, "stderr",
                 "launcher-check: --json output is always UTF-8; leave out --encoding cp932\n",
                 id="json-is-utf-8"),
])
def test_usage_and_refusals(checker, args, language, status, stream, begins):
    result = run(checker, *args, *(["--lang", language] if language else []))
    assert result.returncode == status
    out = getattr(result, stream).decode("utf-8")
    assert out.startswith(begins), out
    assert (result.stdout if stream == "stderr" else result.stderr) == b""
