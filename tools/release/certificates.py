"""What the signing certificate is, read with openssl before anything is signed: osslsigncode
signs with an expired certificate, or one that is not for code signing, without a word, and
Windows then rejects the signature on the customer's machine."""

import datetime
import re

from common import EXIT_SIGNING, EXIT_USAGE, ReleaseError, SecretPipe, run

PEM_CERTIFICATE = re.compile(
    rb"-----BEGIN CERTIFICATE-----\r?\n.*?-----END CERTIFICATE-----", re.S)

# Days before expiry from which a release gets a reminder.
EXPIRY_REMINDER_DAYS = 30


class Certificate:
    def __init__(self, pem, fields):
        self.pem = pem
        self.subject = fields.get("subject", "")
        self.issuer = fields.get("issuer", "")
        self.serial = fields.get("serial", "").upper()
        self.not_before = _parse_time(fields.get("notBefore"))
        self.not_after = _parse_time(fields.get("notAfter"))
        self.is_ca = fields.get("ca", False)
        # None: no extended key usage extension, so any use is allowed.
        self.extended_key_usage = fields.get("eku")

    @property
    def self_signed(self):
        return self.subject == self.issuer

    @property
    def for_code_signing(self):
        usage = self.extended_key_usage
        return usage is None or "Code Signing" in usage or "Any Extended Key Usage" in usage


def _parse_time(value):
    if not value:
        return None
    return datetime.datetime.strptime(value, "%Y-%m-%d %H:%M:%SZ").replace(
        tzinfo=datetime.timezone.utc)


def describe(openssl, pem, env):
    """The facts of one PEM certificate."""
    status, output = run(
        [openssl, "x509", "-noout", "-subject", "-issuer", "-serial", "-startdate", "-enddate",
         "-ext", "extendedKeyUsage,basicConstraints", "-dateopt", "iso_8601",
         "-nameopt", "oneline,-esc_msb"], env=env, input=pem)
    if status != 0:
        return None
    fields = {}
    lines = output.splitlines()
    for i, line in enumerate(lines):
        key, sep, value = line.partition("=")
        if sep and key in ("subject", "issuer", "serial", "notBefore", "notAfter"):
            fields[key] = value.strip()
        elif line.startswith("X509v3 Basic Constraints"):
            fields["ca"] = i + 1 < len(lines) and "CA:TRUE" in lines[i + 1]
        elif line.startswith("X509v3 Extended Key Usage"):
            fields["eku"] = [u.strip() for u in lines[i + 1].split(",")] if i + 1 < len(lines) else []
    return Certificate(pem, fields)


def split_pem(data):
    return [m.group(0) + b"\n" for m in PEM_CERTIFICATE.finditer(data)]


def read_certificate_file(openssl, path, env, trusted_roots=False):
    """Every certificate of a PEM file (or the one of a DER file), described. `trusted_roots`:
    the file is the one given with --ca, not the signer's."""
    try:
        data = path.read_bytes()
    except OSError:
        raise ReleaseError(EXIT_USAGE, "no-such-file", path=path)
    pems = split_pem(data)
    if not pems:
        status, output = run([openssl, "x509", "-inform", "DER", "-outform", "PEM"], env=env,
                             input=data)
        pems = split_pem(output.encode()) if status == 0 else []
    certificates = [describe(openssl, pem, env) for pem in pems]
    if not certificates or None in certificates:
        if trusted_roots:
            raise ReleaseError(EXIT_SIGNING, "ca-unreadable", file=path)
        raise ReleaseError(EXIT_SIGNING, "not-a-certificate", file=path)
    return certificates


def read_pkcs12(openssl, path, password, password_source, env):
    """(the key's certificates, the other certificates) of a PKCS#12 file. A wrong password
    and a file that is no PKCS#12 are told apart by openssl's account of the failure."""
    if not path.is_file():
        raise ReleaseError(EXIT_USAGE, "no-such-file", path=path)

    def export(which, legacy):
        with SecretPipe(password) as secret:
            args = [openssl, "pkcs12", "-in", path, "-passin", f"fd:{secret.read_fd}",
                    "-nokeys", which]
            if legacy:
                args.append("-legacy")
            return run(args, env=env, pass_fds=(secret.read_fd,))

    legacy = False
    status, output = export("-clcerts", legacy)
    if status != 0 and "unsupported" in output.lower():
        # Files exported by older Windows and OpenSSL use algorithms OpenSSL 3 keeps in its
        # legacy provider; osslsigncode loads that provider itself.
        legacy = True
        status, output = export("-clcerts", legacy)
    if status != 0:
        lowered = output.lower()
        if "invalid password" in lowered or "mac verify" in lowered:
            raise ReleaseError(EXIT_SIGNING, "wrong-password", file=path, source=password_source)
        raise ReleaseError(EXIT_SIGNING, "not-pkcs12", file=path)
    leaf = [describe(openssl, pem, env) for pem in split_pem(output.encode())]
    status, output = export("-cacerts", legacy)
    chain = [describe(openssl, pem, env) for pem in split_pem(output.encode())] if status == 0 else []
    leaf = [c for c in leaf if c]
    if not leaf:
        raise ReleaseError(EXIT_SIGNING, "no-certificate-in", file=path)
    return leaf, [c for c in chain if c]


def signing_certificate(certificates):
    """The certificate that signs: the first one that is no certificate authority."""
    for certificate in certificates:
        if not certificate.is_ca:
            return certificate
    return certificates[0]


def check_validity(certificates, path, now):
    """Refuse certificates outside their validity or not for code signing; the first one is the
    signer's. Returns the signer's expiry date."""
    signer = certificates[0]
    for certificate in certificates:
        if certificate.not_after and certificate.not_after <= now:
            raise ReleaseError(EXIT_SIGNING, "certificate-expired", subject=certificate.subject,
                               file=path, date=format_time(certificate.not_after))
        if certificate.not_before and certificate.not_before > now:
            raise ReleaseError(EXIT_SIGNING, "certificate-not-yet-valid",
                               subject=certificate.subject, file=path,
                               date=format_time(certificate.not_before))
    if not signer.for_code_signing:
        raise ReleaseError(EXIT_SIGNING, "certificate-not-for-code", subject=signer.subject,
                           file=path)
    return signer.not_after


def expires_soon(certificate, now):
    return (certificate.not_after is not None and
            certificate.not_after - now < datetime.timedelta(days=EXPIRY_REMINDER_DAYS))


def format_time(moment):
    return moment.strftime("%Y-%m-%d %H:%M UTC")
