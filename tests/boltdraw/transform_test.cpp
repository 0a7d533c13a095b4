// SPDX-License-Identifier: GPL-2.0-or-later
// Plane transformations on the point table: worked examples and the invariants between them.
#include "boltdraw/transform.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "boltdraw/operationprompts.h"
#include "testrecords.h"

namespace {

Point Moved(const Matrix3& m, Point p) {
    BoltDrawing g{};
    g.points[0] = p;
    ApplyMatrix(m, g, 1);
    return g.points[0];
}

TEST(Transform, WorkedExamples) {
    Matrix3 m{};
    FillScaling(m, 2.0f);
    EXPECT_EQ(Moved(m, {10, -6}).x, 20.0f);
    EXPECT_EQ(Moved(m, {10, -6}).y, -12.0f);
    FillTranslation(m, 10.0f, -5.0f);
    EXPECT_EQ(Moved(m, {10, -6}).x, 20.0f);
    EXPECT_EQ(Moved(m, {10, -6}).y, -11.0f);
    rotz(m, 90.0f);
    EXPECT_NEAR(Moved(m, {10, 0}).x, 0.0f, 1e-5);
    EXPECT_NEAR(Moved(m, {10, 0}).y, 10.0f, 1e-5);
    EXPECT_NEAR(Moved(m, {0, 10}).x, -10.0f, 1e-5);
    EXPECT_NEAR(Moved(m, {0, 10}).y, 0.0f, 1e-5);
}

TEST(Transform, MatricesAreStoredColumnByColumn) {
    Matrix3 m{};
    FillTranslation(m, 3.0f, 4.0f);
    EXPECT_EQ(m.m[2], 3.0f);  // M(3,1)
    EXPECT_EQ(m.m[5], 4.0f);  // M(3,2)
    rotz(m, 30.0f);
    EXPECT_GT(m.m[3], 0.0f);  // M(1,2) = sin t
    EXPECT_LT(m.m[1], 0.0f);  // M(2,1) = -sin t
}

TEST(Transform, VzmSumsRowVectorTimesMatrix) {
    Matrix3 m{};
    for (int i = 0; i < 9; ++i)
        m.m[i] = static_cast<float>(i + 1);  // columns (1,2,3), (4,5,6), (7,8,9)
    const float v[3] = {1, 10, 100};
    float w[3];
    vzm(w, m, v);
    EXPECT_EQ(w[0], 321.0f);
    EXPECT_EQ(w[1], 654.0f);
    EXPECT_EQ(w[2], 987.0f);
}

void ExpectSamePoints(const BoltDrawing& a, const BoltDrawing& b, float tolerance) {
    for (int i = 0; i < kPointCapacity; ++i) {
        SCOPED_TRACE("point " + std::to_string(i + 1));
        EXPECT_NEAR(a.points[i].x, b.points[i].x, tolerance);
        EXPECT_NEAR(a.points[i].y, b.points[i].y, tolerance);
    }
}

TEST(Transform, RotationThereAndBackReturnsThePoints) {
    const BoltDrawing loaded = Built(ExampleRecord());
    for (float angle : {90.0f, 33.0f, -170.0f}) {
        SCOPED_TRACE(angle);
        BoltDrawing g = loaded;
        Matrix3 m{};
        rotz(m, angle);
        ApplyMatrix(m, g, 130);
        rotz(m, -angle);
        ApplyMatrix(m, g, 130);
        ExpectSamePoints(g, loaded, 1e-4f);
    }
}

TEST(Transform, ScalingByMinusOneIsRotationBy180) {
    BoltDrawing scaled = Built(ExampleRecord());
    BoltDrawing rotated = scaled;
    Matrix3 m{};
    FillScaling(m, -1.0f);
    ApplyMatrix(m, scaled, 130);
    rotz(m, 180.0f);
    ApplyMatrix(m, rotated, 130);
    ExpectSamePoints(scaled, rotated, 1e-4f);
}

TEST(Transform, OnlyTheCoveredPointsMove) {
    const BoltDrawing loaded = Built(ExampleRecord());
    BoltDrawing g = loaded;
    Matrix3 m{};
    FillTranslation(m, 10.0f, -5.0f);
    ApplyMatrix(m, g, 100);
    EXPECT_EQ(g.points[99].x, loaded.points[99].x + 10.0f);
    EXPECT_EQ(g.points[100].x, loaded.points[100].x);
    EXPECT_EQ(g.points[129].y, loaded.points[129].y);
}

// Counts from a dimension file beyond the table are held within it: the edge table that
// follows the points stays as built, and counts below 1 move nothing.
TEST(Transform, PointCountOutsideTheTableIsHeldWithinIt) {
    const BoltDrawing loaded = Built(ExampleRecord());
    const struct {
        int pointcount;
        int moved;
    } cases[] = {{1000, 150}, {151, 150}, {150, 150}, {0, 0}, {-7, 0}, {-2147483647 - 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointcount);
        BoltDrawing g = loaded;
        Matrix3 m{};
        FillTranslation(m, 1.0f, 2.0f);
        ApplyMatrix(m, g, c.pointcount);
        EXPECT_EQ(CoveredPoints(c.pointcount), c.moved);
        if (c.moved > 0) {
            EXPECT_EQ(g.points[c.moved - 1].y, 2.0f);  // entries 131 to 150 hold (0, 0)
        }
        EXPECT_EQ(g.points[0].x, c.moved > 0 ? 1.0f : 0.0f);
        for (int e = 0; e < kEdgeCapacity; ++e) {
            EXPECT_EQ(g.edges[e].from, loaded.edges[e].from);
            EXPECT_EQ(g.edges[e].to, loaded.edges[e].to);
        }
    }
}

TEST(OperationPrompts, TranslationOnOneLineOrTwoFillsTheSameMatrix) {
    for (const char* reply : {"10,-5\n", "10 -5\n", "10\n-5\n", " 10 , -5 trailing words\n"}) {
        SCOPED_TRACE(reply);
        std::ostringstream console;
        ConsoleWriter out(console);
        std::istringstream in(reply);
        Matrix3 m{};
        ASSERT_EQ(translacijska(m, out, in), ReadStatus::kOk);
        EXPECT_EQ(m.At(3, 1), 10.0f);
        EXPECT_EQ(m.At(3, 2), -5.0f);
        EXPECT_EQ(console.str(),
                  "  \n  \n UPORABNIK NAJ VNESE FAKTORJE TRANSLACIJE V SMERI X,Y\n  \n  \n");
    }
}

TEST(OperationPrompts, ScalingPromptsAndLeavesTheMatrixOnABadReply) {
    std::ostringstream console;
    ConsoleWriter out(console);
    std::istringstream in("2\nx\n");
    Matrix3 m{};
    ASSERT_EQ(skalirna(m, out, in), ReadStatus::kOk);
    EXPECT_EQ(m.At(1, 1), 2.0f);
    EXPECT_EQ(m.At(2, 2), 2.0f);
    EXPECT_EQ(m.At(3, 3), 1.0f);
    EXPECT_EQ(console.str(), "  \n  \n UPORABNIK NAJ VNESE FAKTOR SKALIRANJA \n");
    EXPECT_EQ(skalirna(m, out, in), ReadStatus::kMalformed);
    EXPECT_EQ(m.At(1, 1), 2.0f);
}

}  // namespace
