// A picture of the viewer's client area when it closes, for runs that nobody watches.
#pragma once

class TWindow;

// When ZORVIX_SNAPSHOT_DIR is set, writes window's client area as a PNG into that folder,
// named after displayFile's base name plus ".png"; does nothing otherwise.
void SaveSnapshot(TWindow& window, const char* displayFile);
