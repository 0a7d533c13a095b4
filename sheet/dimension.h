// SPDX-License-Identifier: GPL-2.0-or-later
// The lines and the value that draw a linear dimension (ISO 129-1): extension lines from the
// feature points to a little past the dimension line, the dimension line with an arrow head at
// each end, and the value centred over it, reading from below or from the right; a value too
// wide for its line stands beyond the end at `to`.
#pragma once

#include <vector>

#include "sheet/boltmodel.h"
#include "sheet/items.h"

constexpr double kExtensionOvershoot = 2.0;  // extension lines run this far past the line
constexpr double kArrowLength = 3.0;
constexpr double kValueGap = 1.0;  // between the dimension line and its value

// The dimension line: where the extension lines from `from` and `to` meet it, its direction and
// the unit normal towards the value's side.
struct DimensionLine {
    Vec2 start;
    Vec2 end;
    Vec2 along;
    Vec2 across;
};

DimensionLine DimensionLineOf(const DimensionItem& dimension);

// The dimension's lines and its value text, in the dimension's line class.
std::vector<SheetItem> DimensionParts(const DimensionItem& dimension);

// The box of the dimension's lines and its value's extent.
Box ExtentOf(const DimensionItem& dimension);
