"""The brand studio (launcher-brand-studio.exe) under Wine, driven from outside through its own
controls by studio_driver.exe, for the 64-bit and the 32-bit suites alike.

The studio is laid out as the release bundle lays it out (launcher-brand\\ with the sample brand
and the fonts beside it) and started as a double-click starts it: no arguments, its own folder
as the current one. The driver runs at the studio's bitness: it reads the problem list's rows
with structures in the studio's own memory."""

import subprocess
import sys
import time
from pathlib import Path

from PIL import Image

import helpers
from helpers import ROOT, wait_until, win_path, wine_command

sys.path.insert(0, str(ROOT / "tools" / "release"))
sys.path.insert(0, str(ROOT / "tests" / "brand"))
import bundle  # noqa: E402
import catalogue  # noqa: E402

STUDIO_EXE = "launcher-brand-studio.exe"
VK_HOME, VK_RIGHT = 0x24, 0x27
COUNTER_START = 20


def build_dir(bits):
    return helpers.BUILD_DIR if bits == 64 else helpers.BUILD_DIR_32


def lay_out(bits, folder):
    """The bundle's launcher-brand folder with the build's brand tool and studio of `bits`; the
    folder's path."""
    folder = Path(folder)
    for name, data in bundle.brand_tool_files(ROOT).items():
        path = folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    tools = folder / bundle.BRAND_TOOL
    for exe in ("launcher-brand.exe", STUDIO_EXE, "try-stand-in.exe"):
        source = build_dir(bits) / exe
        if not source.is_file():
            raise FileNotFoundError(f"{source} is missing: build it with scripts/build.sh")
        (tools / exe).write_bytes(source.read_bytes())
    # What Try takes from beside it, as the bundle has it: the 32-bit launcher, the one to ship,
    # and the installer.ini template.
    launcher = helpers.BUILD_DIR_32 / "launcher.exe"
    if launcher.is_file():
        (folder / bundle.LAUNCHER_32).parent.mkdir(parents=True, exist_ok=True)
        (folder / bundle.LAUNCHER_32).write_bytes(launcher.read_bytes())
    (folder / bundle.TEMPLATE).write_bytes(bundle.template_bytes(ROOT / bundle.TEMPLATE_SOURCE))
    return tools


class DriverError(RuntimeError):
    pass


class StudioDriver:
    """One studio_driver.exe at the studio's bitness; each method sends one command."""

    def __init__(self, session, bits):
        driver = helpers.tool_path("studio_driver.exe", bits)
        self.stderr = open(session.root / f"studio-driver-{time.monotonic_ns()}.err", "wb")
        self.process = subprocess.Popen(wine_command(driver), env=session.env, cwd=session.root,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.stderr)
        first = self._line()
        if first != "ready":
            raise DriverError(f"studio_driver did not start: {first!r}")

    def _line(self):
        raw = self.process.stdout.readline()
        if not raw:
            raise DriverError("studio_driver ended")
        return raw.decode("ascii", "replace").rstrip("\r\n")

    def command(self, line):
        self.process.stdin.write(line.encode("ascii") + b"\n")
        self.process.stdin.flush()
        answer = self._line()
        if not answer.startswith("ok"):
            raise DriverError(f"{line!r} answered {answer!r}")
        return answer[2:].strip()

    def close(self):
        if self.process.poll() is None:
            try:
                self.command("quit")
            except (DriverError, OSError):
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.stderr.close()

    def find(self, timeout):
        return self.command(f"find {int(timeout * 1000)}")

    def type_text(self, box, text):
        self.command(f"settext {box} {text.encode('utf-8').hex()}")

    def click(self, box):
        self.command(f"click {box}")

    def keys(self, box, key, times=1):
        self.command(f"key {box} {key} {times}")

    def text(self, box):
        return bytes.fromhex(self.command(f"text {box}")).decode("utf-8")

    def rows(self, box="problems"):
        count, _, cells = self.command(f"rows {box}").partition(" ")
        text = bytes.fromhex(cells).decode("utf-8")
        return [line.split("\t") for line in text.split("\n")] if int(count) else []

    def capture(self, box, path):
        self.command(f"capture {box} {win_path(path).encode('utf-8').hex()}")
        return Path(path)

    def alive(self):
        return self.command("alive") == "alive=1"

    def close_window(self):
        self.command("close")


class Studio:
    """The studio started as a double-click starts it, and its driver; closed at the end."""

    def __init__(self, session, bits, folder, timeout):
        self.tools = lay_out(bits, folder)
        # Try's stand-ins show no box here: nobody would close it.
        env = dict(session.env, LAUNCHER_TRY_NO_BOX="1")
        self.process = subprocess.Popen(wine_command(self.tools / STUDIO_EXE), env=env,
                                        cwd=self.tools, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.driver = StudioDriver(session, bits)
        self.driver.find(timeout)

    def close(self):
        try:
            if self.process.poll() is None:
                self.driver.close_window()
                self.process.wait(timeout=60)
        except (DriverError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()
        finally:
            self.driver.close()

    def open_brand(self, brand, timeout):
        """The brand opened as a person opens it from the window: its folder typed into the
        folder field and Open clicked; returns once the window has shown its check."""
        checked = catalogue.fixed_part("MSG_STUDIO_CHECKED", "ja")
        self.driver.type_text("folder", win_path(brand))
        self.driver.click("open")
        wait_until(lambda: checked in self.driver.text("status"), timeout,
                   what="the studio to show its check of the brand")

    def show_counter(self, counter):
        """The slider moved to `counter` with the keys a person would press."""
        self.driver.keys("counter", VK_HOME)
        if counter < COUNTER_START:
            self.driver.keys("counter", VK_RIGHT, COUNTER_START - counter)
        shown = catalogue.text_in("ja", "MSG_STUDIO_COUNTER", counter=counter)
        assert self.driver.text("counter-label") == shown

    def preview_mismatch(self, expected_png, path, timeout):
        """None once the preview area on the screen equals the PNG pixel for pixel, else how the
        last capture differed (the drawing reaches the X server a little after the paint)."""
        expected = Image.open(expected_png).convert("RGB")
        last = []

        def same():
            shown = Image.open(self.driver.capture("preview", path)).convert("RGB")
            if shown.size != expected.size:
                last.append(f"captured {shown.size}, preview {expected.size}")
                return False
            if shown.tobytes() == expected.tobytes():
                return True
            a, b = shown.load(), expected.load()
            differ = [(x, y) for y in range(shown.size[1]) for x in range(shown.size[0])
                      if a[x, y] != b[x, y]]
            x, y = differ[0]
            last.append(f"{len(differ)} pixels differ, the first at ({x}, {y}): "
                        f"{a[x, y]} on the screen, {b[x, y]} in the preview")
            return False

        try:
            wait_until(same, timeout, interval=0.1, what="the preview to show the frame")
        except TimeoutError:
            return last[-1] if last else "nothing captured"
        return None


def build_preview(session, tools, brand, out, timeout):
    """launcher-brand.exe build of the same bundle folder: the frames the studio must show."""
    result = subprocess.run(wine_command(tools / "launcher-brand.exe", "build", win_path(brand),
                                         "--out", win_path(out), "--quiet"),
                            env=session.env, cwd=tools, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=timeout)
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")
    return Path(out) / "preview"


def problem_keys(driver):
    """(file, key) of every row of the problem list."""
    return [(row[1], row[2]) for row in driver.rows()]


def misspell_and_mend(studio, brand, timeout):
    """A key of brand.toml misspelt, then mended, while the studio watches: the problem list as
    it shows each, and the seconds each took to show (measured, not judged)."""
    toml = brand / "brand.toml"
    good = toml.read_text(encoding="utf-8")
    assert 'slogan        = "' in good
    misspelt = ("brand.toml", "[parts] slogon")
    started = time.monotonic()
    toml.write_text(good.replace('slogan        = "', 'slogon        = "'), encoding="utf-8")
    wait_until(lambda: misspelt in problem_keys(studio.driver), timeout, interval=0.05,
               what="the misspelt key in the studio's problem list")
    seen = time.monotonic() - started
    with_problem = studio.driver.rows()
    started = time.monotonic()
    toml.write_text(good, encoding="utf-8")
    wait_until(lambda: misspelt not in problem_keys(studio.driver), timeout, interval=0.05,
               what="the mended key to leave the studio's problem list")
    cleared = time.monotonic() - started
    return with_problem, studio.driver.rows(), (seen, cleared)
