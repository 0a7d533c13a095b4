// All sizes on one sheet at one common scale, each labelled with its designation, beside a
// table of their dimensions and above the title block.
#pragma once

#include <string>
#include <vector>

#include "sheet/drawinglayout.h"
#include "sheet/paper.h"

// The ISO 5455 reduction: 1, 2, 2.5, 5 or 10 (the scale is 1:reduction).
struct SheetScale {
    double reduction;
    const char* text;  // "1:5"
};

// The largest scale at which the sizes fit the paper beside the table; false when none does.
bool LayoutAllSizes(const std::vector<BoltSize>& sizes, const Paper& paper,
                    const std::string& madeBy, Sheet& sheet, SheetScale& scale, std::string& error);
