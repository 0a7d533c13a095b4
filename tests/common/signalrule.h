// SPDX-License-Identifier: GPL-2.0-or-later
// The rule each of our signal installers keeps: a handler only where the action is the
// default, so a handler the program set, or a signal it ignores, stays its own.
#pragma once

#include <functional>
#include <string>

// Runs install in a forked child whose SIGTERM has a handler of the child's own and whose
// SIGHUP is ignored, then raises SIGTERM and SIGHUP there. Empty when the child's handler
// ran once, both actions were still the child's own and the child went on; else what broke.
std::string ClientHandlersStayTheirOwn(const std::function<void()>& install);
