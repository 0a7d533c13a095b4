#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the README's drawings as boltdraw writes them (each page at 10 pixels a millimetre):
# docs/sheet.png, the table drawing of all twelve sizes on A3; docs/m20-drawing.png, an M20 x 140
# with two nuts, ordered in full, its title block filled in; docs/m20-detail.png, the same stud's
# detail drawing without nuts; and docs/m48-720.png, the longest M48, interrupted at 1:2. The
# date is fixed, so that the pictures only change with the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" >/dev/null
cd "$root/data"
boltdraw="$root/build/bin/boltdraw"
document=(--owner "Vijaki d.o.o." --revision A --creator "A. Novak" --approved "B. Kranjc"
  --date 2026-12-25 --status Released)
# The sheet's 8.8 and 8 reach beyond M39, which boltdraw warns of; the picture is what is wanted.
"$boltdraw" --sheet --material 8.8 --nut-class 8 --owner "Vijaki d.o.o." \
  --number SB-2509-00 --creator boltdraw --date 2026-12-25 "$root/docs/sheet.png" 2>/dev/null
"$boltdraw" --drawing M20x140 --nuts 2 --material "25CrMo4 +QT EN 10269" --nut-class 8 \
  --finish "hot-dip galvanized ISO 10684" --certificate "EN 10204 3.1" --marking "XY 25CrMo4" \
  --number SB-2509-20-140 "${document[@]}" "$root/docs/m20-drawing.png"
"$boltdraw" --drawing M20x140 --nuts 0 --material 8.8 --number SB-2509-20-140-1 \
  "${document[@]}" "$root/docs/m20-detail.png"
"$boltdraw" --drawing M48x720 --nuts 2 --material "25CrMo4 +QT EN 10269" --nut-class 8 \
  --number SB-2509-48-720 "${document[@]}" "$root/docs/m48-720.png" 2>/dev/null
