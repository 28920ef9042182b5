"""What every part of the release tool shares: its exit statuses, its errors and output, the
programs it runs, and the pipe that hands a password to them."""

import os
import shutil
import subprocess
import sys

from messages import PROGRAM, text

EXIT_OK = 0
EXIT_FAILED = 1         # the build, the template check or the bundle failed
EXIT_USAGE = 2          # wrong command line, missing input
EXIT_SIGNING = 3        # signing refused or failed
EXIT_MISSING_TOOL = 4   # a program this tool needs is not installed

# Debian package of each program the tool runs, for the message when one is missing.
PACKAGES = {
    "cmake": "cmake",
    "git": "git",
    "openssl": "openssl",
    "osslsigncode": "osslsigncode",
    "i686-w64-mingw32-g++": "g++-mingw-w64-i686",
    "x86_64-w64-mingw32-g++": "g++-mingw-w64-x86-64",
}


class ReleaseError(Exception):
    """A failure to report with a catalogue message and to end with `status`."""

    def __init__(self, status, message_id, **values):
        super().__init__(message_id)
        self.status = status
        self.message_id = message_id
        self.values = values

    def message(self):
        return text(self.message_id, **self.values)


def error(message):
    print(text("prefix-error", program=PROGRAM, text=message), file=sys.stderr, flush=True)


def warn(message_id, **values):
    print(text("prefix-warning", program=PROGRAM, text=text(message_id, **values)),
          file=sys.stderr, flush=True)


def note(message_id, **values):
    print(text("prefix-note", program=PROGRAM, text=text(message_id, **values)), flush=True)


def need_tool(name):
    """The path of program `name`, or a ReleaseError naming the package that brings it."""
    path = shutil.which(name)
    if not path:
        raise ReleaseError(EXIT_MISSING_TOOL, "tool-missing", tool=name,
                           package=PACKAGES.get(name, name))
    return path


def run(args, env=None, pass_fds=(), timeout=None, cwd=None, input=None):
    """Run a program; (exit status, stdout and stderr together as text)."""
    result = subprocess.run([str(a) for a in args], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, env=env, pass_fds=pass_fds,
                            timeout=timeout, cwd=cwd, input=input,
                            stdin=None if input is not None else subprocess.DEVNULL)
    return result.returncode, result.stdout.decode("utf-8", "replace")


def tail(output, lines):
    """The last `lines` non-blank lines of a tool's output, indented, for a message."""
    kept = [line for line in output.strip().splitlines() if line.strip()]
    return "\n".join("  " + line for line in kept[-lines:])


class SecretPipe:
    """A password on the read end of a pipe, for a child process to read through /dev/fd/N.

    Neither a command line (which every user of the machine can list) nor a file (which could be
    left behind) ever holds it. The whole secret is written before the child starts, so the
    child reads it to its end; a pipe buffers far more than any password."""

    LIMIT = 4096

    def __init__(self, secret):
        self.read_fd, write_fd = os.pipe()
        try:
            data = secret.encode("utf-8")
            if len(data) > self.LIMIT:
                raise ValueError("secret too long")
            os.write(write_fd, data)
        finally:
            os.close(write_fd)

    @property
    def path(self):
        return f"/dev/fd/{self.read_fd}"

    def close(self):
        if self.read_fd is not None:
            os.close(self.read_fd)
            self.read_fd = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def child_env():
    """The environment for the signing programs the tool runs (the password is no longer in
    this process's environment: they get it through a pipe)."""
    env = dict(os.environ)
    # Messages of openssl and osslsigncode are parsed: keep them untranslated.
    env["LC_ALL"] = "C"
    return env
