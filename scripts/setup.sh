#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine; does nothing when all is there.
set -euo pipefail

packages=(
  cmake make g++ libgtest-dev googletest            # native build and unit tests
  g++-mingw-w64-x86-64 g++-mingw-w64-i686           # the two Windows targets
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64                                       # Wine; 64-bit programs use its 64-bit loader
  wine32:i386 wine32-preloader:i386                 # the 32-bit Wine, for the 32-bit launcher, and
  qemu-user-static                                  # its emulator where the kernel runs no i386
  xvfb xauth x11-utils imagemagick                  # a display for the window, screenshots
  locales fonts-noto-cjk                            # code page 932, Japanese text
  fonts-dejavu-core                                 # a TrueType font for the font tests
  python3 python3-pytest python3-pil                # end-to-end tests, brand tool, artwork generator
  python3-pefile                                    # an independent reader of the exes the tools write
  libtomlplusplus-dev libstb-dev                    # brand tool: brand.toml, pictures, fonts, Ogg Vorbis
  clang llvm libclang-rt-14-dev                     # fuzzing
  espeak-ng sox libsox-fmt-base                     # voice clips: sample generator, brand tool (FLAC, Ogg)
  osslsigncode openssl git unzip                    # releases: Authenticode signing, bundle
  curl ca-certificates xz-utils                     # libFLAC's source, from Debian's archive
  softhsm2 libengine-pkcs11-openssl                 # signing tests with a PKCS#11 token
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

# wine32:i386 comes from the i386 half of the archive.
if [[ $(dpkg --print-architecture) == amd64 ]] &&
   ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "Adding the i386 architecture (for the 32-bit Wine)"
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  # apt's notes on a fresh machine (debconf's, for one) read like errors: shown only on failure.
  apt_log=$(mktemp)
  if ! { "${sudo_cmd[@]}" apt-get update -qq &&
         "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
           --no-install-recommends "${missing[@]}"; } >"$apt_log" 2>&1; then
    cat "$apt_log" >&2
    rm -f "$apt_log"
    echo "setup: installing the packages failed" >&2
    exit 1
  fi
  rm -f "$apt_log"
fi

# libFLAC, for FLAC voice clips: Debian packages it for Linux only, so every build (the Windows
# ones too) compiles the decoder from Debian's own source of it, taken from Debian's archive and
# used only when its SHA-256 is the one Debian's source description gives.
flac_root=/usr/local/src/launcher
flac_dir=$flac_root/flac-1.4.2
flac_archive=flac_1.4.2+ds.orig.tar.xz
flac_sha256=47274ac8fcb1f0e6caa91d29f943925d7a40c0a3f6357c3275773bdb1ee46638
if [[ ! -f $flac_dir/src/libFLAC/stream_decoder.c ]]; then
  echo "Fetching libFLAC's source ($flac_archive) from Debian's archive"
  flac_tmp=$(mktemp -d)
  fetched=false
  for pool in http://deb.debian.org/debian/pool/main/f/flac \
              http://snapshot.debian.org/archive/debian/20250520T000000Z/pool/main/f/flac; do
    if curl -fsSL --retry 3 -o "$flac_tmp/$flac_archive" "$pool/$flac_archive" &&
       echo "$flac_sha256  $flac_tmp/$flac_archive" | sha256sum -c --quiet >/dev/null 2>&1; then
      fetched=true
      break
    fi
  done
  if ! $fetched; then
    rm -rf "$flac_tmp"
    echo "setup: $flac_archive could not be fetched with SHA-256 $flac_sha256" >&2
    exit 1
  fi
  "${sudo_cmd[@]}" mkdir -p "$flac_root"
  "${sudo_cmd[@]}" tar -xJf "$flac_tmp/$flac_archive" -C "$flac_root" --no-same-owner
  rm -rf "$flac_tmp"
fi

# Wine takes its ANSI code page from the locale: ja_JP.UTF-8 gives code page 932.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  "${sudo_cmd[@]}" sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi

# The 32-bit Wine is a 32-bit Linux program. Where the kernel cannot run those itself, qemu's
# i386 emulator is registered for them with binfmt_misc: the magic and mask of a 32-bit
# little-endian i386 ELF executable or shared object, flag F so that the emulator is opened once
# here and found from any mount namespace. Without it the 32-bit end-to-end tests are skipped,
# loudly, and everything else still runs; so a refusal is a warning here, not a failure.
i386_runs() { /lib/ld-linux.so.2 --version >/dev/null 2>&1; }
binfmt=/proc/sys/fs/binfmt_misc
binfmt_warn() {
  echo "warning: 32-bit Linux programs cannot run here ($1): the tests of the 32-bit launcher" \
       "under Wine will be skipped" >&2
}
if [[ -e /lib/ld-linux.so.2 ]] && ! i386_runs; then
  if [[ ! -e $binfmt/register ]]; then
    "${sudo_cmd[@]}" mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
      binfmt_warn "binfmt_misc cannot be mounted on $binfmt"
  fi
  if [[ -e $binfmt/register ]]; then
    if [[ $(cat "$binfmt/status" 2>/dev/null) == disabled ]]; then
      echo 1 | "${sudo_cmd[@]}" tee "$binfmt/status" >/dev/null 2>&1 || true
    fi
    if [[ -e $binfmt/qemu-i386 ]]; then
      if head -n 1 "$binfmt/qemu-i386" | grep -qx disabled; then
        echo 1 | "${sudo_cmd[@]}" tee "$binfmt/qemu-i386" >/dev/null 2>&1 || true
      fi
    else
      entry=':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
      entry+=':\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
      entry+=':/usr/bin/qemu-i386-static:F'
      # One write: the kernel takes a registration only whole.
      "${sudo_cmd[@]}" sh -c 'printf "%s" "$1" > "$2"' sh "$entry" "$binfmt/register" 2>/dev/null ||
        binfmt_warn "the kernel refused the binfmt_misc entry for qemu-i386-static"
    fi
  fi
  i386_runs || [[ ! -e $binfmt/register ]] || binfmt_warn "an i386 ELF program still does not start"
fi
