// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/isotables.h"

namespace {

// Twice the thread's depth h3 = 0.613435 P of ISO 68-1's basic profile.
constexpr double kMinorDepthPerPitch = 1.22687;

}  // namespace

double MinorDiameter(double diameter, double pitch) {
    return diameter - kMinorDepthPerPitch * pitch;
}
