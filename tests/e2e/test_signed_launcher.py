"""A signed launcher still runs: each build, signed by the release command with a throwaway
certificate, shows the logo under Wine."""

import os
import subprocess
import sys

import pytest

import helpers
from helpers import ROOT, wait_until
from sequence_support import compose, screen_shows
from sequence_support import held  # noqa: F401  (a fixture)

sys.path.insert(0, str(ROOT / "tests" / "release"))
from pki import PASSWORD, Pki  # noqa: E402

LAUNCHER32 = helpers.BUILD_DIR.parent / "win32" / "launcher.exe"


@pytest.fixture(scope="module")
def signed(tmp_path_factory):
    """{bits: signed launcher.exe} for the builds there are."""
    folder = tmp_path_factory.mktemp("signed")
    pki = Pki(folder / "pki")
    key, cert = pki.issue("signer")
    p12 = pki.pkcs12("signer", key, cert)
    env = dict(os.environ, LAUNCHER_SIGN_PASSWORD=PASSWORD)
    out = {}
    for bits, source in ((64, helpers.LAUNCHER_EXE), (32, LAUNCHER32)):
        if not source.is_file():
            continue
        out[bits] = folder / f"launcher{bits}.exe"
        result = subprocess.run([str(ROOT / "scripts" / "release.sh"), "sign", "--pkcs12",
                                 str(p12), str(source), str(out[bits])], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        assert result.returncode == 0, result.stderr.decode()
        assert out[bits].read_bytes() != source.read_bytes()
    return out


def test_signed_64_bit_launcher_shows_the_logo(signed, dist, probe, held, tmp_path):
    dist.install_program("launcher.exe", signed[64])
    launcher = held()
    probe.find_window()
    probe.flush_paint()
    # The countdown is held, so the logo stays; the first paint may still be on its way.
    logo = compose("screen_logo")
    wait_until(lambda: screen_shows(probe, tmp_path / "logo.bmp", logo) is None, timeout=5.0,
               interval=0.1, what="the logo")
    probe.close_window()
    assert launcher.wait() == 0


def test_signed_32_bit_launcher_shows_the_logo(signed, dist, probe, tmp_path):
    if 32 not in signed:
        pytest.fail(f"not built: {LAUNCHER32} (run scripts/build.sh)", pytrace=False)
    if not os.access(helpers.WINE32, os.X_OK):
        pytest.skip("the 32-bit Wine is not installed, so no 32-bit program runs here")
    dist.install_program("launcher.exe", signed[32])
    run = dist.start()
    # The 32-bit Wine runs emulated here, and its first start in a prefix takes minutes.
    probe.find_window(timeout=300)
    # Its own timer runs: the logo stays for the first two ticks.
    logo = compose("screen_logo")
    wait_until(lambda: screen_shows(probe, tmp_path / "logo.bmp", logo) is None, timeout=3.0,
               interval=0.05, what="the logo")
    probe.close_window()
    assert run.wait() == 0
