// SPDX-License-Identifier: GPL-2.0-or-later
// Modal message boxes; on the offscreen platform they write to standard error instead.
#pragma once

class QWidget;

// Shows text under caption (null: no caption) with an OK button, owned by owner (may be
// null), and returns the button pressed. Offscreen it writes "CAPTION: TEXT" and a line end
// to standard error and returns IDOK. Makes a Qt application for the moment if none exists.
int ShowMessageBox(QWidget* owner, const char* text, const char* caption, unsigned style);
