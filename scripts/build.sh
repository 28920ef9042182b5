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
targets=${BUILD_TARGETS:-"native win64 win32"}
for t in $targets; do
  case $t in
    native) build native ;;
    win64)  build win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake ;;
    win32)  build win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake ;;
    asan)   build asan -DLAUNCHER_SANITIZE=ON ;;
    *) echo "unknown target $t" >&2; exit 2 ;;
  esac
done
