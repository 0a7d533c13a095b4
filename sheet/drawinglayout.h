// SPDX-License-Identifier: GPL-2.0-or-later
// One stud at 1:1 on the smallest A sheet that holds it: the front view and the view from the
// right (first-angle method), the dimensions L, b, m, s and the thread, the item references, the
// notes, the parts list above the title block, the border.
#pragma once

#include <string>

#include "sheet/details.h"
#include "sheet/items.h"
#include "sheet/stud.h"

// Free space kept around the views inside the frame.
inline constexpr double kViewClearance = 10.0;

// The band along the frame's bottom that the title block, the parts list above it and the notes
// beside them take, for a parts list of that many rows.
double DrawingBandHeight(int partsRows);

// The thread with its tolerance class: "M20 × 2.5 – 6g".
std::string ThreadNote(const Stud& stud);

// The designation of the title block: "DIN 2509 M20 × 140 – 8.8, ISO 4032 M20 – 8".
std::string DesignationOf(const Stud& stud, const DrawingDetails& details);

// False, with the reason, when the drawing is larger than the largest sheet.
bool LayoutDrawing(const Stud& stud, const DrawingDetails& details, Sheet& sheet,
                   std::string& error);
