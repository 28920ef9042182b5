"""How soon the brand studio is up to date after a change, for scripts/benchmark-brand.sh: the
tests' second brand (drawn parts, a picture icon, WAV and Ogg voices) with a key of brand.toml
misspelt and mended in turn, a few rounds each way.

Natively: the pure conversion (what check does) beside the studio's whole look (the conversion,
clips, icon, version texts and a frame), in-process. Under Wine (64-bit and, when it runs here,
32-bit): the studio itself, on a private display, driven from outside; for each change the time
the studio reports from the change notification to its view shown, its own conversion's time,
and the time from the file's write until the problem list read from outside showed it (which
adds the notification's delivery and the polling). Medians; prints figures, checks nothing."""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
for folder in ("tests/e2e", "tests/brand"):
    sys.path.insert(0, str(ROOT / folder))

import brand_fixture  # noqa: E402
import catalogue  # noqa: E402
import helpers  # noqa: E402
import studio_support  # noqa: E402

FONTS = "/usr/share/fonts/opentype/noto"
GOOD, MISSPELT = 'slogan        = "', 'slogon        = "'
KEY = ("brand.toml", "[parts] slogon")


def status_pattern():
    """The studio's status after a check, in Japanese, with its two figures as groups."""
    template = catalogue.template("MSG_STUDIO_CHECKED", "ja")
    parts = re.split(r"\{([a-z]+)\}", template)
    pattern = ""
    for i, part in enumerate(parts):
        if i % 2 == 0:
            pattern += re.escape(part)
        else:
            pattern += r"([0-9.]+)" if part in ("seconds", "convert") else r".+?"
    return re.compile(pattern)


def native(brand, rounds):
    tool = ROOT / "build" / "native" / "look_speed"
    result = subprocess.run([str(tool), str(brand), str(ROOT / "brands" / "sample"), FONTS,
                             str(rounds)], stdout=subprocess.PIPE, text=True, check=True)
    convert, look = (float(v) for v in result.stdout.split())
    print(f"  {'native':12s} {convert:8.3f}s {look:8.3f}s")


def under_wine(bits, brand, rounds, work):
    session = helpers.WineSession(bits=bits)
    studio = None
    try:
        studio = studio_support.Studio(session, bits, work / f"studio{bits}", 180)
        studio.open_brand(brand, 180)
        pattern = status_pattern()
        toml = brand / "brand.toml"
        good = toml.read_text(encoding="utf-8")
        reported, converted, seen = [], [], []
        for round_number in range(2 * rounds):
            misspell = round_number % 2 == 0
            started = time.monotonic()
            toml.write_text(good.replace(GOOD, MISSPELT) if misspell else good, encoding="utf-8")
            helpers.wait_until(lambda: (KEY in studio_support.problem_keys(studio.driver)) == misspell,
                               120, interval=0.01, what="the studio to show the change")
            seen.append(time.monotonic() - started)
            # The window shows the list and then its status within one message, which the
            # driver's questions wait behind: the status read now is that look's.
            match = pattern.search(studio.driver.text("status"))
            if match:
                reported.append(float(match.group(1)))
                converted.append(float(match.group(2)))
        toml.write_text(good, encoding="utf-8")
        figures = [statistics.median(v) if v else float("nan") for v in (converted, reported, seen)]
        print(f"  {f'wine {bits}-bit':12s} {figures[0]:8.3f}s {figures[1]:8.3f}s {figures[2]:8.3f}s")
    finally:
        if studio is not None:
            studio.close()
        session.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    work = Path(tempfile.mkdtemp(prefix="studio-speed-"))
    try:
        brand = brand_fixture.make_brand(work / "second")
        print(f"{os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}; median of {args.rounds} "
              "rounds each way (a key misspelt, then mended)")
        print(f"  {'':12s} {'convert':>9s} {'studio':>9s} {'seen':>9s}")
        print("  (convert: the conversion alone; studio: from the change notification to the "
              "view shown, natively the whole look and a frame; seen: from the write until the "
              "list, read from outside, showed it)")
        native(brand, 2 * args.rounds)
        under_wine(64, brand, args.rounds, work)
        if os.access(helpers.WINE32, os.X_OK) and (helpers.BUILD_DIR_32 / studio_support.STUDIO_EXE).is_file():
            under_wine(32, brand, args.rounds, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
