#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Renders the committed PNG icons (16, 32, 48 and 256 pixels) from zorvix.svg with
# rsvg-convert; run it after changing the SVG and commit what it writes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for size in 16 32 48 256; do
  rsvg-convert --width "$size" --height "$size" "$here/zorvix.svg" -o "$here/zorvix-$size.png.tmp"
  mv "$here/zorvix-$size.png.tmp" "$here/zorvix-$size.png"
done
