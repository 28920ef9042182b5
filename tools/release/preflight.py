"""What a release checks before it builds, so that a mistake stops it within seconds rather than
after minutes of building: the brand (its errors and warnings, and anything of the sample maker
it would ship), the output folder, and every time-stamp server."""

import errno
import os
import subprocess
import sys
import tempfile
import urllib.error
import urllib.request
from pathlib import Path

from common import EXIT_FAILED, EXIT_SIGNING, EXIT_USAGE, ReleaseError, need_tool, run, warn
from messages import language, text

# A time-stamp server has this long to answer the test request.
TIMESTAMP_PROBE_SECONDS = 30


def check_brand(tool, brand, out, allow_sample, warnings_as_errors):
    """The brand tool's conversion of `brand` into the folder `out`, with every check a release
    takes it with: anything of the sample maker is an error unless let through by name. Its
    problems are shown on the console, in the user's language; a ReleaseError when there is an
    error (or a warning, with warnings_as_errors). The converted brand is what the release
    ships: what the Windows builds convert from the folder later must be the same (see
    build.check_converted_brand)."""
    if not tool.is_file():
        raise ReleaseError(EXIT_USAGE, "not-built", path=tool)
    args = [str(tool), "build", str(brand), "--out", str(out), "--quiet", "--forbid-sample",
            "--lang", language(), "--encoding", "utf-8"]
    if allow_sample:
        args += ["--allow-sample", ",".join(allow_sample)]
    if warnings_as_errors:
        args.append("--warnings-as-errors")
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            stdin=subprocess.DEVNULL)
    problems = result.stderr.decode("utf-8", "replace")
    if problems:
        sys.stderr.write(problems)
        sys.stderr.flush()
    if result.returncode == 2:
        raise ReleaseError(EXIT_USAGE, "brand-check-usage")
    if result.returncode != 0:
        # Its last line sums the problems up: "1 error(s), 0 warning(s): nothing was written."
        lines = problems.strip().splitlines()
        summary = lines[-1].split(": ")[0].rstrip(".。") if lines else ""
        raise ReleaseError(EXIT_FAILED, "brand-has-errors", brand=brand, summary=summary)


def check_output(out):
    """The bundle's folder can be made and written, checked without writing anything yet: the
    deepest part of it that exists is a folder this user may write in."""
    existing = out
    while not existing.exists() and existing != existing.parent:
        existing = existing.parent
    if not existing.is_dir():
        raise ReleaseError(EXIT_USAGE, "output-not-writable", file=out,
                           reason=text("reason-not-a-folder", path=existing))
    if not os.access(existing, os.W_OK | os.X_OK):
        raise ReleaseError(EXIT_USAGE, "output-not-writable", file=out,
                           reason=os.strerror(errno.EACCES))


def _timestamp_answers(url, request):
    """None when the server at `url` answers the RFC 3161 request with a time-stamp reply, else
    the reason it does not."""
    try:
        http = urllib.request.Request(url, data=request, method="POST",
                                      headers={"Content-Type": "application/timestamp-query"})
        with urllib.request.urlopen(http, timeout=TIMESTAMP_PROBE_SECONDS) as response:
            kind = response.headers.get("Content-Type", "")
            body = response.read(1 << 20)
    except urllib.error.HTTPError as e:
        return f"HTTP {e.code}"
    except (urllib.error.URLError, OSError, ValueError) as e:
        return str(getattr(e, "reason", None) or e)
    if not body or "timestamp-reply" not in kind:
        return f"Content-Type {kind or '-'}"
    return None


def check_timestamps(urls):
    """Each time-stamp server is sent a request for a time stamp before anything is built; a
    release stops when none answers, and warns about each that does not."""
    if not urls:
        return
    openssl = need_tool("openssl")
    with tempfile.TemporaryDirectory(prefix="launcher-release-") as folder:
        data = Path(folder) / "probe"
        data.write_bytes(b"a time-stamp request before the release builds\n")
        query = Path(folder) / "probe.tsq"
        status, output = run([openssl, "ts", "-query", "-data", data, "-sha256", "-cert",
                              "-out", query])
        if status != 0:
            return  # openssl cannot make the request; osslsigncode will tell
        request = query.read_bytes()
    failures = {url: _timestamp_answers(url, request) for url in urls}
    failed = {url: reason for url, reason in failures.items() if reason}
    if len(failed) == len(urls):
        raise ReleaseError(EXIT_SIGNING, "timestamp-unreachable",
                           urls=", ".join(urls),
                           reasons="; ".join(f"{u}: {r}" for u, r in failed.items()))
    for url, reason in failed.items():
        warn("timestamp-one-unreachable", url=url, reason=reason)
