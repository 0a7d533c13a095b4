# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the benchmark scripts: median COMMAND... runs the command $runs times and prints
# the median wall time in milliseconds, with the least and the most.
median() {
  local times=() i start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%7.0f ms (min %.0f, max %.0f)", a[int((NR+1)/2)]/1000, a[1]/1000, a[NR]/1000}'
}
