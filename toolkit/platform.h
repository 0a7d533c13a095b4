// SPDX-License-Identifier: GPL-2.0-or-later
// Choosing and taming the Qt platform before the application object exists.
#pragma once

// Picks the offscreen platform when there is no display, drops Qt's noise about size hints
// and gives Qt a private runtime folder when the session has none. Call before QApplication.
void PreparePlatform();

// True when windows are not shown to anyone (Qt's offscreen platform).
bool IsHeadless();
