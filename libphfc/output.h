// SPDX-License-Identifier: LGPL-2.1-or-later
// Pieces of the output operations that the application binding shares.
#pragma once

void WritePolylineVertex(bool first, float x, float y);  // POLYLINE or POLYVERTEX at a world point
void WriteText(float x, float y, const char* text, int length);  // TEXT at a world point
