#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Times boltdraw writing the drawing of every size of the series in every format of the
# drawings' table and the sheet of all sizes in all of them (13 runs, 65 files for twelve sizes
# and five formats), and the same split by format; beside them, as many runs of
# `boltdraw --version`, the cost of starting the program at all. Medians of RUNS (default 7).
set -euo pipefail
runs=${1:-7}
source "$(dirname "$0")/boltdraw_work.sh"
# The extensions of the drawings' format table, kOutputFormats in sheet/output.h.
formats=$(sed -n 's/^ *{OutputFormat::k[A-Za-z]*, "\([a-z0-9]*\)".*/\1/p' "$root/sheet/output.h")
nformats=$(wc -w <<<"$formats")
runs_all=$((count + 1))

# all EXTENSIONS...: one drawing run a size and one sheet run, each writing those formats.
all() {
  local size ext files
  for size in $sizes; do
    files=()
    for ext in "$@"; do files+=("$size.$ext"); done
    "$boltdraw" --drawing "$size" "${files[@]}"
  done
  files=()
  for ext in "$@"; do files+=("sheet.$ext"); done
  "$boltdraw" --sheet "${files[@]}"
}

starts() {
  local i
  for i in $(seq "$runs_all"); do "$boltdraw" --version >/dev/null; done
}

source "$root/bench/median.sh"

echo "boltdraw, $count drawings and the sheet, median of $runs runs"
# shellcheck disable=SC2086 # one word a format
printf '  all %d formats (%d files):  %s  goal under 1000 ms\n' "$nformats" $((nformats * runs_all)) "$(median all $formats)"
for ext in $formats; do
  printf '  %s only (%d files):          %s\n' "$ext" "$runs_all" "$(median all "$ext")"
done
printf '  %d starts (boltdraw --version): %s\n' "$runs_all" "$(median starts)"
