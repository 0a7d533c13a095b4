// How each line class is drawn on paper and named in CAD files: one table for all back ends.
#pragma once

#include "sheet/items.h"

struct LineStyle {
    const char* layer;
    double width;     // millimetres
    bool dashDotted;  // long dash, gap, dot, gap: 24, 3, dot, 3 line widths
};

const LineStyle& StyleOf(LineClass lineClass);

inline constexpr double kWideLine = 0.5;
inline constexpr double kNarrowLine = 0.25;
// The long-dash dotted pattern in line widths: dash, gap, dot (of no length), gap.
inline constexpr double kDashPattern[4] = {24.0, 3.0, 0.0, 3.0};
