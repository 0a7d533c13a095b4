#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the fuzz targets with clang into build-fuzz and runs each for SECONDS seconds
# (default 60) on a scratch copy of its committed corpus, all at once. Fails on any
# crash, leak or time-out; prints the executions of each target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
case "$seconds" in '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;; esac
targets=(replies dimensions displayfile svgexport)

source "$root/scripts/jobs.sh"
bash "$root/scripts/setup.sh" --test  # clang and its fuzzer runtime
BOLTDRAW_JOBS=$(capped_jobs) bash "$root/scripts/build.sh" --preset fuzz >/dev/null

scratch=$(mktemp -d "${TMPDIR:-/tmp}/boltdraw-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

# The committed corpus is copied, so what the run adds to it stays in the scratch folder.
# Mutations stay within 4 KiB (longer seeds are cut there), which keeps the display-file
# target quick; the ordinary tests replay every seed whole.
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t/corpus" "$scratch/$t/artifacts"
  cp -R "$root/fuzz/corpus/$t/." "$scratch/$t/corpus/"
  "$root/build-fuzz/fuzz/fuzz_$t" "$scratch/$t/corpus" -max_total_time="$seconds" \
    -timeout=5 -max_len=4096 -print_final_stats=1 -artifact_prefix="$scratch/$t/artifacts/" \
    >"$scratch/$t/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$t/log" | tail -n 1)
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$scratch/$t/artifacts")" ]; then
    failed=1
    echo "fuzz_$t: FAILED (status $status)"
    grep -E "ERROR|SUMMARY|runtime error|_fuzz:|Test unit written" "$scratch/$t/log" \
      | head -n 20 || true
    mkdir -p "$root/build-fuzz/artifacts/$t"
    cp -R "$scratch/$t/artifacts/." "$root/build-fuzz/artifacts/$t/"
    echo "fuzz_$t: inputs kept in build-fuzz/artifacts/$t"
  else
    echo "fuzz_$t: ${runs:-0} executions in ${seconds} s, no crash, leak or time-out"
  fi
done
exit "$failed"
