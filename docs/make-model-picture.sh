#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes docs/m20-model.png, the README's picture of the M20 x 140 with two modelled nuts: the
# .glb that boltdraw --model writes, shown by Debian's three.js in headless Chromium.
# VIEW=end looks along the stud from its right end instead; OUT=FILE writes elsewhere.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root/data"
"$root/build/bin/boltdraw" --model M20x140 --nuts 2 --thread modelled "$work/m20.glb"
cp "$root/docs/model-view.html" "$work/view.html"
printf 'const MODEL_BASE64 = "%s";\n' "$(base64 -w0 "$work/m20.glb")" >"$work/model-data.js"
chromium --headless --no-sandbox --use-gl=angle --use-angle=swiftshader --enable-unsafe-swiftshader \
  --allow-file-access-from-files --hide-scrollbars --window-size=1400,560 \
  --virtual-time-budget=20000 --screenshot="$work/shot.png" "file://$work/view.html${VIEW:+#$VIEW}" 2>/dev/null
cp "$work/shot.png" "${OUT:-$root/docs/m20-model.png}"
echo "${OUT:-docs/m20-model.png}"
