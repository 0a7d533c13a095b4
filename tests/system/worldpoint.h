// SPDX-License-Identifier: GPL-2.0-or-later
// A point of the drawing's world plane and the motions the program offers.
#pragma once

#include <cmath>
#include <numbers>

struct WorldPoint {
    double x = 0;
    double y = 0;
};

// The picture as the load draws it, before any operation.
inline WorldPoint Unmoved(WorldPoint p) { return p; }

inline WorldPoint Scaled(WorldPoint p, double factor) { return {p.x * factor, p.y * factor}; }

inline WorldPoint Translated(WorldPoint p, double tx, double ty) { return {p.x + tx, p.y + ty}; }

// Counter-clockwise about the origin.
inline WorldPoint Rotated(WorldPoint p, double degrees) {
    const double t = degrees * std::numbers::pi / 180;
    return {p.x * std::cos(t) - p.y * std::sin(t), p.x * std::sin(t) + p.y * std::cos(t)};
}
