#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine; does nothing when all is there.
set -euo pipefail

packages=(
  cmake make g++ libgtest-dev googletest            # native build and unit tests
  g++-mingw-w64-x86-64 g++-mingw-w64-i686           # the two Windows targets
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64                                       # 64-bit Wine only
  xvfb xauth x11-utils imagemagick                  # a display for the window, screenshots
  locales fonts-noto-cjk                            # code page 932, Japanese text
  python3 python3-pytest python3-pil                # end-to-end tests, brand tool, artwork generator
  clang llvm libclang-rt-14-dev                     # fuzzing
  espeak-ng sox libsox-fmt-base                     # voice clips: sample generator, brand tool (FLAC, Ogg)
  osslsigncode openssl git unzip                    # releases: Authenticode signing, bundle
  softhsm2 libengine-pkcs11-openssl                 # signing tests with a PKCS#11 token
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# Wine takes its ANSI code page from the locale: ja_JP.UTF-8 gives code page 932.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  "${sudo_cmd[@]}" sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
