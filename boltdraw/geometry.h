// SPDX-License-Identifier: GPL-2.0-or-later
// The bolt as a wire model: a point table and an edge table built from a dimension record.
#pragma once

#include "boltdraw/dimensions.h"

inline constexpr int kPointCapacity = 150;
inline constexpr int kEdgeCapacity = 150;
inline constexpr int kBoltPoints = 130;
inline constexpr int kBoltEdges = 132;

struct Point {
    float x;
    float y;
};

// An edge joins two points by their numbers, 1 to kBoltPoints.
struct Edge {
    int from;
    int to;
};

// Entry n of either table (numbered from 1) is element n - 1.
struct BoltDrawing {
    Point points[kPointCapacity];
    Edge edges[kEdgeCapacity];
};

// Fills points 1 to 130 and edges 1 to 132; every other entry is left at (0, 0).
void BuildBolt(const DimensionRecord& record, BoltDrawing& drawing);
