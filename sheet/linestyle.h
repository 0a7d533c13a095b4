// SPDX-License-Identifier: GPL-2.0-or-later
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

// The linetypes under the names CAD programs carry in their own libraries. There the long-dash
// dotted line (ISO 128 type 04) has kDashPattern in millimetres, drawn for a pen of 1 mm.
inline constexpr const char* kContinuousLinetype = "CONTINUOUS";
inline constexpr const char* kDashDottedLinetype = "ACAD_ISO04W100";
inline constexpr double kDashDottedPen = 1.0;

// The name of the linetype a line class is drawn with.
const char* LinetypeOf(LineClass lineClass);
