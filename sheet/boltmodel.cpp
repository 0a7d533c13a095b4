#include "sheet/boltmodel.h"

#include <algorithm>
#include <cmath>

#include "boltdraw/drawing.h"
#include "boltdraw/geometry.h"

namespace {

// The sampled runs of the edge table that stand for one circle or arc.
constexpr int kFirstSampledEdge = 29;
constexpr int kLastSampledEdge = 115;
constexpr int kStraightInRun[] = {77, 78, 96, 100, 101, 105, 106, 110, 111, 115};

bool IsSampled(int entry) {
    if (entry < kFirstSampledEdge || entry > kLastSampledEdge) return false;
    return std::find(std::begin(kStraightInRun), std::end(kStraightInRun), entry) ==
           std::end(kStraightInRun);
}

// The screen's colour numbers of the edge table, as line classes.
LineClass ClassOfColour(int colour) {
    switch (colour) {
    case 5: return LineClass::kOutline;
    case 2: return LineClass::kThread;
    case 6: return LineClass::kCenter;
    default: return LineClass::kDimension;
    }
}

Vec2 ToVec(Point p) { return Vec2{p.x, p.y}; }

// A negative radius samples the opposite side of the circle; a zero one samples a point.
void AddArc(BoltModel& model, LineClass lineClass, float cx, float cy, float radius, double start,
            double end) {
    if (radius == 0.0f || !std::isfinite(radius)) return;
    if (radius < 0.0f) {
        radius = -radius;
        start += 180.0;
        end += 180.0;
    }
    model.arcs.push_back(ArcItem{lineClass, Vec2{cx, cy}, radius, start, end});
}

void AddCircle(BoltModel& model, float cx, float radius) {
    radius = std::fabs(radius);
    if (radius == 0.0f || !std::isfinite(radius)) return;
    model.circles.push_back(CircleItem{LineClass::kOutline, Vec2{cx, 0.0}, radius});
}

// Centres and radii in single precision, computed as the geometry computes them.
void AddCurves(const DimensionRecord& record, BoltModel& model) {
    const float b = record.threadlength;
    const float n = static_cast<float>(record.shanklength);
    const float r = record.runout;
    const float d = record.diameter;
    const float half = d / 2.0f;
    AddCircle(model, -d, record.blockheight / 2.0f);
    AddCircle(model, -d, half);
    AddArc(model, LineClass::kThread, -d, 0.0f, half - 1.0f, -120.0, 135.0);

    const float radius = (5.0f * r) / 6.0f;
    const float rise = (r + r) / 3.0f;
    const float leftX = b - r / 2.0f;
    const float rightX = (b + n) + r / 2.0f;
    for (float x : {leftX, rightX}) {
        AddArc(model, LineClass::kOutline, x, half + rise, radius, -112.5, -67.5);
        AddArc(model, LineClass::kOutline, x, -half - rise, radius, 67.5, 112.5);
    }
}

}  // namespace

BoltModel MakeBoltModel(const DimensionRecord& record) {
    BoltDrawing drawing;
    BuildBolt(record, drawing);
    BoltModel model{};
    for (int entry = 1; entry <= kBoltEdges; ++entry) {
        if (IsSampled(entry)) continue;
        const Edge& edge = drawing.edges[entry - 1];
        model.lines.push_back(LineItem{ClassOfColour(EdgeColour(entry)),
                                       ToVec(drawing.points[edge.from - 1]),
                                       ToVec(drawing.points[edge.to - 1])});
    }
    AddCurves(record, model);
    model.b = record.threadlength;
    model.n = static_cast<float>(record.shanklength);
    model.r = record.runout;
    model.d = record.diameter;
    model.w = record.blockwidth;
    model.h = record.blockheight;
    model.length = BoltLength(record);
    return model;
}

Box BoundsOf(const BoltModel& model, bool withDimensions) {
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    auto add = [&box](Vec2 p) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    };
    for (const LineItem& line : model.lines) {
        if (!withDimensions && line.lineClass == LineClass::kDimension) continue;
        add(line.from);
        add(line.to);
    }
    // Whole circles bound the arcs too: the arcs lie inside the outline's box anyway.
    for (const CircleItem& c : model.circles) {
        add(Vec2{c.centre.x - c.radius, c.centre.y - c.radius});
        add(Vec2{c.centre.x + c.radius, c.centre.y + c.radius});
    }
    if (box.left > box.right) box = Box{0.0, 0.0, 0.0, 0.0};
    return box;
}
