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
// ISO 5457: the frame and the centring marks 0.7 mm, the grid's ticks 0.35 mm.
inline constexpr double kBorderLine = 0.7;
inline constexpr double kGridLine = 0.35;
// The long-dash dotted pattern in line widths: dash, gap, dot (of no length), gap.
inline constexpr double kDashPattern[4] = {24.0, 3.0, 0.0, 3.0};

// The linetypes under names CAD programs carry in their own libraries. LibreCAD draws a linetype
// by its name alone, from its own library, where CENTERTINY is the centre line of short dashes
// (its CENTER and the ISO names print dashes of 24 mm); the file gives it the long-dash dotted
// pattern of ISO 128 type 04, kDashPattern in millimetres for a pen of 1 mm, for the programs that
// read the pattern.
inline constexpr const char* kContinuousLinetype = "CONTINUOUS";
inline constexpr const char* kDashDottedLinetype = "CENTERTINY";
inline constexpr double kDashDottedPen = 1.0;

// The name of the linetype a line class is drawn with.
const char* LinetypeOf(LineClass lineClass);
