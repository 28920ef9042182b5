"""A brand cannot carry the sample maker without a word: whatever of it a brand would still ship
(version texts, voices, logo, mascot, name, slogan, screens, icon), taken by omission or copied
under another name, is a warning resource by resource, an error with --forbid-sample, and
nothing with --allow-sample for the kinds let through on purpose. A brand started with init and
filled in carries none of it."""

import re
import shutil
import subprocess

import pytest
from PIL import Image, ImageDraw

from brand_fixture import SAMPLE, run_tool

pytestmark = pytest.mark.cli

MAKER = "ケストレルソフト"


def problems(stderr, level):
    return [line[len(level) + 2:] for line in stderr.splitlines() if line.startswith(level + ": ")]


def sample_lines(lines):
    """resource -> the kinds named by its --allow-sample hint."""
    found = {}
    for line in lines:
        m = re.match(r"(\S+) carries the sample maker's .* --allow-sample ([\w,-]+)\.$", line)
        if m:
            found[m.group(1)] = m.group(2).split(",")
    return found


@pytest.fixture
def copied_sample(tmp_path):
    """brands/sample copied as a publisher would start, with its own logo part and maker name:
    the finished pictures, voices and icon are still the sample's files."""
    brand = tmp_path / "kestrel"
    shutil.copytree(SAMPLE, brand)
    Image.new("RGBA", (200, 60), (20, 60, 160, 255)).save(brand / "parts" / "logo.png")
    toml = (brand / "brand.toml").read_text(encoding="utf-8")
    (brand / "brand.toml").write_text(toml.replace('"ヴェルモラ"', f'"{MAKER}"'), encoding="utf-8")
    return brand


def test_a_copy_of_the_sample_is_found_out_resource_by_resource(copied_sample):
    code, _, stderr = run_tool("check", copied_sample)
    assert code == 0, stderr
    warnings = problems(stderr, "warning")
    found = sample_lines(warnings)
    for screen in ("blank", "screen_logo", "screen_thanks", "screen_notice", "screen_hint",
                   "screen_starting"):
        assert found.get(screen) == ["screens"], (screen, stderr)
    assert found.get("VOICE01") == ["voices"] and found.get("VOICE02") == ["voices"], stderr
    assert found.get("icon") == ["icon"], stderr
    for key in ("company_name", "file_description", "product_name", "legal_copyright"):
        assert any(f"[version] {key} is the sample maker's text" in w for w in warnings), key
    # The parts the publisher changed are hidden by the finished pictures, and it says so.
    unused = [w for w in warnings if "no picture is drawn from" in w]
    assert len(unused) == 1, stderr
    for key in ("[parts] logo, ", "[parts] maker_name, ", "blank, screen_logo, screen_thanks"):
        assert key in unused[0], (key, stderr)


def test_forbidden_sample_content_is_an_error_unless_allowed(copied_sample, tmp_path):
    code, _, stderr = run_tool("build", copied_sample, "--out", tmp_path / "out", "--no-res",
                               "--forbid-sample")
    assert code == 1 and not (tmp_path / "out").exists(), stderr
    assert set(sample_lines(problems(stderr, "error"))) >= {"blank", "VOICE01", "icon"}
    allowed = "version,voices,screens,icon"
    code, stdout, stderr = run_tool("build", copied_sample, "--out", tmp_path / "out", "--no-res",
                                    "--forbid-sample", "--allow-sample", allowed)
    assert code == 0, stderr
    assert problems(stderr, "error") == [] and sample_lines(problems(stderr, "warning")) == {}
    assert "VOICE01: the sample maker's voice clip, let through on purpose" in stdout


def test_drawn_screens_name_the_sample_parts_they_use(tmp_path):
    """A brand of its own pictures' colours only: the screens are drawn, with the sample's logo,
    mascot, name and slogan."""
    brand = tmp_path / "brand"
    brand.mkdir()
    (brand / "brand.toml").write_text('[parts]\ntext_colour = "#102030"\n'
                                      'accent_colour = "#203040"\n', encoding="utf-8")
    code, _, stderr = run_tool("check", brand, "--allow-sample", "version,voices,icon")
    assert code == 0, stderr
    found = sample_lines(problems(stderr, "warning"))
    assert found["screen_logo"] == ["logo", "slogan", "maker-name"], stderr
    assert found["screen_thanks"] == ["screens", "maker-name"], stderr
    assert found["screen_hint"] == ["screens"], stderr


def test_an_unknown_kind_is_a_usage_error(tmp_path):
    code, _, stderr = run_tool("check", tmp_path, "--allow-sample", "voices,mascots")
    assert code == 2 and "'mascots' is no part of the sample maker" in stderr, stderr


def tone(path, seconds):
    subprocess.run(["sox", "-R", "-n", "-r", "44100", "-c", "1", "-b", "16", str(path), "synth",
                    str(seconds), "sine", "440", "vol", "0.5"], check=True)


def fill_in(brand):
    """What a publisher does after init: every empty value given, every named file made."""
    toml = (brand / "brand.toml").read_text(encoding="utf-8")
    values = {"company_name": "KESTREL SOFT", "file_description": "Kestrel インストーラー",
              "product_name": "Kestrel Studio", "legal_copyright": "Copyright (C) 2026 KESTREL SOFT",
              "default_caption": "Kestrel Studio のセットアップ",
              "installed_last_line": "お問い合わせはケストレルサポートへ。",
              "maker_name": MAKER, "slogan": "空から、まっすぐ。", "accent_colour": "#2F6DB5"}
    for key, value in values.items():
        toml, n = re.subn(rf'^({key}\s*=\s*)""', rf'\g<1>"{value}"', toml, flags=re.M)
        assert n == 1, key
    (brand / "brand.toml").write_text(toml, encoding="utf-8")
    Image.new("RGBA", (240, 40), (230, 120, 20, 255)).save(brand / "art" / "logo.png")
    Image.new("RGBA", (500, 300), (235, 242, 250, 255)).save(brand / "art" / "frame.png")
    mascot = Image.new("RGBA", (60, 60), (0, 0, 0, 0))
    ImageDraw.Draw(mascot).ellipse((0, 0, 59, 59), fill=(40, 40, 200, 255))
    mascot.save(brand / "art" / "mascot.png")
    Image.new("RGBA", (64, 64), (230, 120, 20, 255)).save(brand / "art" / "icon.png")
    Image.new("RGBA", (16, 16), (230, 120, 20, 255)).save(brand / "art" / "icon16.png")
    tone(brand / "voices" / "voice01.wav", 2)
    tone(brand / "voices" / "voice02.wav", 5)


@pytest.mark.parametrize("language, comment", [("ja", "# ロゴの画面の中央に大きく"),
                                               ("en", "# large on the logo screen")])
def test_init_then_filled_in_carries_nothing_of_the_sample(tmp_path, language, comment):
    brand = tmp_path / "kestrel"
    code, stdout, stderr = run_tool("init", brand, "--lang", language)
    assert code == 0, stderr
    toml = (brand / "brand.toml").read_text(encoding="utf-8")
    assert comment in toml and "\n[pictures]" not in toml and "\n# [pictures]" in toml
    # Not yet filled in: errors, and no sample content taken silently in their place.
    code, _, stderr = run_tool("check", brand, "--lang", "en")
    assert code == 1 and "[version] company_name is empty" in stderr, stderr
    fill_in(brand)
    code, stdout, stderr = run_tool("check", brand, "--forbid-sample", "--warnings-as-errors",
                                    "--lang", "en")
    assert code == 0, stderr
    assert "0 error(s), 0 warning(s)." in stdout
    # init never writes over a brand.
    before = (brand / "brand.toml").read_bytes()
    code, _, stderr = run_tool("init", brand, "--lang", "en")
    assert code == 2 and "already exists" in stderr
    assert (brand / "brand.toml").read_bytes() == before
    # Nor over a file of that name.
    (tmp_path / "a-file").write_bytes(b"kept")
    code, _, stderr = run_tool("init", tmp_path / "a-file", "--lang", "en")
    assert code == 2 and "is not a folder. Name a new folder for the brand." in stderr, stderr
    assert (tmp_path / "a-file").read_bytes() == b"kept"


def test_a_brand_without_a_mascot(tmp_path):
    brand = tmp_path / "brand"
    brand.mkdir()
    (brand / "brand.toml").write_text('[parts]\nmascot = ""\n', encoding="utf-8")
    code, _, stderr = run_tool("build", brand, "--out", tmp_path / "out", "--no-res")
    assert code == 0, stderr
    blank = Image.open(tmp_path / "out" / "art" / "blank.bmp").convert("RGB")
    sample_blank = Image.open(SAMPLE / "pictures" / "blank.png").convert("RGB")
    # The mascot's box at the top centre shows the frame's background, not the sample's figure.
    box = (150, 27, 350, 107)
    assert blank.crop(box).tobytes() != sample_blank.crop(box).tobytes()
    assert "mascot" not in sample_lines(problems(stderr, "warning")).get("blank", [])
