#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes docs/m20.png, the picture in the README: boltdraw loads M20 and ends, and the
# offscreen viewer keeps a picture of what it showed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$root/scripts/build.sh" >/dev/null
mkdir -m 700 "$work/runtime"
(cd "$root/data" && printf '3\n5\n' | env -u DISPLAY -u WAYLAND_DISPLAY PATH="$root/build/bin:$PATH" \
  TMPDIR="$work" XDG_RUNTIME_DIR="$work/runtime" ZORVIX_SNAPSHOT_DIR="$work" boltdraw >/dev/null 2>&1)
for _ in $(seq 50); do ls "$work"/*.png >/dev/null 2>&1 && break; sleep 0.1; done
cp "$work"/*.png "$root/docs/m20.png"
