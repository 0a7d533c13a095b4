#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the build into a scratch prefix and builds the three examples against that prefix
# alone, as a user would: C through pkg-config, C++ through find_package, Fortran through the
# module; and the C one once more against libphfc.a, beside a C client whose own globals have
# the names of the library's internals. Each runs from an empty folder with
# nothing on PATH, so the shared library starts the viewer of its own prefix, offscreen (the
# static build finds the prefix's bin/ on PATH); the viewer's picture is checked on pixels.
# Then the prefix moves and the C example, run from the new place, still finds its viewer.
# Usage: client_examples_test.sh BUILD_DIR SOURCE_DIR [COMPILER-FLAGS]
# (COMPILER-FLAGS: what the build was made with that a client must share, the sanitizers).
set -euo pipefail
shopt -s nullglob
build=$1
source=$2
flags=${3:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/phfc-clients.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
arch=$(cc -print-multiarch)
libdir="$prefix/lib/$arch"
export PKG_CONFIG_PATH="$libdir/pkgconfig"

failed=0
fail() { echo "FAILED: $*"; failed=1; }

mkdir "$work/bin"
# shellcheck disable=SC2086,SC2046
cc -std=c99 -Wall -Wextra -pedantic -Werror $flags -o "$work/bin/c" "$source/examples/polylines.c" \
  $(pkg-config --cflags --libs phfc) || fail "the C example does not build through pkg-config"
# shellcheck disable=SC2086,SC2046
gfortran -std=f2008 -fall-intrinsics -Wall -Werror $flags -I"$(pkg-config --variable=fmoddir phfc)" \
  -o "$work/bin/fortran" "$source/examples/polylines.f90" $(pkg-config --libs phfc) \
  || fail "the Fortran example does not build with the module"
cmake -S "$source/examples" -B "$work/cxx" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="-Wall -Wextra -pedantic -Werror $flags" >"$work/cxx.log" 2>&1 \
  && cmake --build "$work/cxx" >>"$work/cxx.log" 2>&1 \
  && cp "$work/cxx/polylines_cpp" "$work/bin/cxx" \
  || { cat "$work/cxx.log"; fail "the C++ example does not build through find_package"; }
# The archive named as the README names it, beside the shared library of the same folder.
static() {
  # shellcheck disable=SC2086,SC2046
  cc -std=c99 -Wall -Wextra -pedantic -Werror $flags -o "$work/bin/$1" "${@:2}" \
    $(pkg-config --cflags --libs-only-L phfc) -l:libphfc.a -lstdc++ -lm \
    || { fail "$1 does not build against libphfc.a"; return; }
  if ldd "$work/bin/$1" | grep -q libphfc; then fail "$1 loads libphfc.so"; fi
}
static static "$source/examples/polylines.c"
# A client whose own globals carry the names of the library's internals links all the same.
# shellcheck disable=SC2046
cc -std=c99 -Wall -Wextra -pedantic -Werror $flags -Dmain=ExampleMain $(pkg-config --cflags phfc) \
  -c -o "$work/example-main.o" "$source/examples/polylines.c"
static own-globals "$(dirname "$0")/own_globals.c" "$work/example-main.o"

# Runs one example from an empty folder of its own, with a session's environment, no display
# and SEARCH as PATH. Waits until the viewer has kept its picture and deleted its display file.
# Usage: run NAME LD_LIBRARY_PATH SEARCH
run() {
  local name=$1 lib=$2 search=$3 home="$work/run-$1"
  mkdir -p "$home/empty" "$home/tmp" "$home/pictures"
  mkdir -m 700 "$home/runtime"
  (cd "$home/empty" && env -i PATH="$search" HOME="$home" TMPDIR="$home/tmp" \
    XDG_RUNTIME_DIR="$home/runtime" LD_LIBRARY_PATH="$lib" ZORVIX_SNAPSHOT_DIR="$home/pictures" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
    "$work/bin/$name" >"$home/out.txt" 2>&1) || { cat "$home/out.txt"; fail "$name ended with status $?"; }
  for _ in $(seq 300); do
    if [ -n "$(ls "$home/pictures")" ] && [ -z "$(ls "$home/tmp")" ]; then return; fi
    sleep 0.1
  done
}

source "$(dirname "$0")/example_picture.sh"
check_picture() {
  local name=$1 pictures=("$work/run-$1"/pictures/*.png) faults
  [ ${#pictures[@]} -eq 1 ] || { fail "$name: the viewer kept ${#pictures[@]} pictures"; return; }
  faults=$(example_picture_faults "${pictures[0]}")
  [ -z "$faults" ] || { fail "$name: $faults"; return; }
  cp "${pictures[0]}" "$build/example-$name.png"
}

# PATH an empty folder: whatever this machine has installed, only the library can find zorvix.
mkdir "$work/nothing"
for name in c cxx fortran; do run "$name" "$libdir" "$work/nothing" & done
run static "" "$prefix/bin" &
run own-globals "" "$prefix/bin" &
wait
for name in c cxx fortran static own-globals; do check_picture "$name"; done

# The prefix moved as a whole: the library finds the viewer beside its new place.
mv "$prefix" "$work/moved"
rm -rf "$work/run-c"
run c "$work/moved/lib/$arch" "$work/nothing"
check_picture c

# No viewer on PATH nor beside the library: the client says so once on standard error, names
# where it looked, and still draws to its end.
rm "$work/moved/bin/zorvix"
mkdir -p "$work/lonely/tmp"
said=$(cd "$work/lonely" && env -i PATH="$work/nothing" TMPDIR="$work/lonely/tmp" \
  LD_LIBRARY_PATH="$work/moved/lib/$arch" \
  ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
  ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
  "$work/bin/c" 2>&1 >/dev/null) || fail "c without a viewer ended with status $?"
real=$(realpath "$work")
want="c: cannot start the viewer: looked for zorvix on PATH ($work/nothing) and at"
want+=" $real/moved/lib/$arch/../../bin/zorvix: No such file or directory"
[ "$said" = "$want" ] || fail "c without a viewer said \"$said\", not \"$want\""

[ "$failed" -eq 0 ] && echo "the five clients drew through the installed library; pictures in $build/example-*.png"
exit "$failed"
