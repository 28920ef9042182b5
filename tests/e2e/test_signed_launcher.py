"""A signed launcher still runs: the 64-bit build, signed by the release command with a throwaway
certificate, shows the logo under Wine (the 32-bit build's twin is in tests/e2e32)."""

import sys

import helpers
from helpers import ROOT, wait_until
from sequence_support import compose, screen_shows
from sequence_support import held  # noqa: F401  (a fixture)

sys.path.insert(0, str(ROOT / "tests" / "release"))
from pki import sign_with_throwaway_certificate  # noqa: E402


def test_signed_64_bit_launcher_shows_the_logo(dist, probe, held, tmp_path):
    signed = tmp_path / "signed.exe"
    sign_with_throwaway_certificate(tmp_path / "pki", helpers.LAUNCHER_EXE, signed)
    dist.install_program("launcher.exe", signed)
    launcher = held()
    probe.find_window()
    probe.flush_paint()
    # The countdown is held, so the logo stays; the first paint may still be on its way.
    logo = compose("screen_logo")
    wait_until(lambda: screen_shows(probe, tmp_path / "logo.bmp", logo) is None, timeout=5.0,
               interval=0.1, what="the logo")
    probe.close_window()
    assert launcher.wait() == 0
