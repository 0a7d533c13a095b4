#!/usr/bin/env bash
# Builds the Debian package build/boltdraw_<version>_<arch>.deb with CPack from the build in
# build/, and checks it with lintian: any error fails the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
cd "$root/build"
cpack -G DEB -B "$root/build/package" >/dev/null
deb=$(ls "$root"/build/package/boltdraw_*.deb)
mv "$deb" "$root/build/"
deb="$root/build/$(basename "$deb")"
echo "$deb"
# Depends comes from dpkg-shlibdeps: without it (no `file` or dpkg-dev) CPack writes none.
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in
  *libqt6widgets6*) ;;
  *) echo "$0: the package's Depends lacks the Qt libraries: '$depends'" >&2; exit 1 ;;
esac
lintian --fail-on error "$deb"
