// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/linestyle.h"

namespace {

// In the order of LineClass.
constexpr LineStyle kStyles[] = {
    {"OUTLINE", kWideLine, false}, {"THREAD", kNarrowLine, false},
    {"CENTER", kNarrowLine, true}, {"DIMENSION", kNarrowLine, false},
    {"SHEET", kWideLine, false},   {"SHEET", kNarrowLine, false},
    {"SHEET", kBorderLine, false}, {"SHEET", kGridLine, false},
};

}  // namespace

const LineStyle& StyleOf(LineClass lineClass) { return kStyles[static_cast<int>(lineClass)]; }

const char* LinetypeOf(LineClass lineClass) {
    return StyleOf(lineClass).dashDotted ? kDashDottedLinetype : kContinuousLinetype;
}
