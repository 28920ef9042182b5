#!/usr/bin/env bash
# Measures what the launcher costs as a whole process under Wine, against floor programs built
# from the same tree and started in turn with it: time from start to the first painted logo as
# ratios to the floor's in each round, the noise of the machine, CPU time over the countdown,
# peak memory, and the start-up with thousands of product rules. Prints figures; not a test,
# and not run by scripts/test.sh.
#
#   scripts/benchmark.sh [--rounds N] [--warmups N] [--whole-rounds N]
#                        [--rule-counts 1000,5000] [--rule-runs N]
#
# Builds the 64-bit launcher and the floor programs first unless NO_BUILD=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [[ ${NO_BUILD:-0} != 1 ]]; then
  BUILD_TARGETS=win64 bash scripts/build.sh >/dev/null
fi
# The Windows side must see code page 932, as in the tests.
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
exec /usr/bin/python3 tests/bench/launcher_cost.py "$@"
