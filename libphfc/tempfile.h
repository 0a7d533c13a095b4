// SPDX-License-Identifier: LGPL-2.1-or-later
// Creation and deletion of display files under fresh temporary names.
#pragma once

#include <string>

// Creates a new, empty display file in $TMPDIR (else /tmp) with mode 0600, appending and
// close-on-exec, in one exclusive step. Returns the descriptor, or -1; name receives the path
// (on failure the name that was tried).
int CreateDisplayFile(std::string& name);

// Deletes a display file, trying at most five times with a pause after each failed try.
// A file that is already gone counts as deleted. pause defaults to a one-second sleep.
void RemoveDisplayFile(const char* name, void (*pause)() = nullptr);
