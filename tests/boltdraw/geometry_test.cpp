// SPDX-License-Identifier: GPL-2.0-or-later
// The bolt's wire model: worked examples and what must hold for every size.
#include "boltdraw/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "testrecords.h"

namespace {

struct PointCase {
    int number;
    float x;
    float y;
};

void ExpectPoints(const BoltDrawing& drawing, const PointCase* cases, int count, float tolerance) {
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("point " + std::to_string(cases[i].number));
        const Point p = PointNumber(drawing, cases[i].number);
        EXPECT_NEAR(p.x, cases[i].x, tolerance);
        EXPECT_NEAR(p.y, cases[i].y, tolerance);
    }
}

TEST(BuildBolt, ExampleRecordClosedFormPoints) {
    const PointCase exact[] = {{3, 25, -6},    {15, 160, -5},    {21, 170, -10}, {123, 176, 6},
                               {129, 80, -12}, {130, 176, 2.5f}, {77, -1, 0},    {78, 171, 0},
                               {113, -19, 0},  {114, -5, 0},     {125, 177, 5},  {127, 177, -5}};
    ExpectPoints(Built(ExampleRecord()), exact, 12, 0.0f);
}

TEST(BuildBolt, RunOutArcEndsToFourDecimals) {
    const PointCase arc[] = {{97, 25.9055f, 5.4838f}, {100, 29.0945f, 5.4838f}};
    ExpectPoints(Built(ExampleRecord()), arc, 2, 0.00006f);
}

TEST(BuildBolt, OddShankLabelUsesTruncatedHalf) {
    DimensionRecord record = ExampleRecord();
    record.shanklength = 101;
    const PointCase cases[] = {{129, 80, -12}, {10, 131, -6}};
    ExpectPoints(Built(record), cases, 2, 0.0f);
}

TEST(BuildBolt, CirclePointsSitAtTheirAngles) {
    const BoltDrawing g = Built(ExampleRecord());
    const struct {
        int number;
        double degrees;
        double radius;
    } cases[] = {{29, -15, 10}, {52, 330, 10}, {53, 15, 6},
                 {76, 360, 6},  {79, -120, 5}, {96, 135, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("point " + std::to_string(c.number));
        const double a = c.degrees * M_PI / 180.0;
        const Point p = PointNumber(g, c.number);
        EXPECT_NEAR(p.x, -12.0 + c.radius * std::cos(a), 2e-4);
        EXPECT_NEAR(p.y, c.radius * std::sin(a), 2e-4);
    }
}

TEST(BuildBolt, ZeroRunOutCollapsesArcsOntoTheirCentres) {
    DimensionRecord record = ExampleRecord();
    record.runout = 0.0f;
    const BoltDrawing g = Built(record);
    EXPECT_EQ(PointNumber(g, 3).x, PointNumber(g, 9).x);
    EXPECT_EQ(PointNumber(g, 3).y, PointNumber(g, 9).y);
    for (int first : {97, 101, 105, 109}) {
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(PointNumber(g, first + i).x, PointNumber(g, first).x);
            EXPECT_EQ(PointNumber(g, first + i).y, PointNumber(g, first).y);
        }
    }
}

TEST(BuildBolt, EveryEdgeJoinsTwoBuiltPointsAndTheRestIsEmpty) {
    const BoltDrawing g = Built(ExampleRecord());
    for (int e = 0; e < kBoltEdges; ++e) {
        SCOPED_TRACE("edge " + std::to_string(e + 1));
        EXPECT_GE(g.edges[e].from, 1);
        EXPECT_LE(g.edges[e].from, kBoltPoints);
        EXPECT_GE(g.edges[e].to, 1);
        EXPECT_LE(g.edges[e].to, kBoltPoints);
        EXPECT_NE(g.edges[e].from, g.edges[e].to);
    }
    for (int p = kBoltPoints; p < kPointCapacity; ++p) {
        EXPECT_EQ(g.points[p].x, 0.0f);
        EXPECT_EQ(g.points[p].y, 0.0f);
    }
}

// Every built point except the root arc's ends (79, 96) and the label anchors is an end of
// some edge, and the root arc stays open.
TEST(BuildBolt, EdgesReachEveryDrawnPointAndLeaveTheRootArcOpen) {
    const BoltDrawing g = Built(ExampleRecord());
    int uses[kBoltPoints + 1] = {};
    for (int e = 0; e < kBoltEdges; ++e) {
        ++uses[g.edges[e].from];
        ++uses[g.edges[e].to];
    }
    for (int p = 1; p <= 128; ++p) EXPECT_GT(uses[p], 0) << "point " << p;
    EXPECT_EQ(uses[79], 1);
    EXPECT_EQ(uses[96], 1);
    EXPECT_EQ(uses[129], 0);
    EXPECT_EQ(uses[130], 0);
}

}  // namespace
