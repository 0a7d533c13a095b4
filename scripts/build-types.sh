#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Configures and builds every build type (Debug, Release, RelWithDebInfo, MinSizeRel) with g++
# and with clang, with the default options a stranger's build has (warnings not fatal), into
# build-types/: the libraries and the two programs, without the tests, benchmarks and fuzz
# targets, which the suite's own builds compile. g++ RelWithDebInfo is the suite's build
# (build/, warnings as errors), so it is not built twice. All builds share one make job pool of
# JOBS jobs (default: the processor count, at most 8). Fails if any of them fails; prints how
# long each took and the warnings it gave.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-types"
types=(Debug Release RelWithDebInfo MinSizeRel)
compilers=(g++ clang++)
parts="displayfile;libphfc;boltdraw;sheet;model;commands;toolkit;zorvix"

bash "$root/scripts/setup.sh" --test
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8
mkdir -p "$out"

start=$(date +%s)
names=()
for cxx in "${compilers[@]}"; do
  for type in "${types[@]}"; do
    [ "$cxx-$type" = g++-RelWithDebInfo ] && continue
    name="$cxx-$type"
    names+=("$name")
    # Makefiles, whose jobs share one make's pool (below), whatever generator the preset has.
    (cd "$root" && cmake --preset release -B "$out/$name" -G "Unix Makefiles" -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_BUILD_TYPE="$type" -DBOLTDRAW_WERROR=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=OFF \
      -DBOLTDRAW_PARTS="$parts") >"$out/$name.configure.log" 2>&1 \
      || { echo "$name: configure failed (log: $out/$name.configure.log)"; exit 1; }
  done
done
echo "g++-RelWithDebInfo: the suite's own build (build/), with warnings as errors"

# One make runs the builds, so that their jobs share one pool (the generated makefiles
# honour the job server when called through $(MAKE)).
{
  echo "all: ${names[*]}"
  echo ".PHONY: all ${names[*]}"
  for name in "${names[@]}"; do
    printf '%s:\n\t+@s=$$(date +%%s); $(MAKE) -C %q --no-print-directory >%q 2>&1 && echo "%s: built in $$(( $$(date +%%s) - s )) s, $$(grep -c "warning:" %q || true) warnings" || { echo "%s: FAILED (log: %s)"; exit 1; }\n' \
      "$name" "$out/$name" "$out/$name.build.log" "$name" "$out/$name.build.log" "$name" \
      "$out/$name.build.log"
  done
} >"$out/Makefile"
status=0
make -f "$out/Makefile" -j "$jobs" -k --no-print-directory all || status=1
echo "all build types: $(( $(date +%s) - start )) s with $jobs jobs"
exit "$status"
