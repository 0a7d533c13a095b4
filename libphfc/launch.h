// Starting the display server on a display file.
#pragma once

// Runs "zorvix -d NAME" found on PATH, else beside the installed shared library, without a
// shell, and waits until it has ended.
// A server that cannot be started is not reported.
void LaunchViewer(const char* displayFile);
