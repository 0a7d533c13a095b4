// SPDX-License-Identifier: GPL-2.0-or-later
// Texts in the boxes of the title block, the parts list and the notes: each lettered to fit its
// box, a small label at the top left when it has one, and a text that does not fit refused with
// the option it came from.
#pragma once

#include <string>

#include "sheet/builder.h"
#include "sheet/lettering.h"

inline constexpr double kCellPad = 0.6;  // between a text's extent and its box's lines
inline constexpr double kLabelHeight = kLeastLettering;

struct CellText {
    std::string label;  // empty for none
    std::string value;
    double height;       // the value's preferred capital height
    std::string source;  // what the value comes from, for the error: "--material"
};

// The room a cell of that height leaves for its value below the label.
double ValueRoom(double cellHeight, bool labelled);

// The height a cell needs for the value at its lettering, with or without a label.
double CellHeightFor(const Lettered& value, bool labelled);

// The value lettered to fit the cell below its label, from the left (or centred); when two lines
// at 2.5 mm cannot hold it, the builder is told the problem and the value is left out.
void AddCellText(SheetBuilder& builder, const Box& cell, const CellText& text,
                 HAlign align = HAlign::kLeft);

// The problem of a value too long for its box: what it comes from and how much fits.
std::string TooLong(const CellText& text, double width);
