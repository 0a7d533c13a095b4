// The launcher: starts a detached viewer copy of this program on the display file and
// returns once that copy is idle.
#pragma once

// file null: the copy gets a name it cannot open, and reports it. Returns the exit status.
int RunLauncher(const char* argv0, const char* file);
