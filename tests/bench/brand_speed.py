"""How long launcher-brand takes to check and to build a brand, for scripts/benchmark-brand.sh:
the sample brand (finished pictures) and the tests' second brand (drawn parts, a picture icon,
WAV and Ogg voices), natively and under Wine (64-bit and, when it runs here, 32-bit), beside the
brand tool this project had before (Python with Pillow and sox, taken from the commit named by
--before, when given). Under Wine, the time of --help shows what starting a process costs there.
Median of a few runs; prints figures, checks nothing."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "brand"))

import brand_fixture  # noqa: E402

WINE64 = os.environ.get("WINE64", "/usr/lib/wine/wine64")
WINE32 = "/usr/lib/wine/wine"


def median_seconds(command, runs, env=None):
    times = []
    for _ in range(runs):
        started = time.monotonic()
        result = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        times.append(time.monotonic() - started)
        if result.returncode != 0:
            return None, result.stderr.decode("utf-8", "replace")[-300:]
    return statistics.median(times), None


def bundle_layout(folder, exe):
    """launcher-brand.exe with the sample brand and the fonts beside it, as the bundle has them."""
    folder.mkdir(parents=True)
    shutil.copy(exe, folder / "launcher-brand.exe")
    os.symlink(ROOT / "brands" / "sample", folder / "sample")
    os.symlink("/usr/share/fonts/opentype/noto", folder / "fonts")
    return folder / "launcher-brand.exe"


def previous_tool(commit, folder):
    """The Python brand tool of `commit`, with what it read from the tree beside it."""
    paths = ["tools/brand", "tools/common", "src/artwork/layout.h", "src/config/settings.h",
             "src/handoff/product_check.h", "brands/sample", "res", "cmake/version.cmake", "VERSION"]
    archive = subprocess.run(["git", "-C", str(ROOT), "archive", commit, *paths],
                             stdout=subprocess.PIPE, check=True).stdout
    folder.mkdir(parents=True)
    subprocess.run(["tar", "-x", "-C", str(folder)], input=archive, check=True)
    return ["/usr/bin/python3", str(folder / "tools" / "brand" / "launcher-brand")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--before", help="a commit whose Python brand tool to time beside")
    args = parser.parse_args()
    work = Path(tempfile.mkdtemp(prefix="brand-speed-"))
    env = dict(os.environ, WINEDEBUG="-all", WINEPREFIX=str(work / "prefix64"))
    env32 = dict(env, WINEPREFIX=str(work / "prefix32"))
    try:
        brands = {"sample": ROOT / "brands" / "sample",
                  "second": brand_fixture.make_brand(work / "second")}
        tools = {"native": [str(ROOT / "build" / "native" / "launcher-brand")]}
        exe64 = ROOT / "build" / "win64" / "launcher-brand.exe"
        if exe64.is_file():
            subprocess.run([WINE64, "wineboot", "-i"], env=env, capture_output=True)
            tools["wine 64-bit"] = [WINE64, str(bundle_layout(work / "tool64", exe64))]
        exe32 = ROOT / "build" / "win32" / "launcher-brand.exe"
        if exe32.is_file() and Path(WINE32).exists():
            if subprocess.run([WINE32, "wineboot", "-i"], env=env32, capture_output=True).returncode == 0:
                tools["wine 32-bit"] = [WINE32, str(bundle_layout(work / "tool32", exe32))]
        if args.before:
            tools[f"before ({args.before[:10]}, Python)"] = previous_tool(args.before, work / "before")
        print(f"{os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}; median of {args.runs} runs")
        print(f"  {'tool':28s} {'brand':8s} {'check':>8s} {'build':>8s}")
        for name, command in tools.items():
            run_env = env32 if name.startswith("wine 32") else env
            if name.startswith("wine"):
                # What Wine's own start of a process costs here: the floor under every figure
                # of this tool.
                floor, _ = median_seconds(command + ["--help"], args.runs, run_env)
                if floor is not None:
                    print(f"  {name:28s} {'(--help)':8s} {floor:7.2f}s")
            for brand_name, brand in brands.items():
                out = work / f"out-{len(name)}-{brand_name}"
                check, error = median_seconds(command + ["check", str(brand)], args.runs, run_env)
                build, error2 = median_seconds(command + ["build", str(brand), "--out", str(out),
                                                          "--quiet"], args.runs, run_env)
                shown = [f"{t:7.2f}s" if t is not None else "  failed" for t in (check, build)]
                print(f"  {name:28s} {brand_name:8s} {shown[0]:>8s} {shown[1]:>8s}", flush=True)
                for e in (error, error2):
                    if e:
                        print("    " + e.strip().replace("\n", "\n    "))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
