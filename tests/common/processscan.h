// SPDX-License-Identifier: GPL-2.0-or-later
// What the system knows about running processes, read from /proc.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Number of open descriptors of the process; -1 when its folder cannot be read.
int CountDescriptors(pid_t pid);
// What each open descriptor of the process refers to ("pipe:[123]", a file's path, ...).
std::vector<std::string> DescriptorTargets(pid_t pid);
// Processes other than this one whose command line contains text.
std::vector<pid_t> ProcessesMentioning(const std::string& text);
// Waits at most boundMs until no process mentions text.
bool WaitForNoProcessMentioning(const std::string& text, int boundMs);
