#!/usr/bin/env bash
# Builds everything and starts boltdraw in data/ with build/bin first on PATH.
# Without a display the viewers run offscreen and leave a picture of each drawing in pictures/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
log="$root/build.log"
echo "Building boltdraw and zorvix (log: $log) ..." >&2
if ! bash "$root/scripts/build.sh" >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  exit 1
fi
export PATH="$root/build/bin:$PATH"
headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  headless=1
  export ZORVIX_SNAPSHOT_DIR="$root/pictures"
  mkdir -p "$ZORVIX_SNAPSHOT_DIR"
fi
cd "$root/data"
status=0
boltdraw || status=$?
if [ "$headless" -eq 1 ]; then
  sleep 1  # the last viewer writes its picture as it closes
  echo "No display here: the viewers ran offscreen; their pictures are in $ZORVIX_SNAPSHOT_DIR" >&2
fi
exit "$status"
