#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Peak memory of zorvix --export for a display file of N random lines (default 5,000,000):
# the PNG export (the display list and one picture) beside SVG and PDF, each with its file's
# size and the peak as a multiple of it. The SVG is written in parts, so its peak should stay
# near the PNG's: what the list itself takes. Also boltdraw --sheet with 100 PNG outputs, whose
# work in flight is bounded to a few pictures. Needs GNU time (/usr/bin/time).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zorvix="$root/build/bin/zorvix"
boltdraw="$root/build/bin/boltdraw"
n=${1:-5000000}
case "$n" in '' | *[!0-9]*) echo "usage: $0 [LINES]" >&2; exit 2 ;; esac
work=$(mktemp -d "${TMPDIR:-/tmp}/zorvix-memory-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$n" "$work/lines.dsp" <<'PY'
import random, sys
n, path = int(sys.argv[1]), sys.argv[2]
random.seed(1)
with open(path, "w") as out:
    out.write("0 0 ")
    for start in range(0, n, 100000):
        parts = []
        for _ in range(min(100000, n - start)):
            x, y = random.randrange(0, 760), random.randrange(0, 560)
            parts.append(f"2 4 {x} {y} {x + random.randrange(0, 40)} {y + random.randrange(0, 40)} ")
        out.write("".join(parts))
    out.write("1 0 ")
PY

# peak COMMAND...: the peak resident memory of the command in kilobytes, and its seconds.
peak() { /usr/bin/time -f "%M %e" "$@" 2>&1 >/dev/null | tail -n 1; }

echo "zorvix --export of $n lines ($(stat -c %s "$work/lines.dsp") bytes of display file):"
for format in png svg pdf; do
  read -r kb seconds < <(peak "$zorvix" --export "$work/out.$format" "$work/lines.dsp")
  bytes=$(stat -c %s "$work/out.$format")
  awk -v f="$format" -v kb="$kb" -v s="$seconds" -v b="$bytes" 'BEGIN {
    printf "  %s: peak %6.0f MB, %6.2f s, file %6.1f MB", toupper(f), kb / 1024, s, b / 1048576
    if (f == "svg") printf ", peak %.2f times the file", kb * 1024 / b
    printf "\n" }'
done

cd "$work"
outputs=()
for i in $(seq 100); do outputs+=("sheet-$i.png"); done
read -r kb seconds < <(BOLTDRAW_DATA="$root/data" peak "$boltdraw" --sheet "${outputs[@]}")
awk -v kb="$kb" -v s="$seconds" 'BEGIN {
  printf "boltdraw --sheet with 100 PNG outputs: peak %.0f MB, %.2f s\n", kb / 1024, s }'
