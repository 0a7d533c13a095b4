// SPDX-License-Identifier: GPL-2.0-or-later
// Dimension records shared by the geometry, transformation and view tests.
#pragma once

#include "boltdraw/dimensions.h"
#include "boltdraw/geometry.h"

// threadlength 30, shanklength 100, runout 5, diameter 12, blockwidth 10, blockheight 20.
inline DimensionRecord ExampleRecord() {
    DimensionRecord r{};
    r.pointcount = 130;
    r.runout = 5.0f;
    r.shanklength = 100;
    r.threadlength = 30.0f;
    r.diameter = 12.0f;
    r.blockwidth = 10.0f;
    r.blockheight = 20.0f;
    return r;
}

inline BoltDrawing Built(const DimensionRecord& record) {
    BoltDrawing drawing{};
    BuildBolt(record, drawing);
    return drawing;
}

inline Point PointNumber(const BoltDrawing& drawing, int number) {
    return drawing.points[number - 1];
}
