"""Fixtures of the release tests: the built programs, a throwaway certificate authority, a local
time-stamp server, and the release command run as a publisher runs it."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent
for path in (HERE, ROOT / "tools" / "release"):
    if str(path) not in sys.path:
        sys.path.insert(0, str(path))

from pki import PASSWORD, Pki  # noqa: E402
from tsa import TimeStampServer  # noqa: E402

RELEASE = ROOT / "scripts" / "release.sh"
BUILD = Path(os.environ.get("RELEASE_TEST_BUILD_DIR", ROOT / "build"))


class Built:
    """The programs scripts/build.sh made, which the tests sign and bundle."""

    def __init__(self):
        self.dir = BUILD
        self.launcher32 = BUILD / "win32" / "launcher.exe"
        self.launcher64 = BUILD / "win64" / "launcher.exe"
        self.checker32 = BUILD / "win32" / "launcher-check.exe"
        self.brand_tool32 = BUILD / "win32" / "launcher-brand.exe"
        self.stand_in32 = BUILD / "win32" / "try-stand-in.exe"
        self.brand_studio32 = BUILD / "win32" / "launcher-brand-studio.exe"
        self.native_checker = BUILD / "native" / "launcher-check"
        missing = [str(p) for p in (self.launcher32, self.launcher64, self.checker32,
                                    self.brand_tool32, self.stand_in32, self.brand_studio32,
                                    self.native_checker)
                   if not p.is_file()]
        if missing:
            pytest.fail("not built: " + ", ".join(missing) + " (run scripts/build.sh)",
                        pytrace=False)


@pytest.fixture(autouse=True, scope="session")
def english_locale():
    """The release tests run in English unless a test asks for Japanese, whatever the locale of
    the machine that runs them: the tool takes its language from LC_ALL, LC_MESSAGES and LANG."""
    with pytest.MonkeyPatch.context() as patch:
        patch.setenv("LC_ALL", "C.UTF-8")
        patch.delenv("LC_MESSAGES", raising=False)
        patch.setenv("LANG", "C.UTF-8")
        yield


@pytest.fixture(scope="session")
def built():
    return Built()


def run_release(*args, env=None, password=PASSWORD, cwd=None):
    """scripts/release.sh with `args`; the password in LAUNCHER_SIGN_PASSWORD unless None."""
    environment = dict(os.environ if env is None else env)
    environment.pop("LAUNCHER_SIGN_PASSWORD", None)
    if password is not None:
        environment["LAUNCHER_SIGN_PASSWORD"] = password
    return subprocess.run([str(RELEASE), *[str(a) for a in args]], env=environment, cwd=cwd,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)


class Material:
    """Everything the signing tests sign with, made once per run."""

    def __init__(self, folder):
        self.pki = Pki(folder)
        self.ca = self.pki.ca
        self.signer_key, self.signer_cert = self.pki.issue("signer")
        self.p12 = self.pki.pkcs12("signer", self.signer_key, self.signer_cert)
        self.leaf_only_p12 = self.pki.pkcs12("leaf-only", self.signer_key, self.signer_cert,
                                             with_root=False)
        self.expired_p12 = self.pki.pkcs12("expired", *self.pki.issue(
            "expired", start_days=-400, end_days=-35))
        self.future_p12 = self.pki.pkcs12("future", *self.pki.issue(
            "future", start_days=3, end_days=400))
        self.server_p12 = self.pki.pkcs12("server", *self.pki.issue(
            "server", extensions="server"))
        self.other_key, self.other_cert = self.pki.issue("other")
        self.tsa_key, self.tsa_cert = self.pki.issue("tsa", extensions="time_stamping",
                                                     subject="/CN=Throwaway Time Stamps")


@pytest.fixture(scope="session")
def material(tmp_path_factory):
    return Material(tmp_path_factory.mktemp("pki"))


@pytest.fixture(scope="session")
def tsa(material, tmp_path_factory):
    server = TimeStampServer(tmp_path_factory.mktemp("tsa"), material.tsa_key,
                             material.tsa_cert, material.ca)
    yield server
    server.close()


def osslsigncode_verify(path, ca, *extra):
    return subprocess.run(["osslsigncode", "verify", "-CAfile", str(ca), *map(str, extra),
                           "-in", str(path)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
