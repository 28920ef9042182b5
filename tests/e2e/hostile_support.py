"""Pieces of the hostile-input tests: files that are not what they should be, a lock held by
another process, program folders of an exact length, and runs that must end by themselves."""

import random
import subprocess
from contextlib import contextmanager
from pathlib import Path

from helpers import DEFAULT_TIMEOUT, cp932, tool_path, win_path, wine_command

DEFAULT_CAPTION = cp932("自動インストール")
DEFAULT_CLIENT = (500, 300)
TICKS_TO_HAND_OFF = 20

# Longest component put into a made-up folder name; far below any file system's limit.
COMPONENT_WIDTH = 100

ERROR_SHARING_VIOLATION = 32


def garbage(size, seed):
    """`size` random bytes, the same for a seed on every run; NULs and line ends included."""
    return random.Random(seed).randbytes(size)


def windows_folder_length(folder):
    """Bytes of the folder's Windows name as the launcher sees it: drive, path, last backslash."""
    return len(cp932(win_path(folder) + "\\"))


def nested_name(base, length):
    """A relative folder name (ASCII, nested as needed) that makes base/name exactly `length`
    bytes long as a Windows folder, e.g. Z:\\tmp\\...\\aaa\\bbb\\ ."""
    room = length - windows_folder_length(base)
    if room < 2:
        raise ValueError(f"{base} is already {windows_folder_length(base)} bytes as a folder; "
                         f"{length} cannot be reached")
    # Each level costs its name and one backslash.
    levels = -(-room // (COMPONENT_WIDTH + 1))
    letters = room - levels
    parts = []
    for level in range(levels):
        width = letters // levels + (1 if level < letters % levels else 0)
        parts.append(chr(ord("a") + level % 26) * width)
    name = "/".join(parts)
    assert windows_folder_length(Path(base) / name) == length
    return name


class FileLock:
    """installer.ini (or any file) held open by another Windows process with no sharing."""

    def __init__(self, session, path):
        self.session = session
        self.path = Path(path)
        self.process = None

    def try_open(self):
        """What a reader that allows every kind of sharing gets: "opened" or "err CODE"."""
        result = subprocess.run([*wine_command(tool_path("file_locker.exe")), "try",
                                 win_path(self.path)], env=self.session.env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                timeout=DEFAULT_TIMEOUT)
        return result.stdout.decode("ascii", "replace").strip()

    def __enter__(self):
        self.process = subprocess.Popen(
            [*wine_command(tool_path("file_locker.exe")), "hold", win_path(self.path)],
            env=self.session.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        answer = self.process.stdout.readline().decode("ascii", "replace").strip()
        if answer != "locked":
            self.__exit__(None, None, None)
            raise RuntimeError(f"could not lock {self.path}: {answer!r}")
        return self

    def __exit__(self, *exc):
        if self.process is None:
            return
        try:
            self.process.stdin.close()
            self.process.wait(timeout=DEFAULT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process = None


@contextmanager
def locked(session, path):
    """Hold `path` locked, having checked that the lock really keeps other readers out."""
    lock = FileLock(session, path)
    assert lock.try_open() == "opened"
    with lock:
        assert lock.try_open() == f"err {ERROR_SHARING_VIOLATION}"
        yield lock
    assert lock.try_open() == "opened"


def run_out_countdown(probe):
    """Tick the countdown to its end. The window goes either way: a hand-off ends the process,
    a failed one destroys the window. The launcher's own timer ticks too, so fewer than twenty
    of ours may be needed."""
    handled, status = probe.tick(TICKS_TO_HAND_OFF)
    assert status == "gone" and handled < TICKS_TO_HAND_OFF, (handled, status)

