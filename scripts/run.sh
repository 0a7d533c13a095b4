#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what building and running need, builds everything, and starts boltdraw in data/ with
# build/bin first on PATH.
# Without a display the viewers run offscreen and leave a picture of each drawing in pictures/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
log="$root/build.log"
# What building and running need, with apt's own progress; the tests' tools come with test.sh.
bash "$root/scripts/setup.sh"
echo "Building boltdraw and zorvix (whole log: $log) ..." >&2
# The build's progress is Ninja's line for each program and library it links (step and total);
# the rest goes to the log.
if ! bash "$root/scripts/build.sh" 2>&1 | tee "$log" \
    | { grep --line-buffered -E '^\[[0-9]+/[0-9]+\] Linking ' >&2 || true; }; then
  tail -n 40 "$log" >&2
  exit 1
fi
export PATH="$root/build/bin:$PATH"
headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  headless=1
  export ZORVIX_SNAPSHOT_DIR="$root/pictures"
  mkdir -p "$ZORVIX_SNAPSHOT_DIR"
  started=$(mktemp "${TMPDIR:-/tmp}/boltdraw-run-start.XXXXXX")  # pictures newer than this are ours
  # The display files of this run live in a folder of their own, so that its viewers can be
  # told apart from any other: offscreen nobody could close a viewer left open.
  export TMPDIR
  TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/boltdraw-run.XXXXXX")
fi

viewers_left() { pgrep -f -- "$TMPDIR/" >/dev/null 2>&1; }
wait_for_viewers() {
  for _ in $(seq "$1"); do viewers_left || return 0; sleep 0.1; done
  return 1
}
cd "$root/data"
status=0
boltdraw || status=$?
if [ "$headless" -eq 1 ]; then
  # A viewer closes half a second after its drawing ends and writes its picture then. One whose
  # drawing was never closed (boltdraw ended on an input error) is asked to close.
  if ! wait_for_viewers 30; then
    pkill -TERM -f -- "$TMPDIR/" 2>/dev/null || true
    wait_for_viewers 50 || true
  fi
  rm -rf "$TMPDIR"
  echo "No display here: the viewers ran offscreen; the pictures of this run, in order:" >&2
  # One per drawing (FILE-01.png, FILE-02.png, ...), listed in the order they were written.
  find "$ZORVIX_SNAPSHOT_DIR" -maxdepth 1 -name '*.png' -newer "$started" -printf '%T@ %p\n' \
    | sort -n | cut -d' ' -f2- | sed 's/^/  /' >&2
  rm -f "$started"
fi
exit "$status"
