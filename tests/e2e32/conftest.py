"""Fixtures of the 32-bit launcher's tests: the Wine bench of tests/e2e (its helpers, its probe and
distribution fixtures) in a session of its own whose build under test is build/win32.

The probe and the stand-in stay 64-bit programs, which start at native speed: the probe watches
the launcher from outside through the window system (windows, pixels, messages, message boxes),
which is the same whatever the bitness of the process on the other side, and the stand-in only
records what the launcher handed to CreateProcessA. Only what runs inside the launcher's
process, the sequence host's hooks, is built 32-bit as the launcher is.

The 32-bit Wine is a 32-bit Linux program. Where the kernel cannot run those and binfmt_misc
could not be given qemu's i386 emulator for them (scripts/setup.sh tries), every test here is
skipped, and the run ends with a banner that says so and why: a skip here means that the 32-bit
launcher was not run at all. On CI (CI=true) they fail instead."""

import importlib.util
import os
import statistics
import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
E2E_DIR = ROOT / "tests" / "e2e"
if str(E2E_DIR) not in sys.path:
    sys.path.insert(0, str(E2E_DIR))

import helpers  # noqa: E402
import win32_support  # noqa: E402

_source = importlib.util.spec_from_file_location("e2e_bench_fixtures_32", E2E_DIR / "conftest.py")
_bench = importlib.util.module_from_spec(_source)
_source.loader.exec_module(_bench)

probe = _bench.probe
dist = _bench.dist
make_dist = _bench.make_dist
registry_key = _bench.registry_key

BINFMT = Path("/proc/sys/fs/binfmt_misc")
# An i386 ELF program that every system with the 32-bit C library has, and that runs on its own.
I386_PROGRAM = Path("/lib/ld-linux.so.2")

_skipped_because = []


def _check_prerequisites():
    """Fail, naming the fix, when something that scripts/setup.sh or scripts/build.sh makes is
    missing."""
    programs = {
        helpers.launcher_exe(32): 32,
        helpers.BUILD_DIR_32 / "tests" / "e2e" / "sequence_host.exe": 32,
        helpers.TOOLS_DIR / "probe.exe": 64,
        helpers.TOOLS_DIR / "standin.exe": 64,
    }
    missing = [str(path) for path in programs if not path.is_file()]
    if missing:
        pytest.fail("not built: " + ", ".join(missing) + " (run scripts/build.sh)", pytrace=False)
    machines = {64: 0x8664, 32: helpers.IMAGE_FILE_MACHINE_I386}
    wrong = [f"{path} is not a {bits}-bit program" for path, bits in programs.items()
             if helpers.pe_machine(path) != machines[bits]]
    if wrong:
        pytest.fail("; ".join(wrong), pytrace=False)
    loader = Path(helpers.WINE32)
    if not (loader.is_absolute() and loader.is_file()):
        pytest.fail("the 32-bit Wine (wine32:i386) is not installed: run scripts/setup.sh",
                    pytrace=False)
    if not (loader.parent / "wine-preloader").is_file():
        pytest.fail("Wine's 32-bit preloader (wine32-preloader:i386) is not installed: run "
                    "scripts/setup.sh; without it every 32-bit start costs a minute or more "
                    "under emulation", pytrace=False)


def _why_32bit_programs_cannot_run():
    """None when this machine runs 32-bit Linux programs, natively or through binfmt_misc;
    otherwise the reason, as far as the kernel's interfaces tell it."""
    try:
        result = subprocess.run([str(I386_PROGRAM), "--version"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, timeout=120)
        if result.returncode == 0:
            return None
        failure = f"exit code {result.returncode}: " + result.stderr.decode("utf-8", "replace")
    except OSError as error:
        failure = str(error)
    if not (BINFMT / "register").exists():
        return (f"the kernel runs no i386 programs ({failure.strip()}), and binfmt_misc is not "
                f"mounted on {BINFMT} (scripts/setup.sh could not mount it)")
    if (BINFMT / "status").read_text().strip() == "disabled":
        return f"the kernel runs no i386 programs ({failure.strip()}), and binfmt_misc is disabled"
    entry = BINFMT / "qemu-i386"
    if not entry.exists():
        return (f"the kernel runs no i386 programs ({failure.strip()}), and it refused the "
                f"binfmt_misc entry for qemu-i386-static (see scripts/setup.sh)")
    if entry.read_text().splitlines()[0] == "disabled":
        return f"the binfmt_misc entry {entry} is disabled"
    return f"an i386 program does not start through {entry}: {failure.strip()}"


@pytest.fixture(scope="session")
def wine_session():
    _check_prerequisites()
    reason = _why_32bit_programs_cannot_run()
    if reason:
        # On CI (CI=true) the launcher that ships must have run: no skip there.
        if os.environ.get("CI") == "true":
            pytest.fail(f"32-bit launcher not tested: {reason}", pytrace=False)
        _skipped_because.append(reason)
        pytest.skip(f"32-bit launcher not tested: {reason}")
    with _bench.japanese_wine_session(32) as session:
        yield session


def pytest_terminal_summary(terminalreporter):
    if _skipped_because:
        terminalreporter.section("THE 32-BIT LAUNCHER WAS NOT TESTED AT RUN TIME", sep="!",
                                 red=True, bold=True)
        terminalreporter.line(f"Skipped: {_skipped_because[0]}", red=True, bold=True)
        terminalreporter.line("Only its static checks ran. On a machine whose kernel accepts the "
                              "binfmt_misc entry, scripts/setup.sh sets it up.", red=True)
    times = win32_support.START_TIMES
    if times:
        terminalreporter.line(
            f"32-bit launcher starts under Wine: {len(times)}; seconds from the start to its "
            f"window or message box: least {min(times):.1f}, median "
            f"{statistics.median(times):.1f}, most {max(times):.1f}")
