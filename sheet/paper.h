// SPDX-License-Identifier: GPL-2.0-or-later
// ISO A paper sizes in landscape and the drawing frame within them.
#pragma once

#include <optional>

#include "sheet/boltmodel.h"

struct Paper {
    const char* name;  // "A4"
    double width;      // millimetres, landscape
    double height;
};

// The ISO 5455 reductions the drawings take: 1:1, 1:2, 1:5 and 1:10.
struct SheetScale {
    double reduction;  // the scale is 1:reduction
    const char* text;  // "1:5"
};
inline constexpr SheetScale kSheetScales[] = {
    {1.0, "1:1"}, {2.0, "1:2"}, {5.0, "1:5"}, {10.0, "1:10"}};

// The scale written "1:2"; nullptr for any other.
const SheetScale* FindScale(const char* text);

// A4 first, then A3 ... A0.
const Paper* PaperSizes(int& count);
const Paper* FindPaper(const char* name);

// The frame: 20 mm filing margin on the left, 10 mm elsewhere.
Box FrameOf(const Paper& paper);

// The smallest paper whose frame holds a box of that width and height; nullopt when none does.
std::optional<Paper> SmallestPaperFor(double width, double height);
