#!/usr/bin/env bash
# Installs the build into a scratch prefix with `cmake --install` and checks what lands there
# with the tools a distribution uses: the man pages under `man --warnings`, the desktop entry
# under desktop-file-validate, the metainfo under `appstreamcli validate`, the icons' sizes.
# Usage: installed_files_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/boltdraw-installed.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() { echo "FAILED: $*"; failed=1; }

for program in boltdraw zorvix; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
for size in 12 16 20 24 27 30 33 36 39 42 45 48; do
  [ -f "$prefix/share/boltdraw/M$size.dat" ] || fail "share/boltdraw/M$size.dat is not installed"
done
[ "$(ls "$prefix/share/boltdraw" | wc -l)" -eq 12 ] || fail "share/boltdraw holds more than the twelve files"

for page in boltdraw zorvix; do
  file="$prefix/share/man/man1/$page.1.gz"
  [ -f "$file" ] || { fail "man page $page.1 is not installed"; continue; }
  # Any warning of groff or man (bad macros, lines that do not fit) fails.
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$file" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "man $page.1: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES; do
    grep -q "^$section" <<<"$text" || fail "man $page.1 has no $section section"
  done
  grep -q -- "--version" <<<"$text" || fail "man $page.1 does not name --version"
done

desktop="$prefix/share/applications/zorvix.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate zorvix.desktop"
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net --pedantic "${metainfo[@]}" >/dev/null || {
  appstreamcli validate --no-net --pedantic "${metainfo[@]}" || true
  fail "appstreamcli validate"
}

icons="$prefix/share/icons/hicolor"
for size in 16 32 48 256; do
  png="$icons/${size}x$size/apps/zorvix.png"
  [ -f "$png" ] || { fail "icon ${size}x$size is not installed"; continue; }
  # The PNG header holds the width and height as big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$dims" = "${size}x$size" ] || fail "icon ${size}x$size is $dims"
done
rsvg-convert "$icons/scalable/apps/zorvix.svg" >/dev/null || fail "zorvix.svg does not render"
exit "$failed"
