// SPDX-License-Identifier: LGPL-2.1-or-later
// Starting the display server on a display file.
#pragma once

#include <sys/types.h>

// Runs "zorvix -d NAME" found on PATH, else beside the installed shared library, without a
// shell, and waits until it has ended. A server that cannot be started is said once a
// process on standard error, naming where it was looked for; the file is written all the same.
// Returns the process id of the viewer copy the launcher started, as it tells it through its
// side channel, or -1.
pid_t LaunchViewer(const char* displayFile);
