#!/usr/bin/env bash
# Builds the native unit tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build/asan and runs them. Any sanitizer report fails the test that caused it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

BUILD_TARGETS=asan bash scripts/build.sh

# Stop at the first report, with a stack, and make leaks count as failures.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
ctest --test-dir build/asan --output-on-failure --no-tests=error -j "$(nproc)"
bash scripts/ctest-skips.sh build/asan
echo "sanitized: unit tests passed under AddressSanitizer and UndefinedBehaviorSanitizer"
