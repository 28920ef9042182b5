"""The one version number: VERSION, read by cmake/version.cmake, in the version block of both
launchers, in `launcher-check --version` and in the release command."""

import subprocess
import sys

import pytest

from conftest import ROOT, run_release

sys.path.insert(0, str(ROOT / "tests" / "static"))
import check_pe  # noqa: E402

VERSION = (ROOT / "VERSION").read_text().strip()


def words(text):
    """The text with each run of blanks and line ends as one blank."""
    return " ".join(text.split())


def read_version(tmp_path, content):
    version_file = tmp_path / "VERSION"
    version_file.write_bytes(content)
    header = tmp_path / "launcher_version.h"
    result = subprocess.run(["cmake", f"-DVERSION_FILE={version_file}",
                             f"-DVERSION_HEADER={header}", "-P",
                             str(ROOT / "cmake" / "version.cmake")],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    return result, header


@pytest.mark.parametrize("content, numbers, text", [
    (b"1.0.1.1\n", "1,0,1,1", "1, 0, 1, 1"),
    (b"2.10.300.65535\r\n", "2,10,300,65535", "2, 10, 300, 65535"),
    (b" 0.0.0.0 ", "0,0,0,0", "0, 0, 0, 0"),
])
def test_a_version_gives_the_header(tmp_path, content, numbers, text):
    result, header = read_version(tmp_path, content)
    assert result.returncode == 0, result.stderr
    lines = header.read_text().splitlines()
    assert f"#define LAUNCHER_FILEVERSION      {numbers}" in lines
    assert f'#define LAUNCHER_FILEVERSION_STR  "{text}"' in lines
    assert f'#define LAUNCHER_VERSION          "{content.decode().strip()}"' in lines


@pytest.mark.parametrize("content, says", [
    (b"1.0.1\n", "is not a version"),
    (b"1.0.1.1.1\n", "is not a version"),
    (b"v1.0.1.1\n", "is not a version"),
    (b"1.0.1.1\n2.0.0.0\n", "is not a version"),
    (b"", "is not a version"),
    (b"1.0.65536.1\n", "above 65535"),
    (b"1.0.1000000.1\n", "above 65535"),
    (b"1.08.1.1\n", "leading zero"),
])
def test_a_malformed_version_stops_the_build(tmp_path, content, says):
    result, header = read_version(tmp_path, content)
    assert result.returncode != 0
    # CMake wraps its message at a fixed width, so where a line breaks depends on the length of
    # the path in it: the words are compared, not the lines.
    assert words(str(tmp_path / "VERSION")) + ": " in words(result.stderr)
    assert says in words(result.stderr)
    assert not header.exists()


@pytest.mark.parametrize("tree", ["win32", "win64"])
def test_the_launchers_carry_the_version(built, tree):
    pe = check_pe.Pe(str(built.dir / tree / "launcher.exe"))
    block = pe.resources()[(check_pe.RT_VERSION, 1, check_pe.LANG_JA)]
    numbers = [int(n) for n in VERSION.split(".")]
    # VS_FIXEDFILEINFO follows the block's header and key; its signature is 0xFEEF04BD.
    fixed = block.index(b"\xbd\x04\xef\xfe")
    ms, ls = int.from_bytes(block[fixed + 8:fixed + 12], "little"), \
        int.from_bytes(block[fixed + 12:fixed + 16], "little")
    assert [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF] == numbers
    assert (", ".join(map(str, numbers)) + "\0").encode("utf-16-le") in block


def test_launcher_check_prints_the_version(built):
    result = subprocess.run([str(built.native_checker), "--version"], stdout=subprocess.PIPE)
    assert result.returncode == 0
    assert result.stdout.decode() == f"launcher-check {VERSION}\n"
    usage = subprocess.run([str(built.native_checker), "--help"], stdout=subprocess.PIPE)
    assert b"--version" in usage.stdout


def test_the_release_command_prints_the_version():
    result = run_release("--version", password=None)
    assert result.returncode == 0
    assert result.stdout.decode().strip().endswith(VERSION)
