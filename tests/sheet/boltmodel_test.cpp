// The model's true circles and arcs pass through the wire model's own sampled points, and its
// straight lines are the wire model's other edges.
#include <gtest/gtest.h>

#include <cmath>

#include "boltdraw/geometry.h"
#include "sheet/boltmodel.h"
#include "sizes.h"

namespace {

constexpr double kOnCurve = 1e-4;  // millimetres

Vec2 PointOf(const BoltDrawing& drawing, int number) {
    return Vec2{drawing.points[number - 1].x, drawing.points[number - 1].y};
}

double AngleOf(Vec2 centre, Vec2 p) {
    double degrees = std::atan2(p.y - centre.y, p.x - centre.x) * 180.0 / M_PI;
    return degrees;
}

// Degrees from start, counter-clockwise, in [0, 360); a hair before start counts as start.
double Sweep(double start, double angle) {
    double s = std::fmod(angle - start + 720.0, 360.0);
    return s > 360.0 - 1e-3 ? s - 360.0 : s;
}

struct SampledRun {
    const char* name;
    int first;
    int count;
};

// The sampled runs of points, in the order the model lists its circles and then its arcs.
constexpr SampledRun kCircleRuns[] = {{"outer end-view circle", 29, 24},
                                      {"thread outer circle", 53, 24}};
constexpr SampledRun kArcRuns[] = {{"thread root arc", 79, 18},
                                   {"upper left run-out", 97, 4},
                                   {"lower left run-out", 105, 4},
                                   {"upper right run-out", 101, 4},
                                   {"lower right run-out", 109, 4}};

class EverySize : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        size_ = ReadSize(GetParam());
        ASSERT_FALSE(size_.designation.empty());
        BuildBolt(size_.record, drawing_);
        model_ = MakeBoltModel(size_.record);
    }
    BoltSize size_;
    BoltDrawing drawing_;
    BoltModel model_;
};

TEST_P(EverySize, CirclesPassThroughTheSampledPoints) {
    ASSERT_EQ(model_.circles.size(), std::size(kCircleRuns));
    for (size_t i = 0; i < std::size(kCircleRuns); ++i) {
        SCOPED_TRACE(kCircleRuns[i].name);
        const CircleItem& c = model_.circles[i];
        for (int k = 0; k < kCircleRuns[i].count; ++k) {
            const Vec2 p = PointOf(drawing_, kCircleRuns[i].first + k);
            EXPECT_NEAR(std::hypot(p.x - c.centre.x, p.y - c.centre.y), c.radius, kOnCurve);
        }
    }
}

TEST_P(EverySize, ArcsPassThroughTheSampledPointsAndEndOnTheFirstAndLast) {
    ASSERT_EQ(model_.arcs.size(), std::size(kArcRuns));
    for (size_t i = 0; i < std::size(kArcRuns); ++i) {
        const SampledRun& run = kArcRuns[i];
        SCOPED_TRACE(run.name);
        // The model lists the run-outs left upper, left lower, right upper, right lower.
        const ArcItem& a = model_.arcs[i];
        const double span = Sweep(a.startDegrees, a.endDegrees);
        for (int k = 0; k < run.count; ++k) {
            const Vec2 p = PointOf(drawing_, run.first + k);
            EXPECT_NEAR(std::hypot(p.x - a.centre.x, p.y - a.centre.y), a.radius, kOnCurve);
            EXPECT_LE(Sweep(a.startDegrees, AngleOf(a.centre, p)), span + 1e-3);
        }
        const double rad = M_PI / 180.0;
        const Vec2 start{a.centre.x + a.radius * std::cos(a.startDegrees * rad),
                         a.centre.y + a.radius * std::sin(a.startDegrees * rad)};
        const Vec2 end{a.centre.x + a.radius * std::cos(a.endDegrees * rad),
                       a.centre.y + a.radius * std::sin(a.endDegrees * rad)};
        const Vec2 first = PointOf(drawing_, run.first);
        const Vec2 last = PointOf(drawing_, run.first + run.count - 1);
        EXPECT_NEAR(std::hypot(start.x - first.x, start.y - first.y), 0.0, kOnCurve);
        EXPECT_NEAR(std::hypot(end.x - last.x, end.y - last.y), 0.0, kOnCurve);
    }
}

TEST_P(EverySize, LinesAreTheOtherEdgesBetweenTheModelsOwnPoints) {
    // Of the 132 edges, the 48 of the two circles, the 17 of the root arc and the 3 of each
    // run-out become curves.
    ASSERT_EQ(model_.lines.size(), 132u - 48u - 17u - 12u);
    for (const LineItem& line : model_.lines) {
        bool found = false;
        for (int entry = 1; entry <= kBoltEdges && !found; ++entry) {
            const Edge& e = drawing_.edges[entry - 1];
            const Vec2 a = PointOf(drawing_, e.from);
            const Vec2 b = PointOf(drawing_, e.to);
            found =
                a.x == line.from.x && a.y == line.from.y && b.x == line.to.x && b.y == line.to.y;
        }
        EXPECT_TRUE(found) << line.from.x << "," << line.from.y << " - " << line.to.x << ","
                           << line.to.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EverySize, ::testing::Range(1, kBoltSizes + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return ReadSize(info.param).designation;
                         });

TEST(Degenerate, ZeroRunOutLeavesNoRunOutArcs) {
    BoltSize size = ReadSize(3);
    size.record.runout = 0.0f;
    const BoltModel model = MakeBoltModel(size.record);
    EXPECT_EQ(model.arcs.size(), 1u);  // the thread root arc only
}

TEST(Degenerate, NegativeRunOutDrawsTheArcsOnTheOtherSideOfTheirCircles) {
    BoltSize size = ReadSize(3);
    size.record.runout = -6.0f;
    BoltDrawing drawing;
    BuildBolt(size.record, drawing);
    const BoltModel model = MakeBoltModel(size.record);
    ASSERT_EQ(model.arcs.size(), 5u);
    const ArcItem& a = model.arcs[1];
    EXPECT_GT(a.radius, 0.0);
    const Vec2 first = PointOf(drawing, 97);
    const double rad = M_PI / 180.0;
    EXPECT_NEAR(a.centre.x + a.radius * std::cos(a.startDegrees * rad), first.x, kOnCurve);
    EXPECT_NEAR(a.centre.y + a.radius * std::sin(a.startDegrees * rad), first.y, kOnCurve);
}

}  // namespace
