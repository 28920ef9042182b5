"""Whole-process cost of the launcher under Wine, for scripts/benchmark.sh.

Absolute times under Wine change from run to run and machine to machine, so the launcher is
measured against floor programs built from the same tree (tests/bench/win/floor.cpp) and started
the same way, in turn with it, in one run:
- floor: the launcher's window blitting one 500 x 300 picture (the logo) in WM_PAINT;
- sound floor: the same, starting one clip of the launcher's format right after its first blit,
  with winmm loaded from the system folder by the launcher's own code;
- clip-first floor: the same clip started the launcher's way, before the picture is copied in
  the first paint, with winmm loading on a thread from the window's creation on; the launcher's
  ratio to it is what the launcher's own work costs beyond starting its clip;
- floor again: the floor a second time in each round, whose ratio to the floor is the noise.

Measured on the Unix process that runs each program (Wine runs each Windows process in one):
- first paint: from spawning the process to the first moment the X server shows the logo
  picture in the client area, pixel for pixel; in every round each program once, in an order
  drawn afresh for each round, after warm-up rounds that are not counted. A program started
  right after another pays for what that one leaves behind (its end in the Wine server and the
  X server), so no program may always follow the same one, as it would in an order that only
  rotates; and a short pause before each start lets most of that settle. Each program's times
  and the per-round ratios of its time to the floor's are summed up by median and spread;
- CPU time (user + system, from /proc/PID/stat) until the first paint;
- over whole runs (the twenty-second countdown and, for the launcher, the hand-off): CPU time
  from the first paint to the end, the wineserver's CPU time meanwhile, and peak resident memory
  (VmHWM);
- for scale, the time Wine takes to start and end a do-nothing program;
- other builds of the launcher given with --also (say, the one before a change), in the same
  rounds, so that a change is read against the same floor at the same moments;
- the launcher's first paint with an installer.ini of thousands of product rules [APP1] ...
  [APPn], numbered without a gap, none matching, so that every rule is read and tried.

Prints figures; checks nothing. All runs share one Wine session whose server stays up, so the
figures are those of a warm start. The load average is printed, since other work on the machine
moves every figure.
"""

import argparse
import ctypes
import os
import random
import statistics
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

import helpers  # noqa: E402

BENCH_DIR = helpers.BUILD_DIR / "tests" / "bench"
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
POLL = 0.002
SAMPLE = 0.05

FLOOR, FLOOR_AGAIN, SOUND_FLOOR, CLIP_FIRST, LAUNCHER = (
    "floor", "floor again", "sound floor", "clip-first floor", "launcher")
FLOORS = (FLOOR, FLOOR_AGAIN, SOUND_FLOOR, CLIP_FIRST)
# Program file in the distribution folder, and where it is built (None: the launcher).
PROGRAMS = {
    FLOOR: ("floor.exe", BENCH_DIR / "floor.exe"),
    FLOOR_AGAIN: ("floor.exe", BENCH_DIR / "floor.exe"),
    SOUND_FLOOR: ("floor_sound.exe", BENCH_DIR / "floor_sound.exe"),
    CLIP_FIRST: ("floor_clip_first.exe", BENCH_DIR / "floor_clip_first.exe"),
    LAUNCHER: ("launcher.exe", None),
}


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


class _XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage, as far as they are read here."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """The client area's rectangle on the X display, compared with the logo picture.

    Read with XGetImage over one connection kept open: Pillow's grab reads the whole screen on
    a new connection every time, some 40 ms here, which would be the resolution of every time
    measured and would load the machine while the programs start."""

    # Rows of the logo across its lettering: cheap to read, and never all white as the erased
    # window is. The picture reaches the X server in one image request, so once this band
    # shows, the rest does too; the whole picture is still compared before it counts.
    BAND = (110, 150)
    Z_PIXMAP = 2
    LSB_FIRST = 0

    def __init__(self, display, origin):
        from PIL import Image
        self.image = Image
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                       ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.connection = self.x11.XOpenDisplay(display.encode())
        if not self.connection:
            raise RuntimeError(f"cannot open display {display}")
        self.root = self.x11.XDefaultRootWindow(self.connection)
        self.left, self.top = origin
        logo = Image.open(helpers.BUILT_ART / "screen_logo.bmp").convert("RGB")
        self.logo = logo.tobytes()
        self.band = logo.crop((0, self.BAND[0], 500, self.BAND[1])).tobytes()

    def grab(self, top, height):
        """RGB bytes of rows top .. top + height - 1 of the client area, 500 pixels wide."""
        pointer = self.x11.XGetImage(self.connection, self.root, self.left, self.top + top,
                                     500, height, 0xFFFFFFFF, self.Z_PIXMAP)
        if not pointer:
            raise RuntimeError("XGetImage failed")
        try:
            image = pointer.contents
            if image.bits_per_pixel != 32:
                raise RuntimeError(f"{image.bits_per_pixel} bits per pixel on the X display")
            raw = ctypes.string_at(image.data, image.bytes_per_line * height)
            layout = "BGRX" if image.byte_order == self.LSB_FIRST else "XRGB"
            return self.image.frombuffer("RGB", (500, height), raw, "raw", layout,
                                         image.bytes_per_line, 1).tobytes()
        finally:
            self.x11.XDestroyImage(pointer)

    def shows_logo(self):
        top, bottom = self.BAND
        return self.grab(top, bottom - top) == self.band and self.grab(0, 300) == self.logo

    def shows_no_logo(self):
        top, bottom = self.BAND
        return self.grab(top, bottom - top) != self.band

    def close(self):
        self.x11.XCloseDisplay(self.connection)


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


def program_distribution(session, folder, name):
    """A distribution folder with the launcher, the stand-in and the program `name`; the path
    to start."""
    dist = helpers.Distribution(session, folder)
    file_name, source = PROGRAMS[name]
    if source is not None:
        if not source.is_file():
            sys.exit(f"{source} is missing: build with BUILD_TARGETS=win64 scripts/build.sh")
        # Copied over the launcher when it is another build of it.
        dist.install_program(file_name, source)
    return dist, dist.folder / file_name


# Seconds between the end of one run and the next start (--settle).
settle_seconds = 0.2


def start_to_logo(dist, program, screen, timeout=60.0):
    """Start `program`; seconds until the logo is on the screen, and the run."""
    helpers.wait_until(screen.shows_no_logo, timeout, what="the last logo to go")
    time.sleep(settle_seconds)
    started = time.monotonic()
    run = dist.start(program=program)
    while not screen.shows_logo():
        if not run.running():
            raise RuntimeError(f"{program.name} ended before it showed the logo: "
                               f"{run.output_path}")
        if time.monotonic() - started > timeout:
            run.stop()
            raise TimeoutError(f"{program.name}: no logo on the screen")
        time.sleep(POLL)
    return time.monotonic() - started, run


def first_paint_run(dist, program, screen):
    """Time to the logo and CPU until then. The process is ended right after: how it ends
    does not matter here, and a window closed with no window manager keeps Wine waiting
    about two seconds."""
    to_logo, run = start_to_logo(dist, program, screen)
    cpu = cpu_seconds(run.process.pid)
    run.stop()
    return {"to_logo": to_logo, "cpu_to_logo": cpu}


def whole_run(dist, program, screen, server):
    """One whole run: time to the logo, CPU of the program and of the server from then until it
    ends, its peak memory."""
    to_logo, run = start_to_logo(dist, program, screen)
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
        raise RuntimeError(f"{program.name} ended with exit code {exit_code}")
    if not program.name.startswith("floor"):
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
    to_logo, run = start_to_logo(dist, dist.folder / "launcher.exe", screen, timeout=600.0)
    cpu = cpu_seconds(run.process.pid)
    run.stop()
    return {"to_logo": to_logo, "cpu_to_logo": cpu}


def quartiles(values):
    """(lower quartile, median, upper quartile)."""
    values = sorted(values)
    if len(values) < 2:
        return values[0], values[0], values[0]
    lower, median, upper = statistics.quantiles(values, n=4, method="inclusive")
    return lower, median, upper


def spread(values, scale=1.0, digits=0):
    """'median (quartiles a-b, range c-d)'."""
    values = [v * scale for v in values if v is not None]
    if not values:
        return "n/a"
    lower, median, upper = quartiles(values)
    return (f"{median:.{digits}f} (quartiles {lower:.{digits}f}-{upper:.{digits}f}, "
            f"range {min(values):.{digits}f}-{max(values):.{digits}f})")


def summary(values, unit, scale=1.0, digits=2):
    values = [v * scale for v in values if v is not None]
    if not values:
        return "n/a"
    return (f"median {statistics.median(values):.{digits}f} {unit} "
            f"(min {min(values):.{digits}f}, max {max(values):.{digits}f}, n={len(values)})")


def launchers():
    """The launcher and the other builds of it given with --also."""
    return [name for name in PROGRAMS if name not in FLOORS]


def round_order(names, rng):
    """The order of one round, drawn at random: no program gains from its place in the round
    or from the program before it."""
    order = list(names)
    rng.shuffle(order)
    return order


def first_paint_rounds(session, base, screen, rounds, warmups, rng):
    """{program: [result per counted round]} and the load averages seen at each round."""
    names = list(PROGRAMS)
    dists = {name: program_distribution(session, base / f"paint-{i}", name)
             for i, name in enumerate(names)}
    results = {name: [] for name in names}
    loads = []
    for number in range(warmups + rounds):
        loads.append(os.getloadavg()[0])
        for name in round_order(names, rng):
            dist, program = dists[name]
            result = first_paint_run(dist, program, screen)
            if number >= warmups:
                results[name].append(result)
        if number >= warmups:
            done = number - warmups + 1
            print(f"  round {done:2d}: " + ", ".join(
                f"{name} {results[name][-1]['to_logo'] * 1000:.0f}" for name in names)
                + f" ms; load {loads[-1]:.2f}", flush=True)
    return results, loads


def print_first_paint(results):
    floor = [r["to_logo"] for r in results[FLOOR]]
    print("First paint, spawn to the logo on the screen, ms: median (quartiles, range); "
          "ratio to the floor of the same round: median (quartiles)")
    for name, runs in results.items():
        times = [r["to_logo"] for r in runs]
        ratios = [t / f for t, f in zip(times, floor)]
        lower, median, upper = quartiles(ratios)
        ratio = "" if name == FLOOR else f"; ratio {median:.3f} ({lower:.3f}-{upper:.3f})"
        print(f"  {name:12s} {spread(times, 1000)}{ratio}")
    print("CPU until the first paint, ms: median (quartiles, range)")
    for name, runs in results.items():
        print(f"  {name:12s} {spread([r['cpu_to_logo'] for r in runs], 1000)}")

    again = [r["to_logo"] / f for r, f in zip(results[FLOOR_AGAIN], floor)]
    lower, median, upper = quartiles(again)
    deviation = statistics.median(abs(r - 1) for r in again)
    print(f"Noise: floor again / floor, same program in the same round: median {median:.3f}, "
          f"quartiles {lower:.3f}-{upper:.3f}, median distance from 1: {deviation * 100:.1f} %")
    clip_first = [r["to_logo"] for r in results[CLIP_FIRST]]
    for name in launchers():
        ratios = [r["to_logo"] / f for r, f in zip(results[name], floor)]
        own = [r["to_logo"] / c for r, c in zip(results[name], clip_first)]
        print(f"{name} / floor: median {statistics.median(ratios):.3f} over {len(ratios)} "
              f"rounds (aim: 1.05 at most); / clip-first floor, the launcher's own work: "
              f"{statistics.median(own):.3f}")


def whole_rounds(session, base, screen, server, rounds, rng):
    names = [name for name in PROGRAMS if name != FLOOR_AGAIN]
    results = {name: [] for name in names}
    for number in range(rounds):
        for name in round_order(names, rng):
            folder = base / f"whole-{number}-{names.index(name)}"
            dist, program = program_distribution(session, folder, name)
            results[name].append(whole_run(dist, program, screen, server))
        print(f"  whole round {number + 1}: " + ", ".join(
            f"{name} CPU {results[name][-1]['cpu_countdown'] * 1000:.0f} ms, "
            f"peak {results[name][-1]['peak_kib'] / 1024:.1f} MiB" for name in names), flush=True)
    return results


def print_whole(results):
    print("Whole runs, no installer.ini (20 ticks; the launcher then hands off):")
    for name, runs in results.items():
        print(f"  {name}:")
        print("    start to first painted logo:  " + summary([r["to_logo"] for r in runs], "ms",
                                                            1000, 0))
        print("    logo to end of process:       " + summary([r["logo_to_end"] for r in runs],
                                                            "s"))
        print("    CPU over the countdown:       " + summary([r["cpu_countdown"] for r in runs],
                                                            "ms", 1000, 0))
        print("    wineserver CPU meanwhile:     " +
              summary([r["server_cpu_countdown"] for r in runs], "ms", 1000, 0))
        print("    peak memory (VmHWM):          " + summary([r["peak_kib"] for r in runs],
                                                            "MiB", 1 / 1024, 1))
    peak = {name: statistics.median(r["peak_kib"] for r in runs)
            for name, runs in results.items()}
    for name in launchers():
        print(f"  {name}'s peak memory against the sound floor's: "
              f"{peak[name] / 1024:.1f} / {peak[SOUND_FLOOR] / 1024:.1f} MiB = "
              f"{peak[name] / peak[SOUND_FLOOR]:.3f} "
              f"({(peak[name] - peak[SOUND_FLOOR]) / 1024:+.1f} MiB); the floor's "
              f"{peak[FLOOR] / 1024:.1f} MiB")


def main():
    global settle_seconds
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=20,
                        help="interleaved rounds of first paints that count (default 20)")
    parser.add_argument("--warmups", type=int, default=2,
                        help="rounds run first and not counted (default 2)")
    parser.add_argument("--whole-rounds", type=int, default=3,
                        help="interleaved rounds of whole runs, for CPU and memory (default 3)")
    parser.add_argument("--rule-counts", default="1000,5000,10000",
                        help="numbers of [APPn] rules to time, comma-separated; empty for none")
    parser.add_argument("--rule-runs", type=int, default=3, help="runs per number of rules")
    parser.add_argument("--seed", type=int, default=None,
                        help="seed of the rounds' orders, to repeat a run's orders (default: "
                             "drawn, and printed)")
    parser.add_argument("--settle", type=float, default=settle_seconds,
                        help="seconds to wait after a run has ended before the next start "
                             f"(default {settle_seconds})")
    parser.add_argument("--also", action="append", default=[], metavar="LABEL=EXE",
                        help="another launcher.exe to run in the same rounds, e.g. "
                             "before=/tmp/old/launcher.exe; may be given more than once")
    args = parser.parse_args()
    for also in args.also:
        label, sep, path = also.partition("=")
        path = Path(path)
        if not sep or not label or label in PROGRAMS:
            parser.error(f"--also {also}: give a new label, an equals sign and the exe")
        if not path.is_file():
            parser.error(f"--also {also}: {path} is no file")
        PROGRAMS[label] = ("launcher.exe", path)
    if args.rounds < 1:
        parser.error("--rounds must be at least 1")
    if args.settle < 0:
        parser.error("--settle must not be negative")
    settle_seconds = args.settle
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 31)
    rng = random.Random(seed)
    if not helpers.LAUNCHER_EXE.is_file():
        sys.exit(f"{helpers.LAUNCHER_EXE} is missing: build with BUILD_TARGETS=win64 "
                 "scripts/build.sh")

    session = helpers.WineSession()
    screen = None
    try:
        base = session.root / "bench"
        origin = client_origin(session, base)
        screen = Screen(session.display, origin)
        server = wineserver_pid(session.env["WINEPREFIX"])
        print(f"launcher: {helpers.LAUNCHER_EXE} ({helpers.LAUNCHER_EXE.stat().st_size} bytes)")
        print(f"Wine session: display {session.display}, client area at {origin}, "
              f"{os.cpu_count()} CPUs, load average {os.getloadavg()[0]:.2f}")
        print(f"Orders of the rounds from seed {seed} (--seed {seed} repeats them); "
              f"{settle_seconds:.2f} s pause before each start")

        # What Wine itself costs: a do-nothing Windows program (the stand-in) run to its end.
        nothing = []
        for number in range(3):
            dist = helpers.Distribution(session, base / f"nothing-{number}")
            started = time.monotonic()
            dist.start(program=dist.folder / "setup" / "setup.exe").wait(60)
            nothing.append(time.monotonic() - started)
        print("  start and end of a do-nothing program: " + summary(nothing, "ms", 1000, 0))

        print(f"First paints: {args.warmups} warm-up rounds, then {args.rounds} rounds of "
              f"{', '.join(PROGRAMS)} (ms):", flush=True)
        results, loads = first_paint_rounds(session, base, screen, args.rounds, args.warmups,
                                            rng)
        print_first_paint(results)
        print(f"  load average during the rounds: {min(loads):.2f}-{max(loads):.2f}")

        if args.whole_rounds > 0:
            print_whole(whole_rounds(session, base, screen, server, args.whole_rounds, rng))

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
        if screen is not None:
            screen.close()
        session.close()


if __name__ == "__main__":
    main()
