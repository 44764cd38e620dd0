#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite through CTest.
# Usage: scripts/test.sh [--sanitize] [ctest options...]
#   --sanitize  build with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
#               run every suite there with leak detection on
# VELMORA_JOBS sets how many compiles and suites run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

build_dir=build
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build_dir=build-asan
  bash scripts/setup.sh --sanitize
  # Leaks are reported at exit and fail the suite; lsan.supp holds only leaks inside system
  # libraries. Any undefined behaviour stops the suite with a stack.
  export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  bash scripts/setup.sh
fi
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${VELMORA_JOBS:-$(nproc)}" "$@"
