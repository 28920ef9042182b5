"""A throwaway certificate authority for the signing tests, made with openssl: a root, code-signing
certificates (valid, expired, not yet valid, for another purpose), a time-stamping certificate,
and the PKCS#12 files a publisher would export."""

import datetime
import os
import subprocess
from pathlib import Path

PASSWORD = "correct horse 電池 staple"

_CONFIG = """\
[ca]
default_ca = throwaway

[throwaway]
dir = {dir}
database = $dir/index.txt
serial = $dir/serial
new_certs_dir = $dir/issued
certificate = $dir/ca.pem
private_key = $dir/ca.key
default_md = sha256
policy = anything
unique_subject = no
copy_extensions = none

[anything]
commonName = supplied
organizationName = optional

[req]
distinguished_name = dn
prompt = no

[dn]
CN = unused

[root]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash

[code_signing]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid

[server]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth

[time_stamping]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
"""


def openssl(*args, cwd=None, input=None):
    result = subprocess.run(["openssl", *[str(a) for a in args]], cwd=cwd, input=input,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if result.returncode != 0:
        raise RuntimeError(f"openssl {' '.join(map(str, args))} failed:\n"
                           + result.stderr.decode(errors="replace"))
    return result.stdout


def _stamp(moment):
    return moment.strftime("%Y%m%d%H%M%SZ")


class Pki:
    def __init__(self, folder):
        self.dir = Path(folder)
        (self.dir / "issued").mkdir(parents=True)
        (self.dir / "index.txt").write_text("")
        (self.dir / "serial").write_text("1000\n")
        self.config = self.dir / "openssl.cnf"
        self.config.write_text(_CONFIG.format(dir=self.dir))
        self.ca_key = self.dir / "ca.key"
        self.ca = self.dir / "ca.pem"
        openssl("req", "-config", self.config, "-x509", "-newkey", "rsa:2048", "-nodes",
                "-keyout", self.ca_key, "-out", self.ca, "-days", "30",
                "-subj", "/CN=Throwaway Test Root", "-extensions", "root")

    def issue(self, name, extensions="code_signing", start_days=-1, end_days=10,
              subject=None):
        """A key and a certificate valid from now + start_days to now + end_days."""
        now = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
        key = self.dir / f"{name}.key"
        csr = self.dir / f"{name}.csr"
        cert = self.dir / f"{name}.pem"
        openssl("req", "-config", self.config, "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                "-out", csr, "-subj", subject or f"/CN=Test Publisher {name}/O=Launcher Tests")
        openssl("ca", "-config", self.config, "-batch", "-notext", "-in", csr, "-out", cert,
                "-extensions", extensions,
                "-startdate", _stamp(now + datetime.timedelta(days=start_days)),
                "-enddate", _stamp(now + datetime.timedelta(days=end_days)))
        return key, cert

    def pkcs12(self, name, key, cert, with_root=True, password=PASSWORD):
        """The key and certificate (and the root) as a .p12 file under `password`."""
        path = self.dir / f"{name}.p12"
        args = ["pkcs12", "-export", "-inkey", key, "-in", cert, "-out", path,
                "-passout", "stdin", "-name", name]
        if with_root:
            args += ["-certfile", self.ca]
        openssl(*args, input=password.encode() + b"\n")
        return path

    def pkcs8(self, key):
        """The key as unencrypted PKCS#8 PEM, the form softhsm2-util imports."""
        path = key.with_suffix(".p8")
        openssl("pkcs8", "-topk8", "-nocrypt", "-in", key, "-out", path)
        return path


def sign_with_throwaway_certificate(folder, source, signed):
    """Sign `source` into `signed` by the release command, as a publisher would, with a
    certificate of a throwaway authority made in `folder`."""
    root = Path(__file__).resolve().parents[2]
    pki = Pki(Path(folder))
    key, cert = pki.issue("signer")
    p12 = pki.pkcs12("signer", key, cert)
    result = subprocess.run([str(root / "scripts" / "release.sh"), "sign", "--pkcs12", str(p12),
                             str(source), str(signed)],
                            env=dict(os.environ, LAUNCHER_SIGN_PASSWORD=PASSWORD),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")
    # Checked by osslsigncode against the throwaway root, not by the release tool's own reading.
    verified = subprocess.run(["osslsigncode", "verify", "-CAfile", str(pki.ca), "-in", str(signed)],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    assert verified.returncode == 0, \
        f"{signed} carries no valid signature:\n" + verified.stdout.decode("utf-8", "replace")
