// SPDX-License-Identifier: GPL-2.0-or-later
#include "system/devicemapping.h"

namespace {

// Screen of the 15-inch workstation: 800 x 600 pixels on 278.384 x 208.788 mm.
constexpr double kPixelsPerMetreX = 1000 * 800 / 278.384;
constexpr double kPixelsPerMetreY = 1000 * 600 / 208.788;
constexpr double kViewportMetres = 0.1;

// Adds 0.5 and truncates toward zero, as the library rounds device coordinates.
int Rounded(double device) {
    return static_cast<int>(device + 0.5);  // NOLINT(bugprone-incorrect-roundings): as the library
}

}  // namespace

Pixel ClientPixel(WorldPoint p, double m) {
    const double unitX = (p.x + m) / (2 * m);
    const double unitY = (p.y + m) / (2 * m);
    const int deviceX = Rounded(unitX * kViewportMetres * kPixelsPerMetreX);
    const int deviceY = Rounded(unitY * kViewportMetres * kPixelsPerMetreY);
    return {deviceX, kClientHeight - deviceY};
}

bool InsideClient(Pixel p, int margin) {
    return p.x >= margin && p.y >= margin && p.x < kClientWidth - margin &&
           p.y < kClientHeight - margin;
}
