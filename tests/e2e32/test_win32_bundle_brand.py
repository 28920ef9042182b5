"""Branding from the release bundle alone, on Windows: the release zip unpacked into a folder with
no project files beside it, and its 32-bit launcher-brand.exe under the 32-bit Wine in a
Japanese prefix starts a brand with init (on a console), builds it once filled in (finished
pictures, drawn parts, a WAV and an Ogg Vorbis voice; its output redirected to a file, in code
page 932) and applies it to the bundle's 32-bit launcher.exe (its output to a pipe, in UTF-8),
as a publisher would, with the names relative to the folder it works in. The branded launcher's
frames are its preview's pixel for pixel, and the brand's resources and the branded copy are the
very bytes the Linux build of the tool writes for the same brand folder.

Three starts of the emulated tool and one of the launcher: each costs seconds under qemu. Then
try, from the bundle on a Japanese console, on the same brand folder: the branded window, Start
now pressed, the hand-off reported."""

import re
import shutil
import subprocess
import sys
import threading
import zipfile

import pytest
from PIL import Image

from console_support import run_on_console
from helpers import IMAGE_FILE_MACHINE_I386, ROOT, ini_bytes, pe_machine, wine_command
from sequence_support import START_NOW, TICKS_TO_LIVE
from sequence_support import held  # noqa: F401  (a fixture)
from win32_support import EXIT_TIMEOUT, picture_mismatch, start_held

sys.path.insert(0, str(ROOT / "tests" / "brand"))
sys.path.insert(0, str(ROOT / "tools" / "release"))
import brand_fixture  # noqa: E402
import bundle  # noqa: E402
import catalogue  # noqa: E402

VERSION = (ROOT / "VERSION").read_text().strip()
BRAND, CONVERTED, SHIPPED = "ミライ", "変換済み", "出荷\\launcher.exe"
RESOURCES_OF_A_BRAND = "38"
# Each preview frame and the counter at which the launcher shows it.
FRAMES = [(20, "20-logo"), (18, "18-thanks"), (16, "16-notice"), (11, "11-notice"),
          (10, "10-hint"), (1, "01-hint")]
VALUES = {"company_name": "MIRAI SOFT K.K.", "file_description": "ミライ インストーラー",
          "product_name": "ミライ オフィス 2026",
          "legal_copyright": "Copyright (C) 2026 MIRAI SOFT K.K.",
          "default_caption": brand_fixture.CAPTION, "installed_last_line": brand_fixture.MESSAGE_LINE,
          "maker_name": "ミライソフト", "slogan": "あしたを、いまに。", "accent_colour": "#7B2FBE"}


def fill_in(brand, files):
    """What a publisher does after init: every empty value given, the files named put in place,
    the Ogg clip named as it is, a small logo of its own, and two finished pictures added
    (brand_fixture's)."""
    toml = (brand / "brand.toml").read_text(encoding="utf-8")
    for key, value in VALUES.items():
        toml, n = re.subn(rf'^({key}\s*=\s*)""', lambda m: m.group(1) + f'"{value}"', toml,
                          flags=re.M)
        assert n == 1, key
    toml, n = re.subn(r'"voices/voice02.wav"', '"voices/voice02.ogg"', toml)
    assert n == 1
    # The small logo drawn for its corner, which the check asks for beside a wide logo.
    toml, n = re.subn(r'^# (logo_small = "art/logo_small.png")', r'\1', toml, flags=re.M)
    assert n == 1
    (brand / "brand.toml").write_text(toml, encoding="utf-8")
    for name in ("frame.png", "logo.png", "logo_small.png", "mascot.png", "icon.png", "icon16.png"):
        shutil.copy(files / "art" / name, brand / "art" / name)
    shutil.copy(files / "voices" / "hello.wav", brand / "voices" / "voice01.wav")
    shutil.copy(files / "voices" / "notice.ogg", brand / "voices" / "voice02.ogg")
    brand_fixture.add_finished_pictures(brand)


def say(language, message_id, **values):
    return catalogue.text_in(language, message_id, **values)


@pytest.fixture(scope="module")
def branded(wine_session, tmp_path_factory):
    """The bundle unpacked, and init, build and apply run from it in a working folder; what each
    wrote and where."""
    made = tmp_path_factory.mktemp("release")
    release = subprocess.run([str(ROOT / "scripts" / "release.sh"), "--no-build", "--build-dir",
                              str(ROOT / "build"), "--out", str(made)],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
    if release.returncode != 0:
        pytest.fail("the release bundle could not be made (scripts/build.sh builds what it "
                    "needs): " + release.stdout.decode("utf-8", "replace")[-2000:], pytrace=False)
    # A folder of its own, far from the source tree: the bundle and a publisher's work in it.
    work = tmp_path_factory.mktemp("publisher")
    with zipfile.ZipFile(next(made.glob("*.zip"))) as archive:
        archive.extractall(work)
    top = next(p for p in work.iterdir() if p.is_dir())
    tool = top / bundle.BRAND_TOOL_EXE
    launcher = f"{top.name}\\{bundle.LAUNCHER_32}".replace("/", "\\")

    def wine(*args):
        return wine_command(tool, *args)

    init = run_on_console(wine("init", BRAND), wine_session.env, work, timeout=300)
    fill_in(work / BRAND, brand_fixture.make_brand(tmp_path_factory.mktemp("files") / "brand"))
    with open(work / "build.out", "wb") as out, open(work / "build.err", "wb") as err:
        build = subprocess.run(wine("build", BRAND, "--out", CONVERTED), env=wine_session.env,
                               cwd=work, stdout=out, stderr=err, timeout=600).returncode
    applied = subprocess.run(wine("--encoding", "utf-8", "apply", CONVERTED, "--exe", launcher,
                                  "--out", SHIPPED), env=wine_session.env, cwd=work,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    return {"work": work, "top": top, "tool": tool, "launcher": launcher, "init": init,
            "build": (build, (work / "build.out").read_bytes(), (work / "build.err").read_bytes()),
            "apply": (applied.returncode, applied.stdout, applied.stderr)}


def test_the_bundles_tool_is_32_bit_and_names_no_place_of_the_build(branded):
    assert pe_machine(branded["tool"]) == IMAGE_FILE_MACHINE_I386
    data = branded["tool"].read_bytes()
    assert str(ROOT).encode() not in data and str(ROOT).encode("utf-16-le") not in data


def test_init_on_a_japanese_console(branded):
    code, shown = branded["init"]
    assert code == 0
    tool = "Z:" + str(branded["tool"]).replace("/", "\\")
    expected = say("ja", "init.written", file=f"{BRAND}\\brand.toml", art=f"{BRAND}\\art",
                   voices=f"{BRAND}\\voices", command=f"{tool} check {BRAND}")
    assert shown == re.sub(r"\s", "", expected)
    assert "ロゴの画面の中央に大きく" in (branded["work"] / BRAND / "brand.toml").read_text("utf-8")


def test_build_to_a_file_in_code_page_932(branded):
    code, stdout, stderr = branded["build"]
    assert (code, stderr) == (0, b""), stderr.decode("cp932", "replace")
    assert stdout.endswith(b"\r\n") and b"\n" not in stdout.replace(b"\r\n", b"")
    lines = stdout.decode("cp932").split("\r\n")[:-1]
    assert lines[-1] == say("ja", "summary.built", warnings=0, out=CONVERTED,
                            preview=f"{CONVERTED}\\preview")
    # The report on the output is the one written beside the preview, line for line.
    report = (branded["work"] / CONVERTED / "preview" / "report.txt").read_text("utf-8")
    # The brand's files named as a Windows user names them, in backslashes throughout.
    assert say("ja", "report.finished", resource="screen_hint",
               file=f"{BRAND}\\art\\hint.png") in lines
    assert all(f"  {line}\n" in report for line in lines[:-1]), lines


def test_apply_to_a_pipe_in_utf8(branded):
    code, stdout, stderr = branded["apply"]
    assert (code, stderr) == (0, b""), stderr.decode("utf-8", "replace")
    out = SHIPPED
    # The command that tries it names the tool as Wine started it: by its full Windows path.
    tool = "Z:" + str(branded["tool"]).replace("/", "\\")
    assert stdout.decode("utf-8") == "".join(line + "\r\n" for line in [
        say("ja", "apply.sign_before_shipping", out=out),
        say("ja", "apply.done", out=out, exe=branded["launcher"], count=RESOURCES_OF_A_BRAND,
            res=f"{CONVERTED}\\brand.res", version=VERSION),
        say("ja", "apply.try_it", command=f"{tool} try {out}")])


def test_the_linux_tool_writes_the_same_bytes(branded, tmp_path):
    work = branded["work"]
    native = tmp_path / "converted"
    done = subprocess.run([str(brand_fixture.TOOL), "build", str(work / BRAND), "--out",
                           str(native)], capture_output=True, timeout=300)
    assert done.returncode == 0, done.stderr.decode("utf-8", "replace")
    windows = work / CONVERTED
    for name in ["brand.res", "brand.json"] + [f"art/{p.name}" for p in (native / "art").iterdir()]:
        assert (windows / name).read_bytes() == (native / name).read_bytes(), name
    copy = tmp_path / "launcher.exe"
    done = subprocess.run([str(brand_fixture.TOOL), "apply", str(native), "--exe",
                           str(branded["top"] / bundle.LAUNCHER_32), "--out", str(copy)],
                          capture_output=True, timeout=300)
    assert done.returncode == 0, done.stderr.decode("utf-8", "replace")
    assert (work / "出荷" / "launcher.exe").read_bytes() == copy.read_bytes()


def preview(branded, name):
    img = Image.open(branded["work"] / CONVERTED / "preview" / f"{name}.png").convert("RGB")
    w, h = img.size
    data = list(img.getdata())
    return [data[y * w:(y + 1) * w] for y in range(h)]


def test_the_branded_launcher_shows_its_preview(branded, held, dist, probe, tmp_path):
    dist.install_program("launcher.exe", branded["work"] / "出荷" / "launcher.exe")
    launcher, window = start_held(held, probe)
    assert window.caption == brand_fixture.CAPTION.encode("cp932")
    counter = 20
    for at, name in FRAMES:
        ticks = counter - at
        if ticks:
            assert probe.tick(ticks) == (ticks, "done")
        counter = at
        assert picture_mismatch(probe, tmp_path / f"{name}.bmp", preview(branded, name)) is None, name
    probe.close_window()
    assert launcher.wait(EXIT_TIMEOUT) == 0


def test_try_from_the_bundle_shows_the_branded_window_and_the_hand_off(branded, wine_session, probe):
    """try on the brand folder, from the unpacked zip on a Japanese console: the branded window
    comes up, Start now is pressed, and the report names the installer's command line with
    [LINK] INSTALL's text and the button behind it, with exit code 0."""
    work = branded["work"]
    (work / "試す.ini").write_bytes(ini_bytes("[LINK]\nINSTALL=/typical /lang=ja\nCUSTUM=/custom\n"))
    env = dict(wine_session.env, LAUNCHER_TRY_NO_BOX="1")
    done = {}
    running = threading.Thread(target=lambda: done.update(result=run_on_console(
        wine_command(branded["tool"], "try", BRAND, "--ini", "試す.ini"), env, work, timeout=600)))
    running.start()
    try:
        # The brand is converted first, in the emulated tool: that may take a while.
        window = probe.find_window(timeout=600)
        assert window.caption == brand_fixture.CAPTION.encode("cp932")
        assert probe.tick(TICKS_TO_LIVE) == (TICKS_TO_LIVE, "done")
        assert probe.click(*START_NOW) == "gone"
    finally:
        running.join(600)
    code, shown = done["result"]
    assert code == 0, shown
    for line in (say("ja", "try.result_installer", how=say("ja", "try.how_start_now")),
                 say("ja", "try.command_line", command="setup.exe /typical /lang=ja"),
                 say("ja", "try.removed")):
        assert re.sub(r"\s", "", line) in shown, line
