#!/usr/bin/env bash
# Builds the native tree (unit tests, checker) and both Windows targets into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
build() {  # dir, extra cmake args...
  local dir=$1; shift
  # The toolchain file counts only when a tree is first configured; CMake would warn later on.
  cmake --no-warn-unused-cli -S . -B "build/$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "build/$dir" -j "$jobs"
}
# The Windows trees convert their brand with the native tree's launcher-brand when it is built
# (native comes first), rather than each building one of its own.
host_tool() {
  if [[ -x build/native/launcher-brand ]]; then
    echo "-DLAUNCHER_BRAND_TOOL=$root/build/native/launcher-brand"
  else
    echo "-DLAUNCHER_BRAND_TOOL="
  fi
}
targets=${BUILD_TARGETS:-"native win64 win32"}
for t in $targets; do
  case $t in
    native) build native ;;
    win64)  build win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake $(host_tool) ;;
    win32)  build win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake $(host_tool) ;;
    # -O1 under the sanitizers, as their own guides advise: the reports are as good, and the
    # tree builds in two thirds of the time -O3 takes.
    asan)   build asan -DLAUNCHER_SANITIZE=ON "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" ;;
    *) echo "unknown target $t" >&2; exit 2 ;;
  esac
done
