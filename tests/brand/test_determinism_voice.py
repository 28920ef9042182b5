"""The voice code gives the same samples on every build: voice_dump (tests/brand/determinism)
prints digests of clips converted from fixed inputs (every encoding, rate and channel count it
reads, clipping, the interpolated kernel, the Ogg Vorbis fixtures), and the native program, the
64-bit Windows one under the 64-bit Wine and the 32-bit one under the 32-bit Wine must print the
same lines."""

import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
DUMP = {
    "native": ROOT / "build" / "native" / "tests" / "brand" / "determinism" / "voice_dump",
    "win64": ROOT / "build" / "win64" / "tests" / "brand" / "determinism" / "voice_dump.exe",
    "win32": ROOT / "build" / "win32" / "tests" / "brand" / "determinism" / "voice_dump.exe",
}
FIXTURES = ROOT / "tests" / "unit" / "brand" / "voice" / "voices"
# Named relative to the fixtures' folder, which each run starts in: the same text for Wine.
OGG = sorted(p.name for p in FIXTURES.glob("*.ogg"))


def dump_lines(result):
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")
    return result.stdout.decode("ascii").replace("\r\n", "\n").splitlines()


@pytest.fixture(scope="module")
def native():
    missing = [str(p) for p in DUMP.values() if not p.is_file()]
    if missing:
        pytest.fail("not built: " + ", ".join(missing) + " (run scripts/build.sh)", pytrace=False)
    lines = dump_lines(subprocess.run([str(DUMP["native"])] + OGG, cwd=FIXTURES, capture_output=True,
                                      timeout=600))
    # Every case converted (none refused), the kernel's numbers and both Ogg files among them.
    assert len(lines) == 3 + 15 + len(OGG) and not any("problem" in line for line in lines)
    return lines


@pytest.mark.parametrize("target, bits", [("win64", 64), ("win32", 32)])
def test_each_windows_build_gives_the_same_samples(native, wine, target, bits):
    assert dump_lines(wine.get(bits).run(DUMP[target], *OGG, cwd=FIXTURES)) == native
