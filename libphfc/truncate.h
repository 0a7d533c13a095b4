// SPDX-License-Identifier: LGPL-2.1-or-later
// Device rounding of the library's pixels.
#pragma once

// Adds 0.5, then truncates toward zero; NaN gives 0, values beyond the int range give
// INT_MIN or INT_MAX.
int RoundToPixel(double value);
