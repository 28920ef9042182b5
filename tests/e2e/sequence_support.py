"""Pieces of the tests of the screen sequence, the voice clips and the buttons.

- The launcher run with its countdown held (sequence_host.exe): its own timer is ended at
  creation, so the counter moves only with the ticks a test sends, and a held tick moves it
  without the repaint that a tick asks for.
- Frames composed from the artwork the exe is built from, to compare captures with.
- What Wine's traces and the host's input log say the launcher did.
"""

import functools
import re
from pathlib import Path

import pytest

from helpers import (BUILT_ART, DEFAULT_TIMEOUT, SCRIBBLE_COLOUR, read_bmp, tool_path, wait_until,
                     win_path)

ART = BUILT_ART

WM_TIMER = 0x0113
SW_HIDE = 0
SW_SHOW = 5
# wParam of a tick after which the host's hook validates the window (sequence_host.cpp).
HELD_TICK = 0x4E1D

SND_ASYNC = 0x0001
SND_PURGE = 0x0040
SND_RESOURCE = 0x00040004
CLIP_FLAGS = SND_RESOURCE | SND_ASYNC

CLIENT = (500, 300)
# Button bitmap and left-top corner in the picture.
BUTTONS = {
    "cancel": ("btn_cancel", (372, 47)),
    "start_now": ("btn_start_now", (312, 207)),
    "custom": ("btn_custom", (312, 242)),
}
DOTS_AT = (110, 175)
# A point inside each button, and points that lie on no button.
CANCEL = (420, 60)
START_NOW = (400, 220)
CUSTOM_INSTALL = (400, 260)
BETWEEN_BUTTONS = (400, 241)
RIGHT_OF_CANCEL = (473, 60)
OPEN_PICTURE = (100, 100)

TICKS_TO_LIVE = 4  # counter 20 -> 16


@functools.lru_cache(maxsize=None)
def artwork(name):
    """Rows (top to bottom) of (r, g, b) of the built exe's NAME.bmp."""
    width, height, rows = read_bmp(ART / f"{name}.bmp")
    return tuple(tuple(row) for row in rows)


def compose(screen, buttons=False, lit=None):
    """The picture of a full paint: a screen, the three buttons when asked, and the dot strip
    with `lit` dots lit when given. Rows of (r, g, b)."""
    rows = [list(row) for row in artwork(screen)]

    def paste(name, left, top):
        for y, row in enumerate(artwork(name)):
            rows[top + y][left:left + len(row)] = row

    if buttons:
        for name, (left, top) in BUTTONS.values():
            paste(name, left, top)
    if lit is not None:
        paste(f"dots_{lit:02d}", *DOTS_AT)
    return rows


def overlay(base, top, rect):
    """`base` with the pixels of `top` inside rect (left, top, right, bottom; right and bottom
    excluded)."""
    left, upper, right, lower = rect
    rows = [list(row) for row in base]
    for y in range(upper, lower):
        rows[y][left:right] = top[y][left:right]
    return rows


def mismatch(actual, expected):
    """None when the two pictures are equal, else a short account of where they differ."""
    if len(actual) != len(expected) or any(len(a) != len(e) for a, e in zip(actual, expected)):
        return (f"size {len(actual[0]) if actual else 0}x{len(actual)} instead of "
                f"{len(expected[0])}x{len(expected)}")
    points = [(x, y) for y, (a, e) in enumerate(zip(actual, expected))
              for x in range(len(e)) if a[x] != e[x]]
    if not points:
        return None
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    x, y = points[0]
    return (f"{len(points)} pixels differ within ({min(xs)}, {min(ys)})-({max(xs)}, {max(ys)}); "
            f"first at ({x}, {y}): {actual[y][x]} instead of {expected[y][x]}")


def screen_shows(probe, path, expected):
    """Capture the client area into `path` once the picture has settled, and tell how it differs
    from `expected` (None: it does not)."""
    width, height, rows = read_bmp(probe.capture_settled(path))
    if (width, height) != CLIENT:
        return f"client area {width}x{height}"
    return mismatch(rows, expected)


def repaint(probe, rect=None):
    """Repaint part of the window (all when rect is None) and wait until the screen shows the
    launcher's drawing there. The part is painted over from outside first, so only a repaint by
    the launcher can bring a picture back: a paint that draws nothing leaves the scribble and
    fails here."""
    left, top = (0, 0) if rect is None else rect[:2]
    probe.flush_paint()

    def scribbled():
        # A paint of the launcher's still on its way to the screen may cover it: scribble again.
        probe.scribble(rect)
        return probe.pixel(left, top) == SCRIBBLE_COLOUR
    wait_until(scribbled, timeout=5.0, interval=0.05, what="the scribble to reach the screen")
    probe.invalidate(rect)
    wait_until(lambda: probe.pixel(left, top) != SCRIBBLE_COLOUR, timeout=5.0,
               what="the launcher to repaint over the scribble")


class HeldLauncher:
    """The launcher of a distribution, started through sequence_host.exe."""

    def __init__(self, dist, show=None):
        self.input_log = dist.base / f"input-{len(dist.runs)}.log"
        dist.extra_env["SEQUENCE_INPUT_LOG"] = win_path(self.input_log)
        hook_copy = dist.base / f"sequence_hook-{len(dist.runs)}.dll"
        # The host hooks the launcher's thread with a copy of itself, so it takes its bitness.
        self.run = dist.start(program=tool_path("sequence_host.exe", dist.session.bits), args=[
            "run", win_path(hook_copy), str(-1 if show is None else show),
            dist.win_folder + "\\launcher.exe"])
        self.trace = WineTrace(self.run.output_path)

    def wait(self, timeout=DEFAULT_TIMEOUT):
        return self.run.wait(timeout)

    def running(self):
        return self.run.running()

    def inputs(self):
        """The mouse messages the launcher's thread has taken so far: ("move", x, y), ..."""
        if not self.input_log.exists():
            return []
        # A line still being written has no line end yet; it is read next time.
        lines = self.input_log.read_bytes().split(b"\n")[:-1]
        return [(name.decode(), int(x), int(y)) for name, x, y in (line.split() for line in lines)]

    def _after(self, action, *expected):
        """Do `action`, then wait until the launcher has taken the mouse messages `expected`
        (each a name, or a (name, x, y) tuple), in this order; further moves on the way are
        allowed. The messages taken since, in order."""
        start = len(self.inputs())
        action()

        def taken():
            later = self.inputs()[start:]
            at = 0
            for message in later:
                if at < len(expected) and expected[at] in (message, message[0]):
                    at += 1
            return later if at == len(expected) else None
        return wait_until(taken, DEFAULT_TIMEOUT, what=f"the launcher to take {expected}")

    def pointer_move(self, probe, x, y):
        """Move the screen pointer onto client point (x, y) and wait until the launcher has
        taken the move there."""
        return self._after(lambda: probe.real_move(x, y), ("move", x, y))

    def pointer_click(self, probe, clicks=1):
        """Press and release the left button where the pointer is, `clicks` times in a row,
        and wait until the launcher has taken the first press and release."""
        def click():
            for _ in range(clicks):
                probe.real_button(True)
                probe.real_button(False)
        return self._after(click, "down", "up")


@pytest.fixture
def held(dist, probe):
    """held(show=None) starts the launcher of `dist` with its countdown held.

    After the test, a launcher still running is ended: ending sequence_host.exe, as the
    distribution's clean-up does, would leave the launcher it started behind."""
    started = []

    def start(show=None):
        launcher = HeldLauncher(dist, show)
        started.append(launcher)
        return launcher

    yield start
    if any(launcher.running() for launcher in started):
        for pid in probe.processes("launcher.exe"):
            probe.kill(pid)


def held_ticks(probe, count):
    """Ticks that move the counter but leave the screen as it is until something repaints."""
    for _ in range(count):
        assert probe.ok(f"send {WM_TIMER} {HELD_TICK} 0")["status"] == "done"


def show_window(session, command):
    """ShowWindow(command) on the launcher window, from another process."""
    session.wine(str(tool_path("sequence_host.exe")), "show", str(command))


class WineTrace:
    """The trace channels of a run (WINEDEBUG), read back from its output."""

    PLAY = re.compile(r"MULTIMEDIA_PlaySound pszSound='([0-9A-Fa-f]+)' hmod=\S+ "
                      r"fdwSound=([0-9A-Fa-f]+)")
    CLIP_NAME = re.compile(r'proc_PlaySound SoundName=L"([^"]*)"')
    PROFILE_READ = re.compile(r'GetPrivateProfileStringW L"([^"]*)",L"([^"]*)"')
    # A line of the win channel under +timestamp: seconds, thread, function, the rest.
    STAMPED_WIN = re.compile(r" *(\d+\.\d{3}):([0-9a-f]+):trace:win:(\w+) ?(.*)")

    def __init__(self, path):
        self.path = Path(path)

    def text(self):
        return self.path.read_bytes().decode("utf-8", "replace") if self.path.exists() else ""

    def sound_calls(self):
        """PlaySound calls on the launcher's thread, in order: (sound address, flags); the
        address is 0 for the null sound."""
        return [(int(address, 16), int(flags, 16)) for address, flags in
                self.PLAY.findall(self.text())]

    def clip_names(self):
        """The clips winmm set out to play, in order (named on winmm's own thread)."""
        return self.CLIP_NAME.findall(self.text())

    def wait_clip_names(self, count, timeout=DEFAULT_TIMEOUT):
        return wait_until(lambda: len(self.clip_names()) >= count and self.clip_names(),
                          timeout, what=f"{count} clip names in the winmm trace")

    def paints_and_ticks(self):
        """From a +timestamp,+win trace, in seconds of Wine's clock: the first paint of the
        launcher's window, and each repaint asked for after it (by the countdown's ticks), on
        the thread that painted first."""
        lines = self.text().split("\n")[:-1]  # the last line may still be being written
        found = [m.groups() for m in map(self.STAMPED_WIN.match, lines) if m]
        first = next((i for i, line in enumerate(found) if line[2] == "NtUserBeginPaint"), None)
        if first is None:
            return None, []
        painted, painter = found[first][:2]
        asked = [float(at) for at, thread, call, rest in found[first + 1:]
                 if thread == painter and call == "NtUserRedrawWindow" and
                 rest.rstrip().endswith("flags: RDW_INVALIDATE")]
        return float(painted), asked

    def profile_reads(self, section=None):
        """(section, key) of every initialization-file read, in order."""
        return [(s, k) for s, k in self.PROFILE_READ.findall(self.text())
                if section is None or s.upper() == section.upper()]
