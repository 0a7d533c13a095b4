// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/isotables.h"

#include <cmath>

namespace {

constexpr IsoThread kThreads[] = {
    {12, 1.75, 18.0}, {16, 2.0, 24.0}, {20, 2.5, 30.0}, {24, 3.0, 36.0},
    {27, 3.0, 41.0},  {30, 3.5, 46.0}, {33, 3.5, 50.0}, {36, 4.0, 55.0},
    {39, 4.0, 60.0},  {42, 4.5, 65.0}, {45, 4.5, 70.0}, {48, 5.0, 75.0},
};

// Twice the thread's depth h3 = 0.613435 P of ISO 68-1's basic profile.
constexpr double kMinorDepthPerPitch = 1.22687;

}  // namespace

std::optional<IsoThread> IsoThreadOf(double diameter) {
    for (const IsoThread& row : kThreads) {
        if (std::fabs(row.diameter - diameter) < 1e-6) return row;
    }
    return std::nullopt;
}

double MinorDiameter(double diameter, double pitch) {
    return diameter - kMinorDepthPerPitch * pitch;
}
