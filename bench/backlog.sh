#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How soon a viewer serves SIGTERM while a backlog waits unread: MB megabytes of lines
# (default 200) appended at once to its display file, then SIGTERM; the time until it has
# deleted its file (the signal served) and until it has ended, offscreen, median of RUNS runs
# (default 5). A second figure, with ZORVIX_SNAPSHOT_DIR set, times a viewer through 20,000
# drawings written at once, each ended by CLEAR, and counts the pictures it kept.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zorvix="$root/build/bin/zorvix"
mb=${1:-200}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY ZORVIX_SNAPSHOT_DIR

python3 - "$work/lines" "$mb" <<'PY'
import random, sys
random.seed(1)
block = "".join(f"2 4 {random.randrange(800)} {random.randrange(600)} {random.randrange(800)} "
                f"{random.randrange(600)} " for _ in range(100000)).encode()
with open(sys.argv[1], "wb") as f:
    for _ in range(int(sys.argv[2]) * 2**20 // len(block) + 1):
        f.write(block)
PY

ms() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
served=() ended=()
for ((i = 0; i < runs; i++)); do
  file="$work/t.df"
  printf '0 0 ' >"$file"
  "$zorvix" "$file" 2>/dev/null &
  pid=$!
  sleep 1
  cat "$work/lines" >>"$file"
  start=$(date +%s%N)
  kill -TERM "$pid"
  while [ -e "$file" ]; do sleep 0.002; done
  served+=("$(ms "$start")")
  wait "$pid" || true
  ended+=("$(ms "$start")")
done
echo "SIGTERM under a backlog of $mb MB of lines, median of $runs runs:"
echo "  file deleted (signal served) after $(printf '%s\n' "${served[@]}" | median) ms," \
     "viewer ended after $(printf '%s\n' "${ended[@]}" | median) ms"

mkdir "$work/pictures"
python3 - "$work/d.df" <<'PY'
import sys
parts = ["0 0 "]
for i in range(20000):
    y = 50 + i % 500
    parts.append(f"12 0 4 3 255 255 255 2 4 100 {y} 700 {y} ")
parts.append("1 0 ")
open(sys.argv[1], "w").write("".join(parts))
PY
start=$(date +%s%N)
ZORVIX_SNAPSHOT_DIR="$work/pictures" "$zorvix" "$work/d.df" 2>/dev/null
echo "20,000 drawings at once with snapshots: viewer done after $(ms "$start") ms," \
     "$(ls "$work/pictures" | wc -l) pictures kept"
