"""The 32-bit launcher, signed by the release command with a throwaway certificate, still runs
and shows the logo: signing touches only the certificate table, which the loader must skip."""

import sys

import helpers
from helpers import ROOT
from sequence_support import compose
from sequence_support import held  # noqa: F401  (a fixture)
from win32_support import EXIT_TIMEOUT, picture_mismatch, start_held

sys.path.insert(0, str(ROOT / "tests" / "release"))
from pki import sign_with_throwaway_certificate  # noqa: E402


def test_signed_launcher_shows_the_logo(dist, probe, held, tmp_path):
    signed = tmp_path / "signed.exe"
    sign_with_throwaway_certificate(tmp_path / "pki", helpers.launcher_exe(32), signed)
    dist.install_program("launcher.exe", signed)
    launcher, window = start_held(held, probe)
    assert picture_mismatch(probe, tmp_path / "logo.bmp", compose("screen_logo")) is None
    probe.close_window()
    assert launcher.wait(EXIT_TIMEOUT) == 0
