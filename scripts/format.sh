#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Formats every C and C++ file of the tree with clang-format and the tree's .clang-format.
# Usage: format.sh         rewrites the files in place
#        format.sh --check lists the files that differ from their formatted form, and fails if any
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v clang-format >/dev/null || bash scripts/setup.sh --test
mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cpp' '*.h')

case "${1:-}" in
  "")
    clang-format -i -- "${files[@]}"
    ;;
  --check)
    differ=()
    for f in "${files[@]}"; do
      clang-format -- "$f" | cmp -s - "$f" || differ+=("$f")
    done
    if [ ${#differ[@]} -gt 0 ]; then
      printf '%s\n' "${differ[@]}"
      echo "format.sh: ${#differ[@]} files differ from clang-format's layout; run scripts/format.sh" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: $0 [--check]" >&2
    exit 2
    ;;
esac
