"""Test bench for running the real launcher under Wine and watching it from outside.

The pieces:
- WineSession: a private bare Xvfb display (no window manager), one Wine prefix with a
  persistent wineserver, and the environment every Wine process of the run gets.
- Probe: the probe.exe process, which answers one line per command (window geometry, caption
  bytes, ticks, mouse, screen capture, message boxes).
- Distribution: one test's distribution folder (launcher.exe, installer.ini, setup\\setup.exe)
  with the stand-in program's log, and the launcher runs started from it.

Texts that Windows programs hand over are in code page 932 and travel as hex bytes; compare
them as bytes, never as decoded text, so that a wrong byte cannot hide behind a decoder.
"""

import ctypes
import hashlib
import itertools
import json
import os
import queue
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
# The release tool's reading of a PE header: which machine a program is for.
sys.path.append(str(ROOT / "tools" / "release"))
import pe_file  # noqa: E402
BUILD_DIR = Path(os.environ.get("E2E_BUILD_DIR", ROOT / "build" / "win64"))
LAUNCHER_EXE = BUILD_DIR / "launcher.exe"
TOOLS_DIR = BUILD_DIR / "tests" / "e2e"
# The artwork the built launcher.exe carries: its brand as the build converted it.
BUILT_ART = BUILD_DIR / "brand" / "art"
# The 32-bit build, tested by tests/e2e32 in a session of its own (WineSession(bits=32)).
BUILD_DIR_32 = Path(os.environ.get("E2E_BUILD_DIR_32", ROOT / "build" / "win32"))

LAUNCHER_CLASS = "INSTALLER4_WIN32"
SCREEN_SIZE = (1280, 1024)
# What Probe.scribble paints; no picture of the launcher holds this colour.
SCRIBBLE_COLOUR = (255, 0, 255)

# Wine keeps a process for a second or so after the last one ends; everything here waits by
# polling with a deadline rather than sleeping a fixed time. The deadline bounds only waits for
# what must happen, so it costs nothing when all is well: it is wide enough for a machine busy
# with other work (a window or message box has been seen to take over 20 s on two loaded cores).
DEFAULT_TIMEOUT = 60.0


def _wine64_loader():
    """The 64-bit Wine loader itself. Once the 32-bit Wine is installed, the `wine` command starts
    the 32-bit loader first even for a 64-bit program, which under emulation costs a minute."""
    for candidate in (os.environ.get("WINE64"), "/usr/lib/wine/wine64", shutil.which("wine64")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return "wine64"


WINE64 = _wine64_loader()
# The 32-bit loader, for 32-bit programs only.
WINE32 = next((c for c in ("/usr/lib/wine/wine", "/usr/lib/i386-linux-gnu/wine/wine")
               if os.access(c, os.X_OK)), "wine")

# Where the kernel runs no 32-bit programs, qemu's i386 emulator runs the 32-bit Wine (set up by
# scripts/setup.sh). A 64-bit session never starts a 32-bit program, but wineboot would: it sets
# up the 32-bit half of each new prefix with a 32-bit program, which costs seconds under
# emulation (a minute and more without Wine's 32-bit preloader) and gives the 64-bit programs
# nothing. In a 64-bit session the emulator therefore refuses to start (an unknown processor
# model), so that step fails at once, as it did before the 32-bit Wine was installed. Where the
# kernel runs 32-bit programs itself, qemu is not involved and this changes nothing.
NO_32BIT_PROGRAMS = {"QEMU_CPU": "no-32-bit-programs-in-a-64-bit-wine-session"}

IMAGE_FILE_MACHINE_I386 = pe_file.MACHINE_I386


def pe_machine(path):
    """The machine field of a PE file's header, or None when `path` is no PE file here."""
    header = pe_file.read_header(path)
    return header.machine if header is not None else None


def wine_command(program, *args):
    """The command line that runs `program` under Wine with the loader of its own bitness.

    `program` is a Unix path to an exe, or a name Wine finds itself (reg, regedit), which the
    64-bit loader runs."""
    loader = WINE32 if pe_machine(program) == IMAGE_FILE_MACHINE_I386 else WINE64
    return [loader, str(program), *[str(a) for a in args]]


def cp932(text):
    return text.encode("cp932")


def tool_path(name, bits=64):
    """A test program built from tests/e2e/win/NAME.cpp, as a 64-bit or a 32-bit program."""
    path = (TOOLS_DIR if bits == 64 else BUILD_DIR_32 / "tests" / "e2e") / name
    if not path.is_file():
        raise FileNotFoundError(
            f"{path} is missing: build it with BUILD_TARGETS=win{bits} scripts/build.sh")
    return path


def launcher_exe(bits=64):
    """The launcher.exe of the 64-bit or the 32-bit build."""
    return LAUNCHER_EXE if bits == 64 else BUILD_DIR_32 / "launcher.exe"


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, interval=0.02, what="condition"):
    """Poll until predicate() gives a true value, and return that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def win_path(path):
    """The Windows name of a Unix path, through Wine's Z: drive (which maps /)."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def copy_as_gui_program(source, target):
    """Copy a console-subsystem exe, marked as a GUI program.

    A console program started by a GUI program gets a console window of its own under Wine,
    which would lie over the launcher window on the screen; a GUI program gets none.
    """
    data = bytearray(Path(source).read_bytes())
    pe_offset = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe_offset:pe_offset + 4] != b"PE\0\0":
        raise ValueError(f"{source} is not a PE file")
    subsystem_offset = pe_offset + 4 + 20 + 68  # signature, file header, optional header field
    struct.pack_into("<H", data, subsystem_offset, 2)  # IMAGE_SUBSYSTEM_WINDOWS_GUI
    Path(target).parent.mkdir(parents=True, exist_ok=True)
    Path(target).write_bytes(bytes(data))


def ini_bytes(text):
    """installer.ini as the launcher's users write it: code page 932 with CR LF line ends."""
    return cp932(text.replace("\r\n", "\n").replace("\n", "\r\n"))


def expected_centre(desktop_right, desktop_bottom, outer_width, outer_height):
    """Window origin that centres it: halves rounded toward zero, as signed integer division."""
    def half(value):
        return int(value / 2)  # int() truncates toward zero, unlike //
    return half(desktop_right - outer_width), half(desktop_bottom - outer_height)


class WindowInfo:
    """What the probe reports about the launcher window."""

    def __init__(self, fields):
        self.hwnd = fields["hwnd"]
        self.pid = int(fields["pid"])
        self.visible = fields["visible"] == "1"
        self.caption = bytes.fromhex(fields["caption"])
        self.client_size = tuple(int(v) for v in fields["client"].split(","))
        self.window_rect = tuple(int(v) for v in fields["window"].split(","))
        self.client_origin = tuple(int(v) for v in fields["origin"].split(","))
        self.style = int(fields["style"], 16)

    @property
    def outer_size(self):
        left, top, right, bottom = self.window_rect
        return right - left, bottom - top

    def __repr__(self):
        return (f"WindowInfo(pid={self.pid}, visible={self.visible}, caption={self.caption!r}, "
                f"client={self.client_size}, window={self.window_rect})")


class MessageBoxInfo:
    def __init__(self, fields):
        self.hwnd = fields["hwnd"]
        self.pid = int(fields["pid"])
        self.text = bytes.fromhex(fields["text"])
        self.icons = int(fields["icons"])
        self.buttons = int(fields["buttons"])
        self.owner_class = fields["owner_class"]
        self.owner_visible = fields["owner_visible"] == "1"


class ProbeError(RuntimeError):
    pass


def parse_fields(answer):
    """'ok a=1 b=2' -> {'a': '1', 'b': '2'}; bare words map to themselves."""
    fields = {}
    for word in answer.split()[1:]:
        key, sep, value = word.partition("=")
        fields[key] = value if sep else key
    return fields


class Probe:
    """One running probe.exe; every method sends one command and returns its parsed answer."""

    def __init__(self, session):
        self.session = session
        self.stderr = open(session.root / f"probe-{time.monotonic_ns()}.err", "wb")
        self.process = subprocess.Popen(
            wine_command(tool_path("probe.exe")), env=session.env, cwd=session.root,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr)
        self.lines = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        first = self._next_line(60.0)
        if first != "ready":
            raise ProbeError(f"probe did not start: {first!r}")

    def _read(self):
        for raw in self.process.stdout:
            self.lines.put(raw.decode("ascii", "replace").rstrip("\r\n"))
        self.lines.put(None)

    def _next_line(self, timeout):
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            raise ProbeError(f"probe gave no answer within {timeout:.0f} s") from None
        if line is None:
            raise ProbeError("probe ended")
        return line

    def command(self, line, timeout=DEFAULT_TIMEOUT + 10):
        self.process.stdin.write(line.encode("ascii") + b"\n")
        self.process.stdin.flush()
        return self._next_line(timeout)

    def ok(self, line, timeout=DEFAULT_TIMEOUT + 10):
        answer = self.command(line, timeout)
        if not answer.startswith("ok"):
            raise ProbeError(f"{line!r} answered {answer!r}")
        return parse_fields(answer)

    def close(self):
        if self.process.poll() is None:
            try:
                self.command("quit", timeout=5)
            except (ProbeError, OSError):
                pass
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.stderr.close()

    # Queries.

    def acp(self):
        return int(self.command("acp").split()[1])

    def desktop_rect(self):
        return tuple(int(v) for v in self.command("desktop").split()[1:5])

    def find_window(self, timeout=DEFAULT_TIMEOUT, visible=True):
        """Wait for the launcher window (shown, unless visible=False) and describe it."""
        answer = self.command(f"find {int(timeout * 1000)}{' visible' if visible else ''}",
                              timeout + 10)
        if not answer.startswith("ok"):
            raise ProbeError(f"launcher window not found: {answer}")
        return WindowInfo(parse_fields(answer))

    def window(self):
        """The window found last, or None once it is gone."""
        answer = self.command("info")
        if answer == "gone":
            return None
        return WindowInfo(parse_fields(answer))

    def wait_window_gone(self, timeout=DEFAULT_TIMEOUT):
        answer = self.command(f"gone {int(timeout * 1000)}", timeout + 10)
        if answer != "ok":
            raise ProbeError(f"launcher window still there: {answer}")

    # Driving the window. Each returns the status of the last message sent: "done" when the
    # window procedure handled it, "gone" when the window or its process ended meanwhile,
    # "timeout" when the window's thread did not take it (it is blocked).

    def tick(self, count=1, timeout=DEFAULT_TIMEOUT):
        # Each tick may take as long as anything that must happen (the one that hands off starts
        # and waits for the preparatory program, seconds on a loaded machine); a test that
        # expects the window to be blocked says how long it waits.
        fields = self.ok(f"tick {count} {int(timeout * 1000)}", timeout * count + 10)
        return int(fields["handled"]), fields["status"]

    def post_ticks(self, count=1):
        """Post WM_TIMER (timer 100) through the message loop; handling is not awaited."""
        return int(self.ok(f"posttick {count}")["posted"])

    def post(self, message, wparam=0, lparam=0):
        """Post any message to the window; False when the window is gone."""
        answer = self.command(f"post {message} {wparam} {lparam}")
        if answer == "gone":
            return False
        if answer != "ok":
            raise ProbeError(f"post answered {answer!r}")
        return True

    def mouse_move(self, x, y):
        return self.ok(f"move {x} {y}")["status"]

    def mouse_down(self, x=0, y=0):
        return self.ok(f"down {x} {y}")["status"]

    def mouse_up(self, x=0, y=0):
        return self.ok(f"up {x} {y}")["status"]

    def click(self, x, y):
        """Move onto (x, y), press and release there; the status of the release."""
        self.mouse_move(x, y)
        self.mouse_down(x, y)
        return self.mouse_up(x, y)

    def real_move(self, x, y):
        """Move the screen pointer onto client point (x, y), through the system's input."""
        return self.ok(f"realmove {x} {y}")

    def real_button(self, down):
        return self.ok("realdown" if down else "realup")

    def close_window(self):
        """The close box: WM_CLOSE through the message loop."""
        self.ok("close")

    def capture(self, path):
        """The client area as on the screen, into a 24-bit BMP at the Unix path `path`."""
        self.ok(f"capture {win_path(path)}")
        return Path(path)

    def capture_settled(self, path, timeout=5.0):
        """Let pending paints through, then capture until two captures in a row agree.

        The launcher's drawing reaches the X server a little after its paint returns, so a
        single capture right after a tick may still show part of the picture before it."""
        self.flush_paint()
        path = Path(path)
        previous = None

        def settled():
            nonlocal previous
            self.capture(path)
            data = path.read_bytes()
            same = data == previous
            previous = data
            return same

        wait_until(settled, timeout, interval=0.05, what="the window's picture to settle")
        return path

    def pixel(self, x, y):
        """(r, g, b) of client point (x, y) as on the screen."""
        answer = self.command(f"pixel {x} {y}")
        if not answer.startswith("ok"):
            raise ProbeError(f"pixel {x} {y} answered {answer!r}")
        return tuple(bytes.fromhex(answer.split()[1]))

    def invalidate(self, rect=None):
        """Repaint part of the client area (all when rect is None) and wait for the paint."""
        self.ok("invalidate" + ("" if rect is None else " " + " ".join(str(v) for v in rect)))

    def scribble(self, rect=None):
        """Paint part of the client area (all when rect is None) in SCRIBBLE_COLOUR on the screen,
        from outside: only a repaint by the launcher brings its picture back there."""
        self.ok("scribble" + ("" if rect is None else " " + " ".join(str(v) for v in rect)))

    def flush_paint(self):
        """Let a pending paint (after a tick) reach the screen."""
        self.ok("flush")

    def message_box(self, timeout=DEFAULT_TIMEOUT, caption=None):
        """Wait for a message box captioned 確認 (or `caption`) of another process and describe
        it."""
        wanted = f" {cp932(caption).hex()}" if caption else ""
        answer = self.command(f"msgbox {int(timeout * 1000)}{wanted}", timeout + 10)
        if not answer.startswith("ok"):
            raise ProbeError(f"no message box: {answer}")
        return MessageBoxInfo(parse_fields(answer))

    def press_ok(self):
        self.ok("msgbox_ok")

    def watch_start(self):
        """Start recording whether the launcher window ever becomes visible."""
        self.ok("watch start")

    def watch_report(self):
        fields = self.ok("watch report")
        return {key: fields[key] == "1" for key in
                ("seen", "visible_ever", "hidden_after_visible", "visible_now")}

    def is_alive(self, pid):
        return self.ok(f"alive {pid}")["alive"] == "1"

    def kill(self, pid):
        self.ok(f"kill {pid}")

    def bits(self, pid):
        """32 or 64: how process `pid` runs."""
        return int(self.ok(f"bits {pid}")["bits"])

    def processes(self, exe_name):
        pids = self.ok(f"processes {exe_name}")["pids"]
        return [] if pids == "-" else [int(v) for v in pids.split(",")]


class StandinRecord:
    """One line of the stand-in's log, with its Windows texts as bytes."""

    def __init__(self, data):
        self.data = data
        self.event = data["event"]
        self.name = data["name"]
        self.pid = data["pid"]
        self.time_ms = data["time_ms"]
        self.launcher_window = data.get("launcher_window")
        self.module = bytes.fromhex(data.get("module", ""))
        self.command_line = bytes.fromhex(data.get("command_line", ""))
        self.current_dir = bytes.fromhex(data.get("current_dir", ""))
        self.parent = data.get("parent")

    def __repr__(self):
        return (f"StandinRecord({self.event} {self.name} pid={self.pid} module={self.module!r} "
                f"command_line={self.command_line!r} current_dir={self.current_dir!r} "
                f"launcher_window={self.launcher_window})")


class StandinLog:
    def __init__(self, path):
        self.path = Path(path)

    def records(self):
        if not self.path.exists():
            return []
        # A record still being appended has no line end yet; it is read next time.
        complete = self.path.read_bytes().split(b"\n")[:-1]
        return [StandinRecord(json.loads(line)) for line in complete if line.strip()]

    def starts(self, name=None):
        return [r for r in self.records()
                if r.event == "start" and (name is None or r.name == name.upper())]

    def ends(self, name=None):
        return [r for r in self.records()
                if r.event == "end" and (name is None or r.name == name.upper())]

    def wait_start(self, name, count=1, timeout=DEFAULT_TIMEOUT):
        return wait_until(lambda: len(self.starts(name)) >= count and self.starts(name),
                          timeout, what=f"{name} to start")

    def wait_end(self, pid, timeout=DEFAULT_TIMEOUT):
        return wait_until(lambda: [r for r in self.records() if r.event == "end" and
                                   r.pid == pid], timeout, what=f"process {pid} to end")[0]


class LauncherRun:
    """One launcher process under Wine; the loader hands the Windows exit code through."""

    def __init__(self, process, output_path):
        self.process = process
        self.output_path = output_path

    def wait(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"launcher still running after {timeout:.0f} s") from None

    def running(self):
        return self.process.poll() is None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


_log_numbers = itertools.count(1)


class Distribution:
    """A distribution folder laid out for one test, and the runs started from it.

    folder/launcher.exe, folder/installer.ini (when written), folder/setup/setup.exe (the
    stand-in). Stand-ins log to `log`, outside the folder, through STANDIN_LOG.
    """

    def __init__(self, session, base, folder_name="dist", launcher_name="launcher.exe"):
        self.session = session
        self.base = Path(base)
        self.folder = self.base / folder_name
        self.launcher_name = launcher_name
        self.folder.mkdir(parents=True, exist_ok=True)
        self.log = StandinLog(self.base / f"standin-{next(_log_numbers)}.log")
        self.runs = []
        self.signals = []
        self.extra_env = {}
        self.standins = []
        self.install_program(launcher_name, launcher_exe(session.bits))
        self.add_standin("setup/setup.exe")

    @property
    def win_folder(self):
        return win_path(self.folder)

    def install_program(self, relative, source):
        target = self.folder / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, target)
        return target

    def add_standin(self, relative):
        """The stand-in under `relative` (Unix separators) in the folder."""
        target = self.folder / relative
        copy_as_gui_program(tool_path("standin.exe"), target)
        self.standins.append(target)
        return target

    def remove(self, relative):
        (self.folder / relative).unlink()
        self.standins = [p for p in self.standins if p != self.folder / relative]

    def write_ini(self, text=None, raw=None):
        """installer.ini from a str (CP932, CR LF) or from raw bytes."""
        data = raw if raw is not None else ini_bytes(text)
        (self.folder / "installer.ini").write_bytes(data)

    def hold(self, name):
        """Keep the stand-in called `name` (setup, prep, ...) running until released.

        Returns the release function."""
        signal_path = self.base / f"release-{name.lower()}"
        self.signals.append(signal_path)
        self.extra_env[f"STANDIN_WAIT_FOR_{name.upper()}"] = win_path(signal_path)
        return lambda: signal_path.touch()

    def hold_all(self):
        """Hold every stand-in in the folder (see hold); add them all first."""
        for name in sorted({p.name.split(".")[0].upper() for p in self.standins}):
            self.hold(name)

    def assert_nothing_started(self, probe):
        """No program of the folder was started. Its stand-ins must all be held (hold_all before
        the launcher starts): a program started just before the launcher ended writes its log
        record some time later, but a held one is in the process list from its start on."""
        names = sorted({p.name.split(".")[0].upper() for p in self.standins})
        assert names, "no program in the folder that could have been started"
        unheld = [n for n in names if f"STANDIN_WAIT_FOR_{n}" not in self.extra_env]
        assert not unheld, f"stand-ins not held, so a start could go unseen: {unheld}"
        running = {p.name: probe.processes(p.name) for p in self.standins}
        assert not any(running.values()), f"started: {running}"
        assert self.log.starts() == []

    def env(self):
        env = dict(self.session.env)
        env["STANDIN_LOG"] = win_path(self.log.path)
        env.update(self.extra_env)
        return env

    def start(self, program=None, cwd=None, args=()):
        """Start the launcher (or `program`, a Windows or Unix path) with wine.

        `cwd` is the Unix folder wine is started in, which becomes the program's current
        directory; by default the distribution folder, as when a user opens the launcher there.
        """
        program = str(program or self.folder / self.launcher_name)
        # Numbered across the run: distributions side by side share their base folder.
        output_path = self.base / f"run-{next(_log_numbers)}.out"
        with open(output_path, "wb") as output:
            process = subprocess.Popen(wine_command(program, *args), env=self.env(),
                                       cwd=str(cwd or self.folder), stdin=subprocess.DEVNULL,
                                       stdout=output, stderr=subprocess.STDOUT)
        run = LauncherRun(process, output_path)
        self.runs.append(run)
        return run

    def cleanup(self, probe):
        """End whatever the test left running: launchers, held stand-ins, message boxes."""
        for run in self.runs:
            run.stop()
        for signal_path in self.signals:
            signal_path.touch()
        ended = {r.pid for r in self.log.ends()}
        for record in self.log.starts():
            if record.pid not in ended and probe is not None:
                try:
                    probe.kill(record.pid)
                except ProbeError:
                    pass


class WineSession:
    """A private X display and Wine prefix for one test run.

    `bits` is the build under test: 64, or 32 for the 32-bit launcher, whose session lets the
    emulator run (see NO_32BIT_PROGRAMS)."""

    def __init__(self, bits=64):
        self.bits = bits
        self.root = Path(tempfile.mkdtemp(prefix="launcher-e2e-"))
        self.xvfb = None
        self.display = None
        self.env = None
        self._start_display()
        self._make_env()
        self._start_wine()

    def _start_display(self):
        # -displayfd lets the server pick a free display number and tell us which.
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             f"{SCREEN_SIZE[0]}x{SCREEN_SIZE[1]}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
            stderr=open(self.root / "xvfb.log", "wb"))
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                raise RuntimeError("Xvfb did not start: see " + str(self.root / "xvfb.log"))
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise RuntimeError("Xvfb closed its display pipe without a number")
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()

    def _make_env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("LC_", "WINE", "STANDIN_")) and k not in ("LANGUAGE",)}
        env.update({
            "DISPLAY": self.display,
            "WINEPREFIX": str(self.root / "prefix"),
            # The Japanese locale gives the Windows programs code page 932.
            "LANG": "ja_JP.UTF-8",
            "LC_ALL": "ja_JP.UTF-8",
            "WINEDEBUG": os.environ.get("E2E_WINEDEBUG", "-all"),
            # No Mono or Gecko installer dialogs, no menu entries written to the host.
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
        })
        env.pop("WAYLAND_DISPLAY", None)
        if self.bits == 64:
            env.update(NO_32BIT_PROGRAMS)
        elif env.get("QEMU_CPU") == NO_32BIT_PROGRAMS["QEMU_CPU"]:
            del env["QEMU_CPU"]
        self.env = env

    def _start_wine(self):
        log = open(self.root / "wineboot.log", "wb")
        # A persistent server keeps the prefix warm between the tests' many short processes.
        Path(self.env["WINEPREFIX"]).mkdir()
        subprocess.run(["wineserver", "-p"], env=self.env, check=True, stdout=log, stderr=log)
        subprocess.run([WINE64, "wineboot", "-i"], env=self.env, check=True, stdout=log, stderr=log,
                       timeout=600)

    def wine(self, *args, timeout=120, check=True):
        """Run a Wine command line (e.g. reg.exe) to its end."""
        result = subprocess.run(wine_command(*args), env=self.env, cwd=self.root,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError(f"wine {' '.join(args)} failed ({result.returncode}): "
                               f"{result.stderr.decode('utf-8', 'replace')}")
        return result

    def reg_add(self, key, name=None, value=None, view=32, kind="REG_SZ"):
        """Write HKLM\\... key (and a value) into the 32-bit or 64-bit registry view."""
        args = ["reg", "add", key, f"/reg:{view}", "/f"]
        if name is not None:
            args += ["/v", name, "/t", kind, "/d", value]
        self.wine(*args)

    def reg_exists(self, key, view=32):
        return self.wine("reg", "query", key, f"/reg:{view}", check=False).returncode == 0

    def map_drive(self, letter, folder):
        """Make drive `letter`: name `folder`; returns the function that removes it again."""
        link = Path(self.env["WINEPREFIX"]) / "dosdevices" / f"{letter.lower()}:"
        if link.exists() or link.is_symlink():
            raise RuntimeError(f"drive {letter}: is already mapped")
        link.symlink_to(Path(folder).resolve())
        return lambda: link.unlink()

    def close(self):
        if self.env is not None:
            subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=60)
        if self.xvfb is not None and self.xvfb.poll() is None:
            self.xvfb.send_signal(signal.SIGTERM)
            try:
                self.xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
        if not os.environ.get("E2E_KEEP"):
            shutil.rmtree(self.root, ignore_errors=True)


class CursorShape:
    """The pointer image the X server shows, as Wine set it for the window under the pointer."""

    def __init__(self, size, hotspot, digest):
        self.size = size
        self.hotspot = hotspot
        self.digest = digest

    def _key(self):
        return self.size, self.hotspot, self.digest

    def __eq__(self, other):
        return isinstance(other, CursorShape) and self._key() == other._key()

    def __hash__(self):
        return hash(self._key())

    def __repr__(self):
        return f"CursorShape(size={self.size}, hotspot={self.hotspot}, digest={self.digest})"


class _XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong),
                ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def x_cursor(display):
    """The X server's current pointer image (XFixes), which Wine sets from the window's cursor.

    Wine cannot tell one process which cursor another process set (the handles are per process
    and GetIconInfo fails across processes), so the shape is read on the X side instead.
    """
    x11 = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_XFixesCursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError(f"cannot open display {display}")
    try:
        pointer = xfixes.XFixesGetCursorImage(connection)
        if not pointer:
            raise RuntimeError("XFixesGetCursorImage failed")
        image = pointer.contents
        count = image.width * image.height
        pixels = b"".join((image.pixels[i] & 0xFFFFFFFF).to_bytes(4, "little")
                          for i in range(count))
        shape = CursorShape((image.width, image.height), (image.xhot, image.yhot),
                            hashlib.sha1(pixels).hexdigest()[:16])
        x11.XFree(pointer)
        return shape
    finally:
        x11.XCloseDisplay(connection)


def settled_cursor(display, timeout=5.0, expected=None):
    """The pointer image once it has settled: the same twice in a row, not the blank 1 x 1 image
    Wine shows while it switches, and equal to `expected` when given (until the timeout)."""
    previous = None

    def settled():
        nonlocal previous
        shape = x_cursor(display)
        stable = shape == previous and shape.size != (1, 1)
        previous = shape
        return stable and (expected is None or shape == expected) and shape

    try:
        return wait_until(settled, timeout, interval=0.05, what="the pointer image to settle")
    except TimeoutError:
        if expected is None:
            raise
        return previous


def reference_cursors(probe, display):
    """{'hand': CursorShape, 'arrow': CursorShape} of the system cursors as Wine shows them."""
    shapes = {}
    try:
        for name in ("hand", "arrow"):
            probe.ok(f"refcursor {name}")
            shapes[name] = settled_cursor(display)
    finally:
        probe.ok("refcursor end")
        probe.ok("park")
    return shapes


def read_bmp(path):
    """(width, height, rows) of a 24-bit BMP; rows top to bottom, each a list of (r, g, b)."""
    data = Path(path).read_bytes()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    if bits != 24:
        raise ValueError(f"{path}: {bits}-bit BMP")
    stride = (width * 3 + 3) & ~3
    rows = []
    for row in range(abs(height)):
        source = row if height < 0 else abs(height) - 1 - row
        start = offset + source * stride
        line = data[start:start + width * 3]
        rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, width * 3, 3)])
    return width, abs(height), rows
