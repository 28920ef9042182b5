#!/usr/bin/env bash
# Prints why each test of ctest's last run in a build folder was skipped, as GoogleTest gave it
# (ctest itself names skipped tests, not their reasons). Prints nothing when none was.
#
#   scripts/ctest-skips.sh build/native
set -euo pipefail
log=$1/Testing/Temporary/LastTest.log
[[ -f $log ]] || exit 0
awk '/^\[ RUN      \]/ { test = $4 }
     /: Skipped$/ { reading = 1; reason = ""; next }
     reading && /^\[  SKIPPED \]/ { print "SKIPPED " test ": " reason; reading = 0; next }
     reading { reason = reason (reason == "" ? "" : " ") $0 }' "$log"
