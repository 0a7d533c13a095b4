// SPDX-License-Identifier: GPL-2.0-or-later
// Where a world point shows in the viewer's 800 x 600 client area, worked out on its own in
// double precision: square window (-m, m) onto the workstation's 0.1 m screen square.
#pragma once

#include "system/worldpoint.h"

inline constexpr int kClientWidth = 800;
inline constexpr int kClientHeight = 600;

// A pixel of the client area, y downward from its top-left corner.
struct Pixel {
    int x = 0;
    int y = 0;
};

Pixel ClientPixel(WorldPoint p, double halfSize);
// True when the pixel and a margin around it lie inside the client area.
bool InsideClient(Pixel p, int margin);
