// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the dimension-file loader on arbitrary file contents, and what a load feeds:
// the geometry, the window size and a transformation over the record's point count.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "boltdraw/dimensions.h"
#include "boltdraw/geometry.h"
#include "boltdraw/transform.h"
#include "boltdraw/view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    DimensionRecord record{};
    if (ReadDimensions(in, record) != ReadStatus::kOk) return 0;
    if (record.title[kTitleLength] != '\0') __builtin_trap();
    static BoltDrawing drawing;
    drawing = BoltDrawing{};
    BuildBolt(record, drawing);
    const float halfSize = WindowHalfSize(drawing, record.pointcount);
    if (!(halfSize > 0.0f) || !std::isfinite(halfSize)) __builtin_trap();
    Matrix3 matrix{};
    rotz(matrix, record.runout);
    ApplyMatrix(matrix, drawing, record.pointcount);
    for (int i = 0; i < kEdgeCapacity; ++i) {
        const Edge& e = drawing.edges[i];
        if (e.from < 0 || e.from > kBoltPoints || e.to < 0 || e.to > kBoltPoints) __builtin_trap();
    }
    return 0;
}
