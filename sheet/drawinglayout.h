// One bolt at 1:1 on the smallest A sheet that holds it: both views, the dimensions L, b and
// the thread size with their values, the frame and the title block.
#pragma once

#include <string>

#include "boltdraw/dimensions.h"
#include "sheet/items.h"

struct BoltSize {
    std::string designation;  // "M20"
    DimensionRecord record;
};

// Free space kept around the views inside the frame.
inline constexpr double kViewClearance = 10.0;

// True when every real value of the record is a finite number.
bool AllFinite(const DimensionRecord& record);

// The designation with the bolt's length: "M20 × 110".
std::string FullDesignation(const BoltSize& size);

// False, with the reason, when the drawing is larger than the largest sheet.
bool LayoutDrawing(const BoltSize& size, const std::string& madeBy, Sheet& sheet,
                   std::string& error);
