#!/usr/bin/env bash
# Shows that a release can be rebuilt bit for bit: makes the release of the committed HEAD twice,
# each in a fresh clone in its own folder, one after the other and with a different time zone,
# locale and umask, then compares the two bundles and the programs in them. Prints the SHA-256
# of every exe; fails when anything differs or when a program holds the path it was built in.
#
#   scripts/reproducible.sh          (CI runs it from scripts/test.sh)
#
# Uncommitted changes take no part: only what a clone of HEAD holds is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

work=$(mktemp -d /tmp/launcher-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT

commit=$(git -C "$root" rev-parse HEAD)
echo "Building the release of commit $commit twice"

# Two folders of different names and depths, so that a path left in a program shows.
clones=("$work/first/launcher" "$work/second-build/elsewhere/src")
settings=("TZ=UTC LC_ALL=C umask=022" "TZ=Asia/Tokyo LC_ALL=ja_JP.UTF-8 umask=077")
for i in 0 1; do
  clone=${clones[$i]}
  mkdir -p "$(dirname "$clone")"
  git clone -q --no-checkout "$root" "$clone"
  # HEAD of the checkout, even when it is detached and on no branch the clone fetched.
  git -C "$clone" fetch -q "$root" HEAD
  git -C "$clone" checkout -q --detach FETCH_HEAD
  read -r tz locale umask_setting <<<"${settings[$i]}"
  echo "== build $((i + 1)) in $clone (${settings[$i]})"
  start=$(date +%s)
  if ! (cd "$clone" && umask "${umask_setting#umask=}" &&
        env -u SOURCE_DATE_EPOCH "$tz" "$locale" bash scripts/release.sh --out "$work/out$i" \
          >"$work/release$i.log" 2>&1); then
    cat "$work/release$i.log" >&2
    echo "reproducible: the release build $((i + 1)) failed" >&2
    exit 1
  fi
  echo "   took $(($(date +%s) - start)) s"
  mkdir -p "$work/unpacked$i"
  unzip -q "$work/out$i"/launcher-*.zip -d "$work/unpacked$i"
done

status=0
version=$(cat "$root/VERSION" 2>/dev/null || true)
zips=("$work/out0"/launcher-*.zip "$work/out1"/launcher-*.zip)
echo "SHA-256 of each program, first and second build:"
# Both targets of both programs as built, and every program of the bundle.
programs=(build/release/win32/launcher.exe build/release/win64/launcher.exe
          build/release/win32/launcher-check.exe build/release/win64/launcher-check.exe
          build/release/win32/launcher-brand.exe build/release/win32/launcher-brand-studio.exe
          build/release/win32/try-stand-in.exe build/release/win64/try-stand-in.exe)
pairs=()
for p in "${programs[@]}"; do pairs+=("${clones[0]}/$p" "${clones[1]}/$p" "$p"); done
while IFS= read -r -d '' exe; do
  relative=${exe#"$work/unpacked0/"}
  pairs+=("$exe" "$work/unpacked1/$relative" "bundle: $relative")
done < <(find "$work/unpacked0" -name '*.exe' -print0 | sort -z)

for ((i = 0; i < ${#pairs[@]}; i += 3)); do
  a=${pairs[i]} b=${pairs[i + 1]} name=${pairs[i + 2]}
  first=$(sha256sum "$a" | cut -d' ' -f1)
  second=$(sha256sum "$b" | cut -d' ' -f1)
  printf '  %s  %s\n  %s  %s\n' "$first" "$name" "$second" "$name"
  if [[ $first != "$second" ]]; then
    echo "  DIFFERENT: $name" >&2
    cmp -l "$a" "$b" | head -5 >&2 || true
    status=1
  fi
  # No build path: neither folder, nor the checkout it came from.
  for path in "${clones[@]}" "$root" "$work"; do
    if strings -a "$a" | grep -qF "$path" || strings -a -el "$a" | grep -qF "$path"; then
      echo "  $name holds the path $path" >&2
      status=1
    fi
  done
done

first=$(sha256sum "${zips[0]}" | cut -d' ' -f1)
second=$(sha256sum "${zips[1]}" | cut -d' ' -f1)
printf 'SHA-256 of the bundle:\n  %s  %s\n  %s  %s\n' "$first" "${zips[0]##*/}" "$second" "${zips[1]##*/}"
if [[ $first != "$second" ]]; then
  echo "reproducible: the two bundles differ" >&2
  status=1
fi
if [[ -n $version && ${zips[0]##*/} != "launcher-$version.zip" ]]; then
  echo "reproducible: the bundle is not named after VERSION ($version)" >&2
  status=1
fi
((status == 0)) && echo "reproducible: both builds are byte for byte the same"
exit $status
