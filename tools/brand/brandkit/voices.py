"""Voice clips: whatever sox reads (WAV, FLAC, Ogg Vorbis, ...) to PCM mono 44,100 Hz 16-bit,
the same samples for the same file every time; with the length and loudness the checks need."""

import os
import re
import shutil
import struct
import subprocess
import tempfile

from . import formats, layout
from .messages import text

SILENT_PEAK = 33  # about -60 dBFS: nothing a listener hears
# The longest clip a brand may give: the launcher plays VOICE01 for 4 s and VOICE02 for 16 s at
# most, so a longer file is a mistake, and converting hours of sound would only fill memory.
MAX_SECONDS = 60


class SoxMissing(Exception):
    pass


class Unreadable(Exception):
    pass


class TooLong(Exception):
    def __init__(self, seconds):
        super().__init__(seconds)
        self.seconds = seconds


class Clip:
    """`source`: what sox says the file is, (rate, channels, [its other terms]), or None for a
    file taken as it is."""

    def __init__(self, pcm, as_is, source, clipped=0):
        self.pcm, self.as_is, self.source, self.clipped = pcm, as_is, source, clipped

    @property
    def samples(self):
        return len(self.pcm) // 2

    @property
    def seconds(self):
        return self.samples / layout.VOICE_RATE

    def peak(self):
        if not self.pcm:
            return 0
        values = struct.unpack(f"<{self.samples}h", self.pcm)
        return max(max(values), -min(values))


def _describe_source(path):
    """What sox says the file is, for the report: ("48000", "2", ["16-bit", "Signed Integer
    PCM"])."""
    try:
        out = subprocess.run(["soxi", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             text=True, timeout=60).stdout
    except (OSError, subprocess.TimeoutExpired):
        return ("?", "?", [])
    info = dict(re.findall(r"^(\w[\w ]*?)\s*:\s*(.*)$", out, re.M))
    parts = []
    if info.get("Precision"):
        parts.append(info["Precision"])
    if info.get("Sample Encoding"):
        parts.append(info["Sample Encoding"])
    return (info.get("Sample Rate", "?"), info.get("Channels", "?"), parts)


def _duration(path):
    """The length sox reads from a file's header, in seconds; None when it cannot tell."""
    try:
        out = subprocess.run(["soxi", "-D", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             text=True, timeout=60).stdout.strip()
        return float(out)
    except (OSError, subprocess.TimeoutExpired, ValueError):
        return None


def load(path, data):
    """The clip of `path` (whose bytes are `data`) as the launcher will carry it. Raises
    Unreadable with sox's reason, TooLong past MAX_SECONDS."""
    ready = formats.launcher_pcm(data)
    if ready is not None:
        pcm, _exact = ready
        if len(pcm) // 2 > MAX_SECONDS * layout.VOICE_RATE:
            raise TooLong(len(pcm) / 2 / layout.VOICE_RATE)
        return Clip(pcm, True, None)
    if shutil.which("sox") is None:
        raise SoxMissing()
    seconds = _duration(path)
    if seconds is not None and seconds > MAX_SECONDS:
        raise TooLong(seconds)
    with tempfile.TemporaryDirectory(prefix="launcher-brand-") as tmp:
        raw = os.path.join(tmp, "voice.raw")
        # -R: repeatable; -D: no (random) dither; the channels are mixed down and the rate
        # converted by sox's own effects, which it adds for the output format asked for. The
        # trim bounds the output should the header have understated the length.
        result = subprocess.run(
            ["sox", "-R", "-D", "-V2", path, "-t", "raw", "-e", "signed-integer", "-b", "16",
             "-c", "1", "-r", str(layout.VOICE_RATE), raw, "trim", "0", str(MAX_SECONDS + 1)],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
        messages = result.stderr.decode("utf-8", "replace")
        if result.returncode != 0 or not os.path.exists(raw):
            reason = (" ".join(line.split(":", 2)[-1].strip() for line in messages.splitlines()
                               if "FAIL" in line) or messages.strip() or
                      text("reason.exit_code", code=result.returncode))
            raise Unreadable(reason)
        with open(raw, "rb") as f:
            pcm = f.read()
    if len(pcm) // 2 > MAX_SECONDS * layout.VOICE_RATE:
        raise TooLong(len(pcm) / 2 / layout.VOICE_RATE)
    clipped = sum(int(n) for n in re.findall(r"clipped (\d+) samples", messages))
    return Clip(pcm, False, _describe_source(path), clipped)
