#!/usr/bin/env bash
# Measures the brand tool: how long launcher-brand takes to check and to build a brand (the
# sample and the tests' second brand), natively and under Wine, beside the Python tool this
# project had before (--before COMMIT); how soon the brand studio is up to date after a change
# to a brand's file, natively and under Wine, beside the pure conversion; then the time from a
# brand folder to both branded launcher.exe targets, built from source and applied to built
# launchers. Prints figures; not a test, and not run by scripts/test.sh.
#
#   scripts/benchmark-brand.sh [--runs N] [--before COMMIT]
#
# Builds the native tree and both Windows targets first unless NO_BUILD=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [[ ${NO_BUILD:-0} != 1 ]]; then
  scripts/build.sh >/dev/null
fi
source scripts/wine-loader.sh
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
echo "== launcher-brand check and build"
/usr/bin/python3 tests/bench/brand_speed.py "$@"
echo "== the brand studio: from a change to its view"
/usr/bin/python3 tests/bench/studio_speed.py
echo "== from a brand folder to both branded launchers"
exec /usr/bin/python3 tests/bench/brand_cost.py
