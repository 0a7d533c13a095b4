#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, then configures and builds one of the presets of CMakePresets.json
# (default: release, into build/); extra arguments go to cmake's configure step.
# Usage: build.sh [--preset NAME] [CMAKE-ARGUMENTS...]. BOLTDRAW_JOBS sets the parallel jobs
# (default: one a core). Editors find the compile database at compile_commands.json.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=release
if [ "${1:-}" = "--preset" ]; then
  preset=$2
  shift 2
fi
bash "$root/scripts/setup.sh"
cd "$root"
# A folder that another generator configured (Unix Makefiles, before the presets chose Ninja)
# is configured afresh; what it built is built again.
folder=build
[ "$preset" = release ] || folder=build-$preset
if [ -f "$folder/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$folder/CMakeCache.txt"; then
  rm -rf "$folder/CMakeCache.txt" "$folder/CMakeFiles"
fi
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" -j "${BOLTDRAW_JOBS:-$(nproc)}"
# The release build's compile database is the one the linter and editors read.
if [ "$preset" = release ]; then ln -sfn build/compile_commands.json compile_commands.json; fi
