// SPDX-License-Identifier: GPL-2.0-or-later
// Viewing: the view mapping, workstation windows and viewports, and device pixels.
#include <climits>
#include <cmath>
#include <limits>

#include "harness.h"
#include "libphfc/phigs.h"

namespace {

// The arrangement the bolt program uses, with a view window of half-width 10.
void SetUpBoltView() {
    const float window[4] = {-10, 10, -10, 10};
    const float viewport[4] = {0.1f, 0.9f, 0.1f, 0.9f};
    float matrix[9];
    int indicator = 0;
    pevmm_(window, viewport, &indicator, matrix);
    pswkw_(1, 0.1f, 0.9f, 0.1f, 0.9f);
    pswkv_(1, 0, 0.1f, 0, 0.1f);
}

std::string Vertex(int x, int y) {
    return "14 2 " + std::to_string(x) + " " + std::to_string(y) + " ";
}

void Point(float x, float y) { ppl_(1, &x, &y); }

struct PointCase {
    const char* name;
    float x, y;
    int dx, dy;
};

TEST_F(OpenWorkstationTest, WorkedExamplePointByPoint) {
    SetUpBoltView();
    const PointCase cases[] = {
        {"centre", 0, 0, 144, 144},
        {"upper right corner", 10, 10, 287, 287},
        {"lower left corner", -10, -10, 0, 0},
        {"right and below", 5, -5, 216, 72},
        {"left of the viewport", -10.5f, 0, -6, 144},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        Point(c.x, c.y);
        EXPECT_EQ(NewBytes(), Vertex(c.dx, c.dy));
    }
    const Ppoint centre = {0, 0};
    ppcircle_(&centre, 0.1f);
    EXPECT_EQ(NewBytes(), "11 3 144 144 36 ");
}

TEST_F(OpenWorkstationTest, ViewMappingResultAndIndicator) {
    const float window[4] = {-10, 10, -10, 10};
    const float viewport[4] = {0.1f, 0.9f, 0.1f, 0.9f};
    float matrix[9] = {};
    int indicator = 12345;
    pevmm_(window, viewport, &indicator, matrix);
    EXPECT_EQ(indicator, 12345);
    const float expected[9] = {0.04f, 0, 0, 0, 0.04f, 0, 0.5f, 0.5f, 1};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(matrix[i], expected[i], 1e-6) << i;
}

TEST_F(OpenWorkstationTest, WithoutWindowViewportOrMappingPointsRoundToPixels) {
    const PointCase cases[] = {{"down", 2.4f, 7.49f, 2, 7},
                               {"up", 2.5f, 7.6f, 3, 8},
                               {"negative toward zero", -7.18f, -0.6f, -6, 0}};
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        Point(c.x, c.y);
        EXPECT_EQ(NewBytes(), Vertex(c.dx, c.dy));
    }
}

TEST_F(OpenWorkstationTest, ViewWindowWithPositiveMinimumLandsOnTheViewport) {
    const float limits[8] = {2, 6, 0, 4, 0, 1, 0, 1};
    float matrix[9];
    peval_view_map_matrix(limits, nullptr, matrix);
    float low[3] = {2, 0, 1}, high[3] = {6, 4, 1};
    tr_matrix(low);
    tr_matrix(high);
    EXPECT_FLOAT_EQ(low[0], 0);
    EXPECT_FLOAT_EQ(low[1], 0);
    EXPECT_FLOAT_EQ(high[0], 1);
    EXPECT_FLOAT_EQ(high[1], 1);
}

TEST_F(OpenWorkstationTest, MatrixProductComposesScaleThenTranslation) {
    const float scale[9] = {2, 0, 0, 0, 3, 0, 0, 0, 1};
    const float shift[9] = {1, 0, 0, 0, 1, 0, 10, 20, 1};
    multi_matrix(scale, shift);
    float p[3] = {1, 1, 1};
    tr_matrix(p);
    EXPECT_FLOAT_EQ(p[0], 12);
    EXPECT_FLOAT_EQ(p[1], 23);
    EXPECT_FLOAT_EQ(p[2], 1);
    multi_matrix(shift, scale);  // the other order scales the translation too
    float q[3] = {1, 1, 1};
    tr_matrix(q);
    EXPECT_FLOAT_EQ(q[0], 22);
    EXPECT_FLOAT_EQ(q[1], 63);
}

TEST_F(OpenWorkstationTest, WorkstationWindowAndViewportMatrices) {
    pswkw_(1, 0.1f, 0.9f, 0.1f, 0.9f);
    float corner[3] = {0.9f, 0.1f, 1};
    trans_form_w(corner);
    EXPECT_NEAR(corner[0], 1, 1e-6);
    EXPECT_NEAR(corner[1], 0, 1e-6);
    pswkv_(1, 0.01f, 0.11f, 0.02f, 0.12f);
    float unit[3] = {1, 1, 1};
    trans_form_v(unit);
    EXPECT_NEAR(unit[0], 0.11 * 1000 * 800 / 278.384, 1e-3);
    EXPECT_NEAR(unit[1], 0.12 * 1000 * 600 / 208.788, 1e-3);
}

TEST_F(DisplayFileTest, ScreenSizesOfTheTypes) {
    struct Case {
        int type;
        int width, height;
        double widthMm, heightMm;
    };
    const Case cases[] = {{1, 640, 480, 258.064, 193.548},
                          {5, 800, 600, 278.384, 208.788},
                          {26, 1280, 1024, 400.304, 300.228}};
    popph_(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        popwk_(1, "", 0, c.type);
        pswkv_(1, 0, 1, 0, 1);  // one metre: 1000 mm in pixels
        float p[3] = {1, 1, 1};
        trans_form_v(p);
        EXPECT_NEAR(1000.0 * c.width / p[0], c.widthMm, 1e-3);
        EXPECT_NEAR(1000.0 * c.height / p[1], c.heightMm, 1e-3);
        pclwk_(1);
    }
}

TEST_F(OpenWorkstationTest, LaterViewMappingReplacesTheFirstOnEveryWorkstation) {
    popwk_(2, "", 0, 5);
    const float first[8] = {0, 1, 0, 1, 0, 10, 0, 10};
    const float second[8] = {0, 1, 0, 1, 0, 100, 0, 100};
    float matrix[9];
    peval_view_map_matrix(first, nullptr, matrix);
    psvwi_(1);
    peval_view_map_matrix(second, nullptr, matrix);
    psvwi_(2);
    Point(1, 1);
    EXPECT_EQ(NewBytes(2), "0 0 8 1 28 " + Vertex(100, 100));
}

TEST_F(OpenWorkstationTest, SettingTheViewportOfAnotherWorkstationMakesItCurrent) {
    popwk_(2, "", 0, 5);
    NewBytes(2);
    psvwi_(1);
    pswkv_(2, 0, 0.1f, 0, 0.1f);
    Point(1, 1);
    EXPECT_EQ(NewBytes(1), "");
    EXPECT_EQ(NewBytes(2), Vertex(287, 287));
    pswkw_(1, 0, 2, 0, 2);
    Point(1, 1);
    EXPECT_EQ(NewBytes(1), Vertex(1, 1));  // 0.5 rounds up
}

TEST_F(DisplayFileTest, ViewingOnAClosedOrMissingWorkstationReportsErrorOne) {
    popph_(0, 0);
    popwk_(1, "", 0, 5);
    pclwk_(1);
    const ChildResult result = RunInChild([] {
        float matrix[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
        const float window[4] = {0, 1, 0, 1};
        pevmm_(window, window, nullptr, matrix);  // current entry is closed
        pswkw_(1, 0, 1, 0, 1);
        pswkv_(2, 0, 1, 0, 1);
        std::printf("%g\n", matrix[0]);
    });
    EXPECT_EQ(result.out,
              "Error 1: Workstation is not opened\nError 1: Workstation is not opened\n"
              "Error 1: Workstation is not opened\n7\n");
}

TEST(Viewing, ViewMappingWithoutAnyCurrentWorkstationReportsErrorOne) {
    const ChildResult result = RunInChild([] {
        popph_(0, 0);
        const float limits[8] = {0, 1, 0, 1, 0, 1, 0, 1};
        float matrix[9];
        peval_view_map_matrix(limits, nullptr, matrix);
    });
    EXPECT_EQ(result.out, "Error 1: Workstation is not opened\n");
}

// A zero-size extent gives scale 0 in that direction: every coordinate lands on the low edge.
TEST_F(OpenWorkstationTest, ZeroSizeExtentsGiveFinitePixels) {
    const float window[4] = {5, 5, 3, 3};
    const float viewport[4] = {0.1f, 0.9f, 0.2f, 0.8f};
    float matrix[9];
    pevmm_(window, viewport, nullptr, matrix);
    for (float v : matrix) EXPECT_TRUE(std::isfinite(v));
    float p[3] = {123, -45, 1};
    tr_matrix(p);
    EXPECT_FLOAT_EQ(p[0], 0.1f);
    EXPECT_FLOAT_EQ(p[1], 0.2f);

    pswkw_(1, 0.3f, 0.3f, 0.5f, 0.5f);
    pswkv_(1, 0.05f, 0.05f, 0, 0);
    const Ppoint centre = {1, 1};
    ppcircle_(&centre, 2);
    EXPECT_EQ(NewBytes(), "11 3 144 0 0 ");  // x: 0.05 m on 278.384 mm of 800 pixels
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// NaN becomes 0; values beyond the int range are clamped before truncation.
TEST_F(OpenWorkstationTest, NonFiniteAndHugeValuesGiveDefinedIntegers) {
    struct Case {
        const char* name;
        void (*run)();
        const char* bytes;
    };
    const Case cases[] = {
        {"NaN point", [] { Point(kNaN, kNaN); }, "14 2 0 0 "},
        {"huge point", [] { Point(1e30f, -1e30f); }, "14 2 2147483647 -2147483648 "},
        {"infinite point", [] { Point(kInf, -kInf); },
         "14 2 0 0 "},  // inf times 0 in the product is NaN
        {"just above int range", [] { Point(2147483648.0f, -2147483904.0f); },
         "14 2 2147483647 -2147483648 "},
        {"radius",
         [] {
             const Ppoint c = {0, 0};
             ppcircle_(&c, 1e30f);
         },
         "11 3 0 0 2147483647 "},
        {"NaN radius",
         [] {
             const Ppoint c = {0, 0};
             ppcircle_(&c, kNaN);
         },
         "11 3 0 0 0 "},
        {"arc angles",
         [] {
             const Ppoint c = {0, 0};
             ppcirculararc(&c, 1, kNaN, -3e9f);
         },
         "13 5 0 0 1 0 -2147483648 "},
        {"line width", [] { pslwsc_(1e20f); }, "6 1 2147483647 "},
        {"NaN line width", [] { pslwsc_(kNaN); }, "6 1 0 "},
        {"text height", [] { pschh_(1e30f); }, "8 1 2147483647 "},
        {"colour",
         [] {
             pscr_(1, 5, 1e30f, kNaN, -1e30f);
             psplci_(5);
         },
         "4 3 255 0 0 "},  // held to 0 to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        EXPECT_EQ(NewBytes(), c.bytes);
    }
}

TEST_F(OpenWorkstationTest, NaNViewWindowStillGivesDefinedPixels) {
    const float window[4] = {kNaN, 1, 0, kInf};
    const float viewport[4] = {0, 1, 0, 1};
    float matrix[9];
    pevmm_(window, viewport, nullptr, matrix);
    Point(0.5f, 0.5f);
    EXPECT_EQ(NewBytes(), "14 2 0 0 ");
}

}  // namespace
