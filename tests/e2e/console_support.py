"""Running a Windows console program under Wine on a terminal, which Wine gives it as its
console, and reading what the console shows."""

import os
import pty
import re
import select
import subprocess


def run_on_console(command, env, cwd, timeout=120):
    """`command` on a terminal; (exit code, the characters shown, without the terminal's control
    sequences and white space: the console breaks lines at its width and pads them)."""
    master, slave = pty.openpty()
    process = subprocess.Popen(command, env=env, cwd=cwd, stdin=slave, stdout=slave, stderr=slave)
    os.close(slave)
    data = b""
    while True:
        ready, _, _ = select.select([master], [], [], timeout)
        if not ready:
            break
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the terminal's other side closed
            break
        if not chunk:
            break
        data += chunk
    os.close(master)
    code = process.wait(timeout=60)
    shown = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", data.decode("utf-8"))
    return code, re.sub(r"\s", "", shown)
