"""The brand's digest is what the guide says it is: the SHA-256 of the listing sha256sum prints,
run in the brand folder, for brand.toml and every file the brand names (not the sample's),
sorted by path; so a publisher can compute it without the tool, and it tells brands apart by any
byte of any file they use, and by nothing else."""

import json
import shutil

import pytest
from PIL import Image

from brand_fixture import run_tool, sha256sum_digest

pytestmark = pytest.mark.cli

BRAND_TOML = """\
[version]
company_name = "Kestrel Soft"
[parts]
logo = "art/./logo.png"
mascot = "art\\\\mascot.png"
[icon]
file = "art/icon.png"
"""


def make(folder, logo_colour=(0, 128, 128)):
    (folder / "art").mkdir(parents=True)
    (folder / "brand.toml").write_text(BRAND_TOML, encoding="utf-8")
    Image.new("RGB", (120, 60), logo_colour).save(folder / "art" / "logo.png")
    Image.new("RGBA", (60, 60), (200, 30, 140, 255)).save(folder / "art" / "mascot.png")
    Image.new("RGBA", (64, 64), (0, 100, 200, 255)).save(folder / "art" / "icon.png")
    return folder


def digest_of(brand, out):
    code, _, stderr = run_tool("build", brand, "--out", out, "--no-preview", "--no-res")
    assert code == 0, stderr
    return json.loads((out / "brand.json").read_text(encoding="utf-8"))["digest"]


def test_the_digest_is_that_of_the_listing_sha256sum_prints(tmp_path):
    brand = make(tmp_path / "brand")
    digest = digest_of(brand, tmp_path / "out")
    # The names as they are in the folder, however brand.toml spells them.
    assert digest == sha256sum_digest(brand, ["art/logo.png", "art/mascot.png", "art/icon.png"])
    assert len(digest) == 64


def test_the_digest_tells_brands_apart_by_every_file_they_use_and_only_those(tmp_path):
    brand = make(tmp_path / "brand")
    first = digest_of(brand, tmp_path / "out")
    # A file the brand does not name changes nothing.
    (brand / "art" / "unused.png").write_bytes(b"not part of the brand")
    assert digest_of(brand, tmp_path / "out") == first
    # Another logo, all else the same: another digest; and so for the mascot and brand.toml.
    other = make(tmp_path / "other", logo_colour=(0, 129, 128))
    assert digest_of(other, tmp_path / "out-other") not in (first, "")
    shutil.copy(brand / "art" / "logo.png", other / "art" / "logo.png")
    assert digest_of(other, tmp_path / "out-other") == first
    Image.new("RGBA", (60, 60), (200, 30, 141, 255)).save(other / "art" / "mascot.png")
    assert digest_of(other, tmp_path / "out-other") != first
    shutil.copy(brand / "art" / "mascot.png", other / "art" / "mascot.png")
    with open(other / "brand.toml", "a", encoding="utf-8") as toml:
        toml.write("# a comment\n")
    assert digest_of(other, tmp_path / "out-other") != first
