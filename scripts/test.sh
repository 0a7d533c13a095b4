#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# With --sanitize: builds into build-sanitize with AddressSanitizer and UndefinedBehaviorSanitizer
# (leak detection on) and runs every test there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--sanitize" ]; then
  bash "$root/scripts/setup.sh"
  jobs=$(nproc)
  [ "$jobs" -gt 8 ] && jobs=8
  cmake -S "$root" -B "$root/build-sanitize" -DBOLTDRAW_SANITIZE=ON -DBOLTDRAW_WERROR=ON >/dev/null
  cmake --build "$root/build-sanitize" -j "$jobs"
  # Every sanitizer finding fails its test; fontconfig's process-long caches under Qt's text
  # drawing are the only leaks let through. Child processes inherit these settings.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  cd "$root/build-sanitize"
  ctest --output-on-failure -j "$jobs"
  exit
fi

bash "$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)"
