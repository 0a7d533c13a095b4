// SPDX-License-Identifier: GPL-2.0-or-later
// Running many independent jobs with a bound on the work in flight: no more threads than
// cores, and no more than a few jobs at once, since each may hold a whole picture in memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A picture of an A0 sheet is about 100 MB; this many at once stay within a machine's means.
inline constexpr unsigned kMaxJobsInFlight = 4;

// The jobs this process may run at once: its cores (as its affinity allows), at most
// kMaxJobsInFlight, at least one.
unsigned JobsInFlight();

// Runs job(0) ... job(count - 1) on at most `workers` threads, taking the next index as one
// ends; returns their results in index order.
std::vector<std::string> RunBounded(size_t count, unsigned workers,
                                    const std::function<std::string(size_t)>& job);
