#!/usr/bin/env bash
# Measures what the launcher costs as a whole process under Wine: time from start to the first
# painted logo, CPU time over the countdown, peak memory, and the start-up with thousands of
# product rules. Prints figures; not a test, and not run by scripts/test.sh.
#
#   scripts/benchmark.sh [--runs N] [--rule-counts 1000,5000] [--rule-runs N]
#
# Builds the 64-bit launcher first unless NO_BUILD=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [[ ${NO_BUILD:-0} != 1 ]]; then
  BUILD_TARGETS=win64 scripts/build.sh >/dev/null
fi
# The Windows side must see code page 932, as in the tests.
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
exec /usr/bin/python3 tests/bench/launcher_cost.py "$@"
