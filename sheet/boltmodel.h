// The bolt as loaded, in model millimetres: the wire model's straight edges between its own
// points, and its sampled circles and arcs as true circles and arcs.
#pragma once

#include <string>
#include <vector>

#include "boltdraw/dimensions.h"
#include "sheet/items.h"

struct BoltModel {
    std::vector<LineItem> lines;
    std::vector<CircleItem> circles;
    std::vector<ArcItem> arcs;
    // The symbols of the dimension record, as the geometry takes them.
    double b, n, r, d, w, h, length;
};

BoltModel MakeBoltModel(const DimensionRecord& record);

// The box of every point of the model, lines, circles and arcs alike.
struct Box {
    double left, bottom, right, top;
};
Box BoundsOf(const BoltModel& model, bool withDimensions);
