#!/usr/bin/env bash
# Long fuzzing runs: every target (or those named) for FUZZ_SECONDS (default 600) with
# FUZZ_WORKERS parallel processes (default 6), growing a corpus kept in build/fuzz/long-corpus
# so that the next long run starts where this one ended. Findings as with scripts/fuzz.sh.
#
#   scripts/fuzz-long.sh [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export FUZZ_SECONDS=${FUZZ_SECONDS:-600}
export FUZZ_WORKERS=${FUZZ_WORKERS:-6}
export FUZZ_CORPUS_DIR=${FUZZ_CORPUS_DIR:-$root/build/fuzz/long-corpus}
exec bash "$root/scripts/fuzz.sh" "$@"
