#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, builds, and runs every test.
# With --sanitize: builds into build-sanitize with AddressSanitizer and UndefinedBehaviorSanitizer
# (leak detection on) and runs every test there. BOLTDRAW_JOBS sets the parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

source "$root/scripts/jobs.sh"
# The tests' tools too: X servers, clang, the readers of the outputs, the package checks.
bash "$root/scripts/setup.sh" --test

if [ "${1:-}" = "--sanitize" ]; then
  jobs=$(capped_jobs)
  BOLTDRAW_JOBS=$jobs bash "$root/scripts/build.sh" --preset sanitize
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
ctest --output-on-failure -j "$(all_jobs)"
