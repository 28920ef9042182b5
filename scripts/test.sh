#!/usr/bin/env bash
# Runs every test: native unit tests, static checks of both Windows builds, the brand and release
# tools, the self-checking Windows programs and the end-to-end tests of the real launcher under
# Wine (among them a second brand built into both targets from source and applied to the built
# launchers): the 64-bit build under the 64-bit Wine, then the 32-bit build under the 32-bit Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/setup.sh
scripts/build.sh
status=0

echo "== unit tests (native)"
ctest --test-dir build/native --output-on-failure -j "$(nproc)" || status=1

if [[ -x scripts/sanitized.sh ]]; then
  echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
  scripts/sanitized.sh || status=1
fi

echo "== static checks of both Windows builds"
/usr/bin/python3 tests/static/check_pe.py build/win64/launcher.exe build/win32/launcher.exe || status=1

echo "== brand tool (launcher-brand), natively"
/usr/bin/python3 -m pytest -q -p no:cacheprovider tests/brand || status=1

echo "== release: version, signing, bundle"
/usr/bin/python3 -m pytest -q -p no:cacheprovider tests/release || status=1

echo "== release: two builds of HEAD in two fresh clones give the same bytes"
scripts/reproducible.sh || status=1

# Wine: ANSI code page 932 from the locale, a prefix of our own for this run.
source scripts/wine-loader.sh
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all WINEARCH=win64
run_dir=$(mktemp -d /tmp/launcher-test.XXXXXX)
export WINEPREFIX=$run_dir/wineprefix
trap 'WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true; rm -rf "$run_dir"' EXIT
env "$NO_32BIT_PROGRAMS" "$WINE64" wineboot -i >/dev/null 2>&1 || true

echo "== self-checking Windows programs under Wine"
ctest --test-dir build/win64 --output-on-failure || status=1

if [[ -x scripts/fuzz.sh ]]; then
  echo "== short fuzzing run"
  FUZZ_SECONDS=${FUZZ_SECONDS:-20} scripts/fuzz.sh || status=1
fi

echo "== end-to-end tests of the launcher under Wine"
suites=()
for d in tests/e2e tests/checker; do [[ -d $d ]] && suites+=("$d"); done
if ((${#suites[@]})); then
  /usr/bin/python3 -m pytest -q -p no:cacheprovider "${suites[@]}" || status=1
fi

# Where the kernel cannot run the 32-bit Wine, this suite is skipped and says so in a banner.
if [[ -d tests/e2e32 ]]; then
  echo "== end-to-end tests of the 32-bit launcher under the 32-bit Wine"
  /usr/bin/python3 -m pytest -q -rs -p no:cacheprovider tests/e2e32 || status=1
fi

exit $status
