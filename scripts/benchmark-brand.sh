#!/usr/bin/env bash
# Measures the time from a brand folder to both branded launcher.exe targets: built from source
# (new build folders, then after a change of the brand) and applied to built launchers without a
# compiler. Prints figures; not a test, and not run by scripts/test.sh.
#
# Builds both Windows targets first (for brand-apply.exe and the launchers to brand) unless
# NO_BUILD=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [[ ${NO_BUILD:-0} != 1 ]]; then
  BUILD_TARGETS="win64 win32" scripts/build.sh >/dev/null
fi
source scripts/wine-loader.sh
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
exec /usr/bin/python3 tests/bench/brand_cost.py "$@"
