#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (extra arguments go to cmake).
# Usage: build.sh [--dir FOLDER] [CMAKE-ARGUMENTS...]; FOLDER is a build folder in the tree.
# BOLTDRAW_JOBS sets the parallel jobs (default: one a core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build"
if [ "${1:-}" = "--dir" ]; then
  dir="$root/$2"
  shift 2
fi
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$dir" -DBOLTDRAW_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j "${BOLTDRAW_JOBS:-$(nproc)}"
