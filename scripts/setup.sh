#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages that building, running and testing need.
# Safe to run again: it installs only what is missing, as root or through sudo.
set -euo pipefail

packages=(
  g++ gfortran make cmake pkg-config procps
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev fonts-liberation
  librsvg2-bin poppler-utils
  xvfb xauth x11-utils x11-apps libx11-dev libxtst-dev xdotool
  clang libclang-rt-14-dev clang-format clang-tidy
  dpkg-dev file lintian man-db groff-base desktop-file-utils appstream librsvg2-bin
  mmdebstrap debian-archive-keyring imagemagick
  libcairo2-dev libdxflib-dev libpng-dev zlib1g-dev
  python3-ezdxf python3-fitz poppler-utils
  librecad
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libocct-data-exchange-dev libocct-ocaf-dev libocct-visualization-dev occt-misc libtbb-dev
  nodejs
)
# npm comes with nodejs on some machines; Debian packs it apart.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# For the tests: the Khronos glTF validator from npm, at the version package-lock.json pins, in
# tests/model/validator/node_modules (not committed).
validator="$(cd "$(dirname "$0")/.." && pwd)/tests/model/validator"
if [ ! -f "$validator/node_modules/gltf-validator/package.json" ]; then
  echo "Installing the glTF validator from npm into $validator"
  npm ci --prefix "$validator" --no-audit --no-fund --loglevel=error
fi
