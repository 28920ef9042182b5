"""The voice code gives the same samples on every build: voice_dump (tests/brand/determinism)
prints digests of clips converted from fixed inputs (every encoding, rate and channel count it
reads, clipping, the interpolated kernel, the Ogg Vorbis fixtures), and the native program, the
64-bit Windows one under the 64-bit Wine and the 32-bit one under the 32-bit Wine must print the
same lines."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import helpers  # noqa: E402

DUMP = {
    "native": ROOT / "build" / "native" / "tests" / "brand" / "determinism" / "voice_dump",
    "win64": ROOT / "build" / "win64" / "tests" / "brand" / "determinism" / "voice_dump.exe",
    "win32": ROOT / "build" / "win32" / "tests" / "brand" / "determinism" / "voice_dump.exe",
}
FIXTURES = ROOT / "tests" / "unit" / "brand" / "voices"
# Named relative to the fixtures' folder, which each run starts in: the same text for Wine.
OGG = sorted(p.name for p in FIXTURES.glob("*.ogg"))


def dump_lines(command, env=None):
    result = subprocess.run(command + OGG, cwd=FIXTURES, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=600)
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")
    return result.stdout.decode("ascii").replace("\r\n", "\n").splitlines()


def wine_env(prefix, bits):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("WINE", "LC_"))}
    env.update({"WINEPREFIX": str(prefix), "WINEDEBUG": "-all",
                "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d"})
    env.pop("DISPLAY", None)  # console programs; no window is opened
    if bits == 64:
        env.update(helpers.NO_32BIT_PROGRAMS)
    elif env.get("QEMU_CPU") == helpers.NO_32BIT_PROGRAMS["QEMU_CPU"]:
        del env["QEMU_CPU"]
    subprocess.run([helpers.WINE64, "wineboot", "-i"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=600, check=True)
    return env


def why_32bit_programs_cannot_run():
    try:
        result = subprocess.run(["/lib/ld-linux.so.2", "--version"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, timeout=120)
        if result.returncode == 0:
            return None
        return "an i386 program does not start: " + result.stderr.decode("utf-8", "replace")
    except OSError as error:
        return f"an i386 program does not start: {error}"


@pytest.fixture(scope="module")
def native():
    missing = [str(p) for p in DUMP.values() if not p.is_file()]
    if missing:
        pytest.fail("not built: " + ", ".join(missing) + " (run scripts/build.sh)", pytrace=False)
    lines = dump_lines([str(DUMP["native"])])
    # Every case converted (none refused), the kernel's numbers and both Ogg files among them.
    assert len(lines) == 3 + 15 + len(OGG) and not any("problem" in line for line in lines)
    return lines


def test_the_64_bit_windows_build_gives_the_same_samples(native, tmp_path):
    env = wine_env(tmp_path / "prefix", 64)
    assert dump_lines(helpers.wine_command(DUMP["win64"]), env) == native


def test_the_32_bit_windows_build_gives_the_same_samples(native, tmp_path):
    reason = why_32bit_programs_cannot_run()
    if reason:
        pytest.skip(f"the 32-bit build was not run: {reason}")
    env = wine_env(tmp_path / "prefix", 32)
    assert helpers.pe_machine(DUMP["win32"]) == helpers.IMAGE_FILE_MACHINE_I386
    assert dump_lines(helpers.wine_command(DUMP["win32"]), env) == native
