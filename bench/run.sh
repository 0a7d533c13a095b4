#!/usr/bin/env bash
# Runs every benchmark in one go and prints the figures side by side, with the ratios that
# matter (these machines are noisy, so ratios within one run say more than single figures).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench="$root/build/bench"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for b in ingest replay listgrowth library; do
  "$bench/bench_$b" --benchmark_format=csv >"$out/$b.csv" 2>/dev/null
done

# value FILE NAME COLUMN: one column of a row (3 real time, 6 bytes/s, 11 on the counters in
# the order of their names).
# A row matches its name exactly or followed by "/" and its settings (min_time and so on).
value() {
  awk -F, -v n="$2" -v c="$3" '{ name = $1; gsub(/"/, "", name) }
    name == n || index(name, n "/min_time") == 1 { print $c; exit }' "$out/$1.csv"
}

ingest=$(value ingest BM_IngestDisplayFile 12)
ingestMB=$(value ingest BM_IngestDisplayFile 6)
replay=$(value replay BM_ReplayThroughDisplayItem 3)
direct=$(value replay BM_QPainterDirect 3)
add1=$(value listgrowth BM_AddItems/100000 3)
add2=$(value listgrowth BM_AddItems/1000000 3)
add3=$(value listgrowth BM_AddItems/10000000 3)
awk -v ingest="$ingest" -v ingestMB="$ingestMB" -v replay="$replay" -v direct="$direct" -v a1="$add1" -v a2="$add2" \
    -v a3="$add3" -v p2="$(value library BM_Polyline/2 11)" -v p100="$(value library BM_Polyline/100 11)" \
    -v draw="$(value library BM_BoltDrawing 3)" 'BEGIN {
  printf "viewer ingest of 1,000,000 records:   %.1f million records/s, %.0f MB/s (goal 40 million)\n", ingest / 1e6, ingestMB / 1e6
  printf "replay of 1,000,000 items:            %.0f ms, QPainter directly %.0f ms: %.0f %% of its speed (goal 85)\n", replay, direct, 100 * direct / replay
  printf "adding N items:                       %.1f ms, %.0f ms, %.0f ms for 1e5, 1e6, 1e7 (x%.1f, x%.1f per tenfold)\n", a1, a2, a3, a2 / a1, a3 / a2
  printf "library, ppl_ of 2 and of 100 points: %.0f and %.0f thousand records/s\n", p2 / 1e3, p100 / 1e3
  printf "one whole boltdraw drawing:           %.0f us\n", draw
}'
bash "$root/bench/launcher_return.sh"
# A record written until its line is on the X screen: woken on file change, and polling alone.
"$bench/bench_paint_latency"
