"""launcher-brand: make the launcher yours.

  launcher-brand init BRAND
  launcher-brand check BRAND
  launcher-brand build BRAND --out DIR
  launcher-brand apply BRAND --exe launcher.exe --out branded.exe

Every command takes --lang ja|en; without it the locale chooses the language of the messages.

Exit codes: 0 done (warnings may have been shown), 1 the brand has errors and nothing was
written, 2 wrong arguments, 3 a tool failed (sox, windres, Wine) and nothing was written."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

from . import convert, layout, messages, output, starter
from .messages import language_option
from .problems import Problems

EXIT_OK, EXIT_BRAND, EXIT_USAGE, EXIT_TOOL = 0, 1, 2, 3
DEFAULT_WINDRES = "x86_64-w64-mingw32-windres"
APPLY_PROGRAM = "brand-apply.exe"


class Arguments:
    """The command line, read."""

    def __init__(self):
        self.command = None
        self.help = False
        self.brand = None
        self.out = None
        self.windres = DEFAULT_WINDRES
        self.no_res = False
        self.no_preview = False
        self.include = []
        self.warnings_as_errors = False
        self.quiet = False
        self.exe = None
        self.apply_program = None
        self.allow_sample = []
        self.forbid_sample = False


class UsageError(Exception):
    """A wrong command line: the usage of `command` (None: the tool's) and a message."""

    def __init__(self, command, message):
        super().__init__(message)
        self.command = command
        self.message = message


# The command line is read here rather than by argparse, whose own words (its usage line, its
# headings, its errors) are English only: every text the tool shows comes from the catalogue.
# The English help and errors read as argparse wrote them.
FLAG, VALUE, LIST = "flag", "value", "list"
# Each command's options: name -> (field, kind). --windres of apply is left out of its help.
SAMPLE_OPTIONS = {"--allow-sample": ("allow_sample", LIST), "--forbid-sample": ("forbid_sample", FLAG),
                  "--warnings-as-errors": ("warnings_as_errors", FLAG)}
OPTIONS = {
    "init": {},
    "check": dict(SAMPLE_OPTIONS),
    "build": dict(SAMPLE_OPTIONS, **{
        "--out": ("out", VALUE), "--windres": ("windres", VALUE),
        "--no-res": ("no_res", FLAG), "--no-preview": ("no_preview", FLAG),
        "-I": ("include", LIST), "--include": ("include", LIST), "--quiet": ("quiet", FLAG)}),
    "apply": dict(SAMPLE_OPTIONS, **{
        "--exe": ("exe", VALUE), "--out": ("out", VALUE),
        "--apply-program": ("apply_program", VALUE), "--windres": ("windres", VALUE)}),
}
REQUIRED = {"init": [], "check": [], "build": ["--out"], "apply": ["--exe", "--out"]}
HELP = ("-h", "--help")


def parse(argv):
    """The Arguments of a command line without --lang; raises UsageError."""
    args = Arguments()
    i = 0
    while i < len(argv) and args.command is None:
        arg = argv[i]
        if arg in HELP:
            args.help = True
            return args
        if arg.startswith("-") and arg != "-":
            raise UsageError(None, messages.text("cli.unrecognized", arguments=" ".join(argv[i:])))
        if arg not in OPTIONS:
            raise UsageError(None, messages.text("cli.bad_command", value=arg))
        args.command = arg
        i += 1
    if args.command is None:
        raise UsageError(None, messages.text("cli.required", names="COMMAND"))
    options = OPTIONS[args.command]
    positional, unknown, given = [], [], set()
    only_positional = False
    while i < len(argv):
        arg = argv[i]
        i += 1
        if only_positional or arg == "-" or not arg.startswith("-"):
            positional.append(arg)
            continue
        if arg == "--":
            only_positional = True
            continue
        if arg in HELP:
            args.help = True
            return args
        name, has_value, value = arg.partition("=")
        if name not in options and arg[:2] == "-I" and "-I" in options:
            name, has_value, value = "-I", True, arg[2:]
        if name not in options:
            unknown.append(arg)
            continue
        field, kind = options[name]
        if kind == FLAG:
            if has_value:
                unknown.append(arg)
                continue
            setattr(args, field, True)
        else:
            if not has_value:
                if i >= len(argv) or (argv[i].startswith("-") and argv[i] != "-"):
                    raise UsageError(args.command, messages.text("cli.needs_value", option=name))
                value = argv[i]
                i += 1
            if kind == LIST:
                getattr(args, field).append(value)
            else:
                setattr(args, field, value)
        given.add(field)
    missing = (["brand"] if not positional else []) + [
        name for name in REQUIRED[args.command] if options[name][0] not in given]
    if missing:
        raise UsageError(args.command, messages.text("cli.required", names=", ".join(missing)))
    unknown += positional[1:]
    if unknown:
        raise UsageError(None, messages.text("cli.unrecognized", arguments=" ".join(unknown)))
    args.brand = positional[0]
    # --allow-sample voices,icon or --allow-sample voices --allow-sample icon
    args.allow_sample = [k for value in args.allow_sample for k in value.split(",") if k]
    for kind in args.allow_sample:
        if kind not in convert.SAMPLE_KINDS:
            raise UsageError(args.command, messages.text(
                "cli.bad_sample_kind", value=kind, kinds=", ".join(convert.SAMPLE_KINDS)))
    return args


def _usage_text(command):
    return messages.text("cli.usage_" + (command or "main"))


def _help_text(command):
    return _usage_text(command) + messages.text("cli.help_" + (command or "main"))


def _check(brand, problems, args=None):
    try:
        return convert.convert(brand, problems,
                               allow_sample=args.allow_sample if args else (),
                               forbid_sample=args.forbid_sample if args else False)
    except Exception as e:  # never a traceback as the only message
        problems.error("tool.internal", reason=f"{type(e).__name__}: {e}")
        return None


def _finish_problems(problems, strict):
    problems.print()
    failed = problems.errors or (strict and problems.warnings)
    if failed:
        summary = "summary.failed_strict" if strict and problems.warnings else "summary.failed"
        print(messages.text(summary, errors=problems.errors, warnings=problems.warnings),
              file=sys.stderr)
    return failed


def cmd_check(args):
    problems = Problems()
    c = _check(args.brand, problems, args)
    if c is not None:
        for line in c.report:
            print(line)
    problems.print()
    strict = args.warnings_as_errors and problems.warnings
    print(messages.text("summary.checked_strict" if strict else "summary.checked",
                        errors=problems.errors, warnings=problems.warnings))
    return EXIT_BRAND if problems.errors or strict else EXIT_OK


def cmd_init(args):
    try:
        refused = starter.write(args.brand)
    except OSError as e:
        refused = ("output.write_failed", {"file": args.brand, "reason": e.strerror or str(e)})
    if refused:
        message_id, values = refused
        print(f"{messages.text('level.error')}: {messages.text(message_id, **values)}",
              file=sys.stderr)
        return EXIT_USAGE if message_id != "output.write_failed" else EXIT_TOOL
    print(messages.text("init.written", file=os.path.join(args.brand, "brand.toml"),
                        folder=args.brand))
    return EXIT_OK


def build(brand, out, windres, includes=(), preview=True, strict=False, quiet=False, args=None):
    """Check and convert; returns an exit code."""
    problems = Problems()
    try:
        output.check_out(out, brand)
    except output.OutputRefused as e:
        problems.error(e.message_id, **e.values)
        _finish_problems(problems, strict)
        return EXIT_USAGE
    c = _check(brand, problems, args)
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
                 not args.no_preview, args.warnings_as_errors, args.quiet, args)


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
    # Told the language chosen here, and asked for UTF-8, which holds every character of a path.
    options = ["--lang", messages.language(), "--encoding", "utf-8"]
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
        args = [wine, program] + options + windows
        env = dict(os.environ, WINEDEBUG=os.environ.get("WINEDEBUG", "-all"),
                   WINEDLLOVERRIDES=os.environ.get("WINEDLLOVERRIDES",
                                                   "mscoree,mshtml=;winemenubuilder.exe=d"))
    else:
        args = args[:1] + options + args[1:]
        env = None
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    for stream, data in ((sys.stdout, result.stdout), (sys.stderr, result.stderr)):
        lines = data.decode("utf-8", "replace").replace("\r\n", "\n").split("\n")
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
                     strict=args.warnings_as_errors, quiet=True, args=args)
        if code != EXIT_OK:
            return code
        return _apply(program, os.path.join(converted, "brand.res"), args.exe, args.out,
                      messages.text("apply.the_brand", folder=args.brand))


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
    argv = sys.argv[1:] if argv is None else [str(a) for a in argv]
    try:
        language, argv, wrong = language_option(argv)
        messages.set_language(language)
        if wrong == "":
            raise UsageError(None, messages.text("cli.needs_value", option="--lang"))
        if wrong is not None:
            raise UsageError(None, messages.text("cli.bad_lang", value=wrong))
        args = parse(argv)
    except UsageError as e:
        sys.stderr.write(_usage_text(e.command))
        program = "launcher-brand" + (f" {e.command}" if e.command else "")
        print(messages.text("cli.error", program=program, message=e.message), file=sys.stderr)
        return EXIT_USAGE
    if args.help:
        sys.stdout.write(_help_text(args.command))
        return EXIT_OK
    try:
        return {"init": cmd_init, "check": cmd_check, "build": cmd_build,
                "apply": cmd_apply}[args.command](args)
    except KeyboardInterrupt:
        return EXIT_TOOL
