// SPDX-License-Identifier: GPL-2.0-or-later
// The two tables the drawings take from the standards: the coarse pitch P of ISO 261 and the
// nut's width across flats s of ISO 4032, by nominal diameter.
#pragma once

#include <optional>

struct IsoThread {
    int diameter;        // nominal d, millimetres
    double pitch;        // P, coarse series
    double acrossFlats;  // s of the ISO 4032 nut
};

// The row of the size M<diameter>, M12 to M48; nullopt for a size the tables do not hold.
std::optional<IsoThread> IsoThreadOf(double diameter);

// The minor diameter of an external ISO metric thread: d - 1.22687 P.
double MinorDiameter(double diameter, double pitch);
