#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs the whole suite (scripts/test.sh) in a fresh clone of this tree's HEAD made inside a
# folder that only its owner may enter, 0700 as Debian makes home folders: the tests that run a
# program as another user (nobody) must give it what it needs somewhere it can reach. As root.
# The clone is removed at the end. BOLTDRAW_JOBS sets the parallel jobs, as for test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
private=$(mktemp -d "${TMPDIR:-/tmp}/boltdraw-private.XXXXXX")
trap 'rm -rf "$private"' EXIT
chmod 0700 "$private"
git clone -q --no-hardlinks "$root" "$private/src"
echo "test-private-clone.sh: the suite in $private/src, under a folder of mode $(stat -c %a "$private")" >&2
bash "$private/src/scripts/test.sh"
