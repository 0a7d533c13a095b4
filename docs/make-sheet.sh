#!/usr/bin/env bash
# Makes docs/sheet.png, the sheet of all twelve sizes in the README, as boltdraw writes it
# (the A3 page at 10 pixels a millimetre), and docs/m20-drawing.png, the M20 drawing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" >/dev/null
cd "$root/data"
"$root/build/bin/boltdraw" --sheet "$root/docs/sheet.png"
"$root/build/bin/boltdraw" --drawing M20 "$root/docs/m20-drawing.png"
