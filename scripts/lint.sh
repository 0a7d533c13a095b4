#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs clang-tidy with the tree's .clang-tidy over every C and C++ file git tracks, in parallel,
# and fails on any finding. The files and the header filter come from `git ls-files`, so a new
# folder is linted without being named anywhere. Files of the release build's compile database
# (configured first if need be) are checked with their own flags; the few that no target of the
# build compiles (the examples, built against an installed tree) with plain ones.
# Usage: lint.sh [FILE-REGEX...] to check only the files whose paths match.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/jobs.sh"
cd "$root"
bash scripts/setup.sh --test
[ -f build/compile_commands.json ] || cmake --preset release >/dev/null

# A path as an extended regular expression that matches it alone.
quote() { sed -E 's/[][\.*^$()+?{}|]/\\&/g' <<<"$1"; }
mapfile -t files < <(git ls-files '*.c' '*.cpp')
if [ $# -gt 0 ]; then
  narrow=$(IFS='|'; echo "$*")
  mapfile -t files < <(printf '%s\n' "${files[@]}" | grep -E -- "$narrow" || true)
fi
[ ${#files[@]} -gt 0 ] || { echo "lint.sh: no tracked C or C++ file matches '$*'" >&2; exit 1; }
# Findings in a header count where a tracked header lives; what cmake generates (moc, autogen)
# and the system's headers are not ours to mend.
folders=$(git ls-files '*.h' | sed -E 's|/[^/]*$||' | sort -u | while read -r d; do quote "$d"; done | paste -sd'|')
headers="^$(quote "$root")/($folders)/[^/]*\\.h\$"

mapfile -t compiled < <(python3 -c '
import json, os, sys
print("\n".join(sorted({os.path.relpath(e["file"], sys.argv[1])
                        for e in json.load(open(sys.argv[2]))})))' "$root" build/compile_commands.json)
inDatabase=()
outside=()
for f in "${files[@]}"; do
  if printf '%s\n' "${compiled[@]}" | grep -qxF -- "$f"; then inDatabase+=("$f"); else outside+=("$f"); fi
done

log=$(mktemp "${TMPDIR:-/tmp}/boltdraw-lint.XXXXXX")
shim=$(mktemp -d "${TMPDIR:-/tmp}/boltdraw-lint-include.XXXXXX")
trap 'rm -rf "$log" "$shim"' EXIT
status=0
if [ ${#inDatabase[@]} -gt 0 ]; then
  patterns=()
  for f in "${inDatabase[@]}"; do patterns+=("^$(quote "$root/$f")\$"); done
  run-clang-tidy -p build -j "$(all_jobs)" -quiet -header-filter "$headers" "${patterns[@]}" 2>&1 \
    | sed -E 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
fi
# The examples include <phfc/phigs.h> as an installed client does.
ln -s "$root/libphfc" "$shim/phfc"
for f in "${outside[@]}"; do
  case "$f" in
    *.c) flags=(-x c -std=c99) ;;
    *) flags=(-x c++ -std=c++20) ;;
  esac
  echo "clang-tidy $f" >>"$log"
  clang-tidy -quiet -header-filter "$headers" "$root/$f" -- "${flags[@]}" -I"$shim" -I"$root" -I"$root/examples" \
    >>"$log" 2>&1 || status=$?
done
findings=$(grep -cE '^[^ ].*: (warning|error): ' "$log" || true)
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
  grep -E '^[^ ].*: (warning|error|note): |^ ' "$log" | grep -v '^  *[0-9]* warnings generated' || cat "$log"
  echo "lint.sh: clang-tidy found $findings findings (status $status)" >&2
  exit 1
fi
echo "lint.sh: clang-tidy is clean on $(grep -c '^clang-tidy[-0-9]* ' "$log" || true) files"
