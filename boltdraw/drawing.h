// SPDX-License-Identifier: GPL-2.0-or-later
// One drawing of the bolt through the graphics library: window and viewport, the 132 edges
// with their colours, the dimension labels, and the fixed axes with their labels.
#pragma once

#include "boltdraw/geometry.h"

// Colour number (counted from 1) of edge-table entry 1 to 132.
int EdgeColour(int entry);

// Emits the whole picture on workstation 1, always in the same order of calls.
void DrawPicture(const BoltDrawing& drawing);
