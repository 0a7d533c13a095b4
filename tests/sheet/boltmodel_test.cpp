// SPDX-License-Identifier: GPL-2.0-or-later
// The stud's own geometry: a regular hexagon nut that both views agree on, ISO threads with the
// root at the minor diameter (or exaggerated to stay 0.7 mm clear on paper), the nuts on the
// thread with the stud standing out, and nothing drawn that a nut hides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "sheet/boltmodel.h"
#include "sheet/isotables.h"
#include "sizes.h"

namespace {

constexpr double kClose = 1e-9;

bool Near(double a, double b, double tolerance = 1e-6) { return std::fabs(a - b) <= tolerance; }

bool IsVertical(const LineItem& l) { return Near(l.from.x, l.to.x, kClose); }
bool IsHorizontal(const LineItem& l) { return Near(l.from.y, l.to.y, kClose); }

// The hexagon: the six outline lines around the end view's centre not on the front view.
std::vector<LineItem> HexagonOf(const BoltModel& m) {
    std::vector<LineItem> sides;
    for (const LineItem& l : m.lines) {
        if (l.lineClass == LineClass::kOutline && l.from.x < 0.0 && l.to.x < 0.0)
            sides.push_back(l);
    }
    return sides;
}

class EverySize : public ::testing::TestWithParam<int> {};

TEST_P(EverySize, TheEndViewIsARegularHexagonOfTheTablesAcrossFlats) {
    const Stud stud = StudOf(GetParam());
    ASSERT_FALSE(stud.designation.empty());
    const BoltModel m = MakeBoltModel(stud, 1.0);
    const std::vector<LineItem> sides = HexagonOf(m);
    ASSERT_EQ(sides.size(), 6u);
    const double e = stud.AcrossCorners();
    for (const LineItem& side : sides) {
        EXPECT_NEAR(std::hypot(side.to.x - side.from.x, side.to.y - side.from.y), e / 2.0, 1e-9);
        for (const Vec2 p : {side.from, side.to}) {
            EXPECT_NEAR(std::hypot(p.x - m.endCentre.x, p.y - m.endCentre.y), e / 2.0, 1e-9);
        }
    }
    // Two flats are vertical, s apart.
    std::vector<double> flats;
    for (const LineItem& side : sides)
        if (IsVertical(side)) flats.push_back(side.from.x);
    ASSERT_EQ(flats.size(), 2u);
    EXPECT_NEAR(std::fabs(flats[0] - flats[1]), stud.acrossFlats, 1e-9);
    // The series' s (tests/series/ holds it against ISO 4032).
    EXPECT_EQ(stud.acrossFlats, kSeries[GetParam() - 1].acrossFlats);
}

TEST_P(EverySize, TheFrontViewOfTheNutHasTheHexagonsCornerHeightsAndItsChamfer) {
    const Stud stud = StudOf(GetParam());
    const BoltModel m = MakeBoltModel(stud, 1.0);
    ASSERT_EQ(m.nutFaces.size(), 1u);
    const double left = m.nutFaces[0];
    const double right = left + stud.nutHeight;
    const double e = stud.AcrossCorners();
    // The hexagon's corners as the front view sees them: heights e/2, e/4, -e/4, -e/2.
    std::set<long> cornerHeights;
    for (const LineItem& side : HexagonOf(m)) cornerHeights.insert(std::lround(side.from.y * 1e6));
    std::set<long> edgeHeights;
    const double cut = (e - stud.acrossFlats) / 2.0 * std::tan(M_PI / 6.0);
    for (const LineItem& l : m.lines) {
        if (!IsHorizontal(l) || l.from.x < left - kClose || l.to.x > right + kClose) continue;
        if (!Near(std::min(l.from.x, l.to.x), left + cut)) continue;
        EXPECT_NEAR(std::max(l.from.x, l.to.x), right - cut, 1e-9);
        edgeHeights.insert(std::lround(l.from.y * 1e6));
    }
    EXPECT_EQ(edgeHeights, cornerHeights);
    // The 30 degree chamfer: from the end face at s/2 to the corner at e/2, 30 degrees off it.
    int chamfers = 0;
    for (const LineItem& l : m.lines) {
        if (IsHorizontal(l) || IsVertical(l) || l.from.x < left - kClose || l.to.x > right + kClose)
            continue;
        const double angle =
            std::atan2(std::fabs(l.to.x - l.from.x), std::fabs(l.to.y - l.from.y)) * 180.0 / M_PI;
        EXPECT_NEAR(angle, 30.0, 1e-9);
        ++chamfers;
    }
    EXPECT_EQ(chamfers, 4);
    // Each face meets the chamfer in an arc: three faces at each end.
    int arcs = 0;
    for (const ArcItem& a : m.arcs) arcs += a.lineClass == LineClass::kOutline;
    EXPECT_EQ(arcs, 6);
}

TEST_P(EverySize, ThreadsHaveTheirRootAtTheMinorDiameterAndEndAtB) {
    const Stud stud = StudOf(GetParam());
    const BoltModel m = MakeBoltModel(stud, 1.0);
    EXPECT_EQ(stud.pitch, kSeries[GetParam() - 1].pitch);  // ISO 261's, as the series has it
    const double root = (stud.d - 1.22687 * stud.pitch) / 2.0;
    int roots = 0;
    for (const LineItem& l : m.lines) {
        if (l.lineClass != LineClass::kThread || !IsHorizontal(l)) continue;
        EXPECT_NEAR(std::fabs(l.from.y), root, 1e-9);
        // Within a thread, never past b.
        const double x0 = std::min(l.from.x, l.to.x), x1 = std::max(l.from.x, l.to.x);
        EXPECT_TRUE(x1 <= stud.b + kClose || x0 >= stud.length - stud.b - kClose);
        ++roots;
    }
    EXPECT_GE(roots, 4);
    // The thick thread-end lines across the crest at b and L - b.
    for (const double x : {stud.b, stud.length - stud.b}) {
        EXPECT_TRUE(std::any_of(m.lines.begin(), m.lines.end(), [&](const LineItem& l) {
            return l.lineClass == LineClass::kOutline && IsVertical(l) && Near(l.from.x, x) &&
                   Near(std::fabs(l.to.y - l.from.y), stud.d);
        })) << x;
    }
    // The run-outs: four thin slanted lines from the root at the thread's end up to the crest.
    int runouts = 0;
    for (const LineItem& l : m.lines) {
        if (l.lineClass != LineClass::kThread || IsHorizontal(l)) continue;
        EXPECT_NEAR(std::fabs(l.to.x - l.from.x), stud.runout, 1e-6);
        EXPECT_NEAR(std::fabs(l.to.y), stud.d / 2.0, 1e-9);
        ++runouts;
    }
    EXPECT_EQ(runouts, 4);
    // The end view: the thick crest circle d and the thin root arc open at the upper right.
    EXPECT_TRUE(std::any_of(m.circles.begin(), m.circles.end(), [&](const CircleItem& c) {
        return c.lineClass == LineClass::kOutline && Near(c.radius, stud.d / 2.0);
    }));
    const auto rootArc = std::find_if(m.arcs.begin(), m.arcs.end(), [](const ArcItem& a) {
        return a.lineClass == LineClass::kThread;
    });
    ASSERT_NE(rootArc, m.arcs.end());
    EXPECT_NEAR(rootArc->radius, root, 1e-9);
    EXPECT_GE(rootArc->startDegrees, 90.0);
    EXPECT_LE(rootArc->endDegrees, 360.0);
    EXPECT_NEAR(rootArc->endDegrees - rootArc->startDegrees, 270.0, 25.0);
}

TEST_P(EverySize, ChamfersAreAt45DegreesToTheRoot) {
    const Stud stud = StudOf(GetParam());
    const BoltModel m = MakeBoltModel(stud, 1.0);
    int chamfers = 0;
    for (const LineItem& l : m.lines) {
        if (l.lineClass != LineClass::kOutline || IsHorizontal(l) || IsVertical(l)) continue;
        if (std::min(l.from.x, l.to.x) < -kClose) continue;  // the end view's
        if (std::min(l.from.x, l.to.x) > m.chamfer + kClose &&
            std::max(l.from.x, l.to.x) < stud.length - m.chamfer - kClose)
            continue;  // the nut's
        EXPECT_NEAR(std::fabs(l.to.x - l.from.x), std::fabs(l.to.y - l.from.y), 1e-9);
        EXPECT_NEAR(std::fabs(l.to.x - l.from.x), m.threadDepth, 1e-9);
        ++chamfers;
    }
    EXPECT_EQ(chamfers, 4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EverySize, ::testing::Range(1, kSeriesSizes + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return ReadSize(info.param).designation;
                         });

TEST(Nuts, SitOnTheThreadWithTheStudStandingOutTwoPitchesAndHideWhatIsBehindThem) {
    for (const int nuts : {0, 1, 2}) {
        for (const int choice : {1, 3, 12}) {
            const Stud stud = StudOf(choice, 0.0, nuts);
            SCOPED_TRACE(stud.designation + " with " + std::to_string(nuts));
            const BoltModel m = MakeBoltModel(stud, 1.0);
            ASSERT_EQ(m.nutFaces.size(), static_cast<size_t>(nuts));
            if (nuts == 2) {
                EXPECT_NEAR(m.nutFaces.front(), 2.0 * stud.pitch, 1e-9);
            }
            if (nuts >= 1) {
                EXPECT_NEAR(m.nutFaces.back() + stud.nutHeight, stud.length - 2.0 * stud.pitch,
                            1e-9);
                EXPECT_GE(m.nutFaces.back(), stud.length - stud.b);
            }
            EXPECT_EQ(HexagonOf(m).size(), nuts > 0 ? 6u : 0u);
            // The stud's crest and root lines stop at each nut.
            for (const double face : m.nutFaces) {
                for (const LineItem& l : m.lines) {
                    const double y = std::fabs(l.from.y);
                    const bool studLine =
                        Near(y, stud.d / 2.0) || Near(y, stud.d / 2.0 - m.threadDepth);
                    if (!IsHorizontal(l) || !studLine || l.lineClass == LineClass::kCenter)
                        continue;
                    const double x0 = std::min(l.from.x, l.to.x), x1 = std::max(l.from.x, l.to.x);
                    EXPECT_FALSE(x0 < face + stud.nutHeight - kClose && x1 > face + kClose)
                        << x0 << " " << x1 << " at " << l.from.y;
                }
            }
        }
    }
}

TEST(Scales, ThinAndThickLinesStayAtLeastSevenTenthsOfAMillimetreApartOnPaper) {
    // The scales the sheet uses; at 1:1 every thread is drawn true.
    for (const double scale : {1.0, 0.5, 0.2}) {
        for (int choice = 1; choice <= kSeriesSizes; ++choice) {
            const Stud stud = StudOf(choice);
            SCOPED_TRACE(stud.designation + " at " + std::to_string(scale));
            const BoltModel m = MakeBoltModel(stud, scale);
            EXPECT_GE(m.threadDepth * scale, kLeastLineGap - 1e-12);
            const double trueDepth = (stud.d - MinorDiameter(stud.d, stud.pitch)) / 2.0;
            if (trueDepth * scale >= kLeastLineGap) {
                EXPECT_DOUBLE_EQ(m.threadDepth, trueDepth);
            }
        }
    }
}

TEST(Bounds, HoldEveryLineCircleAndArc) {
    const BoltModel m = MakeBoltModel(StudOf(3), 1.0);
    const Box box = BoundsOf(m);
    for (const LineItem& l : m.lines) {
        for (const Vec2 p : {l.from, l.to}) {
            EXPECT_GE(p.x, box.left);
            EXPECT_LE(p.x, box.right);
            EXPECT_GE(p.y, box.bottom);
            EXPECT_LE(p.y, box.top);
        }
    }
    // The arcs' points, sampled along each arc.
    for (const ArcItem& a : m.arcs) {
        double sweep = std::fmod(a.endDegrees - a.startDegrees + 360.0, 360.0);
        for (int i = 0; i <= 16; ++i) {
            const double t = (a.startDegrees + sweep * i / 16.0) * M_PI / 180.0;
            const Vec2 p{a.centre.x + a.radius * std::cos(t), a.centre.y + a.radius * std::sin(t)};
            EXPECT_GE(p.x, box.left - 1e-9);
            EXPECT_LE(p.x, box.right + 1e-9);
            EXPECT_GE(p.y, box.bottom - 1e-9);
            EXPECT_LE(p.y, box.top + 1e-9);
        }
    }
}

}  // namespace
