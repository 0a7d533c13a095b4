// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/arcangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int kFullCircle = 360 * 16;

// Twice the offset of p from the box centre, so that the centre stays on whole numbers.
struct Offset {
    int64_t dx;
    int64_t dy;
};

Offset OffsetFromCentre(const TRect& box, TPoint p) {
    return Offset{2 * int64_t{p.x} - box.left - box.right, 2 * int64_t{p.y} - box.top - box.bottom};
}

// Exact for any box that fits the screen; far-off points still give a defined answer.
bool SameRay(Offset a, Offset b) {
    const double cross = double(a.dx) * double(b.dy) - double(a.dy) * double(b.dx);
    const double dot = double(a.dx) * double(b.dx) + double(a.dy) * double(b.dy);
    return cross == 0 && dot >= 0;
}

// The ellipse's own angle of the point where the ray meets it, y flipped so it grows upward.
double RayAngle(const TRect& box, Offset o) {
    const double rx = std::max(std::abs(double(box.right) - box.left), 1.0);
    const double ry = std::max(std::abs(double(box.bottom) - box.top), 1.0);
    const double radians = std::atan2(-double(o.dy) / ry, double(o.dx) / rx);
    return radians * 180.0 / std::numbers::pi;
}

int Sixteenths(double degrees) { return static_cast<int>(std::lround(degrees * 16.0)); }

}  // namespace

TArcAngles ArcAngles(const TRect& box, TPoint from, TPoint to) {
    const Offset a = OffsetFromCentre(box, from);
    const Offset b = OffsetFromCentre(box, to);
    const double start = RayAngle(box, a);
    const int start16 = (Sixteenths(start) + kFullCircle) % kFullCircle;
    if (SameRay(a, b)) return TArcAngles{start16, kFullCircle};
    double span = std::fmod(RayAngle(box, b) - start, 360.0);
    if (span <= 0) span += 360.0;
    // Distinct rays never make the whole outline, however close they lie.
    return TArcAngles{start16, std::clamp(Sixteenths(span), 1, kFullCircle - 1)};
}
