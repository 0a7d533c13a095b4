#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs clang-tidy with the tree's .clang-tidy over every source file of the release build's
# compile database (configured first if need be), in parallel; fails on any finding.
# Usage: lint.sh [FILE-REGEX...] to check only the files whose paths match.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/jobs.sh"
cd "$root"
bash scripts/setup.sh
[ -f build/compile_commands.json ] || cmake --preset release >/dev/null
# C and C++ files of the tree only: what cmake generates (moc, autogen) is not ours to mend, and
# the Fortran module is not clang-tidy's. A pattern given narrows them further.
ours="^$root/(boltdraw|commands|sheet|model|libphfc|displayfile|zorvix|toolkit|tests|bench|fuzz|examples)/.*\\.(c|cpp)\$"
if [ $# -gt 0 ]; then
  narrow=$(IFS='|'; echo "$*")
  ours="(?=.*($narrow))$ours"
fi
log=$(mktemp "${TMPDIR:-/tmp}/boltdraw-lint.XXXXXX")
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p build -j "$(all_jobs)" -quiet "$ours" 2>&1 \
  | sed -E 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
findings=$(grep -cE '^[^ ].*: (warning|error): ' "$log" || true)
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
  grep -E '^[^ ].*: (warning|error|note): |^ ' "$log" | grep -v '^  *[0-9]* warnings generated' || cat "$log"
  echo "lint.sh: clang-tidy found $findings findings (status $status)" >&2
  exit 1
fi
echo "lint.sh: clang-tidy is clean on $(grep -c '^clang-tidy[-0-9]* ' "$log" || true) files"
