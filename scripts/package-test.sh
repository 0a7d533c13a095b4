#!/usr/bin/env bash
# Tests the Debian package as a user meets it: builds it (scripts/package.sh), makes a fresh
# Debian 12 root with mmdebstrap from the Debian archive, installs the package there with
# apt-get, and runs boltdraw inside from an empty folder with M20 chosen on standard input.
# The viewer runs offscreen and keeps its picture, which must show M20 as the same dialogue
# shows it here, and the transcript must be the same too. Runs as root (chroot); needs the
# network (the Debian archive, or DEBIAN_MIRROR); takes about a minute and a half. Everything
# it makes is removed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
input=$'3\n5\n'

if [ "$(id -u)" -ne 0 ]; then
  echo "$0: must run as root: the Debian root is entered with chroot" >&2
  exit 1
fi
bash "$root/scripts/setup.sh"
bash "$root/scripts/package.sh" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/CMakeCache.txt")
deb="boltdraw_${version}_$(dpkg --print-architecture).deb"
[ -f "$root/build/$deb" ] || { echo "$0: no build/$deb" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/boltdraw-package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/out" "$work/here"

# What runs inside the root, as a user would: an empty folder, nothing but the package.
cat >"$work/inside.sh" <<'INSIDE'
set -eu
mkdir -p /tmp/user/empty /tmp/user/pictures /tmp/user/tmp
mkdir -m 700 /tmp/user/runtime
cd /tmp/user/empty
status=0
# The environment of a user's login session, without a display.
printf '%s' "$1" | env -i PATH=/usr/bin:/bin HOME=/tmp/user TMPDIR=/tmp/user/tmp \
  XDG_RUNTIME_DIR=/tmp/user/runtime ZORVIX_SNAPSHOT_DIR=/tmp/user/pictures boltdraw >/tmp/user/out.txt 2>/tmp/user/err.txt || status=$?
echo "$status" >/tmp/user/status
# The viewer closes half a second after the drawing ends, keeps its picture and deletes its
# display file: wait for both, at most 30 s.
for _ in $(seq 300); do
  if [ -n "$(ls /tmp/user/pictures)" ] && [ -z "$(ls /tmp/user/tmp)" ]; then break; fi
  sleep 0.1
done
find /tmp/user/empty /tmp/user/tmp -mindepth 1 >/tmp/user/left.txt
INSIDE

start=$(date +%s)
mmdebstrap --mode=root --variant=apt --quiet bookworm /dev/null "$mirror" \
  --customize-hook="copy-in '$root/build/$deb' '$work/inside.sh' /tmp" \
  --customize-hook="chroot \"\$1\" sh -c 'cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ./$deb' >'$work/apt.log' 2>&1" \
  --customize-hook="chroot \"\$1\" sh /tmp/inside.sh '$input'" \
  --customize-hook="sync-out /tmp/user '$work/out'" </dev/null \
  || { echo "$0: making the root or installing the package failed" >&2; tail -n 20 "$work/apt.log" >&2 || true; exit 1; }
echo "fresh root, package installed and run in $(( $(date +%s) - start )) s"

# The same dialogue here, from the build tree in a folder that holds the data files.
export TMPDIR="$work/here"
mkdir "$work/here/pictures" "$work/here/run"
cp "$root"/data/*.dat "$work/here/run/"
(cd "$work/here/run" && printf '%s' "$input" | env -u DISPLAY -u WAYLAND_DISPLAY -u BOLTDRAW_DATA \
  PATH="$root/build/bin:/usr/bin:/bin" ZORVIX_SNAPSHOT_DIR="$work/here/pictures" \
  "$root/build/bin/boltdraw" >"$work/here/out.txt" 2>"$work/here/err.txt") || true
for _ in $(seq 300); do [ -n "$(ls "$work/here/pictures")" ] && break; sleep 0.1; done
sleep 0.5

failed=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi; }
check "boltdraw ended with status 0" '[ "$(cat "$work/out/status")" = 0 ]'
check "it ended through its menu" \
  'grep -qx "STOP  Program se je prekinil!  statement executed" "$work/out/err.txt"'
check "the transcript is the one the build tree gives" 'cmp -s "$work/out/out.txt" "$work/here/out.txt"'
check "it left nothing behind in the empty folder or TMPDIR" '[ ! -s "$work/out/left.txt" ]'
sed 's/^/  left: /' "$work/out/left.txt"
pictures=("$work"/out/pictures/*.png)
check "the viewer kept one picture" '[ ${#pictures[@]} -eq 1 ] && [ -s "${pictures[0]}" ]'
if [ -s "${pictures[0]}" ]; then
  check "the picture is 800 x 600" '[ "$(identify -format "%wx%h" "${pictures[0]}")" = 800x600 ]'
  here=("$work"/here/pictures/*.png)
  differing=$(compare -metric AE "${pictures[0]}" "${here[0]}" null: 2>&1 || true)
  check "the picture shows M20 as the build tree draws it (pixels differing: $differing)" \
    '[ "$differing" = 0 ]'
  cp "${pictures[0]}" "$root/build/package-test-m20.png"
  echo "picture kept as build/package-test-m20.png"
fi
exit "$failed"
