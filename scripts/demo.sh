#!/usr/bin/env bash
# Builds the launcher and runs it on a sample distribution folder under Wine: installer.ini from
# samples/, a stand-in program as setup\setup.exe that records the command line it was given.
# Uses Xvfb when there is no display, and then saves a PNG of the window at each stage.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
BUILD_TARGETS=win64 bash scripts/build.sh

demo=$root/build/demo
dist=$demo/dist
rm -rf "$dist" "$demo"/*.png
mkdir -p "$dist/setup"
cp build/win64/launcher.exe "$dist/"
cp build/win64/tests/e2e/standin.exe "$dist/setup/setup.exe"
# A shipped installer.ini is code page 932 with CRLF line ends.
sed 's/$/\r/' samples/installer.ini | iconv -f UTF-8 -t CP932 > "$dist/installer.ini"

source scripts/wine-loader.sh
export WINEDEBUG=-all WINEARCH=win64
export WINEPREFIX=$demo/wineprefix
# Wine takes code page 932 from the locale. It is given to the Wine commands only: this shell
# looked for its locales when it started, before setup.sh may have generated this one, and would
# warn that it cannot set it.
japanese=(env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
xvfb_pid=
if [[ -z ${DISPLAY:-} ]]; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
  read -r _ xvfb_pid <&3
  read -r display_number <&3
  export DISPLAY=:$display_number
  headless=1
else
  headless=0
fi
cleanup() {
  wineserver -k 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  "${japanese[@]}" "$NO_32BIT_PROGRAMS" "$WINE64" wineboot -i >/dev/null 2>&1
fi
wineserver -p 2>/dev/null || true

echo "Starting the launcher in $dist (a 20-second countdown; Start now hands off at once)."
cd "$dist"
start=$(date +%s.%N)
"${japanese[@]}" "$WINE64" launcher.exe 2>/dev/null &
launcher_pid=$!

shot() {  # name, seconds after start
  local name=$1 at=$2 now geometry
  now=$(date +%s.%N)
  sleep "$(awk -v a="$at" -v s="$start" -v n="$now" 'BEGIN { d = s + a - n; print (d > 0 ? d : 0) }')"
  geometry=$(xwininfo -root -tree 2>/dev/null | awk '/launcher.exe/ { print $(NF-1); exit }')
  [[ -n $geometry ]] || return 0
  # xwininfo gives WxH+X+Y of the whole window; the picture is its client area.
  import -display "$DISPLAY" -window root -crop "$geometry" +repage "$demo/$name.png" 2>/dev/null \
    && echo "  saved build/demo/$name.png"
}
if [[ $headless == 1 ]]; then
  # Stages are timed from the moment the window appears.
  for _ in $(seq 150); do
    xwininfo -root -tree 2>/dev/null | grep -q launcher.exe && break
    sleep 0.1
  done
  start=$(date +%s.%N)
  shot 1-logo 0.5
  shot 2-thanks 2.5
  shot 3-notice 5.5
  shot 4-hint 11.5
  shot 5-hint-full 19.3
fi

code=0
wait "$launcher_pid" || code=$?
echo "The launcher ended with exit code $code."
log=$dist/setup/standin.log
for _ in $(seq 50); do [[ -s $log ]] && break; sleep 0.2; done
if [[ -s $log ]]; then
  /usr/bin/python3 - "$log" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    record = json.loads(line)
    if record.get("event") == "start":
        command = bytes.fromhex(record["command_line"]).decode("cp932")
        print("The stand-in installer was started with the command line: %s" % command)
PY
else
  echo "The stand-in installer was not started." >&2
  exit 1
fi
