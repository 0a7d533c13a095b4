// A point of the drawing's world plane and the motions the program offers.
#pragma once

#include <cmath>
#include <numbers>

struct TWorldPoint {
    double x = 0;
    double y = 0;
};

inline TWorldPoint Scaled(TWorldPoint p, double factor) { return {p.x * factor, p.y * factor}; }

inline TWorldPoint Translated(TWorldPoint p, double tx, double ty) { return {p.x + tx, p.y + ty}; }

// Counter-clockwise about the origin.
inline TWorldPoint Rotated(TWorldPoint p, double degrees) {
    const double t = degrees * std::numbers::pi / 180;
    return {p.x * std::cos(t) - p.y * std::sin(t), p.x * std::sin(t) + p.y * std::cos(t)};
}
