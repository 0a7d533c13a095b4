// SPDX-License-Identifier: GPL-2.0-or-later
// The launcher: starts a detached viewer copy of this program on the display file and
// returns once that copy is idle.
#pragma once

// Returns the exit status: 1, saying why, when file cannot be opened as a display file (a
// folder is refused) or the copy cannot be started. The copy's process id goes to the pipe
// that ZORVIX_PID_FD names, when there is one.
int RunLauncher(const char* argv0, const char* file);
