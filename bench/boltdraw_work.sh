# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the benchmarks that run boltdraw: the built program, a scratch folder holding the
# dimension files (removed at exit, and the current folder), and the series' designations,
# one row of series/sizes.def a line, with their count.
root=$(cd "$(dirname "$0")/.." && pwd)
boltdraw="$root/build/bin/boltdraw"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/data/*.dat "$work"
cd "$work"
sizes=$(sed -n 's/^BOLT_SIZE("\([^"]*\)".*/\1/p' "$root/series/sizes.def")
count=$(wc -w <<<"$sizes")
