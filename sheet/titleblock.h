// SPDX-License-Identifier: GPL-2.0-or-later
// The title block of ISO 7200 in the bottom right corner of the frame, 180 mm wide, with the
// projection symbol of the first-angle method (ISO 5456-2) beside the scale.
#pragma once

#include <string>

#include "sheet/builder.h"
#include "sheet/details.h"

struct TitleFields {
    std::string title;              // "Stud bolt DIN 2509 M20 × 140"
    std::string designation;        // "DIN 2509 M20 × 140 (b = 34) – 8.8, ISO 4032 M20 – 8"
    std::string designationSource;  // the options it holds, for a designation too long
    std::string type;               // "Assembly drawing"
    std::string scale;              // "1:1"
    std::string sheet = "1/1";
    DrawingDetails details;
};

inline constexpr double kTitleBlockWidth = 180.0;
inline constexpr double kTitleBlockHeight = 56.0;

// Draws the block with its lower right corner at the frame's.
void AddTitleBlock(SheetBuilder& builder, const Box& frame, const TitleFields& fields);

// The first-angle symbol with its lower left corner at the point, h high (its larger circle),
// its axes included.
void AddProjectionSymbol(SheetBuilder& builder, Vec2 lowerLeft, double h);
double ProjectionSymbolWidth(double h);
