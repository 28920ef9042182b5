"""Authenticode signing of the built exes with osslsigncode, SHA-256.

The key is a PKCS#12 file, or a key on a PKCS#11 token with its certificate in a file. Before
anything is signed the certificate is read with openssl and refused when it has expired, is not
yet valid or is not for code signing. Each exe is signed into a private folder beside its
destination, the signature is checked there, and only then is the file renamed into place: a
failure never leaves an unsigned or half-written file where the signed one belongs."""

import datetime
import os
import re
import shutil
import subprocess
import tempfile
from pathlib import Path

import certificates
from common import (EXIT_SIGNING, EXIT_USAGE, ReleaseError, SecretPipe, child_env, need_tool,
                    note, run, tail, warn)
from messages import text
from pe_file import read_header

DEFAULT_PASSWORD_VARIABLE = "LAUNCHER_SIGN_PASSWORD"
# A time-stamp server that accepts the connection but never answers must not hang a release.
SIGN_TIMEOUT_SECONDS = 300
SYSTEM_CA_BUNDLE = Path("/etc/ssl/certs/ca-certificates.crt")

_DIGEST_CURRENT = re.compile(r"Current message digest\s*:\s*([0-9A-Fa-f]+)")
_DIGEST_CALCULATED = re.compile(r"Calculated message digest\s*:\s*([0-9A-Fa-f]+)")
_NO_TIMESTAMP = re.compile(r"Timestamp is not available|No timestamp", re.I)


class SigningOptions:
    """What the command line says about signing."""

    def __init__(self):
        self.pkcs12 = None
        self.pkcs11_module = None
        self.pkcs11_key = None
        self.pkcs11_engine = None
        self.cert = None
        self.password_env = None
        self.password_file = None
        self.description = None
        self.url = None
        self.timestamps = []
        self.ca = None
        # Filled once by take_password.
        self.password = None
        self.password_source = ""
        self.password_taken = False

    @property
    def pkcs11_given(self):
        return any((self.pkcs11_module, self.pkcs11_key, self.cert, self.pkcs11_engine))

    @property
    def wanted(self):
        return bool(self.pkcs12 or self.pkcs11_given)


class Signer:
    """A checked key, ready to sign any number of files."""

    def __init__(self, options, osslsigncode, openssl, password, password_source, env,
                 signer_cert, trust_pems, expires):
        self.options = options
        self.osslsigncode = osslsigncode
        self.openssl = openssl
        self.password = password
        self.password_source = password_source
        self.env = env
        self.certificate = signer_cert
        self.trust_pems = trust_pems          # roots to check the signature against
        self.trust_source = options.ca or options.pkcs12 or options.cert
        self.expires = expires
        help_text = run([osslsigncode, "--help"], env=env)[1]
        # Newer osslsigncode fetches the revocation lists named in the certificates while it
        # verifies; the check after signing is of the file just written, and must not need
        # the network.
        self.verify_offline = ["-ignore-crl"] if "-ignore-crl" in help_text else []

    @property
    def key_name(self):
        return str(self.options.pkcs12 or self.options.pkcs11_key)

    def sign(self, source, output, shown=None):
        """Sign `source` into `output` (which may be `source` itself). `shown`: how messages
        name the file (the program a release signs in a folder of its own), else its path."""
        source, output = Path(source), Path(output)
        shown_source, shown_output = shown or source, shown or output
        header = read_header(source)
        if header is None:
            raise ReleaseError(EXIT_USAGE, "input-not-pe", file=source)
        if not output.parent.is_dir() or output.is_dir():
            reason = (text("reason-not-a-folder", path=output.parent)
                      if not output.parent.is_dir() else text("reason-is-a-folder", path=output))
            raise ReleaseError(EXIT_USAGE, "output-not-writable", file=output, reason=reason)
        try:
            work = Path(tempfile.mkdtemp(prefix=f".{output.name}.signing-", dir=output.parent))
        except OSError as e:
            raise ReleaseError(EXIT_USAGE, "output-not-writable", file=output, reason=e.strerror)
        try:
            note("signing", file=shown_source)
            unsigned = source
            if header.signed:
                note("replacing-signature", file=shown_source)
                unsigned = work / "unsigned.exe"
                status, _ = run([self.osslsigncode, "remove-signature", "-in", source,
                                 "-out", unsigned], env=self.env)
                if status != 0 or not unsigned.is_file():
                    raise ReleaseError(EXIT_SIGNING, "signature-unremovable", file=shown_source)
            signed = work / output.name
            self._osslsigncode_sign(unsigned, signed, shown_source)
            checked = self._check(signed, work, shown_output)
            os.chmod(signed, 0o644)
            os.replace(signed, output)
            note("signed", file=shown_output, checked=checked)
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def _key_arguments(self):
        o = self.options
        if o.pkcs12:
            return ["-pkcs12", o.pkcs12]
        args = ["-pkcs11module", o.pkcs11_module, "-key", o.pkcs11_key, "-certs", o.cert]
        if o.pkcs11_engine:
            args = ["-pkcs11engine", o.pkcs11_engine] + args
        return args

    def _osslsigncode_sign(self, unsigned, signed, shown_name):
        o = self.options
        args = [self.osslsigncode, "sign", *self._key_arguments(), "-h", "sha256"]
        if o.description:
            args += ["-n", o.description]
        if o.url:
            args += ["-i", o.url]
        for url in o.timestamps:
            args += ["-ts", url]
        pipe = None
        pass_fds = ()
        if self.password is not None:
            if self.password == "":
                args += ["-pass", ""]   # an empty password reveals nothing
            else:
                pipe = SecretPipe(self.password)
                args += ["-readpass", pipe.path]
                pass_fds = (pipe.read_fd,)
        args += ["-in", unsigned, "-out", signed]
        try:
            status, output = run(args, env=self.env, pass_fds=pass_fds,
                                 timeout=SIGN_TIMEOUT_SECONDS)
        except subprocess.TimeoutExpired:
            if o.timestamps:
                raise ReleaseError(EXIT_SIGNING, "timestamp-timeout", file=shown_name,
                                   seconds=SIGN_TIMEOUT_SECONDS, urls=", ".join(o.timestamps))
            raise ReleaseError(EXIT_SIGNING, "sign-failed", file=shown_name,
                               output=text("no-answer", seconds=SIGN_TIMEOUT_SECONDS))
        finally:
            if pipe:
                pipe.close()
        if status == 0 and signed.is_file():
            return
        lowered = output.lower()
        if "timestamping failed" in lowered or "failed to get data" in lowered \
                or "curl failure" in lowered:
            raise ReleaseError(EXIT_SIGNING, "timestamp-failed", file=shown_name,
                               urls=", ".join(o.timestamps))
        if "pin incorrect" in lowered or "pin_incorrect" in lowered:
            raise ReleaseError(EXIT_SIGNING, "pin-incorrect", key=self.key_name,
                               source=self.password_source)
        if "key values mismatch" in lowered:
            raise ReleaseError(EXIT_SIGNING, "key-certificate-mismatch", cert=o.cert or o.pkcs12,
                               key=self.key_name)
        if o.pkcs11_module and ("object not found" in lowered
                                or "failed to load private key" in lowered):
            raise ReleaseError(EXIT_SIGNING, "token-key-not-found", key=o.pkcs11_key,
                               module=o.pkcs11_module)
        if "mac verify" in lowered or "wrong password" in lowered:
            raise ReleaseError(EXIT_SIGNING, "wrong-password", file=o.pkcs12,
                               source=self.password_source)
        raise ReleaseError(EXIT_SIGNING, "sign-failed", file=shown_name, output=tail(output, 12))

    def _check(self, signed, work, output):
        """Verify the file just signed; the account of what was checked."""
        args = [self.osslsigncode, "verify", *self.verify_offline, "-in", signed]
        trust = None
        if self.trust_pems:
            trust = work / "trusted-roots.pem"
            trust.write_bytes(b"".join(self.trust_pems))
            args += ["-CAfile", trust]
        if self.options.timestamps:
            # The time-stamp server's certificate: the system's roots, and the given ones.
            tsa = work / "tsa-roots.pem"
            system = SYSTEM_CA_BUNDLE.read_bytes() if SYSTEM_CA_BUNDLE.is_file() else b""
            tsa.write_bytes(system + b"".join(self.trust_pems))
            args += ["-TSA-CAfile", tsa]
        status, report = run(args, env=self.env)
        current = _DIGEST_CURRENT.findall(report)
        calculated = _DIGEST_CALCULATED.findall(report)
        if not current or not calculated or current[0].upper() != calculated[0].upper():
            raise ReleaseError(EXIT_SIGNING, "verify-failed", file=output, output=tail(report, 12))
        serial = re.escape(self.certificate.serial.lstrip("0"))
        if not re.search(r"Serial\s*:\s*0*" + serial + r"\b", report, re.I):
            raise ReleaseError(EXIT_SIGNING, "signer-differs", file=output,
                               subject=self.certificate.subject)
        if self.options.timestamps and _NO_TIMESTAMP.search(report):
            raise ReleaseError(EXIT_SIGNING, "timestamp-missing", file=output)
        if trust is None:
            return text("checked-digest-only")
        if status != 0:
            raise ReleaseError(EXIT_SIGNING, "verify-failed", file=output, output=tail(report, 12))
        if self.options.ca:
            return text("checked-against-ca", ca=self.options.ca)
        return text("checked-against-chain", source=self.trust_source)


def take_password(options):
    """Read the password (or PIN) once, as soon as the command line is known, and take it out of
    this process's environment, so that no program the release runs inherits it: the signers
    (osslsigncode, openssl) get it through a pipe, the build and the checks never see it.
    Stores it on `options` as `password` and `password_source` ("" when none is needed)."""
    o = options
    password, source = None, ""
    try:
        if o.wanted and not o.password_taken:
            password, source = _read_password(o)
    finally:
        for variable in {o.password_env or DEFAULT_PASSWORD_VARIABLE, DEFAULT_PASSWORD_VARIABLE}:
            os.environ.pop(variable, None)
    if not o.password_taken:
        o.password, o.password_source, o.password_taken = password, source, True


def _read_password(o):
    """(password or None, where it came from for messages)."""
    if o.password_file:
        path = Path(o.password_file)
        try:
            mode = path.stat().st_mode
        except OSError as e:
            raise ReleaseError(EXIT_USAGE, "password-file-unreadable", file=path, reason=e.strerror)
        # Like ssh with a private key: a secret others can read is no longer one.
        if mode & 0o044:
            raise ReleaseError(EXIT_USAGE, "password-file-readable", file=path,
                               mode="%04o" % (mode & 0o7777))
        try:
            data = path.read_bytes().decode("utf-8")
        except (OSError, UnicodeDecodeError) as e:
            reason = e.strerror if isinstance(e, OSError) else text("reason-not-utf8")
            raise ReleaseError(EXIT_USAGE, "password-file-unreadable", file=path, reason=reason)
        # Editors end a file with a line end; it is not part of the password.
        for end in ("\r\n", "\n"):
            if data.endswith(end):
                data = data[:-len(end)]
                break
        return data, text("source-file", file=path)
    variable = o.password_env or DEFAULT_PASSWORD_VARIABLE
    if variable in os.environ:
        return os.environ[variable], text("source-env", variable=variable)
    if o.password_env:
        raise ReleaseError(EXIT_USAGE, "password-env-missing", variable=variable)
    if o.pkcs12:
        raise ReleaseError(EXIT_USAGE, "no-password", key=o.pkcs12, variable=variable)
    # A token that needs no PIN, or asks for it on its own reader.
    return None, ""


def prepare(options, now=None):
    """Check the key and its certificate; a Signer, or a ReleaseError saying what is wrong."""
    o = options
    if o.pkcs12 and o.pkcs11_given:
        raise ReleaseError(EXIT_USAGE, "key-sources-conflict")
    if o.password_env and o.password_file:
        raise ReleaseError(EXIT_USAGE, "password-sources-conflict")
    if not o.pkcs12:
        missing = [name for name, value in (("--pkcs11-module", o.pkcs11_module),
                                            ("--pkcs11-key", o.pkcs11_key),
                                            ("--cert", o.cert)) if not value]
        if missing:
            raise ReleaseError(EXIT_USAGE, "pkcs11-incomplete", missing=", ".join(missing))
        # A bare name is left to the system's library search; a path must exist.
        for path in (o.pkcs11_module, o.pkcs11_engine):
            if path and "/" in path and not Path(path).is_file():
                raise ReleaseError(EXIT_USAGE, "no-such-file", path=path)
    osslsigncode = need_tool("osslsigncode")
    openssl = need_tool("openssl")
    take_password(o)
    password, source = o.password, o.password_source
    if password is not None and len(password.encode("utf-8")) > SecretPipe.LIMIT:
        raise ReleaseError(EXIT_USAGE, "password-pipe-too-long", source=source)
    # The children get the password through a pipe; the variable is gone already.
    env = child_env()
    now = now or datetime.datetime.now(datetime.timezone.utc)

    if o.pkcs12:
        o.pkcs12 = Path(o.pkcs12)
        leaf, chain = certificates.read_pkcs12(openssl, o.pkcs12, password or "", source, env)
        material = o.pkcs12
        ordered = [certificates.signing_certificate(leaf)] + chain
    else:
        o.cert = Path(o.cert)
        every = certificates.read_certificate_file(openssl, o.cert, env)
        signer_cert = certificates.signing_certificate(every)
        chain = [c for c in every if c is not signer_cert]
        material = o.cert
        ordered = [signer_cert] + chain
    expires = certificates.check_validity(ordered, material, now)
    signer_cert = ordered[0]

    if o.ca:
        o.ca = Path(o.ca)
        roots = certificates.read_certificate_file(openssl, o.ca, env, trusted_roots=True)
        trust = [c.pem for c in roots]
    else:
        # The roots the file itself holds; a self-signed signing certificate is its own root.
        trust = [c.pem for c in ordered if c.self_signed]

    if not o.timestamps:
        warn("no-timestamp-warning", date=certificates.format_time(expires))
    if certificates.expires_soon(signer_cert, now):
        warn("certificate-expires-soon", subject=signer_cert.subject, file=material,
             date=certificates.format_time(expires))
    return Signer(o, osslsigncode, openssl, password, source, env, signer_cert, trust, expires)
