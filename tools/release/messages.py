"""Every text the release tool shows its user, by message id.

Each text names its placeholders ({file}, {url}, ...), filled by name. Code never writes a
user-facing sentence of its own: it passes an id and the values, so that another language can be
added here alone, with the same ids and placeholders.
"""

import string

PROGRAM = "release"

MESSAGES = {
    # Command line.
    "usage": """\
usage: scripts/release.sh [--brand DIR] [--out DIR] [--build-dir DIR] [--no-build]
                          [SIGNING OPTIONS]
       scripts/release.sh sign SIGNING OPTIONS INPUT.exe OUTPUT.exe
       scripts/release.sh --help | --version

Without a command: builds the 32-bit and 64-bit launcher.exe and the Windows launcher-check.exe
from this source tree (reproducibly, in fresh build folders), signs them when signing options
are given, and writes the release bundle launcher-VERSION.zip with SHA256SUMS.

  --brand DIR        build with the brand folder DIR (passed to CMake as LAUNCHER_BRAND_DIR)
  --out DIR          where the bundle is written (default: build/release)
  --build-dir DIR    where the three build trees are made (default: build/release)
  --no-build         take the programs already built in DIR/win32, DIR/win64 and DIR/native

sign: signs one built exe (for instance one branded after the build) into OUTPUT.exe, which
may be INPUT.exe itself; OUTPUT.exe is written only once the signature has been checked.

Signing options (a PKCS#12 file, or a key on a PKCS#11 token with its certificate file):
  --pkcs12 FILE            key and certificate chain (.p12 / .pfx)
  --pkcs11-module LIB      the token's PKCS#11 module (for instance opensc-pkcs11.so)
  --pkcs11-key URI         the key on the token (pkcs11:token=...;object=...;type=private)
  --cert FILE              the certificate (and chain) of that key, PEM
  --pkcs11-engine FILE     the OpenSSL engine for PKCS#11 (default: the installed one)
  --password-env NAME      environment variable holding the password or PIN
                           (default: LAUNCHER_SIGN_PASSWORD)
  --password-file FILE     file holding the password or PIN (its last line end is ignored)
  --description TEXT       the program's description in the signature
  --url URL                the publisher's web address in the signature
  --timestamp URL          RFC 3161 time-stamp server; may be given more than once, tried in turn
  --ca FILE                trusted root certificates (PEM) to check the signed files against

The password never goes on a command line: osslsigncode and openssl read it from a pipe.

Exit status: 0 done; 1 the build, the template check or the bundle failed; 2 wrong command
line or a missing input; 3 signing refused or failed (key, password, certificate, time-stamp
server); 4 a program this tool needs is not installed.
""",
    "version": "release tool of launcher {version}",
    "prefix-error": "{program}: error: {text}",
    "prefix-warning": "{program}: warning: {text}",
    "prefix-note": "{program}: {text}",
    "unknown-option": "unknown option {option}; see --help",
    "option-needs-value": "{option} needs a value; see --help",
    "unexpected-argument": "unexpected argument {argument}; see --help",
    "sign-needs-files": "sign needs the input exe and the output file: "
                        "scripts/release.sh sign [options] INPUT.exe OUTPUT.exe",
    "sign-needs-key": "sign needs a key: --pkcs12 FILE, or --pkcs11-module, --pkcs11-key "
                      "and --cert",
    "key-sources-conflict": "give either --pkcs12 or the --pkcs11-... options, not both",
    "pkcs11-incomplete": "a key on a PKCS#11 token needs --pkcs11-module, --pkcs11-key and "
                         "--cert (the certificate file of that key); missing: {missing}",
    "password-sources-conflict": "give the password either through --password-env or "
                                 "--password-file, not both",
    "signing-option-without-key": "{option} is a signing option, but no key is given "
                                  "(--pkcs12, or --pkcs11-module with --pkcs11-key and --cert)",
    "brand-without-build": "--brand needs a build: it cannot be applied with --no-build",
    "no-such-folder": "{path} is not a folder",
    "no-such-file": "{path} does not exist or is not a file",

    # Tools and source tree.
    "tool-missing": "{tool} is not installed: run scripts/setup.sh (Debian package {package})",
    "no-epoch": "cannot tell the release time: {root} is not a git checkout and "
                "SOURCE_DATE_EPOCH is not set; set it to the release's time in seconds since "
                "1970 (for example the time of its commit)",
    "bad-epoch": "SOURCE_DATE_EPOCH is \"{value}\": it must be a number of seconds since "
                 "1970-01-01 00:00 UTC",
    "dirty-tree": "the source tree has changes that are not committed: this release cannot be "
                  "rebuilt from commit {commit} alone",

    # Build.
    "building": "building {tree} ({what}) in {path}",
    "tree-win32": "32-bit Windows",
    "tree-win64": "64-bit Windows",
    "tree-native": "the checker for this machine",
    "build-failed": "building {tree} failed; the last lines of {log}:\n{tail}",
    "brand-unsupported": "this source tree cannot build with a brand: its CMake files do not "
                         "know LAUNCHER_BRAND_DIR (the brand conversion is not part of it yet)",
    "not-built": "{path} is missing: build first (scripts/release.sh without --no-build, or "
                 "scripts/build.sh for --build-dir build)",
    "wrong-machine": "{path} is not a {expected} program (its header says {found}): the build "
                     "trees are mixed up",
    "version-unreadable": "cannot read the launcher version from {path}: configure the build "
                          "tree again",
    "versions-differ": "the build trees were made from different versions: {details}",

    # Signing.
    "signing": "signing {file}",
    "signed": "signed {file} ({checked})",
    "checked-against-ca": "signature checked against {ca}",
    "checked-against-chain": "signature checked against the root certificate in {source}",
    "checked-digest-only": "signature and digest checked; the certificate chain was not, since "
                           "no trusted root was given (--ca)",
    "replacing-signature": "{file} already carries a signature, which is replaced (a brand "
                           "applied after signing breaks it)",
    "no-password": "{key} needs a password: set the environment variable {variable}, or give "
                   "--password-env NAME or --password-file FILE",
    "password-env-missing": "the environment variable {variable} named by --password-env is "
                            "not set",
    "password-file-unreadable": "cannot read the password file {file}: {reason}",
    "wrong-password": "wrong password for {file}: check the password in {source}",
    "not-pkcs12": "{file} is not a PKCS#12 file (.p12 or .pfx) or it is damaged: export the key "
                  "and its certificate chain again",
    "no-certificate-in": "{file} holds no certificate for the key: export the key together "
                         "with its certificate",
    "not-a-certificate": "{file} holds no certificate openssl can read (PEM or DER): give the "
                         "certificate of the signing key",
    "certificate-expired": "the certificate \"{subject}\" in {file} expired on {date}: renew "
                           "it with your certificate authority and sign with the new one",
    "certificate-not-yet-valid": "the certificate \"{subject}\" in {file} is valid only from "
                                 "{date}: check this machine's clock, or wait until then",
    "certificate-not-for-code": "the certificate \"{subject}\" in {file} is not for code "
                                "signing (its extended key usage lacks Code Signing): use a "
                                "code-signing certificate",
    "certificate-expires-soon": "the certificate \"{subject}\" in {file} expires on {date}",
    "no-timestamp-warning": "no time-stamp server given (--timestamp): Windows takes the "
                            "signatures for invalid once the certificate expires on {date}",
    "input-not-pe": "{file} is not a Windows program",
    "signature-unremovable": "{file} carries a damaged signature that osslsigncode cannot "
                             "remove: take the exe from the build or the bundle again, brand "
                             "it, then sign it",
    "timestamp-failed": "no time stamp for {file}: the time-stamp server {urls} did not answer "
                        "(check the address and the network, or give another server with "
                        "--timestamp); nothing was written",
    "timestamp-timeout": "no time stamp for {file}: osslsigncode was still waiting after {seconds} "
                         "seconds for the time-stamp server {urls}; nothing was written",
    "pin-incorrect": "the token refused the PIN for {key}: check the PIN in {source}",
    "token-key-not-found": "the key {key} was not found through {module}: check the token and "
                           "the key's URI (list them with: p11tool --list-all, or pkcs11-tool "
                           "--list-objects)",
    "key-certificate-mismatch": "the certificate in {cert} does not belong to the key {key}: "
                                "give the certificate of that key",
    "sign-failed": "osslsigncode could not sign {file}; it said:\n{output}",
    "verify-failed": "the signature written into {file} does not check out, so it was not "
                     "kept; osslsigncode said:\n{output}",
    "timestamp-missing": "the signed {file} carries no time stamp although --timestamp was "
                         "given, so it was not kept",
    "signer-differs": "the signed {file} names another signer than {subject}, so it was not "
                      "kept",
    "output-not-writable": "cannot write {file}: {reason}",
    "reason-not-a-folder": "{path} is not a folder",
    "reason-is-a-folder": "{path} is a folder",
    "reason-not-utf8": "it is not UTF-8 text",
    "source-file": "the file {file}",
    "source-env": "the environment variable {variable}",
    "no-answer": "(no answer within {seconds} seconds)",
    "ca-unreadable": "{file} holds no certificate openssl can read (PEM): give the root "
                     "certificate(s) to check the signature against",
    "password-pipe-too-long": "the password from {source} is too long",

    # Bundle.
    "template-not-cp932": "{file} has characters that code page 932 lacks (line {line}): the "
                          "launcher could not read them",
    "template-lint": "the installer.ini template {file} is not lint-clean; launcher-check "
                     "said:\n{output}",
    "bundle-written": "wrote {file}",
    "checksum-line": "  {digest}  {name}",
    "bundle-signed-by": "signed by \"{subject}\"",
    "bundle-not-signed": "not signed",
}


def text(message_id, **values):
    """The text of `message_id` with its placeholders filled."""
    return MESSAGES[message_id].format(**values)


def placeholders(message_id):
    """The names of the placeholders of `message_id`."""
    return {field for _, field, _, _ in string.Formatter().parse(MESSAGES[message_id]) if field}
