"""Signing the built exes: Authenticode with SHA-256 through osslsigncode, checked against a
throwaway root; what a wrong key, password, certificate or time-stamp server gives; and that the
password never reaches a command line."""

import os
import shutil
import stat
import struct
import subprocess
from pathlib import Path

import pytest

from conftest import ROOT, osslsigncode_verify, run_release
from pki import PASSWORD
from tsa import closed_port_url

DESCRIPTION = "Launcher テスト"
URL = "https://example.com/launcher"


@pytest.fixture(scope="module")
def signed(built, material, tmp_path_factory):
    """Both launchers and the 32-bit checker, signed with the PKCS#12 file of the test root."""
    folder = tmp_path_factory.mktemp("signed")
    out = {}
    for name, source in (("launcher32", built.launcher32), ("launcher64", built.launcher64),
                         ("checker32", built.checker32)):
        out[name] = folder / f"{name}.exe"
        result = run_release("sign", "--pkcs12", material.p12, "--description", DESCRIPTION,
                             "--url", URL, source, out[name])
        assert result.returncode == 0, result.stderr.decode()
    return out


@pytest.mark.parametrize("name", ["launcher32", "launcher64", "checker32"])
def test_signature_verifies_against_the_root(signed, material, name):
    result = osslsigncode_verify(signed[name], material.ca)
    report = result.stdout.decode("utf-8", "replace")
    assert result.returncode == 0, report
    assert "Signature verification: ok" in report
    assert "Message digest algorithm  : SHA256" in report
    assert f"URL description: {URL}" in report
    assert "Text description: " in report
    assert "Number of verified signatures: 1" in report


@pytest.mark.parametrize("name", ["launcher32", "launcher64"])
def test_one_changed_byte_breaks_the_signature(signed, material, tmp_path, name):
    data = signed[name].read_bytes()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    # The link time stamp in the header, and a byte of the pictures in the middle of the file.
    for offset in (pe + 8, len(data) // 2):
        changed = bytearray(data)
        changed[offset] ^= 0x01
        path = tmp_path / f"changed-{offset}.exe"
        path.write_bytes(bytes(changed))
        result = osslsigncode_verify(path, material.ca)
        assert result.returncode != 0, f"a change at {offset:#x} went unnoticed"


def test_signed_launchers_pass_the_static_checks(signed):
    result = subprocess.run(["/usr/bin/python3", str(ROOT / "tests" / "static" / "check_pe.py"),
                             str(signed["launcher64"]), str(signed["launcher32"])],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    assert result.returncode == 0, result.stdout
    assert result.stdout.strip().endswith(", 0 failed")


def test_signing_leaves_the_program_as_it_was(built, signed):
    """Only the signature is added: the bytes before the certificate table stay, except the
    header's checksum and the table's entry."""
    original = built.launcher64.read_bytes()
    data = signed["launcher64"].read_bytes()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    security_entry = pe + 24 + 112 + 8 * 4
    checksum = pe + 24 + 64
    offset, size = struct.unpack_from("<II", data, security_entry)
    assert size > 0 and offset + size == len(data)
    masked = bytearray(data[:len(original)])
    for at, width in ((checksum, 4), (security_entry, 8)):
        masked[at:at + width] = original[at:at + width]
    assert bytes(masked) == original


def test_a_signature_is_replaced_not_nested(signed, material, tmp_path):
    again = tmp_path / "again.exe"
    result = run_release("sign", "--pkcs12", material.p12, "--ca", material.ca,
                         signed["launcher64"], again)
    assert result.returncode == 0, result.stderr.decode()
    assert b"already carries a signature, which is replaced" in result.stdout
    report = osslsigncode_verify(again, material.ca).stdout.decode("utf-8", "replace")
    assert "Signature verification: ok" in report
    assert "Number of verified signatures: 1" in report


def test_signing_in_place(built, material, tmp_path):
    target = tmp_path / "launcher.exe"
    shutil.copyfile(built.launcher64, target)
    result = run_release("sign", "--pkcs12", material.p12, target, target)
    assert result.returncode == 0, result.stderr.decode()
    assert osslsigncode_verify(target, material.ca).returncode == 0
    assert sorted(p.name for p in tmp_path.iterdir()) == ["launcher.exe"]


@pytest.mark.parametrize("p12, extra, checked", [
    pytest.param("p12", [], b"checked against the root certificate in", id="root-in-the-file"),
    pytest.param("leaf_only_p12", ["--ca", "CA"], b"checked against", id="root-given"),
    pytest.param("leaf_only_p12", [], b"the certificate chain was not", id="no-root"),
])
def test_what_the_check_after_signing_covers(built, material, tmp_path, p12, extra, checked):
    out = tmp_path / "signed.exe"
    extra = [material.ca if arg == "CA" else arg for arg in extra]
    result = run_release("sign", "--pkcs12", getattr(material, p12), *extra, built.launcher64,
                         out)
    assert result.returncode == 0, result.stderr.decode()
    assert checked in result.stdout
    assert osslsigncode_verify(out, material.ca).returncode == 0


def test_time_stamp_from_an_rfc3161_server(built, material, tsa, tmp_path):
    out = tmp_path / "stamped.exe"
    before = tsa.requests
    # The first server refuses the connection; osslsigncode goes on to the next.
    result = run_release("sign", "--pkcs12", material.p12, "--timestamp", closed_port_url(),
                         "--timestamp", tsa.url, built.launcher32, out)
    assert result.returncode == 0, result.stderr.decode()
    assert tsa.requests > before
    assert b"no time-stamp server given" not in result.stderr
    report = osslsigncode_verify(out, material.ca, "-TSA-CAfile", material.ca)
    text = report.stdout.decode("utf-8", "replace")
    assert report.returncode == 0, text
    assert "Timestamp Server Signature verification: ok" in text


@pytest.fixture
def softhsm():
    """softhsm2, which the token tests sign through. Without it they are skipped, except on CI
    (CI=true), where that would leave signing from a token untested: there they fail."""
    if not Path(SOFTHSM_MODULE).is_file() or not shutil.which("softhsm2-util"):
        reason = "softhsm2 is not installed (scripts/setup.sh installs it)"
        if os.environ.get("CI") == "true":
            pytest.fail(reason, pytrace=False)
        pytest.skip(reason)


def test_signing_from_a_pkcs11_token(softhsm, built, material, tmp_path):
    token = SoftToken(tmp_path, material)
    out = tmp_path / "token-signed.exe"
    result = run_release("sign", "--pkcs11-module", SOFTHSM_MODULE, "--pkcs11-key", token.uri,
                         "--cert", material.signer_cert, "--password-file", token.pin_file,
                         "--ca", material.ca, built.launcher64, out, env=token.env,
                         password=None)
    assert result.returncode == 0, result.stderr.decode()
    assert osslsigncode_verify(out, material.ca).returncode == 0


SOFTHSM_MODULE = "/usr/lib/softhsm/libsofthsm2.so"
PIN = "4711"


class SoftToken:
    """A software PKCS#11 token of its own, holding the signer's key."""

    def __init__(self, folder, material):
        tokens = folder / "tokens"
        tokens.mkdir()
        config = folder / "softhsm2.conf"
        config.write_text(f"directories.tokendir = {tokens}\nobjectstore.backend = file\n"
                          "log.level = ERROR\n")
        self.env = dict(os.environ, SOFTHSM2_CONF=str(config))
        label = "launcher-test"
        for args in (["--init-token", "--free", "--label", label, "--pin", PIN, "--so-pin", "9876"],
                     ["--import", material.pki.pkcs8(material.signer_key), "--token", label,
                      "--label", "signer", "--id", "01", "--pin", PIN]):
            subprocess.run(["softhsm2-util", *map(str, args)], env=self.env, check=True,
                           stdout=subprocess.DEVNULL)
        self.uri = f"pkcs11:token={label};object=signer;type=private"
        self.pin_file = folder / "pin"
        self.pin_file.write_text(PIN + "\n")
        self.pin_file.chmod(0o600)


# Each refusal: the command line (placeholders filled below), the password in the environment,
# the exit status and what the message must say.
REFUSALS = [
    pytest.param(["--pkcs12", "{p12}"], "wrong", 3,
                 ["wrong password for {p12}", "LAUNCHER_SIGN_PASSWORD"], id="wrong-password-env"),
    pytest.param(["--pkcs12", "{p12}", "--password-file", "{bad_password_file}"], None, 3,
                 ["wrong password for {p12}", "the file {bad_password_file}"],
                 id="wrong-password-file"),
    pytest.param(["--pkcs12", "{p12}"], None, 2, ["{p12} needs a password",
                                                  "LAUNCHER_SIGN_PASSWORD"], id="no-password"),
    pytest.param(["--pkcs12", "{missing}"], PASSWORD, 2, ["{missing} does not exist"],
                 id="missing-pkcs12"),
    pytest.param(["--pkcs12", "{not_p12}"], PASSWORD, 3, ["{not_p12} is not a PKCS#12 file"],
                 id="not-pkcs12"),
    pytest.param(["--pkcs12", "{expired}"], PASSWORD, 3, ["in {expired} expired on",
                                                          "renew it"], id="expired"),
    pytest.param(["--pkcs12", "{future}"], PASSWORD, 3, ["in {future} is valid only from"],
                 id="not-yet-valid"),
    pytest.param(["--pkcs12", "{server}"], PASSWORD, 3, ["in {server} is not for code signing"],
                 id="not-for-code-signing"),
    pytest.param(["--pkcs12", "{p12}", "--timestamp", "{closed}"], PASSWORD, 3,
                 ["no time stamp for {input}", "{closed} did not answer", "nothing was written"],
                 id="time-stamp-server-unreachable"),
    pytest.param(["--pkcs11-module", "/usr/lib/softhsm/libsofthsm2.so", "--pkcs11-key",
                  "pkcs11:object=x"], None, 2, ["missing: --cert"], id="pkcs11-without-cert"),
    pytest.param(["--pkcs11-module", "/usr/lib/softhsm/libsofthsm2.so", "--pkcs11-key", "pkcs11:object=x",
                  "--cert", "{missing}"], None, 2, ["{missing} does not exist"],
                 id="pkcs11-missing-cert"),
    pytest.param(["--pkcs11-module", "{missing}", "--pkcs11-key", "pkcs11:object=x",
                  "--cert", "{cert}"], None, 2, ["{missing} does not exist"],
                 id="pkcs11-missing-module"),
    pytest.param(["--pkcs11-module", "/usr/lib/softhsm/libsofthsm2.so", "--pkcs11-key",
                  "pkcs11:object=x", "--cert", "{not_p12}"], None, 3,
                 ["{not_p12} holds no certificate openssl can read"], id="cert-file-without-certificate"),
    pytest.param(["--pkcs12", "{p12}", "--ca", "{not_p12}"], PASSWORD, 3,
                 ["{not_p12} holds no certificate"], id="ca-file-without-certificates"),
]


@pytest.mark.parametrize("args, password, status, says", REFUSALS)
def test_refusals_leave_no_output(built, material, tmp_path, args, password, status, says):
    names = {
        "p12": material.p12, "expired": material.expired_p12, "future": material.future_p12,
        "server": material.server_p12, "missing": tmp_path / "missing.p12",
        "not_p12": tmp_path / "not.p12", "closed": closed_port_url(),
        "bad_password_file": tmp_path / "password.txt", "input": built.launcher64,
        "cert": material.signer_cert,
    }
    (tmp_path / "not.p12").write_text("this is no key\n")
    (tmp_path / "password.txt").write_text("not the password\n")
    (tmp_path / "password.txt").chmod(0o600)
    out_dir = tmp_path / "out"
    out_dir.mkdir()
    out = out_dir / "launcher.exe"
    result = run_release("sign", *[a.format(**names) for a in args], built.launcher64, out,
                         password=password)
    stderr = result.stderr.decode("utf-8", "replace")
    assert result.returncode == status, stderr
    assert stderr.count("release: error: ") == 1, stderr
    for fragment in says:
        assert fragment.format(**names) in stderr
    assert list(out_dir.iterdir()) == []


@pytest.mark.parametrize("case", ["wrong-pin", "other-certificate", "unknown-key"])
def test_token_refusals(softhsm, built, material, tmp_path, case):
    token = SoftToken(tmp_path, material)
    uri, cert, says = token.uri, material.signer_cert, None
    if case == "wrong-pin":
        token.pin_file.write_text("0000\n")
        says = "the token refused the PIN"
    elif case == "other-certificate":
        cert = material.other_cert
        says = f"the certificate in {cert} does not belong to the key"
    else:
        uri = uri.replace("object=signer", "object=nobody")
        says = f"the key {uri} was not found through {SOFTHSM_MODULE}"
    out_dir = tmp_path / "out"
    out_dir.mkdir()
    result = run_release("sign", "--pkcs11-module", SOFTHSM_MODULE, "--pkcs11-key", uri,
                         "--cert", cert, "--password-file", token.pin_file, built.launcher64,
                         out_dir / "launcher.exe", env=token.env, password=None)
    assert result.returncode == 3, result.stderr.decode()
    assert says in result.stderr.decode("utf-8", "replace")
    assert list(out_dir.iterdir()) == []


def test_a_failed_signing_in_place_leaves_the_file_as_it_was(built, material, tmp_path):
    target = tmp_path / "launcher.exe"
    shutil.copyfile(built.launcher64, target)
    result = run_release("sign", "--pkcs12", material.p12, "--timestamp", closed_port_url(),
                         target, target)
    assert result.returncode == 3
    assert target.read_bytes() == built.launcher64.read_bytes()
    assert sorted(p.name for p in tmp_path.iterdir()) == ["launcher.exe"]


def test_the_password_reaches_no_command_line_and_no_environment(built, material, tmp_path):
    """Wrappers in front of openssl and osslsigncode record what every run of them was given."""
    wrappers = tmp_path / "bin"
    wrappers.mkdir()
    log = tmp_path / "calls.log"
    for tool in ("openssl", "osslsigncode"):
        real = shutil.which(tool)
        wrapper = wrappers / tool
        wrapper.write_text(f'#!/bin/sh\n{{ printf "%s\\n" "$0" "$@"; env; }} >> "{log}"\n'
                           f'exec "{real}" "$@"\n')
        wrapper.chmod(wrapper.stat().st_mode | stat.S_IXUSR)
    env = dict(os.environ, PATH=f"{wrappers}:{os.environ['PATH']}")
    out = tmp_path / "signed.exe"
    result = run_release("sign", "--pkcs12", material.p12, built.launcher64, out, env=env)
    assert result.returncode == 0, result.stderr.decode()
    calls = log.read_bytes()
    assert b"osslsigncode" in calls and b"openssl" in calls
    assert PASSWORD.encode("utf-8") not in calls
    assert b"LAUNCHER_SIGN_PASSWORD" not in calls


def _recording_wrappers(folder, log, tools, fail=()):
    """Scripts in front of `tools` on PATH that record each start's command line and
    environment in `log`; those in `fail` then stop with status 1 instead of running the tool."""
    folder.mkdir()
    for tool in tools:
        real = shutil.which(tool)
        end = "exit 1" if tool in fail else f'exec "{real}" "$@"'
        wrapper = folder / tool
        wrapper.write_text(f'#!/bin/sh\n{{ printf "%s\\n" "$0" "$@"; env; }} >> "{log}"\n{end}\n')
        wrapper.chmod(wrapper.stat().st_mode | stat.S_IXUSR)
    return dict(os.environ, PATH=f"{folder}:{os.environ['PATH']}")


@pytest.mark.parametrize("variable", [None, "MY_SIGNING_SECRET"])
def test_the_build_never_sees_the_password(material, tmp_path, variable):
    """A release that signs reads the password first; cmake (here a stand-in that records what
    it was given and fails at once, as a planted one would log it), git and openssl are started
    after that and must find it nowhere."""
    log = tmp_path / "calls.log"
    env = _recording_wrappers(tmp_path / "bin", log, ("cmake", "git", "openssl"), fail=("cmake",))
    args = ["--pkcs12", material.p12, "--build-dir", tmp_path / "build", "--out", tmp_path / "out"]
    if variable:
        env[variable] = PASSWORD
        args += ["--password-env", variable]
    result = run_release(*args, env=env, password=None if variable else PASSWORD)
    assert result.returncode == 1, result.stderr.decode()
    calls = log.read_bytes()
    assert b"/cmake\n" in calls and b"/git\n" in calls and b"/openssl\n" in calls
    assert PASSWORD.encode("utf-8") not in calls
    assert (variable or "LAUNCHER_SIGN_PASSWORD").encode() + b"=" not in calls


def test_a_password_file_others_can_read_is_refused(built, material, tmp_path):
    secret = tmp_path / "password"
    secret.write_text(PASSWORD + "\n")
    secret.chmod(0o644)
    result = run_release("sign", "--pkcs12", material.p12, "--password-file", secret,
                         built.launcher64, tmp_path / "signed.exe", password=None)
    stderr = result.stderr.decode("utf-8", "replace")
    assert result.returncode == 2, stderr
    assert f"chmod 600 {secret}" in stderr and "0644" in stderr
    assert not (tmp_path / "signed.exe").exists()


def test_a_self_signed_certificate_is_its_own_root(built, tmp_path):
    """A self-signed code-signing certificate (a publisher's test key) is the root the signature
    is checked against, as the guide says of a root inside the PKCS#12 file."""
    key, cert, p12 = tmp_path / "self.key", tmp_path / "self.pem", tmp_path / "self.p12"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                    "-out", cert, "-days", "5", "-subj", "/CN=Self Signed Publisher",
                    "-addext", "extendedKeyUsage=codeSigning"], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["openssl", "pkcs12", "-export", "-inkey", key, "-in", cert, "-out", p12,
                    "-passout", "stdin"], input=PASSWORD.encode() + b"\n", check=True)
    out = tmp_path / "signed.exe"
    result = run_release("sign", "--pkcs12", p12, built.launcher64, out)
    output = result.stdout.decode("utf-8", "replace") + result.stderr.decode("utf-8", "replace")
    assert result.returncode == 0, output
    assert f"checked against the root certificate in {p12}" in output and "--ca" not in output, output
