// SPDX-License-Identifier: GPL-2.0-or-later
// The ISO 286-1 tolerance grades the drawings give: js16 for the stud's length (DIN 2509) and
// h13 for its full-bodied shank.
#pragma once

// The grade's width IT for a nominal size, millimetres; 0 beyond 3150 mm.
double ToleranceGrade16(double nominal);
double ToleranceGrade13(double nominal);

// The length is one of DIN 2509's, which runs in steps of 5 mm; others are special lengths.
bool IsStandardLength(double length);
