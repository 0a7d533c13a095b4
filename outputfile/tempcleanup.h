// SPDX-License-Identifier: GPL-2.0-or-later
// Named temporary files removed when the program is ended by SIGTERM, SIGINT or SIGHUP.
#pragma once

// Registers a file name; returns its slot, or -1 when none is free (the file then stays
// behind if a signal ends the program before it is released).
int RegisterTemporary(const char* path);
void ReleaseTemporary(int slot);

// Installs the handlers that remove the registered files and then end the program by the
// same signal, only where the action is the default (the tree's rule, README, Developing):
// a handler of the program's own, or an ignored signal (nohup), stays as it is.
void RemoveTemporariesOnSignals();
