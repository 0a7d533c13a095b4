#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (extra arguments go to cmake).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DBOLTDRAW_WERROR=ON "$@" >/dev/null
cmake --build "$root/build" -j "$(nproc)"
