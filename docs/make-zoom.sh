#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes docs/zoom.png, the viewer picture in the README's viewer section: boltdraw loads M20
# into a real viewer under Xvfb, and xdotool's real input events zoom into the thread's
# end and switch to Black on White; xwd then takes the window as the screen shows it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/docs/zoom.png"}
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
[ -x "$root/build/bin/zorvix" ] || bash "$root/scripts/build.sh" >/dev/null
mkdir -m 700 "$work/runtime"

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# "3" loads M20; stdin stays open, so boltdraw waits and the viewer stays up.
(sleep 600 | (printf '3\n'; cat) | (cd "$root/data" && env -u WAYLAND_DISPLAY \
  PATH="$root/build/bin:$PATH" TMPDIR="$work" XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM=xcb boltdraw >/dev/null 2>&1)) &
pids+=($!)

window=
for _ in $(seq 100); do
  window=$(xdotool search --name '^Zorvix daemon$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "make-zoom.sh: the viewer did not come up" >&2; exit 1; }
sleep 1
xdotool windowmove --sync "$window" 0 0
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5

# The point to zoom about, in client pixels (the client area starts below the menu bar).
menu=$(xwininfo -id "$window" | awk '/Height:/ { print $2 }')
menu=$(( (menu - 600) / 2 ))  # menu bar above, status bar below, alike in height
x=${ZOOM_X:-470}
y=${ZOOM_Y:-480}
xdotool mousemove --window "$window" "$x" $((menu + y))
for _ in $(seq "${ZOOM_STEPS:-8}"); do xdotool click 4; sleep 0.1; done
# View > Black on White, by the menu's underlined letters.
xdotool key alt+v
sleep 0.5
xdotool key b
xdotool mousemove --window "$window" "$x" $((menu + y))
sleep 1
xwd -silent -id "$window" | convert xwd:- "$out"
echo "$out"
