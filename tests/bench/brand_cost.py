"""Time from a brand folder to both branded launchers, for scripts/benchmark-brand.sh.

- from source, cold: both targets configured and built in new build folders with the brand
  (-DLAUNCHER_BRAND_DIR), the launcher only;
- from source, warm: the same build folders again after the brand's files changed (conversion,
  resources and link);
- without a compiler: launcher-brand apply onto the built 64-bit and 32-bit launchers (one
  conversion each, natively).

Prints figures; checks nothing. The brand is the tests' second brand (tests/brand)."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "brand"))

import brand_fixture  # noqa: E402


def timed(what, action):
    started = time.monotonic()
    result = action()
    seconds = time.monotonic() - started
    print(f"  {what:58s} {seconds:6.1f} s", flush=True)
    return result, seconds


def main():
    work = Path(tempfile.mkdtemp(prefix="brand-bench-"))
    env = dict(os.environ)
    env.setdefault("WINEPREFIX", str(work / "prefix"))
    env.setdefault("WINEDEBUG", "-all")
    try:
        brand = brand_fixture.make_brand(work / "brand")
        print(f"brand folder: the tests' second brand; {os.cpu_count()} cores, "
              f"load {os.getloadavg()[0]:.1f}")
        print("from source (both targets, launcher only):")
        timed("cold: new build folders, configure and build",
              lambda: brand_fixture.build_exes(brand, work / "build"))
        (brand / "brand.toml").write_text(
            (brand / "brand.toml").read_text(encoding="utf-8").replace("#7B2FBE", "#2F7BBE"),
            encoding="utf-8")
        timed("warm: brand changed, same build folders",
              lambda: brand_fixture.build_exes(brand, work / "build"))

        print("without a compiler (launcher-brand apply):")
        total = 0.0
        for target in ("win64", "win32"):
            exe = ROOT / "build" / target / "launcher.exe"
            out = work / f"branded-{target}.exe"

            def apply():
                return subprocess.run([str(brand_fixture.TOOL), "apply", str(brand),
                                       "--exe", str(exe), "--out", str(out)], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            result, seconds = timed(f"brand folder to branded {target} launcher.exe", apply)
            if result.returncode != 0:
                print(result.stderr)
            total += seconds
        print(f"  {'both':58s} {total:6.1f} s")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
