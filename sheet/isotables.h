// SPDX-License-Identifier: GPL-2.0-or-later
// The thread's profile that the drawings take from ISO 68-1; the pitch and the nut of each size
// are the series' (series/series.h).
#pragma once

// The minor diameter of an external ISO metric thread: d - 1.22687 P.
double MinorDiameter(double diameter, double pitch);
