// SPDX-License-Identifier: GPL-2.0-or-later
// The square view window of one load: its size from the point table, the view mapping the
// library evaluates for it, and the mapping's nine values on the console.
#pragma once

#include "boltdraw/consolewriter.h"
#include "boltdraw/geometry.h"

// 0.35 times the largest coordinate magnitude of entries 1 to pointcount (held within the
// table); 1 when that gives no window (0, or not finite), so the view mapping stays finite.
float WindowHalfSize(const BoltDrawing& drawing, int pointcount);

// Evaluates the view mapping of the window (-m, m, -m, m) onto the viewport and returns it.
void OpenView(float halfSize, float mapping[9]);

// Prints the nine values row by row of the column-by-column matrix: e1, e4, e7, e2, ...
void PrintViewMapping(ConsoleWriter& out, const float mapping[9]);
