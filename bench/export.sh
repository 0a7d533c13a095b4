#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Export speed: zorvix --export of 100,000 lines to PNG beside rsvg-convert rendering the same
# lines written as an SVG file to an 800 x 600 PNG, in the same run; then SVG and PDF export of
# 10,000, 100,000 and 1,000,000 items, with their time and size, beside PNG export of the same
# lines; and rsvg-convert reading the SVG of a million lines. Best of three runs each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zorvix="$root/build/bin/zorvix"
work=$(mktemp -d "${TMPDIR:-/tmp}/zorvix-export-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# lines N: a display file and an SVG file of the same N white lines, 50 pixels long on average.
lines() {
  /usr/bin/python3 - "$1" "$work/lines-$1" <<'PY'
import random, sys
n, stem = int(sys.argv[1]), sys.argv[2]
random.seed(1)
segments = []
for _ in range(n):
    x, y = random.randrange(0, 760), random.randrange(0, 560)
    segments.append((x, y, x + random.randrange(0, 40), y + random.randrange(0, 40)))
with open(stem + ".dsp", "w") as out:
    out.write("0 0 ")
    out.write("".join(f"2 4 {a} {b} {c} {d} " for a, b, c, d in segments))
    out.write("1 0 ")
with open(stem + ".svg", "w") as out:
    out.write('<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600" viewBox="0 0 800 600">'
              '<rect width="800" height="600" fill="black"/><g stroke="white" stroke-width="1">')
    out.write("".join(f'<line x1="{a}" y1="{600 - b}" x2="{c}" y2="{600 - d}"/>' for a, b, c, d in segments))
    out.write("</g></svg>\n")
PY
}

# best COMMAND...: the shortest wall time of three runs, in seconds.
best() {
  local fastest=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    fastest=$(awk -v a="$start" -v b="$end" -v f="$fastest" 'BEGIN { t = b - a; print (f == "" || t < f) ? t : f }')
  done
  echo "$fastest"
}

lines 100000
ours=$(best "$zorvix" --export "$work/ours.png" "$work/lines-100000.dsp")
theirs=$(best rsvg-convert -w 800 -h 600 -o "$work/theirs.png" "$work/lines-100000.svg")
awk -v o="$ours" -v t="$theirs" 'BEGIN {
  printf "100,000 lines to PNG:  zorvix --export %.3f s (%.0f lines/s), rsvg-convert %.3f s (%.0f lines/s): %.1f times as fast (goal 10)\n", o, 1e5 / o, t, 1e5 / t, t / o
}'

for n in 10000 1000000; do lines "$n"; done
for n in 100000 1000000; do
  png=$(best "$zorvix" --export "$work/out.png" "$work/lines-$n.dsp")
  echo "$png" >"$work/png-$n"
done
for format in svg pdf; do
  for n in 10000 100000 1000000; do
    seconds=$(best "$zorvix" --export "$work/out.$format" "$work/lines-$n.dsp")
    bytes=$(stat -c %s "$work/out.$format")
    png=$(cat "$work/png-$n" 2>/dev/null || echo 0)
    awk -v f="$format" -v n="$n" -v s="$seconds" -v b="$bytes" -v png="$png" 'BEGIN {
      printf "%s export of %9d items: %7.3f s, %6.2f us an item, %10d bytes, %5.1f bytes an item", toupper(f), n, s, 1e6 * s / n, b, b / n
      if (png > 0) printf "; PNG %.3f s: %.1f times as long (goal 3)", png, s / png
      printf "\n"
    }'
  done
done
# A million lines as SVG, read back by rsvg-convert, which refuses more than a million elements.
"$zorvix" --export "$work/million.svg" "$work/lines-1000000.dsp"
start=$(date +%s.%N)
if rsvg-convert -w 800 -h 600 -o "$work/million.png" "$work/million.svg" 2>"$work/rsvg.err"; then
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" -v e="$(grep -c '<path' "$work/million.svg")" 'BEGIN {
    printf "the SVG of 1,000,000 lines (%d paths): rsvg-convert reads it in %.1f s\n", e, b - a
  }'
else
  echo "the SVG of 1,000,000 lines: rsvg-convert refuses it: $(head -1 "$work/rsvg.err")"
fi
