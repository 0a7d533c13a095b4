#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# boltdraw --serve under load, on loopback with Debian's wrk: requests a second and the 50th
# and 99th latency percentiles at 1, 8 and 64 clients, for drawing.svg of distinct
# configurations (no answer from the cache) and model.glb (plain), beside /healthz, the same
# server's fixed small body, in the same run. Then the server's memory over a long run of
# distinct SVG requests (at least REQUESTS, default 100000, or until LIMIT seconds, default 150).
# The server runs on cores 0-3 and wrk on the next four: the goal is for four cores.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
boltdraw="$root/build/bin/boltdraw"
seconds=${SECONDS_EACH:-5}
requests=${REQUESTS:-100000}
limit=${LIMIT:-150}
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cores=$(nproc)
serverCores=0-3
clientCores=4-7
if [ "$cores" -lt 8 ]; then serverCores=0-$((cores / 2 - 1)); clientCores=$((cores / 2))-$((cores - 1)); fi

cd "$root/data"
TMPDIR="${SERVE_TMPDIR:-$work}" taskset -c "$serverCores" "$boltdraw" --serve --listen 127.0.0.1:0 >"$work/url" &
server=$!
for _ in $(seq 50); do [ -s "$work/url" ] && break; sleep 0.1; done
url=$(head -1 "$work/url")
[ -n "$url" ] || { echo "bench/serve.sh: the server did not start" >&2; exit 1; }
url=${url%/}

# run CLIENTS PRODUCT: one wrk run; prints "requests/s p50 p99 errors".
run() {
  local clients=$1 product=$2 threads=$1 script=()
  [ "$threads" -gt 8 ] && threads=8
  [ "$product" != /healthz ] && script=(-s "$root/bench/serve_distinct.lua")
  PRODUCT=$product taskset -c "$clientCores" wrk -t"$threads" -c"$clients" -d"${seconds}s" \
    --timeout 10s --latency "${script[@]}" "$url$product" >"$work/wrk.txt"
  awk '
    function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
    $1 == "50%" { p50 = ms($2) }
    $1 == "99%" { p99 = ms($2) }
    $1 == "Requests/sec:" { rps = $2 }
    /Non-2xx/ { errors = $NF }
    /Socket errors/ { errors = errors "+socket" }
    END { printf "%9.0f %9.2f %9.2f %s\n", rps, p50, p99, errors ? errors : 0 }' "$work/wrk.txt"
}

products=(/healthz /api/drawing.svg)
if curl -fs -o /dev/null "$url/api/model.glb?size=M20"; then
  products+=(/api/model.glb)
else
  echo "(no /api/model.glb in this build: the model is not measured)"
fi

echo "boltdraw --serve on cores $serverCores ($(taskset -c "$serverCores" nproc) cores), wrk on $clientCores, ${seconds} s a run"
printf "%-18s %7s %9s %9s %9s %s\n" what clients "req/s" "p50 ms" "p99 ms" errors
for product in "${products[@]}"; do
  for clients in 1 8 64; do
    printf "%-18s %7s %s\n" "${product#/api/}" "$clients" "$(run "$clients" "$product")"
  done
done
echo "goal: drawing.svg at 64 clients at least 1000 req/s on 4 cores, p99 under 50 ms"

rss() { awk '/^VmRSS/ { print $2 / 1024 }' "/proc/$server/status"; }
echo
echo "memory over distinct drawing.svg requests, 64 clients (MB resident after each step)"
done_requests=0
start=$(date +%s)
printf "%10s %8s\n" requests "RSS MB"
printf "%10d %8.1f\n" 0 "$(rss)"
while [ "$done_requests" -lt "$requests" ] && [ $(($(date +%s) - start)) -lt "$limit" ]; do
  PRODUCT=/api/drawing.svg taskset -c "$clientCores" wrk -t8 -c64 -d10s --timeout 10s \
    -s "$root/bench/serve_distinct.lua" "$url/api/drawing.svg" >"$work/wrk.txt"
  done_requests=$((done_requests + $(awk '/requests in/ { print $1 }' "$work/wrk.txt")))
  printf "%10d %8.1f\n" "$done_requests" "$(rss)"
done
echo "(the cache holds up to 64 MB of answers; flat once it is full)"
