#!/bin/sh
# Stand-in display server for boltdraw's tests, started as "zorvix -d FILE": it keeps a hard
# link of FILE as kept-N beside it, so a test can read the whole stream after the library has
# deleted the file's own name.
file=$2
dir=$(dirname "$file")
n=1
while [ -e "$dir/kept-$n" ]; do n=$((n + 1)); done
ln "$file" "$dir/kept-$n"
