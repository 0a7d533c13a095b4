// The title block in the bottom right corner of the frame.
#pragma once

#include <string>

#include "sheet/builder.h"

struct TitleFields {
    std::string title;         // "Stud bolt DIN 2509 M20 × 110"
    std::string threadLength;  // "b = 34"
    std::string nut;           // "ISO 4032 M20: m = 18, e = 32.95"
    std::string source;        // the dimension file's title line
    std::string scale;         // "1:1"
    std::string madeBy;        // "boltdraw 1.1.0"
};

inline constexpr double kTitleBlockWidth = 180.0;
inline constexpr double kTitleBlockHeight = 39.0;

// Draws the block with its lower right corner at the frame's.
void AddTitleBlock(SheetBuilder& builder, const Box& frame, const TitleFields& fields);
