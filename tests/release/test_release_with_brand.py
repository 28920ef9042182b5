"""The one release command with a brand folder: the build takes the brand from source, and both
launchers in the bundle carry the brand's resources (pictures, clips, texts, version) while
passing every static check."""

import json
import os
import re
import shutil
import subprocess
import sys
import zipfile

import pytest
from PIL import Image

from conftest import RELEASE, ROOT

sys.path.insert(0, str(ROOT / "tests" / "brand"))
sys.path.insert(0, str(ROOT / "tests" / "static"))
import brand_fixture  # noqa: E402
import check_pe  # noqa: E402

VERSION = (ROOT / "VERSION").read_text().strip()
TOP = f"launcher-{VERSION}"
LAUNCHERS = ("32bit-for-all-windows/launcher.exe", "64bit-for-64bit-windows-only/launcher.exe")
# What the test brand states, which both launchers must carry: not what the converter passed on.
# Its clips are stated by their length (CLIP_SECONDS); check_pe's exact "clip sizes" is set aside.
STATED = {
    "texts": {"default_caption": brand_fixture.CAPTION,
              "installed_last_line": brand_fixture.MESSAGE_LINE},
    "version": dict(brand_fixture.VERSION, product_version=list(brand_fixture.PRODUCT_VERSION)),
    "voices": {},
}
CLIP_SECONDS = {"VOICE01": brand_fixture.VOICE01_SECONDS, "VOICE02": brand_fixture.VOICE02_SECONDS}


@pytest.fixture(scope="module")
def releases(tmp_path_factory):
    """The branded release made twice at once, as two publishers would: the brand folder and the
    build in folders of other names and depths."""
    first = tmp_path_factory.mktemp("branded-release")
    second = tmp_path_factory.mktemp("another") / "deeper" / "place"
    brand = brand_fixture.make_brand(first / "brand").resolve()
    shutil.copytree(brand, second / "the-brand")
    running = []
    for base, folder in ((first, brand), (second, second / "the-brand")):
        env = dict(os.environ)
        env.pop("LAUNCHER_SIGN_PASSWORD", None)
        running.append(subprocess.Popen(
            [str(RELEASE), "--brand", str(folder), "--build-dir", str(base / "build"),
             "--out", str(base / "out")], env=env, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE))
    for process in running:
        _, stderr = process.communicate()
        assert process.returncode == 0, stderr.decode()
    return first, second


@pytest.fixture(scope="module")
def branded_release(releases):
    base = releases[0]
    unpacked = base / "unpacked"
    with zipfile.ZipFile(base / "out" / f"{TOP}.zip") as archive:
        archive.extractall(unpacked)
    description = json.loads((base / "build" / "win64" / "brand" / "brand.json").read_text("utf-8"))
    return unpacked / TOP, description


def test_two_releases_of_one_commit_and_brand_are_the_same_bytes(releases):
    first, second = ((base / "out" / f"{TOP}.zip").read_bytes() for base in releases)
    assert first == second


def test_the_bundle_says_which_brand_it_carries(releases, branded_release):
    folder, _ = branded_release
    note = (folder / "README.txt").read_bytes().decode("utf-8-sig")
    # The brand's digest as its definition gives it, from the brand folder itself: the bundle
    # must carry that one, whatever its own brand.json says.
    digest = brand_fixture.sha256sum_digest(releases[0] / "brand", brand_fixture.BRAND_FILES)
    assert json.loads((folder / "brand" / "brand.json").read_text("utf-8"))["digest"] == digest
    # In the Japanese half and in the English one.
    for part in (brand_fixture.VERSION["product_name"], brand_fixture.VERSION["company_name"],
                 ".".join(map(str, brand_fixture.PRODUCT_VERSION)), digest,
                 "scripts/release.sh --brand"):
        assert note.count(part) >= 2, part
    assert "Nothing of the sample maker" in note and "見本のメーカーのものは含まれていません" in note
    sheet = Image.open(folder / "brand" / "contact-sheet.png")
    assert sheet.size[0] > 1500


def bitmap_ids():
    """The launcher's bitmap identifier of each picture of a brand, by the launcher's own
    resource.h: IDB_ and the picture's name, the dot strips by their lit dots."""
    defines = {k: int(v) for k, v in re.findall(r"#define\s+(IDB_\w+)\s+(\d+)",
                                                  (ROOT / "res" / "resource.h").read_text())}
    ids = {f"dots_{n:02}": defines["IDB_DOTS_NONE" if n == 0 else "IDB_DOTS_ALL" if n == 15 else
                                   f"IDB_DOTS_{n}"] for n in range(16)}
    for name in ("blank", "screen_logo", "screen_thanks", "screen_notice", "screen_hint",
                 "screen_starting", "btn_cancel", "btn_start_now", "btn_custom"):
        ids[name] = defines["IDB_" + name.upper()]
    return ids


@pytest.fixture(scope="module")
def converted_again(releases, tmp_path_factory):
    """The release's brand folder converted once more, here, by this tree's tool: what each
    picture of both launchers must be."""
    out = tmp_path_factory.mktemp("again") / "out"
    code, _, stderr = brand_fixture.run_tool("build", releases[0] / "brand", "--out", out,
                                             "--no-preview")
    assert code == 0, stderr
    return out


def test_both_bundled_launchers_carry_the_brand(branded_release, converted_again):
    folder, _ = branded_release
    for name in LAUNCHERS:
        # Each of the 25 pictures in its own place, as the brand's conversion made it (a
        # bitmap resource is its .bmp file without the 14-byte file header).
        resources = check_pe.Pe(folder / name).resources()
        for picture, number in bitmap_ids().items():
            expected = (converted_again / "art" / f"{picture}.bmp").read_bytes()[14:]
            assert resources.get((check_pe.RT_BITMAP, number, check_pe.LANG_JA)) == expected, \
                (name, picture)
        results = {check: (ok, seen) for check, ok, seen in check_pe.checks(folder / name, STATED)}
        sizes = results.pop("clip sizes")[1]
        assert [(check, seen) for check, (ok, seen) in results.items() if not ok] == [], name
        # Each clip is as long as the brand's recording: mono 16-bit PCM at 44,100 Hz after its
        # 44-byte header, give or take a sample or two of the rate conversion.
        for clip, seconds in CLIP_SECONDS.items():
            assert abs((sizes[clip] - 44) / 2 - seconds * 44100) <= 2, (name, clip, sizes)
        # And they are not the sample's any more.
        assert any(not ok for _, ok, _ in check_pe.checks(folder / name)), name


def test_the_branded_bundle_checks_out(branded_release):
    folder, _ = branded_release
    result = subprocess.run(["sha256sum", "--strict", "-c", "SHA256SUMS"], cwd=folder,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    assert result.returncode == 0, result.stdout.decode()
