#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Times boltdraw --model writing STEP, glTF and STL at once, plain and with modelled threads,
# each beside the PDF drawing of the same size in the same run, and the peak memory of the
# largest modelled case beside its drawing's. Medians of RUNS (default 5).
set -euo pipefail
runs=${1:-5}
source "$(dirname "$0")/boltdraw_work.sh"
largest=$(tail -n 1 <<<"$sizes")
# The longest stud of the largest size: 15 d.
longest="${largest}x$((15 * ${largest#M}))"

model() { "$boltdraw" --model "$@" m.step m.glb m.stl; }
drawing() { "$boltdraw" --drawing "$@" d.pdf; }
every() {
  local what=$1 size
  shift
  for size in $sizes; do "$what" "$size" "$@"; done
}

source "$root/bench/median.sh"

# peak COMMAND...: the largest resident set the command reached, in MB.
peak() {
  /usr/bin/time -f '%M' -o peak.txt "$@"
  awk '{printf "%5.0f MB", $1 / 1024}' peak.txt
}

echo "boltdraw --model, STEP + glTF + STL at once, beside the PDF drawing, median of $runs runs"
printf '  M20 x 140, 2 nuts, plain:     %s  goal 300 ms;  PDF %s\n' \
  "$(median model M20x140 --nuts 2)" "$(median drawing M20x140 --nuts 2)"
printf '  M20 x 140, 2 nuts, modelled:  %s  goal 2000 ms; PDF %s\n' \
  "$(median model M20x140 --nuts 2 --thread modelled)" "$(median drawing M20x140 --nuts 2)"
printf '  all %d sizes, plain:          %s  goal 3000 ms; PDF %s\n' "$count" \
  "$(median every model)" "$(median every drawing)"
printf '  peak memory, %s, 2 nuts, modelled: %s  goal 400 MB; PDF %s\n' "$longest" \
  "$(peak "$boltdraw" --model "$longest" --nuts 2 --thread modelled m.step m.glb m.stl)" \
  "$(peak "$boltdraw" --drawing "$longest" --nuts 2 d.pdf)"
