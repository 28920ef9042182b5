"""The same brand folder gives the same bytes from every build of launcher-brand: the test brand
(drawn parts, finished pictures in JPEG and PNG, a WAV and an Ogg Vorbis voice, an icon from one
picture), a brand with a photo behind its screens and as its icon, and the sample brand, built by the native program, by launcher-brand.exe under the
64-bit Wine and by the 32-bit launcher-brand.exe under the 32-bit Wine, each laid out as the
release bundle has it. brand.res, brand.json, art/ and every picture of the preview must be the
same files; only report.txt, which names the files as each system writes paths, may differ."""

import subprocess

import pytest

import brand_fixture
from brand_fixture import SAMPLE, TOOL

# What the tool writes that names the files, as the system it runs on writes a path.
NAMES_PATHS = {"preview/report.txt"}


def tree(folder):
    return brand_fixture.output_tree(folder, skip=NAMES_PATHS)


@pytest.fixture(scope="module")
def brands(tmp_path_factory):
    base = tmp_path_factory.mktemp("brands")
    test_brand = brand_fixture.add_finished_pictures(brand_fixture.make_brand(base / "mirai"))
    # Pictures laid over a photo and over a screen of its own ground, buttons and dots in the
    # accent's hue, and a photo as the icon, spread over its own 15 and 255 colours.
    photo = brand_fixture.make_photo_brand(base / "photo")
    brand_fixture.photo_picture(seed=9).save(photo / "art" / "notice.png")
    brand_fixture.photo_picture(seed=5, size=(96, 96)).save(photo / "art" / "icon.png")
    with open(photo / "brand.toml", "a", encoding="utf-8") as toml:
        toml.write('\n[parts.backgrounds]\nnotice = "art/notice.png"\n\n[icon]\nfile = "art/icon.png"\n')
    return {"test-brand": test_brand, "photo-brand": photo, "sample": SAMPLE}


@pytest.fixture(scope="module")
def native(brands, tmp_path_factory):
    built = {}
    for name, brand in brands.items():
        out = tmp_path_factory.mktemp("native") / name
        done = subprocess.run([str(TOOL), "--lang", "en", "build", str(brand), "--out", str(out)],
                              capture_output=True, timeout=300)
        assert done.returncode == 0, done.stderr.decode("utf-8", "replace")
        built[name] = tree(out)
    # What is compared: the resources, the converted files and the preview's pictures.
    files = set(built["test-brand"])
    assert {"brand.res", "brand.json", "art/screen_starting.bmp", "art/voice02.wav", "art/app.ico",
            "preview/16-notice.png", "preview/contact-sheet.png"} <= files
    return built


@pytest.mark.parametrize("bits", [64, 32])
def test_every_build_writes_the_same_files(brands, native, wine, tmp_path, bits):
    prefix = wine.get(bits)
    program = wine.brand_tool(bits)
    for name, brand in brands.items():
        out = tmp_path / name
        done = prefix.run(program, "--lang", "en", "build", brand, "--out", out, timeout=900)
        assert done.returncode == 0, done.stderr.decode("cp932", "replace")
        written = tree(out)
        assert set(written) == set(native[name]), name
        assert sorted(f for f in written if written[f] != native[name][f]) == [], name
