#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes docs/sheet.png, the sheet of all twelve sizes in the README, as boltdraw writes it
# (the A3 page at 10 pixels a millimetre), and docs/m20-drawing.png, an M20 x 140 with two nuts
# and its title block filled in. The date is fixed, so that the pictures only change with the
# program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" >/dev/null
cd "$root/data"
"$root/build/bin/boltdraw" --sheet --material 8.8 --nut-class 8 --owner "Vijaki d.o.o." \
  --number SB-2509-00 --creator boltdraw --date 2026-12-25 "$root/docs/sheet.png"
"$root/build/bin/boltdraw" --drawing M20x140 --nuts 2 --material 8.8 --nut-class 8 \
  --owner "Vijaki d.o.o." --number SB-2509-20-140 --revision A --creator "A. Novak" \
  --approved "B. Kranjc" --date 2026-12-25 --status Released "$root/docs/m20-drawing.png"
