# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the scripts: how many jobs a build and its test run use in parallel, one a core
# or BOLTDRAW_JOBS. The sanitizer and fuzz builds take much memory a job: at most eight.
all_jobs() { echo "${BOLTDRAW_JOBS:-$(nproc)}"; }
capped_jobs() {
  local n
  n=$(all_jobs)
  [ "$n" -gt 8 ] && n=8
  echo "$n"
}
