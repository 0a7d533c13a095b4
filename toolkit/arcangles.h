// SPDX-License-Identifier: GPL-2.0-or-later
// Turning an elliptic arc given by its box and two rays into the angles that QPainter takes.
#pragma once

#include "toolkit/geometry.h"

// Angles in 1/16 degree, counter-clockwise as seen on the screen, zero at three o'clock.
struct TArcAngles {
    int start = 0;
    int span = 0;
    constexpr bool operator==(const TArcAngles&) const = default;
};

// The arc of the ellipse inscribed in box that runs counter-clockwise on the screen (y down)
// from the ray through from to the ray through to; rays that coincide give the whole outline.
TArcAngles ArcAngles(const TRect& box, TPoint from, TPoint to);
