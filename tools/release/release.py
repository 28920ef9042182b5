#!/usr/bin/python3
"""The release command: build reproducibly, sign, and bundle; or sign one exe.

Run through scripts/release.sh; `--help` says how. Every text it shows is in messages.py, in
English and Japanese (--lang ja|en, else the locale)."""

import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import build
import bundle
import preflight
import signing
from common import (EXIT_FAILED, EXIT_OK, EXIT_USAGE, ReleaseError, error, need_tool, note,
                    warn)
from messages import language_option, set_language, text, utf8_output

ROOT = Path(__file__).resolve().parents[2]
DEFAULT_BUILD_DIR = ROOT / "build" / "release"

VALUE_OPTIONS = {
    "--brand": "brand", "--out": "out", "--build-dir": "build_dir",
    "--pkcs12": "pkcs12", "--pkcs11-module": "pkcs11_module", "--pkcs11-key": "pkcs11_key",
    "--pkcs11-engine": "pkcs11_engine", "--cert": "cert", "--password-env": "password_env",
    "--password-file": "password_file", "--description": "description", "--url": "url",
    "--timestamp": "timestamps", "--ca": "ca", "--allow-sample": "allow_sample",
    "--zip-name": "zip_name",
}
SIGNING_FIELDS = {"pkcs12", "pkcs11_module", "pkcs11_key", "pkcs11_engine", "cert",
                  "password_env", "password_file", "description", "url", "timestamps", "ca"}
FLAG_OPTIONS = {"--no-build": "no_build", "--warnings-as-errors": "warnings_as_errors"}
# What a brand may carry of the sample maker when a release lets it through by name.
SAMPLE_KINDS = ("version", "voices", "logo", "mascot", "maker-name", "slogan", "screens", "icon")
# How the messages name the programs a release signs.
PROGRAM_NAMES = {"launcher32": "name-launcher32", "launcher64": "name-launcher64",
                 "checker32": "name-checker32", "brand_tool32": "name-brand-tool32",
                 "stand_in32": "name-stand-in32", "brand_studio32": "name-brand-studio32"}


class CommandLine:
    def __init__(self):
        self.command = "release"
        self.brand = None
        self.out = None
        self.build_dir = None
        self.no_build = False
        self.warnings_as_errors = False
        self.allow_sample = []
        self.zip_name = None
        self.signing = signing.SigningOptions()
        self.given_signing_options = []
        self.files = []


def parse(argv):
    line = CommandLine()
    args = list(argv)
    if args and args[0] == "sign":
        line.command = "sign"
        args.pop(0)
    elif args and args[0] in ("--help", "-h"):
        line.command = "help"
        return line
    elif args and args[0] == "--version":
        line.command = "version"
        return line
    i = 0
    while i < len(args):
        arg = args[i]
        name, has_value, inline = arg.partition("=")
        if arg in ("--help", "-h"):
            line.command = "help"
            return line
        if name in VALUE_OPTIONS:
            if has_value:
                value = inline
            elif i + 1 < len(args):
                i += 1
                value = args[i]
            else:
                raise ReleaseError(EXIT_USAGE, "option-needs-value", option=name)
            field = VALUE_OPTIONS[name]
            if field in SIGNING_FIELDS:
                line.given_signing_options.append(name)
                if field == "timestamps":
                    line.signing.timestamps.append(value)
                else:
                    setattr(line.signing, field, value)
            elif line.command == "sign":
                raise ReleaseError(EXIT_USAGE, "unknown-option", option=name)
            elif field == "allow_sample":
                for kind in (k for k in value.split(",") if k):
                    if kind not in SAMPLE_KINDS:
                        raise ReleaseError(EXIT_USAGE, "bad-sample-kind", value=kind,
                                           kinds=", ".join(SAMPLE_KINDS))
                    if kind not in line.allow_sample:
                        line.allow_sample.append(kind)
            else:
                setattr(line, field, value)
        elif arg in FLAG_OPTIONS and line.command == "release":
            setattr(line, FLAG_OPTIONS[arg], True)
        elif arg.startswith("-") and arg != "-":
            raise ReleaseError(EXIT_USAGE, "unknown-option", option=arg)
        elif line.command == "sign":
            line.files.append(arg)
        else:
            raise ReleaseError(EXIT_USAGE, "unexpected-argument", argument=arg)
        i += 1
    if line.command == "sign":
        if len(line.files) != 2:
            raise ReleaseError(EXIT_USAGE, "sign-needs-files")
        if not line.signing.wanted:
            raise ReleaseError(EXIT_USAGE, "sign-needs-key")
    elif line.given_signing_options and not line.signing.wanted:
        raise ReleaseError(EXIT_USAGE, "signing-option-without-key",
                           option=line.given_signing_options[0])
    if line.brand and line.no_build:
        raise ReleaseError(EXIT_USAGE, "brand-without-build")
    if (line.allow_sample or line.warnings_as_errors) and not line.brand:
        raise ReleaseError(EXIT_USAGE, "brand-option-without-brand",
                           option="--allow-sample" if line.allow_sample else "--warnings-as-errors")
    if line.zip_name is not None and not bundle.good_zip_name(line.zip_name):
        raise ReleaseError(EXIT_USAGE, "bad-zip-name", value=line.zip_name)
    return line


def source_version():
    """The version in VERSION, read by the build's own rule (cmake/version.cmake)."""
    cmake = need_tool("cmake")
    result = subprocess.run([cmake, f"-DVERSION_FILE={ROOT / 'VERSION'}", "-P",
                             str(ROOT / "cmake" / "version.cmake")],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise ReleaseError(EXIT_FAILED, "version-unreadable", path=ROOT / "VERSION")
    return result.stderr.strip()


def sign_command(line):
    signer = signing.prepare(line.signing)
    source, output = (Path(f) for f in line.files)
    if not source.is_file():
        raise ReleaseError(EXIT_USAGE, "no-such-file", path=source)
    signer.sign(source, output)


def brand_of(build_dir, brand, allowed):
    """What the bundle says of the brand it carries, and the brand's files it takes along, from
    the brand as the release checked it (which both builds carry); None for the sample's."""
    if brand is None:
        return None
    converted = build.checked_brand(build_dir)
    try:
        description = json.loads((converted / "brand.json").read_text(encoding="utf-8"))
        sheet = (converted / "preview" / "contact-sheet.png").read_bytes()
        data = (converted / "brand.json").read_bytes()
    except (OSError, ValueError):
        raise ReleaseError(EXIT_FAILED, "brand-not-converted", path=converted) from None
    return bundle.BrandRecord(description, {"brand.json": data, "contact-sheet.png": sheet},
                              allowed)


def release_command(line):
    build_dir = Path(line.build_dir).resolve() if line.build_dir else DEFAULT_BUILD_DIR
    out = Path(line.out).resolve() if line.out else DEFAULT_BUILD_DIR
    brand = None
    if line.brand:
        brand = Path(line.brand).resolve()
        if not brand.is_dir():
            raise ReleaseError(EXIT_USAGE, "no-such-folder", path=line.brand)
    state = build.source_state(ROOT)
    if state.dirty:
        warn("dirty-tree", commit=state.commit)
    # Everything that can be found wrong is found before the launchers are built: the output
    # folder, the key and its password, the time-stamp servers, and the brand, checked by the
    # launcher-brand of this commit (built first, with the other tool for this machine).
    preflight.check_output(out)
    signer = signing.prepare(line.signing) if line.signing.wanted else None
    if signer:
        preflight.check_timestamps(line.signing.timestamps)
    if not line.no_build:
        build.build(ROOT, build_dir, brand, state.epoch, trees=(build.NATIVE,))
    if brand:
        preflight.check_brand(build.brand_tool(build_dir), brand, build.checked_brand(build_dir),
                              line.allow_sample, line.warnings_as_errors)
    if not line.no_build:
        build.build(ROOT, build_dir, brand, state.epoch, trees=build.WINDOWS)
    if brand:
        build.check_converted_brand(build_dir, brand)
    programs = build.Programs(build_dir)
    version = programs.version
    record = brand_of(build_dir, brand, line.allow_sample)
    out.mkdir(parents=True, exist_ok=True)

    stage = Path(tempfile.mkdtemp(prefix=".release-", dir=out))
    try:
        staged = {}
        for key, path in (("launcher32", programs.launcher32), ("launcher64", programs.launcher64),
                          ("checker32", programs.checker32),
                          ("brand_tool32", programs.brand_tool32),
                          ("stand_in32", programs.stand_in32),
                          ("brand_studio32", programs.brand_studio32)):
            staged[key] = stage / key / path.name
            staged[key].parent.mkdir()
            shutil.copyfile(path, staged[key])
            if signer:
                signer.sign(staged[key], staged[key], shown=text(PROGRAM_NAMES[key]))
        commit = state.commit or "unknown"
        if state.dirty:
            commit += "+changes"
        files = bundle.assemble(ROOT, version, staged, programs.native_checker, commit,
                                state.epoch, signer.certificate.subject if signer else None,
                                record)
        top = line.zip_name or bundle.bundle_name(version)
        zip_path = out / f"{top}.zip"
        bundle.write_zip(zip_path, top, files, state.epoch)
    finally:
        shutil.rmtree(stage, ignore_errors=True)

    note("bundle-written", file=zip_path)
    print(text("checksum-line", digest=bundle.sha256(zip_path.read_bytes()), name=zip_path.name))
    for name in sorted(files):
        if name != bundle.SUMS:
            print(text("checksum-line", digest=bundle.sha256(files[name]), name=f"{top}/{name}"))


def main(argv):
    try:
        language, argv, wrong = language_option(argv)
        set_language(language)
        if wrong == "":
            raise ReleaseError(EXIT_USAGE, "option-needs-value", option="--lang")
        if wrong is not None:
            raise ReleaseError(EXIT_USAGE, "bad-language", value=wrong)
        line = parse(argv)
        signing.take_password(line.signing)
        if line.command == "help":
            sys.stdout.write(text("usage"))
        elif line.command == "version":
            print(text("version", version=source_version()))
        elif line.command == "sign":
            sign_command(line)
        else:
            release_command(line)
        return EXIT_OK
    except ReleaseError as e:
        error(e.message())
        return e.status
    except KeyboardInterrupt:
        return 130


if __name__ == "__main__":
    utf8_output()
    sys.exit(main(sys.argv[1:]))
