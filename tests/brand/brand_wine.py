"""The Windows programs of the brand tests under Wine: one prefix per bitness for the whole run,
booted when a test first needs it and served by a persistent wineserver (booting a prefix takes
ten to thirty seconds, the 32-bit half under qemu's emulator the most), and launcher-brand.exe
laid out as the release bundle lays it out, with the sample brand and the fonts beside it.

The 64-bit prefix is booted without its 32-bit half (see NO_32BIT_PROGRAMS in tests/e2e); the
32-bit programs run in a prefix of their own that has it, as the 32-bit launcher's tests do."""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
for folder in (ROOT / "tests" / "e2e", ROOT / "tools" / "release"):
    if str(folder) not in sys.path:
        sys.path.insert(0, str(folder))
import bundle  # noqa: E402  (the release bundle's own layout of the brand tool)
import helpers  # noqa: E402  (the Wine loaders and the rule for 64-bit sessions)

BRAND_TOOL_EXE = {64: ROOT / "build" / "win64" / "launcher-brand.exe",
                  32: ROOT / "build" / "win32" / "launcher-brand.exe"}
# An i386 program every system with the 32-bit C library has, and that runs on its own.
I386_PROGRAM = Path("/lib/ld-linux.so.2")


def why_32bit_programs_cannot_run():
    """None when this machine runs 32-bit Linux programs (natively or through qemu's emulator),
    else why not; the 32-bit Wine is one."""
    if not os.access(helpers.WINE32, os.X_OK):
        return "the 32-bit Wine is not installed (scripts/setup.sh installs it)"
    try:
        result = subprocess.run([str(I386_PROGRAM), "--version"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, timeout=120)
    except OSError as error:
        return f"an i386 program does not start: {error}"
    if result.returncode != 0:
        return "an i386 program does not start: " + result.stderr.decode("utf-8", "replace")
    return None


def skip_unless_on_ci(reason):
    """Skips the test, saying why; on CI (CI=true) fails it instead: the 32-bit programs are the
    ones the release bundle ships, and a machine that cannot run them leaves them untested."""
    if os.environ.get("CI") == "true":
        pytest.fail(reason + " (on CI this is a failure)", pytrace=False)
    pytest.skip(reason)


class Prefix:
    """One booted Wine prefix and the environment its programs run with."""

    def __init__(self, root, bits):
        self.bits = bits
        self.root = Path(root)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("WINE", "LC_")) and k not in ("LANGUAGE", "DISPLAY")}
        env.update({"WINEPREFIX": str(self.root / "prefix"), "WINEDEBUG": "-all",
                    "WINEARCH": "win64", "LANG": "C.UTF-8",
                    # No Mono or Gecko installer dialogs, no menu entries written to the host.
                    "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d"})
        env.pop("WAYLAND_DISPLAY", None)
        if bits == 64:
            env.update(helpers.NO_32BIT_PROGRAMS)
        elif env.get("QEMU_CPU") == helpers.NO_32BIT_PROGRAMS["QEMU_CPU"]:
            del env["QEMU_CPU"]
        self.env = env
        Path(env["WINEPREFIX"]).mkdir(parents=True)
        # The server stays between the run's many short programs, and ends on its own ten
        # minutes after the last one should the run itself be killed. Its output goes to a file:
        # the services wineboot starts stay with it and would hold a pipe open to the end.
        log = self.root / "wineboot.log"
        try:
            with open(log, "wb") as output:
                subprocess.run(["wineserver", "-p600"], env=env, check=True, stdout=output,
                               stderr=output)
                boot = subprocess.run([helpers.WINE64, "wineboot", "-i"], env=env, stdout=output,
                                      stderr=output, timeout=900)
            if boot.returncode != 0:
                raise RuntimeError(f"wineboot failed ({boot.returncode}): "
                                   + log.read_text(errors="replace")[-2000:])
        except BaseException:
            self.close()
            raise

    def command(self, program, *args):
        """The command line that runs `program` (a Unix path) with the loader of its bitness."""
        return helpers.wine_command(program, *args)

    def run(self, program, *args, cwd=None, env=None, timeout=600, **options):
        """`program` with `args` to its end; output and error output as bytes."""
        # What runs is really the build of this prefix's bitness: the loader follows the program.
        machine = helpers.pe_machine(program)
        if machine != (helpers.IMAGE_FILE_MACHINE_I386 if self.bits == 32 else 0x8664):
            raise ValueError(f"{program} is not a {self.bits}-bit program")
        environment = dict(self.env)
        environment.update(env or {})
        return subprocess.run(self.command(program, *args), cwd=cwd, env=environment,
                              stdout=options.pop("stdout", subprocess.PIPE),
                              stderr=options.pop("stderr", subprocess.PIPE), timeout=timeout,
                              **options)

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)


class Prefixes:
    """The run's prefixes, made on first use: get(64), get(32). A test that needs the 32-bit
    Wine where it cannot run is skipped, saying why (on CI it fails); a Wine that does not
    boot is a failure everywhere."""

    def __init__(self):
        self.base = Path(tempfile.mkdtemp(prefix="brand-wine-"))
        self.made = {}
        self.tools = {}

    def get(self, bits):
        if bits not in self.made:
            if bits == 32:
                reason = why_32bit_programs_cannot_run()
                if reason:
                    skip_unless_on_ci(f"the 32-bit build was not run: {reason}")
            self.made[bits] = Prefix(self.base / f"win{bits}", bits)
        return self.made[bits]

    def brand_tool(self, bits):
        """launcher-brand.exe of the 64-bit or 32-bit build, in a folder of its own with the
        sample brand and the fonts beside it as the bundle has them; its Unix path."""
        if bits not in self.tools:
            exe = BRAND_TOOL_EXE[bits]
            if not exe.is_file():
                pytest.fail(f"{exe} is not built (scripts/build.sh)", pytrace=False)
            self.tools[bits] = lay_out_brand_tool(exe, self.base / f"tool{bits}")
        return self.tools[bits]

    def close(self):
        for prefix in self.made.values():
            prefix.close()
        if not os.environ.get("E2E_KEEP"):
            shutil.rmtree(self.base, ignore_errors=True)


def lay_out_brand_tool(exe, folder):
    """`exe` as the bundle's launcher-brand/launcher-brand.exe, under `folder`, with the files
    the bundle puts beside it and what try takes from the bundle: the stand-in and the launcher
    of the same build (in the launchers' folder of its bitness) and the installer.ini template;
    the program's path."""
    folder = Path(folder)
    files = bundle.brand_tool_files(ROOT)
    files[bundle.TEMPLATE] = bundle.template_bytes(ROOT / bundle.TEMPLATE_SOURCE)
    for name, data in files.items():
        path = folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    program = folder / bundle.BRAND_TOOL_EXE
    shutil.copyfile(exe, program)
    built = Path(exe).parent
    if (built / "try-stand-in.exe").is_file():
        shutil.copyfile(built / "try-stand-in.exe", folder / bundle.STAND_IN)
    launcher = bundle.LAUNCHER_32 if helpers.pe_machine(exe) == helpers.IMAGE_FILE_MACHINE_I386 \
        else bundle.LAUNCHER_64
    if (built / "launcher.exe").is_file():
        (folder / launcher).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built / "launcher.exe", folder / launcher)
    return program
