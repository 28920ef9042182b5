"""The source folders depend on each other one way: each includes headers only from the folders
below it in LAYERS (src/brand/README.md draws them), so that the formats at the bottom never
reach up into what uses them and a folder can be read with only those below it in mind."""

import re

from brand_fixture import ROOT

SRC = ROOT / "src"
# Bottom first. The launcher's own folders are one layer: they are one program.
LAYERS = [
    {"console"},
    {"config", "handoff", "launcher", "artwork"},
    {"pe"},
    {"checker"},
    {"brand/messages"},
    {"brand/files"},
    {"brand/picture"},
    {"brand/voice"},
    {"brand/icon"},
    {"brand/resources"},
    {"brand/folder"},
    {"brand/convert"},
    {"brand/output"},
    {"brand/trial"},
    {"brand"},
    {"brand/studio"},
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(relative):
    """The folder a path under src/ belongs to: its first part, or two for a folder of brand/."""
    parts = relative.split("/")
    if parts[0] == "brand" and len(parts) > 2:
        return "brand/" + parts[1]
    return parts[0]


def layer_of(folder):
    for number, layer in enumerate(LAYERS):
        if folder in layer:
            return number
    return None


def sources():
    return sorted(p for p in SRC.rglob("*") if p.suffix in (".h", ".cpp"))


def test_every_source_folder_has_a_layer():
    folders = {folder_of(p.relative_to(SRC).as_posix()) for p in sources()}
    assert {f for f in folders if layer_of(f) is None} == set()


def test_no_folder_includes_from_a_folder_above_it():
    upward = []
    for path in sources():
        relative = path.relative_to(SRC).as_posix()
        mine = folder_of(relative)
        for header in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if not (SRC / header).is_file():
                continue  # resource.h, the generated version header, a third-party header
            theirs = folder_of(header)
            if theirs != mine and not (layer_of(theirs) < layer_of(mine) or
                                       LAYERS[layer_of(mine)] == LAYERS[layer_of(theirs)] and
                                       len(LAYERS[layer_of(mine)]) > 1):
                upward.append(f"{relative} includes {header}")
    assert upward == []
