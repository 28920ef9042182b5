"""launcher-brand: make the launcher yours.

  launcher-brand check BRAND
  launcher-brand build BRAND --out DIR
  launcher-brand apply BRAND --exe launcher.exe --out branded.exe

Exit codes: 0 done (warnings may have been shown), 1 the brand has errors and nothing was
written, 2 wrong arguments, 3 a tool failed (sox, windres, Wine) and nothing was written."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

from . import convert, layout, messages, output
from .problems import Problems

EXIT_OK, EXIT_BRAND, EXIT_USAGE, EXIT_TOOL = 0, 1, 2, 3
DEFAULT_WINDRES = "x86_64-w64-mingw32-windres"
APPLY_PROGRAM = "brand-apply.exe"


def _parser():
    p = argparse.ArgumentParser(
        prog="launcher-brand", formatter_class=argparse.RawDescriptionHelpFormatter,
        description="Make the launcher yours: check a brand folder, convert it into the "
                    "launcher's resources with a preview, or brand a built launcher.exe.",
        epilog="Exit codes: 0 done (with or without warnings); 1 the brand has errors, nothing "
               "was written; 2 wrong arguments; 3 a tool (sox, windres, Wine) failed, nothing "
               "was written. The brand folder is described in docs/make-it-yours.md.")
    sub = p.add_subparsers(dest="command", metavar="COMMAND")
    sub.required = True

    c = sub.add_parser("check", help="check a brand folder and show what would be made",
                       description="Check a brand folder: every error and warning, and where "
                                   "each picture, clip and text would come from. Writes nothing.")
    c.add_argument("brand", help="the brand folder (holds brand.toml)")

    b = sub.add_parser("build", help="check and convert a brand folder, with a preview",
                       description="Check the brand folder and, when it has no errors, write the "
                                   "converted brand to --out: art/ (the launcher's resource "
                                   "files), brand.h, brand.res, brand.json and preview/ (each "
                                   "stage as the launcher paints it, a contact sheet, the icon, "
                                   "report.txt). Nothing is written when there is an error.")
    b.add_argument("brand", help="the brand folder (holds brand.toml)")
    b.add_argument("--out", required=True, help="folder to write (replaced as a whole)")
    b.add_argument("--windres", default=DEFAULT_WINDRES,
                   help="resource compiler for brand.res (default: %(default)s)")
    b.add_argument("--no-res", action="store_true", help="do not make brand.res")
    b.add_argument("--no-preview", action="store_true", help="do not write preview/")
    b.add_argument("-I", "--include", action="append", default=[], metavar="DIR",
                   help="another folder for the resource script's headers")
    b.add_argument("--warnings-as-errors", action="store_true",
                   help="treat every warning as an error")
    b.add_argument("--quiet", action="store_true", help="show only problems")

    a = sub.add_parser("apply", help="write a branded copy of a built launcher.exe",
                       description="Write a branded copy of a built launcher.exe without a "
                                   "compiler: the brand's pictures, voice clips, icon, default "
                                   "caption, message line and version texts replace the "
                                   "launcher's; its own file version and everything else stay. "
                                   "Runs brand-apply.exe (under Wine on Linux).")
    a.add_argument("brand", help="a brand folder, or a converted brand (holds brand.res)")
    a.add_argument("--exe", required=True, help="the built launcher.exe")
    a.add_argument("--out", required=True, help="the branded copy to write")
    a.add_argument("--apply-program", help="brand-apply.exe to use (default: the one built in "
                                           "build/win64, or beside this tool)")
    a.add_argument("--windres", default=DEFAULT_WINDRES, help=argparse.SUPPRESS)
    a.add_argument("--warnings-as-errors", action="store_true",
                   help="treat every warning of the brand as an error")
    return p


def _check(brand, problems):
    try:
        return convert.convert(brand, problems)
    except Exception as e:  # never a traceback as the only message
        problems.error("tool.internal", reason=f"{type(e).__name__}: {e}")
        return None


def _finish_problems(problems, strict):
    problems.print()
    failed = problems.errors or (strict and problems.warnings)
    if failed:
        print(messages.text("summary.failed", errors=problems.errors, warnings=problems.warnings),
              file=sys.stderr)
    return failed


def cmd_check(args):
    problems = Problems()
    c = _check(args.brand, problems)
    if c is not None:
        for line in c.report:
            print(line)
    problems.print()
    print(messages.text("summary.checked", errors=problems.errors, warnings=problems.warnings))
    return EXIT_BRAND if problems.errors else EXIT_OK


def _inside(path, folder):
    path, folder = os.path.realpath(path), os.path.realpath(folder)
    return path == folder or path.startswith(folder + os.sep)


def build(brand, out, windres, includes=(), preview=True, strict=False, quiet=False):
    """Check and convert; returns an exit code."""
    problems = Problems()
    if os.path.isdir(brand) and _inside(out, brand):
        problems.error("output.inside_brand", file=out, folder=brand)
        _finish_problems(problems, strict)
        return EXIT_USAGE
    c = _check(brand, problems)
    failed = _finish_problems(problems, strict)
    if c is None or failed:
        return EXIT_TOOL if any(i[1] == "tool.internal" for i in problems.items) else EXIT_BRAND
    try:
        output.write(c, problems, brand, out, windres=windres, includes=includes,
                     with_preview=preview)
    except output.OutputError as e:
        print(f"{messages.text('level.error')}: {e}", file=sys.stderr)
        return EXIT_TOOL
    except Exception as e:  # never a traceback as the only message; output.write left nothing
        print(f"{messages.text('level.error')}: "
              f"{messages.text('tool.internal', reason=f'{type(e).__name__}: {e}')}", file=sys.stderr)
        return EXIT_TOOL
    if not quiet:
        for line in c.report:
            print(line)
        print(messages.text("summary.built", warnings=problems.warnings, out=out,
                            preview=os.path.join(out, "preview")))
    return EXIT_OK


def cmd_build(args):
    return build(args.brand, args.out, None if args.no_res else args.windres, args.include,
                 not args.no_preview, args.warnings_as_errors, args.quiet)


def _apply_program(given):
    if given:
        return given
    here = os.path.dirname(os.path.abspath(__file__))
    for candidate in (os.path.join(layout.REPO, "build", "win64", APPLY_PROGRAM),
                      os.path.join(os.path.dirname(here), APPLY_PROGRAM)):
        if os.path.isfile(candidate):
            return candidate
    return os.path.join(layout.REPO, "build", "win64", APPLY_PROGRAM)


def _wine64():
    for candidate in (os.environ.get("WINE64"), "/usr/lib/wine/wine64", shutil.which("wine64")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


def run_apply_program(program, res, exe, out, res_name=None):
    """brand-apply.exe res exe out, natively on Windows, under the 64-bit Wine elsewhere; its
    messages are passed on. Returns its exit code, or None when it could not be started."""
    args = [program, os.path.abspath(res), os.path.abspath(exe), os.path.abspath(out)]
    shown = {}  # the Windows names of the paths -> the names the user gave
    if os.name != "nt":
        wine = _wine64()
        if wine is None:
            print(f"{messages.text('level.error')}: {messages.text('apply.no_wine')}", file=sys.stderr)
            return None
        # Wine maps / to drive Z:, so the Unix paths are handed over as Z:\... paths.
        windows = ["Z:" + a.replace("/", "\\") for a in args[1:]]
        shown = dict(zip(windows, (res_name or res, exe, out)))
        args = [wine, program] + windows
        env = dict(os.environ, WINEDEBUG=os.environ.get("WINEDEBUG", "-all"),
                   WINEDLLOVERRIDES=os.environ.get("WINEDLLOVERRIDES",
                                                   "mscoree,mshtml=;winemenubuilder.exe=d"))
    else:
        env = None
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    # The program writes code page 932 (its ANSI code page under a Japanese locale).
    for stream, data in ((sys.stdout, result.stdout), (sys.stderr, result.stderr)):
        lines = data.decode("cp932", "replace").replace("\r\n", "\n").split("\n")
        # Wine's own notes (a new prefix being made, say) are not the program's messages.
        lines = [line for line in lines if line and not re.match(r"(wine: |[0-9a-f]{4}:)", line)]
        for line in lines:
            for windows, given in sorted(shown.items(), key=lambda item: -len(item[0])):
                line = line.replace(windows, given)
            print(line, file=stream)
    return result.returncode


def cmd_apply(args):
    program = _apply_program(args.apply_program)
    if not os.path.isfile(program):
        print(f"{messages.text('level.error')}: {messages.text('apply.no_program', file=program)}",
              file=sys.stderr)
        return EXIT_TOOL
    if os.path.isfile(os.path.join(args.brand, "brand.res")):
        res = os.path.join(args.brand, "brand.res")
        return _apply(program, res, args.exe, args.out)
    if not os.path.isfile(os.path.join(args.brand, "brand.toml")) and os.path.isdir(args.brand):
        print(f"{messages.text('level.error')}: "
              f"{messages.text('apply.no_res', file=os.path.join(args.brand, 'brand.res'))}",
              file=sys.stderr)
        return EXIT_USAGE
    with tempfile.TemporaryDirectory(prefix="launcher-brand-") as tmp:
        converted = os.path.join(tmp, "converted")
        code = build(args.brand, converted, args.windres, preview=False,
                     strict=args.warnings_as_errors, quiet=True)
        if code != EXIT_OK:
            return code
        return _apply(program, os.path.join(converted, "brand.res"), args.exe, args.out,
                      f"the brand {args.brand}")


def _apply(program, res, exe, out, res_name=None):
    code = run_apply_program(program, res, exe, out, res_name)
    if code is None:
        return EXIT_TOOL
    if code == 1:
        return EXIT_BRAND
    if code != 0:
        print(f"{messages.text('level.error')}: {messages.text('apply.program_failed', code=code)}",
              file=sys.stderr)
        return EXIT_TOOL
    return EXIT_OK


def main(argv=None):
    args = _parser().parse_args(argv)
    try:
        return {"check": cmd_check, "build": cmd_build, "apply": cmd_apply}[args.command](args)
    except KeyboardInterrupt:
        return EXIT_TOOL
