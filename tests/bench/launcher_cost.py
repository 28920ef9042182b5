"""Whole-process cost of the launcher under Wine, for scripts/benchmark.sh.

Measured on the Unix process that runs launcher.exe (Wine runs each Windows process in one):
- time from the start of `wine launcher.exe` to the first moment the screen shows the logo
  picture in the client area, pixel for pixel;
- CPU time (user + system, from /proc/PID/stat) used from that moment to the end of the run,
  i.e. over the twenty-second countdown and the hand-off;
- peak resident memory (VmHWM) near the end of the run;
- for scale, the time Wine takes to start and end a do-nothing program;
- the same time to the first logo with an installer.ini of thousands of product rules
  [APP1] ... [APPn], numbered without a gap, none matching (their keys are absent from the
  registry), so that every rule is read and tried.

Prints figures; checks nothing. Each run uses a fresh distribution folder in one Wine session
whose server stays up, so the figures are those of a warm start.
"""

import argparse
import os
import statistics
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

import helpers  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
POLL = 0.002
SAMPLE = 0.05


def cpu_seconds(pid):
    """utime + stime of a process, in seconds; None once it is gone."""
    try:
        fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    except (FileNotFoundError, ProcessLookupError):
        return None
    # After the command name: state is field 3, utime 14 and stime 15 (1-based, as in proc(5)).
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def peak_memory_kib(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return None


def wineserver_pid(prefix):
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if b"wineserver" not in (entry / "cmdline").read_bytes():
                continue
            environ = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        if f"WINEPREFIX={prefix}".encode() in environ:
            return int(entry.name)
    return None


class Screen:
    """The client area's rectangle on the X display, compared with the logo picture."""

    def __init__(self, display, origin):
        os.environ["DISPLAY"] = display
        from PIL import Image, ImageGrab
        self.grab = ImageGrab.grab
        left, top = origin
        self.box = (left, top, left + 500, top + 300)
        logo = Image.open(helpers.BUILT_ART / "screen_logo.bmp").convert("RGB")
        self.logo = logo.tobytes()

    def shows_logo(self):
        return self.grab(bbox=self.box).convert("RGB").tobytes() == self.logo


def client_origin(session, base):
    """Where the client area of a default-sized window lies on the screen."""
    probe = helpers.Probe(session)
    dist = helpers.Distribution(session, base / "origin")
    try:
        run = dist.start()
        window = probe.find_window()
        probe.close_window()
        run.wait()
        return window.client_origin
    finally:
        dist.cleanup(probe)
        probe.close()


def start_to_logo(dist, screen, timeout=60.0):
    """Start the launcher; seconds until the logo is on the screen, and the run."""
    helpers.wait_until(lambda: not screen.shows_logo(), timeout, what="the last logo to go")
    started = time.monotonic()
    run = dist.start()
    while not screen.shows_logo():
        if not run.running():
            raise RuntimeError(f"the launcher ended before it showed the logo: {run.output_path}")
        if time.monotonic() - started > timeout:
            run.stop()
            raise TimeoutError("no logo on the screen")
        time.sleep(POLL)
    return time.monotonic() - started, run


def countdown_run(dist, screen, server):
    """One whole run: time to the logo, CPU of the launcher and of the server until it ends,
    the launcher's peak memory."""
    to_logo, run = start_to_logo(dist, screen)
    pid = run.process.pid
    cpu_at_logo = cpu_seconds(pid)
    server_at_logo = cpu_seconds(server) if server else None
    at_logo = time.monotonic()
    cpu_last, peak, server_last = cpu_at_logo, peak_memory_kib(pid), server_at_logo
    while run.running():
        cpu, hwm = cpu_seconds(pid), peak_memory_kib(pid)
        if cpu is not None:
            cpu_last = cpu
        if hwm is not None:
            peak = hwm
        if server:
            server_last = cpu_seconds(server) or server_last
        time.sleep(SAMPLE)
    ended = time.monotonic()
    exit_code = run.wait()
    if exit_code != 0:
        raise RuntimeError(f"the run ended with exit code {exit_code}")
    dist.log.wait_start("setup")
    return {
        "to_logo": to_logo,
        "logo_to_end": ended - at_logo,
        "cpu_to_logo": cpu_at_logo,
        "cpu_countdown": cpu_last - cpu_at_logo,
        "server_cpu_countdown": (server_last - server_at_logo) if server else None,
        "peak_kib": peak,
    }


def rules_ini(count):
    lines = []
    for n in range(1, count + 1):
        lines += [f"[APP{n}]", f"KEY=Software\\LauncherBench\\Absent\\Product{n}",
                  "NAME=Version", "VALUE=1.0", "ACTION=MSG", "PARAM=never shown", ""]
    return "\n".join(lines)


def rules_run(dist, screen, count, settled):
    dist.write_ini(rules_ini(count))
    if settled:
        # Wine's profile reader parses the file again on every read while its last write is
        # less than about two seconds old; a distribution's file is older than that.
        an_hour_ago = time.time() - 3600
        os.utime(dist.folder / "installer.ini", (an_hour_ago, an_hour_ago))
    to_logo, run = start_to_logo(dist, screen, timeout=600.0)
    cpu = cpu_seconds(run.process.pid)
    run.stop()
    return {"to_logo": to_logo, "cpu_to_logo": cpu}


def summary(values, unit, scale=1.0, digits=2):
    values = [v * scale for v in values if v is not None]
    if not values:
        return "n/a"
    return (f"median {statistics.median(values):.{digits}f} {unit} "
            f"(min {min(values):.{digits}f}, max {max(values):.{digits}f}, n={len(values)})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=3, help="whole countdown runs")
    parser.add_argument("--rule-counts", default="1000,5000,10000",
                        help="numbers of [APPn] rules to time, comma-separated")
    parser.add_argument("--rule-runs", type=int, default=3, help="runs per number of rules")
    args = parser.parse_args()
    if not helpers.LAUNCHER_EXE.is_file():
        sys.exit(f"{helpers.LAUNCHER_EXE} is missing: build with BUILD_TARGETS=win64 "
                 "scripts/build.sh")

    session = helpers.WineSession()
    try:
        base = session.root / "bench"
        origin = client_origin(session, base)
        screen = Screen(session.display, origin)
        server = wineserver_pid(session.env["WINEPREFIX"])
        print(f"launcher: {helpers.LAUNCHER_EXE} ({helpers.LAUNCHER_EXE.stat().st_size} bytes)")
        print(f"Wine session: display {session.display}, client area at {origin}, "
              f"{os.cpu_count()} CPUs, load average {os.getloadavg()[0]:.2f}")

        # What Wine itself costs: a do-nothing Windows program (the stand-in) run to its end.
        floor = []
        for number in range(3):
            dist = helpers.Distribution(session, base / f"floor-{number}")
            started = time.monotonic()
            dist.start(program=dist.folder / "setup" / "setup.exe").wait(60)
            floor.append(time.monotonic() - started)
        print("  start and end of a do-nothing program: " + summary(floor, "ms", 1000, 0))

        runs = []
        for number in range(args.runs):
            dist = helpers.Distribution(session, base / f"countdown-{number}")
            runs.append(countdown_run(dist, screen, server))
            print(f"  countdown run {number + 1}: " + ", ".join(
                f"{key}={value:.3f}" if isinstance(value, float) else f"{key}={value}"
                for key, value in runs[-1].items()), flush=True)

        print("Whole runs, no installer.ini (20 ticks, then the hand-off):")
        print("  start to first painted logo:  " + summary([r["to_logo"] for r in runs], "ms",
                                                          1000, 0))
        print("  CPU until the logo:           " + summary([r["cpu_to_logo"] for r in runs],
                                                          "ms", 1000, 0))
        print("  logo to end of process:       " + summary([r["logo_to_end"] for r in runs], "s"))
        print("  CPU over the countdown:       " + summary([r["cpu_countdown"] for r in runs],
                                                          "ms", 1000, 0))
        print("  wineserver CPU meanwhile:     " +
              summary([r["server_cpu_countdown"] for r in runs], "ms", 1000, 0))
        print("  peak memory (VmHWM):          " + summary([r["peak_kib"] for r in runs], "MiB",
                                                          1 / 1024, 1))

        counts = [int(v) for v in args.rule_counts.split(",") if v.strip()]
        if counts:
            print("installer.ini with n rules, none matching (start to first painted logo, "
                  "and the launcher's CPU until then):")
        for settled, label in ((True, "written an hour before"), (False, "written just before")):
            for count in counts:
                results = []
                for number in range(args.rule_runs):
                    folder = f"rules-{count}-{'settled' if settled else 'fresh'}-{number}"
                    dist = helpers.Distribution(session, base / folder)
                    results.append(rules_run(dist, screen, count, settled))
                print(f"  n = {count:6d}, file {label}: "
                      + summary([r["to_logo"] for r in results], "ms", 1000, 0)
                      + "; CPU " + summary([r["cpu_to_logo"] for r in results], "ms", 1000, 0),
                      flush=True)
        print(f"load average at the end: {os.getloadavg()[0]:.2f}")
    finally:
        session.close()


if __name__ == "__main__":
    main()
