// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/view.h"

#include <cmath>

#include "boltdraw/numberformat.h"
#include "boltdraw/transform.h"
#include "libphfc/phigs.h"

namespace {

const float kViewportLimits[4] = {0.1f, 0.9f, 0.1f, 0.9f};

}  // namespace

float WindowHalfSize(const BoltDrawing& drawing, int pointcount) {
    const int count = CoveredPoints(pointcount);
    float largest = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Point& p = drawing.points[i];
        if (std::fabs(p.x) > largest) largest = std::fabs(p.x);
        if (std::fabs(p.y) > largest) largest = std::fabs(p.y);
    }
    const float m = 0.35f * largest;
    // A window without extent (or an infinite one) would make the view mapping divide by 0.
    if (!(m > 0.0f) || !std::isfinite(m)) return 1.0f;
    return m;
}

void OpenView(float halfSize, float mapping[9]) {
    const float window[4] = {-halfSize, halfSize, -halfSize, halfSize};
    int errorIndicator = 0;
    pevmm_(window, kViewportLimits, &errorIndicator, mapping);
}

void PrintViewMapping(ConsoleWriter& out, const float mapping[9]) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            out.Line(FormatMappingValue(mapping[column * 3 + row]));
    }
}
