// SPDX-License-Identifier: GPL-2.0-or-later
// Sizing the view window from the points, including counts and points that give no window.
#include "boltdraw/view.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "testrecords.h"

namespace {

TEST(WindowHalfSize, ExampleRecordLargestMagnitudeIs177) {
    EXPECT_EQ(WindowHalfSize(Built(ExampleRecord()), 130), 0.35f * 177.0f);
    EXPECT_NEAR(WindowHalfSize(Built(ExampleRecord()), 130), 61.95f, 1e-5f);
}

TEST(WindowHalfSize, OnlyTheCoveredPointsCount) {
    const BoltDrawing g = Built(ExampleRecord());
    EXPECT_EQ(WindowHalfSize(g, 20), 0.35f * 160.0f);  // point 15, x = L
    EXPECT_EQ(WindowHalfSize(g, 1000), WindowHalfSize(g, 130));
}

TEST(WindowHalfSize, NoWindowFallsBackToOne) {
    const BoltDrawing bolt = Built(ExampleRecord());
    EXPECT_EQ(WindowHalfSize(bolt, 0), 1.0f);
    EXPECT_EQ(WindowHalfSize(bolt, -5), 1.0f);
    EXPECT_EQ(WindowHalfSize(BoltDrawing{}, 130), 1.0f);
    BoltDrawing infinite{};
    infinite.points[0].x = std::numeric_limits<float>::infinity();
    EXPECT_EQ(WindowHalfSize(infinite, 130), 1.0f);
}

TEST(PrintViewMapping, RowsOfTheColumnStoredMatrix) {
    const float mapping[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::ostringstream console;
    ConsoleWriter out(console);
    PrintViewMapping(out, mapping);
    EXPECT_EQ(console.str(), "  1.\n  4.\n  7.\n  2.\n  5.\n  8.\n  3.\n  6.\n  9.\n");
}

}  // namespace
