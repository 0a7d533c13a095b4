#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# zorvix --export of 20,000 texts, each after a TEXT FONT record: with 20,000 distinct face
# names, and with 50 names in turn; median of RUNS runs (default 3) of each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zorvix="$root/build/bin/zorvix"
runs=${1:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

for names in 20000 50; do
  python3 - "$work/f$names.df" "$names" <<'PY'
import sys
parts = ["0 0 "]
for i in range(20000):
    name = f"Face{i % int(sys.argv[2])}"
    parts.append(f"9 2 {len(name)} {name}3 4 {i % 700} {i % 500} 2 ab")
parts.append("1 0 ")
open(sys.argv[1], "w").write("".join(parts))
PY
done

for names in 20000 50; do
  times=()
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$zorvix" --export "$work/out.png" "$work/f$names.df"
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
  done
  echo "export of 20,000 texts in $names face names: $(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}') ms"
done
