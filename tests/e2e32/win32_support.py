"""Starting the 32-bit launcher under the 32-bit Wine and waiting for what it shows.

A 32-bit start runs under qemu's emulator where the kernel runs no 32-bit programs: with Wine's
32-bit preloader it takes a second or two, without it a minute or more (Wine then reserves its
address space in some 66,000 small steps, each emulated). The waits allow for the slow case; the
time each start took is kept for the run's summary.
"""

import time

from helpers import wait_until
from sequence_support import screen_shows

START_TIMEOUT = 180.0
# A run's end: the process's exit under emulation, and the hand-off's own work before it.
EXIT_TIMEOUT = 60.0

START_TIMES = []


def _started(probe, started, pid):
    START_TIMES.append(time.monotonic() - started)
    # What runs is really the 32-bit build, in a 32-bit process.
    assert probe.bits(pid) == 32


def start(dist, probe):
    """Start the launcher of `dist`; its run and its window once shown."""
    started = time.monotonic()
    run = dist.start()
    window = probe.find_window(timeout=START_TIMEOUT)
    _started(probe, started, window.pid)
    return run, window


def start_held(held, probe):
    """Start the launcher through the 32-bit sequence host, its countdown held; the held
    launcher and its window once shown."""
    started = time.monotonic()
    launcher = held()
    window = probe.find_window(timeout=START_TIMEOUT)
    _started(probe, started, window.pid)
    return launcher, window


def start_to_message_box(dist, probe):
    """Start the launcher with the probe watching for its window; its run and the message box it
    shows."""
    probe.watch_start()
    started = time.monotonic()
    run = dist.start()
    box = probe.message_box(timeout=START_TIMEOUT)
    _started(probe, started, box.pid)
    return run, box


def picture_mismatch(probe, path, expected, timeout=10.0):
    """None once the client area shows `expected`, else how the last capture differed.

    The emulated launcher's drawing reaches the X server a little later than a native one's; the
    capture is taken again until it agrees or the time is up."""
    probe.flush_paint()
    last = []

    def shows():
        last.append(screen_shows(probe, path, expected))
        return last[-1] is None

    try:
        wait_until(shows, timeout, interval=0.1, what="the expected picture")
    except TimeoutError:
        return last[-1]
    return None
