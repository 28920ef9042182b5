"""The self-checking Windows programs (tests/e2e/win/*_check.cpp) built as 32-bit programs, run
under the 32-bit Wine: the system's initialization-file reading against the launcher's reader,
and the 32-bit launcher.exe's resources and artwork as Windows loads them."""

import pytest

from helpers import BUILD_DIR_32

CHECKS = sorted(path.name for path in (BUILD_DIR_32 / "tests" / "e2e").glob("*_check.exe"))


def test_the_32_bit_checks_are_built():
    assert CHECKS, f"no *_check.exe in {BUILD_DIR_32 / 'tests' / 'e2e'}: run scripts/build.sh"


@pytest.mark.parametrize("program", CHECKS)
def test_self_checking_program(wine_session, program):
    result = wine_session.wine(str(BUILD_DIR_32 / "tests" / "e2e" / program), check=False,
                               timeout=300)
    output = (result.stdout + result.stderr).decode("utf-8", "replace")
    assert result.returncode == 0, output
