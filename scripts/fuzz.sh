#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz, clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build/fuzz and runs each for a fixed time on its seed corpus.
# Any crash, sanitizer report, broken invariant, leak or hang fails the run; the input that
# caused it is kept in build/fuzz/findings/<target>/.
#
#   scripts/fuzz.sh [target...]      every target when none is named
#
# Settings (environment):
#   FUZZ_SECONDS      time per target, default 20
#   FUZZ_WORKERS      parallel fuzzing processes per target, default 1
#   FUZZ_CORPUS_DIR   keep the grown corpus in <dir>/<target> between runs; by default it lives
#                     in a temporary folder and the committed corpus is never written to
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

seconds=${FUZZ_SECONDS:-20}
workers=${FUZZ_WORKERS:-1}
build=build/fuzz

cmake -S tests/fuzz -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

if (($#)); then
  targets=("$@")
else
  mapfile -t targets < <(grep . "$build/fuzz_targets.txt")
fi
# A run of no target finds nothing: that is no pass.
((${#targets[@]})) || { echo "fuzz: no target to run ($build/fuzz_targets.txt lists none)" >&2; exit 2; }

work=$(mktemp -d /tmp/launcher-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT

total_runs=0
failed=()
for t in "${targets[@]}"; do
  [[ -x $build/$t ]] || { echo "fuzz: no target $t" >&2; exit 2; }
  if [[ -n ${FUZZ_CORPUS_DIR:-} ]]; then
    corpus=$(realpath -m "$FUZZ_CORPUS_DIR/$t")
  else
    corpus=$work/corpus/$t
  fi
  mkdir -p "$corpus" "$work/$t"
  rm -rf "$build/findings/$t"
  cp -n tests/fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  if [[ -n ${FUZZ_CORPUS_DIR:-} ]]; then
    # A kept corpus grows by every worker's finds; cut it down to the inputs that add coverage,
    # or each worker spends its first minutes replaying it.
    rm -rf "$corpus.merged" && mkdir -p "$corpus.merged"
    if (cd "$work/$t" && "$root/$build/$t" -merge=1 "$corpus.merged" "$corpus" >"$work/$t.merge.log" 2>&1); then
      rm -rf "$corpus" && mv "$corpus.merged" "$corpus"
    else
      rm -rf "$corpus.merged"
    fi
  fi
  args=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
        -artifact_prefix="$work/$t/")
  [[ -f tests/fuzz/dict/$t.dict ]] && args+=(-dict="$root/tests/fuzz/dict/$t.dict")
  if ((workers > 1)); then
    args+=(-jobs="$workers" -workers="$workers")
  fi

  status=0
  # Job logs (fuzz-N.log) are written to the current folder.
  (cd "$work/$t" && "$root/$build/$t" "${args[@]}" "$corpus" >"$work/$t.log" 2>&1) || status=$?
  logs=("$work/$t.log")
  for log in "$work/$t"/fuzz-*.log; do [[ -f $log ]] && logs+=("$log"); done
  runs=$(cat "${logs[@]}" | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s+=$1} END {print s+0}')
  total_runs=$((total_runs + runs))

  found=$(find "$work/$t" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' \
           -o -name 'timeout-*' -o -name 'oom-*' \))
  if ((status != 0)) || [[ -n $found ]]; then
    failed+=("$t")
    mkdir -p "$build/findings/$t"
    [[ -n $found ]] && cp $found "$build/findings/$t/"
    cat "${logs[@]}" > "$build/findings/$t/log.txt"
    echo "fuzz: $t FAILED after $runs executions (exit $status); inputs and log in $build/findings/$t/"
    grep -a -h -E -A30 '^(==[0-9]+==ERROR|invariant broken|.*runtime error)' "${logs[@]}" | head -60 || true
  else
    printf 'fuzz: %-24s %10d executions in %d s, %d worker(s)\n' "$t" "$runs" "$seconds" "$workers"
  fi
done

if ((${#failed[@]})); then
  echo "fuzz: FINDINGS in ${failed[*]} ($total_runs executions in all)"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, $total_runs executions in all, no findings"
