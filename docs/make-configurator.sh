#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes docs/configurator.png, the README's picture of the page of boltdraw --serve: the
# screenshot that the browser test's headless Chromium takes of it, M20 x 140 chosen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" >/dev/null
/usr/bin/python3 "$root/tests/server/browser_test.py" "$root/build/bin/boltdraw" "$root/data" \
  "$root/docs/configurator.png"
