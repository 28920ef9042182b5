"""launcher-brand, run natively: the sample brand reproduces the launcher's artwork byte for
byte, parts are drawn the way the sample is drawn, a second brand converts into the exact
formats, and every check has a case with its message, an error leaving no output behind."""

import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
from pathlib import Path

import pytest
from PIL import Image

import brand_fixture
import catalogue
from brand_fixture import ROOT, SAMPLE, run_tool

pytestmark = pytest.mark.cli

# The artwork the launcher carried before brands existed (res/art), which the sample brand must
# keep reproducing.
SAMPLE_ART_SHA256 = {
    "app.ico": "9e22a9e0868c605babc6728ff90b0eedecfecb0f3afcb34420b1aef4365f197e",
    "blank.bmp": "2e5a42073d77c86efe4e6147b0b359f264e2f73a04c8df75d17a1862987b9b46",
    "btn_cancel.bmp": "9c7e58fe20a7b8dbec0edecaf550eb84f80a1c02f38f9aef2301f7778cbf427e",
    "btn_custom.bmp": "865c81f1e08deaf2786030846868c66c0381c14fa4f68da3fe77c6505ae7b3c3",
    "btn_start_now.bmp": "f0430db22b33833e937707c49a95ab3b9dea1ce3773fcba8ad451a31099625be",
    "dots_00.bmp": "7518d1615b8dcb7b00f2e1fa94db2664355e0ec91f949d03530147843b92db68",
    "dots_01.bmp": "74873869fa81da0ff16778bdeb89d3d6546e819ba37ab2d183a789214d5ed9aa",
    "dots_02.bmp": "e3c04b6038f84cf3acadf4d42a4548629830ce550b9050a9f7658b61cf3653a7",
    "dots_03.bmp": "7b4a691a826be54dd0903e395a160ab9c63e62c6d7d86f9f3f6de1c80151b7dd",
    "dots_04.bmp": "fbfc5327fa820fadb986c53aa65e8e4915295f80a55e7078902f6d399e540de5",
    "dots_05.bmp": "391fb16a60c728b8f1f27974d8a1d0bc874cdf9fd2fa3132faa9074289d0e192",
    "dots_06.bmp": "605e13a953b5379c4e2b063d5f000d0dff513c03150141a1e80a6597dcb1f48f",
    "dots_07.bmp": "0125e3093f0124bea16a14cf5ae1000551044353d3051619bf684f2f019b1432",
    "dots_08.bmp": "3fff1f406f0fbfa2ec61200f73cde6a1a26b81e962483491c56eb5def51ffed3",
    "dots_09.bmp": "8a065e1ad1e0690138c3c6e00f7c7b5c565decc1ec7426f2319a32c8ce80574f",
    "dots_10.bmp": "1948b09a3e6745ae906967ca1458035fbd59591a2d93008b7fc646f948023c8a",
    "dots_11.bmp": "445028ef59e956d1df610076798805e3c73bfd793dce7197c1146f78f6fd5c47",
    "dots_12.bmp": "e0fa16c76ed6ed8dd29b3afcacaa7657a11ce1205eb1e750dfd528d5b3c5a3f0",
    "dots_13.bmp": "0cde5d298a0ad5bd36891cbde5124226330ac8dfa99800e79ddc2e2cb7a82d27",
    "dots_14.bmp": "30a2579f960daef8cc98c961ec894eb5296c274f9114deec8cc1dbebcac6ab36",
    "dots_15.bmp": "6f8bd427e7b1c2db1d299299af0128947667c00fe112aa04816bc828515d59f1",
    "screen_hint.bmp": "1d4c8b95337033eda365e30585cb348c695859b8b87e1140ff620daadf7cc43d",
    "screen_logo.bmp": "eb91a83bfdda5f1a08e0e9ff194989532fc50ee470fd3ff435279da2ad895b3d",
    "screen_notice.bmp": "3828b5efb5f1476a9f06f046281787d6d991485ebd5ff4e117c576698aa6f574",
    "screen_starting.bmp": "6f8f1550bb62ffccb9c7766c6f9948d41bbe16b12a0a70cd8714d94d579c1618",
    "screen_thanks.bmp": "090b4ee9dbd842b78f01430c45c69db4e7463f8a05550dd64d765a0388a56a50",
    "voice01.wav": "a1b086f478e0e65eb0e8d047372050e4cf6642444a858f4cbd2b1a1b99b548d9",
    "voice02.wav": "7a0ea1ab699bdaefdd43a64bdc6e94c575b48bfb045b4cbada583456341d2a26",
}
PARTS = ["frame", "logo", "logo_small", "mascot", "dot_lit", "dot_unlit"]


def run(*argv):
    """launcher-brand, in English: (exit code, stdout, stderr)."""
    return run_tool("--lang", "en", *argv)


def tree(folder):
    """Relative path -> bytes of every file under `folder`."""
    folder = Path(folder)
    return {str(p.relative_to(folder)): p.read_bytes() for p in sorted(folder.rglob("*")) if p.is_file()}


def read_wav(path):
    data = Path(path).read_bytes()
    fmt = struct.unpack_from("<4sI4s4sIHHIIHH4sI", data)
    return fmt, data[44:]


@pytest.fixture(scope="module")
def sample_build(tmp_path_factory):
    out = tmp_path_factory.mktemp("sample") / "converted"
    code, _, err = run("build", SAMPLE, "--out", out)
    assert code == 0, err
    return out


@pytest.fixture(scope="module")
def second(tmp_path_factory):
    base = tmp_path_factory.mktemp("second")
    brand = brand_fixture.make_brand(base / "brand")
    out = base / "converted"
    code, stdout, err = run("build", brand, "--out", out)
    assert code == 0, err
    return brand, out, stdout


# ------------------------------------------------------------------ the sample


def test_sample_brand_reproduces_the_launchers_artwork_byte_for_byte(sample_build):
    art = tree(sample_build / "art")
    assert {name: hashlib.sha256(data).hexdigest() for name, data in art.items()} == SAMPLE_ART_SHA256


# The sample's pictures with text, drawn from the sample's parts by the tool: its glyphs are its
# own rasteriser's, not those the sample's finished pictures were drawn with, so these are pinned
# (made once by the tool) and held to the finished pictures everywhere but where text is.
DRAWN_TEXT_SHA256 = {
    "screen_hint.bmp": "275cc1e4cd1219f31d2a0e260b9d1b3359294dbcccdab9f5c50f610e4f2903aa",
    "screen_logo.bmp": "230cfb584db1b6df1e14daa713df4855bca19249c0f23b0fe87266835b83f83b",
    "screen_notice.bmp": "a32b7bddae5100677493d57469394c4c59460ebdea44817e5b23683e7777ddb2",
    "screen_starting.bmp": "b316a4f61228fc974ecf2a6c31ef436ad8a6aeab17ad837a4cc605f7586e14a6",
    "screen_thanks.bmp": "894cba2618375ca9d1d4be7298995c53a96f048c333b1a383d8c3b689ce7abc2",
}
# Where the text lies: the two lines of a text screen (the text band), the slogan and maker name.
TEXT_ROWS = {"screen_logo.bmp": (235, 280)}
TEXT_BAND_ROWS = (119, 161)


def test_sample_parts_are_drawn_as_the_sample_pictures(tmp_path, sample_build):
    # A brand of the sample's parts only, no finished picture: everything is drawn.
    keys = "\n".join(f'{p} = "{p}.png"' for p in PARTS)
    (tmp_path / "parts").mkdir()
    for p in PARTS:
        shutil.copyfile(SAMPLE / "parts" / (p + ".png"), tmp_path / "parts" / (p + ".png"))
    (tmp_path / "parts" / "brand.toml").write_text(f"[parts]\n{keys}\n", encoding="utf-8")
    code, stdout, err = run("build", tmp_path / "parts", "--out", tmp_path / "out", "--no-res")
    assert code == 0, err
    assert "blank: drawn from parts" in stdout and "dots_15" in stdout
    drawn, finished = tree(tmp_path / "out" / "art"), tree(sample_build / "art")
    differing = sorted(n for n in finished if drawn[n] != finished[n])
    assert differing == sorted(DRAWN_TEXT_SHA256), "only the pictures with text differ"
    for name in differing:
        assert hashlib.sha256(drawn[name]).hexdigest() == DRAWN_TEXT_SHA256[name], name
        a = Image.open(tmp_path / "out" / "art" / name).convert("RGB")
        b = Image.open(sample_build / "art" / name).convert("RGB")
        top, bottom = TEXT_ROWS.get(name, TEXT_BAND_ROWS)
        for y in list(range(0, top)) + list(range(bottom, a.size[1])):
            row = (0, y, a.size[0], y + 1)
            assert a.crop(row).tobytes() == b.crop(row).tobytes(), (name, y)


def test_conversion_is_deterministic(tmp_path, second):
    brand, out, _ = second
    code, _, err = run("build", brand, "--out", tmp_path / "again")
    assert code == 0, err
    assert tree(tmp_path / "again") == tree(out)


# ------------------------------------------------------------------ a second brand


def test_second_brand_pictures_are_exact_bitmaps_of_its_own(second, sample_build):
    _, out, _ = second
    art = out / "art"
    for name in ["blank", "screen_logo", "screen_thanks", "btn_custom", "dots_15"]:
        data = (art / f"{name}.bmp").read_bytes()
        width, height = struct.unpack_from("<ii", data, 18)
        assert data[:2] == b"BM" and struct.unpack_from("<II", data, 10) == (54, 40)
        assert struct.unpack_from("<HHI", data, 26) == (1, 24, 0) and height > 0
        assert len(data) == 54 + ((width * 3 + 3) & ~3) * height
        assert data != (sample_build / "art" / f"{name}.bmp").read_bytes(), name
    cancel = Image.open(art / "btn_cancel.bmp")
    assert cancel.size == brand_fixture.CANCEL_SIZE
    # The logo's transparency is laid over the logo screen's white: no black from the alpha. The
    # logo (300 x 120, not scaled) is centred on (250, 134); below its badge it is transparent.
    logo = Image.open(art / "screen_logo.bmp").convert("RGB")
    below_badge = (150, 115)
    assert brand_fixture.logo_picture().getpixel(below_badge)[3] == 0
    assert logo.getpixel((100 + below_badge[0], 74 + below_badge[1])) == (255, 255, 255)
    assert logo.getpixel((250, 134)) != (255, 255, 255)
    description = json.loads((out / "brand.json").read_text(encoding="utf-8"))
    assert description["buttons"]["btn_cancel"] == list(brand_fixture.CANCEL_SIZE)
    assert description["version"]["product_version"] == list(brand_fixture.PRODUCT_VERSION)
    assert description["texts"]["default_caption"] == brand_fixture.CAPTION


@pytest.mark.parametrize("name, seconds", [("voice01", brand_fixture.VOICE01_SECONDS),
                                           ("voice02", brand_fixture.VOICE02_SECONDS)])
def test_second_brand_voices_become_pcm_mono_44100_16_bit(second, name, seconds):
    _, out, _ = second
    (riff, size, wave, fmt, fmt_size, tag, channels, rate, byte_rate, align, bits, data_tag,
     data_size), pcm = read_wav(out / "art" / f"{name}.wav")
    assert (riff, wave, fmt, fmt_size, data_tag) == (b"RIFF", b"WAVE", b"fmt ", 16, b"data")
    assert (tag, channels, rate, byte_rate, align, bits) == (1, 1, 44100, 88200, 2, 16)
    assert data_size == len(pcm) and size == 36 + len(pcm)
    assert abs(len(pcm) // 2 - seconds * 44100) <= 2
    peak = max(abs(v) for v in struct.unpack(f"<{len(pcm) // 2}h", pcm))
    assert 8000 < peak < 32767, "the tone at half level, neither silent nor clipped"


def test_a_flac_clip_is_converted_as_its_wave_is(tmp_path):
    # The same sound as WAV and as FLAC (lossless): the launcher gets the same clip from both.
    clips = {}
    for kind in ("wav", "flac"):
        brand = tmp_path / kind
        (brand / "voices").mkdir(parents=True)
        (brand / "brand.toml").write_text(f'[voices]\nvoice01 = "voices/v.{kind}"\n', encoding="utf-8")
        subprocess.run(["sox", "-R", "-n", "-r", "48000", "-c", "2", "-b", "24", str(brand / "voices" / f"v.{kind}"),
                        "synth", "1.5", "sine", "440", "sine", "660", "vol", "0.5"], check=True)
        code, stdout, stderr = brand_fixture.build(brand, tmp_path / f"{kind}-out", "--no-preview")
        assert code == 0, stderr
        clips[kind] = (tmp_path / f"{kind}-out" / "art" / "voice01.wav").read_bytes()
    assert clips["flac"] == clips["wav"]
    assert "v.flac (48000 Hz, 2 channel(s), FLAC, 24-bit), converted" in stdout


def test_second_brand_icon_has_the_eight_images_from_its_picture(second):
    _, out, _ = second
    sys.path.insert(0, str(ROOT / "tools" / "artwork"))
    from pillow_art import formats
    ico = (out / "art" / "app.ico").read_bytes()
    assert formats.icon_layout_problem(ico) is None
    assert ico != (SAMPLE / "icon" / "app.ico").read_bytes()


def test_second_brand_preview_and_report(second):
    _, out, stdout = second
    preview = out / "preview"
    names = sorted(p.name for p in preview.iterdir())
    assert names == ["01-hint.png", "10-hint.png", "11-notice.png", "16-notice.png", "18-thanks.png",
                     "20-logo.png", "contact-sheet.png", "icon.png", "report.txt"]
    # The notice at 16: the brand's notice screen with its buttons and the empty strip.
    frame = Image.open(preview / "16-notice.png").convert("RGB")
    screen = Image.open(out / "art" / "screen_notice.bmp").convert("RGB")
    cancel = Image.open(out / "art" / "btn_cancel.bmp").convert("RGB")
    strip = Image.open(out / "art" / "dots_00.bmp").convert("RGB")
    expected = screen.copy()
    expected.paste(cancel, (372, 47))
    expected.paste(Image.open(out / "art" / "btn_start_now.bmp"), (312, 207))
    expected.paste(Image.open(out / "art" / "btn_custom.bmp"), (312, 242))
    expected.paste(strip, (110, 175))
    assert frame.tobytes() == expected.tobytes()
    report = (preview / "report.txt").read_text(encoding="utf-8")
    for line in ["blank: drawn from parts (frame, logo_small, logo, mascot from the brand; the rest from the sample)",
                 "VOICE01: ", "48000 Hz, 2 channel(s)", "converted to PCM mono 44,100 Hz 16-bit",
                 "icon: eight images made from"]:
        assert line in report and line in stdout


# ------------------------------------------------------------------ the checks


def tone(path, seconds, level="0.5"):
    subprocess.run(["sox", "-R", "-n", "-r", "44100", "-c", "1", "-b", "16", str(path), "synth",
                    str(seconds), "sine", "440", "vol", level], check=True)


def picture(path, size, colour=(200, 0, 0, 255)):
    Image.new("RGBA", size, colour).save(path)


def write(path, data):
    Path(path).write_bytes(data)


# Each case: the brand.toml text, files to make (name -> function of the path), the level and
# message id expected, and a part of the message. Everything the case does not give comes from
# the sample.
CASES = [
    ("screen-size", '[pictures]\nscreen_hint = "s.png"\n', {"s.png": lambda p: picture(p, (400, 300))},
     "error", "picture.size", "found 400 x 300"),
    ("dots-size", '[pictures]\ndots_07 = "d.png"\n', {"d.png": lambda p: picture(p, (290, 22))},
     "error", "picture.size", "must be 289 x 22 pixels, found 290 x 22"),
    ("blank-size-frame", '[parts]\nframe = "f.png"\n', {"f.png": lambda p: picture(p, (500, 299))},
     "error", "picture.size", "found 500 x 299"),
    ("button-leaves-the-picture", '[parts.buttons]\ncancel = { size = [140, 33] }\n', {},
     "error", "button.outside", "12 pixels to the right"),
    ("finished-button-leaves-the-picture", '[pictures]\nbtn_custom = "b.png"\n',
     {"b.png": lambda p: picture(p, (161, 70))}, "error", "button.outside", "12 pixels below"),
    ("button-overlaps-another", '[parts.buttons]\nstart_now = { size = [161, 40] }\n', {},
     "error", "button.overlap", "by 161 x 5 pixels"),
    ("button-covers-the-strip", '[parts.buttons]\ncancel = { size = [101, 130] }\n', {},
     "error", "button.strip", "covers the dot strip (110, 175)-(399, 197)"),
    ("text-too-wide", '[parts.screens]\nthanks = ["' + "とても長いお礼の言葉" * 4 + '", "二行目"]\n', {},
     "error", "text.too_wide", "pixels more than the 456 pixels it has"),
    ("text-outside-the-band", '[parts]\ntext_size = 30\n', {}, "error", "text.outside_band",
     "the text band (rows 119 to 160)"),
    ("slogan-too-wide", '[parts]\nslogan = "' + "ひらめきを、かたちに。" * 4 + '"\n', {},
     "error", "text.too_wide", "480 pixels it has"),
    ("label-too-wide", '[parts.buttons]\ncancel = { label = "いますぐ中止してください" }\n', {},
     "error", "label.too_wide", "a 101-pixel button leaves"),
    ("voice01-too-long", '[voices]\nvoice01 = "v.wav"\n', {"v.wav": lambda p: tone(p, 5.5)},
     "warning", "voice.voice01_long", "will be cut at 4 s, and its last 1.50 s will not be heard"),
    ("voice02-too-long", '[voices]\nvoice02 = "v.ogg"\n', {"v.ogg": lambda p: tone(p, 17)},
     "warning", "voice.voice02_long", "will be cut at 16 s, and its last 1.00 s"),
    ("voice-silent", '[voices]\nvoice01 = "v.wav"\n', {"v.wav": lambda p: tone(p, 1, "0")},
     "warning", "voice.silent", "VOICE01 is silent"),
    # With the replacement Japanese text uses where code page 932 has one of its own.
    ("caption-not-cp932", '[texts]\ndefault_caption = "セットアップ ©2026"\n', {},
     "error", "text.not_cp932", "\"©\" (U+00A9; Japanese text writes \"(C)\" there)"),
    ("caption-wave-dash", '[texts]\ndefault_caption = "受付 9:00〜18:00"\n', {},
     "error", "text.not_cp932", "\"〜\" (U+301C; Japanese text writes \"～\" there)"),
    ("caption-without-replacement", '[texts]\ndefault_caption = "セットアップ Ω²"\n', {},
     "error", "text.not_cp932", "\"²\" (U+00B2), which"),
    ("message-line-not-cp932", '[texts]\ninstalled_last_line = "お問い合わせは\\t窓口へ"\n', {},
     "error", "text.not_cp932", "U+0009 (a control character)"),
    ("caption-too-long", '[texts]\ndefault_caption = "' + "あ" * 50 + '"\n', {},
     "error", "text.too_long", "100 bytes in code page 932, but the launcher keeps only 99"),
    ("version-three-numbers", '[version]\nproduct_version = "1.2.3"\n', {},
     "error", "version.bad", "\"1.2.3\" is not four numbers"),
    ("version-above-16-bits", '[version]\nproduct_version = "1.2.3.65536"\n', {},
     "error", "version.bad", "65536"),
    ("picture-truncated", '[parts]\nlogo = "l.png"\n',
     {"l.png": lambda p: (picture(p, (50, 50)), write(p, Path(p).read_bytes()[:60]))},
     "error", "picture.unreadable", "l.png: not a picture that can be read"),
    ("picture-unsupported", '[pictures]\nscreen_logo = "logo.png"\n',
     {"logo.png": lambda p: write(p, b"this is text, not a picture\n")},
     "error", "picture.unreadable", "Give a PNG, JPEG, BMP or GIF file"),
    ("file-missing", '[parts]\nmascot = "nowhere.png"\n', {}, "error", "file.missing",
     "nowhere.png: not found (named by [parts] mascot"),
    ("voice-damaged", '[voices]\nvoice02 = "v.wav"\n',
     {"v.wav": lambda p: (tone(p, 1), write(p, Path(p).read_bytes()[:30]))}, "error",
     "voice.damaged", "v.wav: the sound cannot be read"),
    ("voice-in-a-format-not-read", '[voices]\nvoice02 = "v.aiff"\n',
     {"v.aiff": lambda p: tone(p, 1)}, "error", "voice.format_not_read",
     "v.aiff: a file in AIFF; the tool reads WAV, FLAC and Ogg Vorbis"),
    ("voice-flac-damaged", '[voices]\nvoice02 = "v.flac"\n',
     {"v.flac": lambda p: (tone(p, 1), write(p, Path(p).read_bytes()[:-40]))}, "error",
     "voice.damaged", "v.flac: the sound cannot be read (the FLAC data is damaged"),
    ("toml-syntax", '[version\ncompany_name = "X"\n', {}, "error", "brand.toml_syntax",
     "brand.toml: line 1, column 9 is not valid TOML"),
    ("toml-not-utf8", None, {"brand.toml": lambda p: write(p, '[texts]\ndefault_caption = "セット"\n'
                                                           .encode("cp932"))},
     "error", "brand.saved_shift_jis", "saved in Shift_JIS"),
    ("font-unreadable", '[parts]\nfont = "font.ttf"\nmaker_name = "X"\n',
     {"font.ttf": lambda p: write(p, b"not a font")}, "error", "font.unreadable", "font.ttf"),
    ("colour-malformed", '[parts]\naccent_colour = "#12345"\n', {}, "error", "brand.bad_colour",
     "\"#12345\" is not a colour"),
    ("icon-not-square", '[icon]\nfile = "i.png"\n', {"i.png": lambda p: picture(p, (64, 48))},
     "error", "icon.not_square", "found 64 x 48"),
    ("icon-small", '[icon]\nfile = "i.png"\n', {"i.png": lambda p: picture(p, (32, 32))},
     "warning", "icon.small", "only 32 x 32 pixels"),
    ("unknown-key", '[parts]\nmascott = "m.png"\n', {}, "warning", "brand.unknown_key",
     "unknown key [parts] mascott"),
    ("glyph-missing", '[parts]\nslogan = "未来へ \U0001F680"\n', {}, "warning", "font.missing_glyphs",
     "no glyph for \U0001F680"),
    ("background-size", '[parts.backgrounds]\nhint = "b.png"\n', {"b.png": lambda p: picture(p, (500, 280))},
     "error", "picture.size", "found 500 x 280"),
    ("small-logo-unreadable", '[parts]\nlogo = "l.png"\n', {"l.png": lambda p: picture(p, (733, 211))},
     "warning", "logo.small_shrunk", "(733 x 211) is shrunk to 83 x 24 for the small logo"),
    ("small-logo-of-its-own-too-tall", '[parts]\nlogo_small = "s.png"\n',
     {"s.png": lambda p: picture(p, (120, 80))}, "warning", "logo.small_shrunk", "30 % of its height"),
    ("caption-wider-than-the-title-bar", '[texts]\ndefault_caption = "' + "ミライ" * 10 + '"\n', {},
     "warning", "caption.long", "about 360 pixels wide in the window's title bar"),
    ("message-line-wider-than-a-message-box", '[texts]\ninstalled_last_line = "' + "お問い合わせ" * 6 + '"\n',
     {}, "warning", "message_line.long", "about 432 pixels wide"),
    ("icon-without-its-own-16-pixels", '[icon]\nfile = "i.png"\n', {"i.png": lambda p: picture(p, (64, 64))},
     "warning", "icon.no_small", "shrunk from this 64 x 64 picture"),
    ("icon-small-not-16", '[icon]\nfile = "i.png"\nsmall = "s.png"\n',
     {"i.png": lambda p: picture(p, (64, 64)), "s.png": lambda p: picture(p, (24, 24))},
     "error", "icon.small_size", "found 24 x 24"),
    ("original-filename-with-a-folder", '[version]\noriginal_filename = "bin/setup.exe"\n', {},
     "error", "original_filename.bad", "it holds /"),
    ("original-filename-ending-in-a-dot", '[version]\noriginal_filename = "setup."\n', {},
     "error", "original_filename.bad", "ends with a space or a dot"),
    ("text-that-does-not-stand-out", '[parts]\ntext_colour = "#F4F4F4"\n', {}, "warning",
     "text.low_contrast", "less than 3:1 contrast"),
    ("slogan-that-does-not-stand-out", '[parts]\naccent_colour = "#FAF6E8"\n', {}, "warning",
     "text.low_contrast", "[parts] slogan: \"ひらめきを、かたちに。\" in #FAF6E8 is hard to read"),
    ("button-over-screens-that-differ",
     '[parts]\naccent_colour = "#2F6DB5"\n\n[parts.backgrounds]\nnotice = "n.png"\n',
     {"n.png": lambda p: picture(p, (500, 300), (20, 40, 90, 255))}, "warning", "button.ground_differs",
     "the Cancel button is shown over screen_hint and screen_notice"),
    ("sample-look-kept", '[parts]\nlogo = "l.png"\n', {"l.png": lambda p: picture(p, (400, 60))},
     "warning", "look.kept", "keeps the sample's frame"),
]


@pytest.mark.parametrize("toml, files, level, message_id, part",
                         [pytest.param(*case[1:], id=case[0]) for case in CASES])
def test_each_check_says_what_and_where(tmp_path, toml, files, level, message_id, part):
    brand = tmp_path / "brand"
    brand.mkdir()
    if toml is not None:
        (brand / "brand.toml").write_text(toml, encoding="utf-8")
    for name, make in files.items():
        make(brand / name)
    out = tmp_path / "out"
    code, stdout, stderr = run("build", brand, "--out", out)
    lines = [line for line in stderr.splitlines() if line.startswith(f"{level}: ")]
    assert any(part in line for line in lines), stderr
    # The message is the catalogue's, with the file it is about.
    fixed = catalogue.fixed_part(message_id)
    assert any(fixed in line for line in lines), (fixed, stderr)
    assert "Traceback" not in stderr
    if level == "error":
        assert code == 1
        assert not out.exists(), "an error writes nothing"
        assert [p.name for p in tmp_path.iterdir()] == ["brand"], "no temporary folder left"
    else:
        assert code == 0, stderr
        assert (out / "art" / "screen_logo.bmp").is_file()
        assert "error:" not in stderr


def test_fit_scales_or_letterboxes_only_when_asked(tmp_path):
    brand = tmp_path / "brand"
    brand.mkdir()
    picture(brand / "wide.png", (1000, 300), (10, 120, 10, 255))
    (brand / "brand.toml").write_text('[pictures]\nscreen_starting = { file = "wide.png", fit = "letterbox" }\n'
                                      'screen_hint = { file = "wide.png", fit = "scale" }\n',
                                      encoding="utf-8")
    code, stdout, err = run("build", brand, "--out", tmp_path / "out", "--no-res")
    assert code == 0, err
    assert "screen_starting: finished picture" in stdout and "letterboxed from 1000 x 300 to 500 x 300" in stdout
    assert "stretched from 1000 x 300 to 500 x 300" in stdout
    starting = Image.open(tmp_path / "out" / "art" / "screen_starting.bmp").convert("RGB")
    assert starting.getpixel((250, 10)) == (255, 255, 255), "bars of the background colour"
    assert starting.getpixel((250, 150)) == (10, 120, 10)
    hint = Image.open(tmp_path / "out" / "art" / "screen_hint.bmp").convert("RGB")
    assert hint.getpixel((250, 10)) == (10, 120, 10)


def test_an_error_leaves_an_earlier_output_as_it_was(tmp_path, second):
    brand, good, _ = second
    out = tmp_path / "out"
    assert run("build", brand, "--out", out)[0] == 0
    before = tree(out)
    broken = tmp_path / "broken"
    broken.mkdir()
    (broken / "brand.toml").write_text('[version]\nproduct_version = "x"\n', encoding="utf-8")
    assert run("build", broken, "--out", out)[0] == 1
    assert tree(out) == before


def test_command_line(tmp_path, second):
    brand, _, _ = second
    code, stdout, _ = run("--help")
    assert code == 0 and "check" in stdout and "Exit codes" in stdout
    code, _, stderr = run("build", brand)
    assert code == 2 and "--out" in stderr
    # A temporary folder of the test's own, to see what check leaves there (voices are
    # decoded while it runs).
    temporary = tmp_path / "tmp"
    temporary.mkdir()
    brand_before, listing_before = tree(brand), sorted(p.name for p in tmp_path.iterdir())
    code, stdout, _ = run_tool("--lang", "en", "check", brand, cwd=tmp_path,
                               env=dict(os.environ, TMPDIR=str(temporary)))
    assert code == 0 and "0 error(s), 0 warning(s)." in stdout
    # check writes nothing: not into the brand, not where it runs, nothing left behind.
    assert tree(brand) == brand_before
    assert sorted(p.name for p in tmp_path.iterdir()) == listing_before
    # (Wine, when the tool is the Windows program, keeps a folder of its own there.)
    left = [p.name for p in temporary.iterdir()
            if not (brand_fixture.windows_tool() and p.name.startswith("wine-"))]
    assert left == []
    code, _, err = run("check", tmp_path / "no-such-brand")
    assert code == 1 and "no such folder" in err
    code, _, err = run("build", brand, "--out", brand / "inside")
    assert code == 2 and "may not lie inside the brand folder" in err
    # The earlier tool's resource compiler is no longer needed: said so, and the work is done.
    code, _, err = run("build", brand, "--out", tmp_path / "x", "--windres", "no-such-windres")
    assert code == 0 and "warning: --windres is no longer used" in err
    assert (tmp_path / "x" / "brand.res").is_file()
    assert not any(p.name.startswith(".x.") for p in tmp_path.iterdir())


@pytest.mark.parametrize("encode, message_id", [
    (lambda text: text.encode("cp932"), "brand.saved_shift_jis"),
    (lambda text: text.encode("utf-16"), "brand.saved_utf16"),       # with its byte-order mark
    (lambda text: text.encode("utf-16-le"), "brand.saved_utf16"),    # without one
    (lambda text: text.encode("utf-16-be"), "brand.saved_utf16"),
    (lambda text: b"\xff\xff\xff" + text.encode("utf-8"), "brand.not_utf8"),
], ids=["shift-jis", "utf16-with-mark", "utf16-le", "utf16-be", "neither"])
def test_brand_toml_saved_in_another_encoding_is_named(tmp_path, encode, message_id):
    """Notepad on Japanese Windows saves ANSI (Shift_JIS), Unicode (UTF-16) or UTF-8: the message
    names the one the file is in and the setting that saves UTF-8."""
    brand = tmp_path / "brand"
    brand.mkdir()
    (brand / "brand.toml").write_bytes(encode('[texts]\ndefault_caption = "ミライのセットアップ"\n'))
    code, _, stderr = run("check", brand)
    assert code == 1
    file = brand_fixture.tool_join(brand, "brand.toml")
    if message_id == "brand.not_utf8":
        assert catalogue.fixed_part(message_id) in stderr
    else:
        assert stderr.splitlines()[0] == "error: " + catalogue.text_in("en", message_id, file=file)
        assert "Encoding to UTF-8" in stderr


def test_brand_toml_with_either_line_end_converts_alike(tmp_path):
    """init writes CR LF, as Windows editors do; an editor may keep either: the same brand."""
    outputs = []
    for name, line_end in (("lf", "\n"), ("crlf", "\r\n")):
        brand = brand_fixture.make_brand(tmp_path / name)
        toml = (brand / "brand.toml").read_text(encoding="utf-8").replace("\r\n", "\n")
        (brand / "brand.toml").write_bytes(toml.replace("\n", line_end).encode("utf-8"))
        code, _, stderr = run("build", brand, "--out", tmp_path / f"{name}-out", "--no-preview")
        assert code == 0, stderr
        outputs.append((tmp_path / f"{name}-out" / "brand.res").read_bytes())
    assert outputs[0] == outputs[1]


def test_init_writes_crlf_line_ends(tmp_path):
    code, _, stderr = run("init", tmp_path / "mine")
    assert code == 0, stderr
    data = (tmp_path / "mine" / "brand.toml").read_bytes()
    assert data.count(b"\r\n") == data.count(b"\n") > 50


def test_a_value_used_twice_is_faulted_once(tmp_path):
    """An empty maker_name is drawn on the logo screen and named by the thank-you screen's text:
    one fault, one message."""
    brand = tmp_path / "brand"
    brand.mkdir()
    (brand / "brand.toml").write_text('[parts]\nmaker_name = ""\n', encoding="utf-8")
    code, _, stderr = run("check", brand)
    assert code == 1
    empty = catalogue.text_in("en", "text.empty", file=brand_fixture.tool_join(brand, "brand.toml"),
                              key="[parts] maker_name")
    assert stderr.splitlines().count("error: " + empty) == 1


def test_apply_given_the_converted_brand_res_names_its_folder(tmp_path):
    out = tmp_path / "converted"
    code, _, stderr = brand_fixture.build(SAMPLE, out, "--no-preview")
    assert code == 0, stderr
    res = brand_fixture.tool_join(out, "brand.res")
    code, stdout, stderr = run("apply", res, "--exe", ROOT / "build" / "win32" / "launcher.exe",
                               "--out", tmp_path / "launcher.exe")
    assert code == 2
    assert stderr == "error: " + catalogue.text_in("en", "apply.brand_is_file", file=res, folder=out) + "\n"
    assert not (tmp_path / "launcher.exe").exists()
