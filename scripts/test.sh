#!/usr/bin/env bash
# Runs every test: native unit tests (also under the sanitizers), static checks of both Windows
# builds, the brand and release tools (the brand tool's command line also as the Windows program
# under Wine), a reproducible release, a short fuzzing run, the self-checking Windows programs
# and the end-to-end tests of the real launcher under Wine (the 64-bit build under the 64-bit
# Wine, the 32-bit build under the 32-bit Wine).
#
# After the build, the stages run in two lanes side by side: the Wine tests (then the fuzzing
# run) in one, the builds and native tests in the other, at a lower priority so that they take no
# time from the Wine tests' waits. Each stage's output is printed whole when it ends; the run ends with one line
# per stage and the names of the stages that failed.
#
# Every skipped test is listed with its reason. On CI (CI=true) the tests that would be skipped
# for want of something this machine lacks (the 32-bit launcher's suite, signing from a token,
# the brand.res unit tests) fail instead, and so does a stage that ran nothing; a ctest stage
# whose tree registers no test fails everywhere.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# One line a stage: lane|name|command (no | in the command: a function below holds anything
# longer). The stages of a lane run one after another, in this order. Each Wine stage makes its
# own Wine prefix and display, and each build its own tree, so the lanes share nothing.
STAGES=(
  "1|end-to-end, 64-bit launcher and checker|pytest_suite tests/e2e tests/checker"
  "1|end-to-end, 32-bit launcher|pytest_suite tests/e2e32"
  "1|self-checking Windows programs|windows_self_checks"
  "1|brand tool's command line, launcher-brand.exe under Wine|pytest_suite tests/brand --windows-tool"
  "1|short fuzzing run|FUZZ_SECONDS=${FUZZ_SECONDS:-20} bash scripts/fuzz.sh"
  "2|unit tests (native)|unit_tests build/native"
  "2|static checks of both Windows builds|static_checks build/win64 build/win32"
  "2|brand tool|pytest_suite tests/brand"
  "2|unit tests under the sanitizers|bash scripts/sanitized.sh"
  "2|release: version, signing, bundle|pytest_suite tests/release"
  "2|release: two builds of HEAD give the same bytes|bash scripts/reproducible.sh"
)
# The lane run at a lower priority.
LOW_PRIORITY_LANE=2
# A stage's exit status that means it ran no test.
SKIPPED=77

# pytest with every failure, error and skip listed, skips with their reasons; SKIPPED when no
# test ran.
pytest_suite() {
  local log status
  log=$(mktemp)
  /usr/bin/python3 -m pytest -q -rfEs -p no:cacheprovider "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  # The last line counts the outcomes: "3 skipped in 0.12s" has neither passes nor failures.
  if ((status == 0)) && ! tail -n 1 "$log" | grep -Eq '[0-9]+ (passed|failed|errors?|xfailed|xpassed)'; then
    status=$SKIPPED
  fi
  rm -f "$log"
  return "$status"
}

# The imports and resources of each build's launcher.exe; the imports of its publisher tools
# and of try's stand-in, and the brand studio's manifest.
static_checks() {  # build folders
  local folder programs=() tools=() stand_ins=() windows=()
  for folder in "$@"; do
    programs+=("$folder/launcher.exe")
    tools+=("$folder/launcher-check.exe" "$folder/launcher-brand.exe")
    stand_ins+=("$folder/try-stand-in.exe")
    windows+=("$folder/launcher-brand-studio.exe")
  done
  /usr/bin/python3 tests/static/check_pe.py "${programs[@]}" &&
    /usr/bin/python3 tests/static/check_pe.py --tools "${tools[@]}" &&
    /usr/bin/python3 tests/static/check_pe.py --stand-ins "${stand_ins[@]}" &&
    /usr/bin/python3 tests/static/check_pe.py --window-tools "${windows[@]}"
}

# ctest, and why each skipped test was skipped. A tree that registers no test fails: a pattern
# that no longer matches must not pass for a clean run.
unit_tests() {  # build folder
  local status=0
  ctest --test-dir "$1" --output-on-failure --no-tests=error -j "$(nproc)" || status=$?
  bash scripts/ctest-skips.sh "$1"
  return "$status"
}

# The *_check programs of the 64-bit build, in a Wine prefix of their own.
windows_self_checks() {
  source scripts/wine-loader.sh
  local work status=0
  work=$(mktemp -d /tmp/launcher-self-checks.XXXXXX)
  # Code page 932 from the locale, given to Wine's processes only (see scripts/demo.sh).
  local wine_env=(env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all WINEARCH=win64
                  WINEPREFIX="$work/prefix")
  "${wine_env[@]}" "$NO_32BIT_PROGRAMS" "$WINE64" wineboot -i >/dev/null 2>&1 || true
  "${wine_env[@]}" ctest --test-dir build/win64 --output-on-failure --no-tests=error || status=$?
  bash scripts/ctest-skips.sh build/win64
  "${wine_env[@]}" wineserver -k 2>/dev/null || true
  "${wine_env[@]}" wineserver -w 2>/dev/null || true
  rm -rf "$work"
  return "$status"
}

logs=$(mktemp -d /tmp/launcher-test.XXXXXX)
lanes=()
cleanup() {
  local pid
  # A lane still running (the run was interrupted): end it and everything it started.
  for pid in "${lanes[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  rm -rf "$logs"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

# Runs stage number $1 ($2 its name, $3 its command) into its log, prints the log whole (one
# stage at a time, whatever the other lane does) and leaves "status seconds" in $logs/$1.status.
run_stage() {
  local number=$1 name=$2 command=$3 start status=0 outcome
  start=$SECONDS
  { flock 9; echo "-- started: $name"; } 9>"$logs/print.lock"
  (eval "$command") >"$logs/$number.log" 2>&1 || status=$?
  case $status in
    0) outcome=passed ;;
    "$SKIPPED") outcome=skipped ;;
    *) outcome=failed ;;
  esac
  if [[ $outcome == skipped && ${CI:-} == true ]]; then
    echo "On CI a stage that runs no test fails." >>"$logs/$number.log"
    outcome=failed
  fi
  echo "$outcome $((SECONDS - start))" >"$logs/$number.status"
  {
    flock 9
    echo "== $name"
    cat "$logs/$number.log"
    echo "== $name: $outcome ($(minutes $((SECONDS - start))))"
  } 9>"$logs/print.lock"
}

run_lane() {  # lane
  local i lane name command
  [[ $1 == "$LOW_PRIORITY_LANE" ]] && renice -n 10 -p "$BASHPID" >/dev/null
  for i in "${!STAGES[@]}"; do
    IFS='|' read -r lane name command <<<"${STAGES[$i]}"
    [[ $lane == "$1" ]] && run_stage "$i" "$name" "$command"
  done
}

total_start=$SECONDS
summary=()
failed=()
ready=yes
for step in "setup|bash scripts/setup.sh" "build|bash scripts/build.sh"; do
  IFS='|' read -r name command <<<"$step"
  run_stage "$name" "$name" "$command"
  read -r outcome seconds <"$logs/$name.status"
  summary+=("$(printf '%-7s %6s  %s' "$outcome" "$(minutes "$seconds")" "$name")")
  if [[ $outcome != passed ]]; then
    failed+=("$name")
    ready=no
    break
  fi
done

if [[ $ready == yes ]]; then
  # Background jobs get process groups of their own, so that cleanup can end a lane whole.
  set -m
  for lane in $(printf '%s\n' "${STAGES[@]}" | cut -d'|' -f1 | awk '!seen[$0]++'); do
    run_lane "$lane" &
    lanes+=("$!")
  done
  set +m
  for pid in "${lanes[@]}"; do wait "$pid"; done
  lanes=()
fi

for i in "${!STAGES[@]}"; do
  IFS='|' read -r _ name _ <<<"${STAGES[$i]}"
  if [[ -f $logs/$i.status ]]; then
    read -r outcome seconds <"$logs/$i.status"
  else
    outcome=skipped seconds=0  # setup or the build failed
  fi
  [[ $outcome == failed ]] && failed+=("$name")
  summary+=("$(printf '%-7s %6s  %s' "$outcome" "$(minutes "$seconds")" "$name")")
done

echo
echo "== summary ($(minutes $((SECONDS - total_start))) in all)"
printf '%s\n' "${summary[@]}"
[[ $ready == yes ]] || echo "(no other stage ran)"
if ((${#failed[@]})); then
  # Names hold commas: a semicolon between them.
  joined=$(printf '%s; ' "${failed[@]}")
  echo "FAILED: ${joined%; }"
  exit 1
fi
echo "FAILED: none"
