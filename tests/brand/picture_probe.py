"""Runs the brand core's picture code on files, through the native determinism program's script
mode (tests/brand/determinism/pictures_dump.cpp), for the tests that hold its results against
the reference tool's Pillow."""

import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "artwork"))
DUMP = ROOT / "build" / "native" / "tests" / "brand" / "determinism" / "pictures_dump"
FONT_REGULAR = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FONT_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"


def hexcolour(c):
    return "%02X%02X%02X" % tuple(c)


def hextext(text):
    return text.encode("utf-8").hex() if text else "-"


class Probe:
    """Collects commands, runs them in one go, and returns the lines they printed."""

    def __init__(self, folder):
        if not DUMP.exists():
            pytest.fail(f"{DUMP} is missing: build the native tree first (scripts/build.sh)")
        self.folder = Path(folder)
        self.commands = []
        self.count = 0

    def path(self, suffix):
        self.count += 1
        return self.folder / f"p{self.count}{suffix}"

    def save(self, image):
        """A picture as a PNG file for the program to read."""
        p = self.path(".png")
        image.save(p)
        return p

    def add(self, *words):
        self.commands.append(" ".join(str(w) for w in words))

    def run(self):
        script = self.folder / "script.txt"
        script.write_text("\n".join(self.commands) + "\n", encoding="utf-8")
        self.commands = []
        done = subprocess.run([str(DUMP), "run", str(script)], capture_output=True, text=True,
                              timeout=300)
        assert done.returncode == 0, done.stderr
        return done.stdout.splitlines()
