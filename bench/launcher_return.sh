#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Times `zorvix -d FILE` from its start to its exit (the detached viewer idle), offscreen and
# under Xvfb, and prints the median of RUNS runs (default 21) for each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zorvix="$root/build/bin/zorvix"
runs=${1:-21}
work=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Prints the median launcher time in milliseconds over $runs runs in the current environment.
measure() {
  local times=() i file start end
  for ((i = 0; i < runs; i++)); do
    file="$work/display-$i"
    : >"$file"
    start=$(date +%s%N)
    "$zorvix" -d "$file"
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
    printf '0 0 1 0 ' >>"$file"  # OPEN, CLOSE: the viewer closes and deletes the file
    for _ in $(seq 100); do [ -e "$file" ] || break; sleep 0.05; done
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {m=a[int((NR+1)/2)]; printf "%.1f ms (min %.1f, max %.1f)\n", m/1000, a[1]/1000, a[NR]/1000}'
}

echo "zorvix -d, median of $runs runs"
printf '  offscreen: '
env -u DISPLAY -u WAYLAND_DISPLAY bash -c "$(declare -f measure); runs=$runs zorvix=$zorvix work=$work measure"

if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 1 -nolisten tcp -screen 0 1024x768x24 >"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  printf '  Xvfb:      '
  DISPLAY=":$(cat "$work/display")" bash -c "$(declare -f measure); runs=$runs zorvix=$zorvix work=$work measure"
fi
