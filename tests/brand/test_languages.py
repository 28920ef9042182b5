"""launcher-brand in Japanese and in English: the language from --lang or the locale, the checks,
the report and the command line in Japanese, UTF-8 bytes whatever the locale's codeset, and the
English as it always was."""

import os
import subprocess
import sys

import pytest

import brand_fixture
import catalogue

pytestmark = pytest.mark.cli


def tool(*args, env=None):
    """launcher-brand as a user runs it; (exit code, stdout bytes, stderr bytes)."""
    environment = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG"))}
    environment.update(env or {})
    result = subprocess.run(brand_fixture.tool_command() + [str(a) for a in args], env=environment,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return (result.returncode, brand_fixture.unix_lines(result.stdout),
            brand_fixture.unix_lines(result.stderr))


@pytest.mark.native_only("Windows takes the user's display language, not the locale's "
                         "variables (that rule is unit-tested in tests/unit/checker)")
@pytest.mark.parametrize("environ, expected", [
    ({"LANG": "ja_JP.UTF-8"}, "ja"),
    ({"LANG": "ja_JP.eucJP"}, "ja"),
    ({"LANG": "ja"}, "ja"),
    ({"LC_MESSAGES": "ja_JP.UTF-8", "LANG": "en_US.UTF-8"}, "ja"),
    ({"LC_ALL": "ja_JP.UTF-8", "LC_MESSAGES": "C", "LANG": "C"}, "ja"),
    ({"LC_ALL": "C.UTF-8", "LANG": "ja_JP.UTF-8"}, "en"),
    ({"LC_ALL": "", "LC_MESSAGES": "", "LANG": "ja_JP.UTF-8"}, "ja"),
    ({"LC_MESSAGES": "en_GB.UTF-8", "LANG": "ja_JP.UTF-8"}, "en"),
    ({"LANG": "jav_ID.UTF-8"}, "en"),
    ({}, "en"),
])
def test_the_locale_chooses_the_language(environ, expected):
    code, _, stderr = tool("check", env=environ)
    assert code == 2
    usage = {"ja": "使い方: launcher-brand check", "en": "usage: launcher-brand check"}[expected]
    assert stderr.decode("utf-8").startswith(usage)


@pytest.fixture(scope="module")
def brand(tmp_path_factory):
    return brand_fixture.make_brand(tmp_path_factory.mktemp("mirai") / "brand")


def test_language_from_the_locale_or_lang_in_utf8_bytes(brand):
    japanese = "エラー 0 件、警告 0 件。\n".encode("utf-8")
    english = b"0 error(s), 0 warning(s).\n"
    for env, args, summary in [
            ({"LANG": "ja_JP.UTF-8"}, [], japanese),
            ({"LANG": "ja_JP.UTF-8"}, ["--lang", "en"], english),
            ({"LANG": "en_US.UTF-8"}, [], english),
            ({"LC_ALL": "C"}, ["--lang=ja"], japanese),   # UTF-8 even in the C locale
            ({"LC_ALL": "C"}, [], english)]:
        code, stdout, stderr = tool(*args, "check", brand, env=env)
        assert code == 0, stderr
        assert stdout.endswith(summary), (env, args)
        assert stderr == b""


# A few checks in Japanese, each with what its message must say.
JAPANESE_CASES = [
    ("button-leaves-the-picture", "[parts.buttons]\ncancel = { size = [140, 33] }\n",
     ["「中止」ボタンは 140 x 33 ピクセルで", "500 x 300 の画像から右に 12 ピクセルはみ出します",
      "128 x 253 ピクセル以下にしてください"]),
    ("caption-not-cp932", '[texts]\ndefault_caption = "セットアップ ©2026"\n',
     ["[texts] default_caption に、日本語版 Windows（コードページ 932）では表示できない文字 "
      "「©」(U+00A9。代わりに「(C)」と書きます) が含まれています"]),
    ("caption-wave-dash", '[texts]\ndefault_caption = "受付 9:00〜18:00"\n',
     ["表示できない文字 「〜」(U+301C。代わりに「～」と書きます) が含まれています"]),
    ("control-character", '[texts]\ninstalled_last_line = "お問い合わせは\\t窓口へ"\n',
     ["U+0009（制御文字）"]),
    ("thanks-too-wide", '[parts.screens]\nthanks = ["' + "とても長いお礼の言葉" * 4 + '", "二行目"]\n',
     ["[parts.screens] thanks の 1 行目: 「", "使える 456 ピクセルより"]),
    ("bad-type", '[parts]\ntext_size = "big"\n',
     ["[parts] text_size は0 から 400 までの整数でなければなりませんが、\"big\" が書かれています。"]),
    ("toml-syntax", '[version\n', ["TOML として正しくありません"]),
]


@pytest.mark.parametrize("toml, says", [pytest.param(c[1], c[2], id=c[0]) for c in JAPANESE_CASES])
def test_checks_in_japanese(tmp_path, toml, says):
    folder = tmp_path / "brand"
    folder.mkdir()
    (folder / "brand.toml").write_text(toml, encoding="utf-8")
    code, stdout, stderr = tool("build", folder, "--out", tmp_path / "out",
                                env={"LANG": "ja_JP.UTF-8"})
    text = stderr.decode("utf-8")
    assert code == 1
    errors = [line for line in text.splitlines() if line.startswith("エラー: ")]
    for part in says:
        assert any(part in line for line in errors), text
    assert text.endswith("何も書き込んでいません。\n")
    assert not (tmp_path / "out").exists()


def test_report_in_japanese(brand, tmp_path):
    out = tmp_path / "out"
    code, stdout, stderr = tool("--lang", "ja", "build", brand, "--out", out, "--no-res")
    assert code == 0, stderr
    report = (out / "preview" / "report.txt").read_text(encoding="utf-8")
    for line in [f"ブランド {brand}: ランチャーの各部分をどこから取るか。",
                 "blank: 部品から描画（frame, logo_small, logo, mascot はブランドから、残りは見本から）",
                 "48000 Hz、2 チャンネル、16 ビット整数 PCM",
                 "を PCM モノラル 44,100 Hz 16 ビットに変換、3.00 秒",
                 "[texts] default_caption: 「ミライ オフィスのセットアップ」（ブランドから）",
                 "問題:\n  なし"]:
        assert line in report
    assert stdout.decode("utf-8").endswith(
        f"警告 0 件。変換したブランドは {out} にあります（プレビュー: "
        f"{brand_fixture.tool_join(out, 'preview')}）。\n")
    # The converted files themselves do not depend on the language.
    english = tmp_path / "english"
    assert tool("--lang", "en", "build", brand, "--out", english, "--no-res")[0] == 0
    assert brand_fixture.output_tree(out, skip={"preview/report.txt"}) == \
        brand_fixture.output_tree(english, skip={"preview/report.txt"})


def test_command_line_in_japanese():
    code, stdout, _ = tool("build", "--help", env={"LANG": "ja_JP.UTF-8"})
    assert code == 0
    assert stdout.decode("utf-8") == catalogue.template("cli.usage_build", "ja") + \
        catalogue.template("cli.help_build", "ja")
    code, stdout, stderr = tool("build", "somewhere", env={"LANG": "ja_JP.UTF-8"})
    assert (code, stdout) == (2, b"")
    assert stderr.decode("utf-8").endswith(
        "launcher-brand build: エラー: 次の引数が必要です: --out\n")
    code, _, stderr = tool("--lang", "fr", "check", "x", env={"LANG": "ja_JP.UTF-8"})
    assert code == 2
    assert "引数 --lang: 'fr' は指定できません" in stderr.decode("utf-8")


@pytest.mark.parametrize("args, says", [
    ([], "launcher-brand: error: the following arguments are required: COMMAND\n"),
    (["bogus"], "launcher-brand: error: argument COMMAND: invalid choice: 'bogus' (choose from "
                "'init', 'check', 'build', 'apply', 'try')\n"),
    (["build"], "launcher-brand build: error: the following arguments are required: brand, --out\n"),
    (["apply", "b", "--exe"], "launcher-brand apply: error: argument --exe: expected one argument\n"),
    (["check", "a", "b", "--quiet"], "launcher-brand: error: unrecognized arguments: --quiet b\n"),
])
def test_command_line_mistakes_in_english(args, says):
    code, stdout, stderr = tool(*args, env={"LANG": "C.UTF-8"})
    assert (code, stdout) == (2, b"")
    assert stderr.decode("utf-8").startswith("usage: launcher-brand")
    assert stderr.decode("utf-8").endswith(says)
