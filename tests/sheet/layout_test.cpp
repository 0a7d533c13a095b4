// SPDX-License-Identifier: GPL-2.0-or-later
// The layouts: every item inside the frame but the border's, the views clear of the title block
// and the parts list, extension lines that cross no part, the smallest sheet for a drawing, the
// largest ISO scale for the sheet of all sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sheet/boltmodel.h"
#include "sheet/dimension.h"
#include "sheet/paper.h"
#include "sheet/sheetlayout.h"
#include "sheet/text.h"
#include "sheet/titleblock.h"
#include "sizes.h"

namespace {

// The box an item covers; texts by their estimated width, unrotated or at 90 degrees, and
// dimensions by their parts.
Box BoxOf(const SheetItem& item) {
    if (const auto* l = std::get_if<LineItem>(&item)) {
        return Box{std::min(l->from.x, l->to.x), std::min(l->from.y, l->to.y),
                   std::max(l->from.x, l->to.x), std::max(l->from.y, l->to.y)};
    }
    if (const auto* c = std::get_if<CircleItem>(&item)) {
        return Box{c->centre.x - c->radius, c->centre.y - c->radius, c->centre.x + c->radius,
                   c->centre.y + c->radius};
    }
    if (const auto* a = std::get_if<ArcItem>(&item)) {
        // The points along the arc, finely enough to be within a micrometre of its box.
        Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
        const double sweep = std::fmod(a->endDegrees - a->startDegrees + 360.0, 360.0);
        for (int i = 0; i <= 3600; ++i) {
            const double t = (a->startDegrees + sweep * i / 3600.0) * M_PI / 180.0;
            const double x = a->centre.x + a->radius * std::cos(t);
            const double y = a->centre.y + a->radius * std::sin(t);
            box = Box{std::min(box.left, x), std::min(box.bottom, y), std::max(box.right, x),
                      std::max(box.top, y)};
        }
        return box;
    }
    if (const auto* d = std::get_if<DimensionItem>(&item)) {
        Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (const SheetItem& part : DimensionParts(*d)) {
            const Box b = BoxOf(part);
            box = Box{std::min(box.left, b.left), std::min(box.bottom, b.bottom),
                      std::max(box.right, b.right), std::max(box.top, b.top)};
        }
        return box;
    }
    const auto& t = std::get<TextItem>(item);
    const double width = TextWidth(t.text, t.height);
    const double before = t.hAlign == HAlign::kLeft     ? 0.0
                          : t.hAlign == HAlign::kCentre ? width / 2
                                                        : width;
    const double below = t.vAlign == VAlign::kBaseline ? 0.0
                         : t.vAlign == VAlign::kMiddle ? t.height / 2
                                                       : t.height;
    if (t.degrees == 90.0) {
        return Box{t.anchor.x - t.height + below, t.anchor.y - before, t.anchor.x + below,
                   t.anchor.y - before + width};
    }
    return Box{t.anchor.x - before, t.anchor.y - below, t.anchor.x - before + width,
               t.anchor.y - below + t.height};
}

bool Near(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-9; }

bool Inside(const Box& inner, const Box& outer) {
    constexpr double kSlack = 1e-9;
    return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
           inner.bottom >= outer.bottom - kSlack && inner.top <= outer.top + kSlack;
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The border's marks and references lie between the frame and the paper's edge; the centring
// marks, on the paper's middle lines, reach a little into the frame.
bool InBorder(const SheetItem& item, const Box& frame, const Sheet& sheet) {
    const LineClass k = std::visit([](const auto& i) { return i.lineClass; }, item);
    if (k != LineClass::kFrame && k != LineClass::kRule) return false;
    const Box box = BoxOf(item);
    const bool outside = box.right <= frame.left + 1e-9 || box.left >= frame.right - 1e-9 ||
                         box.top <= frame.bottom + 1e-9 || box.bottom >= frame.top - 1e-9;
    const bool centring = (box.left == box.right && box.left == sheet.width / 2.0) ||
                          (box.bottom == box.top && box.bottom == sheet.height / 2.0);
    return outside || (centring && k == LineClass::kFrame);
}

bool IsBoltItem(const SheetItem& item) {
    const LineClass k = std::visit([](const auto& i) { return i.lineClass; }, item);
    return k != LineClass::kFrame && k != LineClass::kRule;
}

// Whether segment ab crosses segment cd away from their ends.
bool Crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    auto cross = [](Vec2 o, Vec2 p, Vec2 q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    constexpr double kEps = 1e-6;
    return ((d1 > kEps && d2 < -kEps) || (d1 < -kEps && d2 > kEps)) &&
           ((d3 > kEps && d4 < -kEps) || (d3 < -kEps && d4 > kEps));
}

// Whether segment ab passes through the circle's line away from a and b.
bool CrossesCircle(Vec2 a, Vec2 b, Vec2 centre, double radius) {
    for (int i = 1; i < 200; ++i) {
        const double t = i / 200.0;
        const Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        const Vec2 q{a.x + (b.x - a.x) * (t + 0.005), a.y + (b.y - a.y) * (t + 0.005)};
        const double dp = std::hypot(p.x - centre.x, p.y - centre.y) - radius;
        const double dq = std::hypot(q.x - centre.x, q.y - centre.y) - radius;
        if ((dp < 0) != (dq < 0) && t + 0.005 < 0.999) return true;
    }
    return false;
}

const Paper& PaperOf(const Sheet& sheet) {
    int count = 0;
    const Paper* papers = PaperSizes(count);
    for (int i = 0; i < count; ++i) {
        if (papers[i].width == sheet.width && papers[i].height == sheet.height) return papers[i];
    }
    ADD_FAILURE() << "not an A sheet: " << sheet.width << " x " << sheet.height;
    return papers[0];
}

class EveryDrawing : public ::testing::TestWithParam<int> {};

TEST_P(EveryDrawing, EverythingLiesInsideTheFrameAndTheViewsClearOfTitleBlockAndPartsList) {
    for (const int nuts : {0, 1, 2}) {
        SCOPED_TRACE(nuts);
        const Stud stud = StudOf(GetParam(), 0.0, nuts);
        Sheet sheet;
        std::string error;
        ASSERT_TRUE(LayoutDrawing(stud, DrawingDetails{}, sheet, error)) << error;
        const Box frame = FrameOf(PaperOf(sheet));
        const Box band{frame.right - kTitleBlockWidth, frame.bottom, frame.right,
                       frame.bottom + DrawingBandHeight(nuts > 0 ? 2 : 1)};
        const Box titleBlock{frame.right - kTitleBlockWidth, frame.bottom, frame.right,
                             frame.bottom + kTitleBlockHeight};
        int border = 0;
        for (const SheetItem& item : sheet.items) {
            const Box box = BoxOf(item);
            EXPECT_TRUE(Inside(box, Box{0.0, 0.0, sheet.width, sheet.height}));
            if (InBorder(item, frame, sheet)) {
                ++border;
                continue;
            }
            EXPECT_TRUE(Inside(box, frame))
                << box.left << " " << box.bottom << " " << box.right << " " << box.top;
            // The projection symbol's centre lines are the title block's own.
            const bool symbol = std::holds_alternative<LineItem>(item) &&
                                std::get<LineItem>(item).lineClass == LineClass::kCenter &&
                                Inside(box, titleBlock);
            if (IsBoltItem(item) && !symbol) {
                EXPECT_FALSE(Overlap(box, band));
            }
        }
        EXPECT_GT(border, 20);
        EXPECT_EQ(sheet.parts.size(), nuts > 0 ? 2u : 1u);
    }
}

TEST_P(EveryDrawing, ExtensionLinesCrossNoPartOfTheViews) {
    for (const int nuts : {0, 1, 2}) {
        SCOPED_TRACE(nuts);
        Sheet sheet;
        std::string error;
        ASSERT_TRUE(LayoutDrawing(StudOf(GetParam(), 0.0, nuts), DrawingDetails{}, sheet, error));
        int dimensions = 0;
        for (const SheetItem& item : sheet.items) {
            const auto* d = std::get_if<DimensionItem>(&item);
            if (!d) continue;
            ++dimensions;
            // The first parts are the extension lines, from the feature points.
            for (const SheetItem& part : DimensionParts(*d)) {
                const auto* e = std::get_if<LineItem>(&part);
                if (!e || !(Near(e->from, d->from) || Near(e->from, d->to))) continue;
                for (const SheetItem& other : sheet.items) {
                    if (const auto* l = std::get_if<LineItem>(&other)) {
                        const bool part = l->lineClass == LineClass::kOutline ||
                                          l->lineClass == LineClass::kThread;
                        EXPECT_FALSE(part && Crosses(e->from, e->to, l->from, l->to))
                            << d->text << " crosses " << l->from.x << "," << l->from.y;
                    }
                    if (const auto* c = std::get_if<CircleItem>(&other)) {
                        EXPECT_FALSE(CrossesCircle(e->from, e->to, c->centre, c->radius))
                            << d->text;
                    }
                }
            }
        }
        EXPECT_EQ(dimensions, nuts > 0 ? 5 : 3);
    }
}

TEST_P(EveryDrawing, ItemReferencesNameThePartsOnLeadersThatCrossNoDimension) {
    for (const int nuts : {0, 1, 2}) {
        SCOPED_TRACE(nuts);
        Sheet sheet;
        std::string error;
        ASSERT_TRUE(LayoutDrawing(StudOf(GetParam(), 0.0, nuts), DrawingDetails{}, sheet, error));
        const Box frame = FrameOf(PaperOf(sheet));
        const double bandTop =
            frame.bottom + DrawingBandHeight(static_cast<int>(sheet.parts.size()));
        std::vector<LineItem> dimensionLines;
        for (const SheetItem& item : sheet.items) {
            if (const auto* d = std::get_if<DimensionItem>(&item)) {
                for (const SheetItem& part : DimensionParts(*d)) {
                    if (const auto* l = std::get_if<LineItem>(&part)) dimensionLines.push_back(*l);
                }
            }
        }
        std::vector<std::string> references;
        int leaders = 0;
        for (const SheetItem& item : sheet.items) {
            const Box box = BoxOf(item);
            if (InBorder(item, frame, sheet) || box.bottom < bandTop) continue;
            if (const auto* t = std::get_if<TextItem>(&item)) {
                if (t->lineClass == LineClass::kRule) references.push_back(t->text);
            }
            const auto* l = std::get_if<LineItem>(&item);
            if (!l || l->lineClass != LineClass::kRule) continue;
            ++leaders;
            for (const LineItem& d : dimensionLines) {
                EXPECT_FALSE(Crosses(l->from, l->to, d.from, d.to))
                    << "leader at " << l->from.x << "," << l->from.y;
            }
        }
        const std::vector<std::string> expected =
            nuts > 0 ? std::vector<std::string>{"1", "2"} : std::vector<std::string>{"1"};
        EXPECT_EQ(references, expected);
        EXPECT_EQ(leaders, static_cast<int>(expected.size()));
    }
}

TEST_P(EveryDrawing, TheNextSmallerSheetWouldNotHoldIt) {
    Sheet sheet;
    std::string error;
    ASSERT_TRUE(LayoutDrawing(StudOf(GetParam()), DrawingDetails{}, sheet, error)) << error;
    const Paper& paper = PaperOf(sheet);
    if (std::string(paper.name) == "A4") return;
    // The views and their dimensions, at 1:1.
    Box views{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const SheetItem& item : sheet.items) {
        if (!IsBoltItem(item)) continue;
        const Box b = BoxOf(item);
        views = Box{std::min(views.left, b.left), std::min(views.bottom, b.bottom),
                    std::max(views.right, b.right), std::max(views.top, b.top)};
    }
    int count = 0;
    const Paper* papers = PaperSizes(count);
    const Paper* smaller = &paper - 1;
    ASSERT_GE(smaller, papers);
    const Box frame = FrameOf(*smaller);
    EXPECT_TRUE(views.right - views.left + 2 * kViewClearance > frame.right - frame.left ||
                views.top - views.bottom + 2 * kViewClearance + DrawingBandHeight(2) >
                    frame.top - frame.bottom);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EveryDrawing, ::testing::Range(1, kSeriesSizes + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return ReadSize(info.param).designation;
                         });

TEST(Drawing, TooLargeForA0IsRefusedWithItsSize) {
    Stud stud = StudOf(12);
    stud.length = 5000;
    Sheet sheet;
    std::string error;
    EXPECT_FALSE(LayoutDrawing(stud, DrawingDetails{}, sheet, error));
    EXPECT_NE(error.find("larger than an A0 sheet"), std::string::npos) << error;
}

TEST(Drawing, TheLongestStudOfEverySizeFitsASheet) {
    for (int choice = 1; choice <= kSeriesSizes; ++choice) {
        const BoltSize size = ReadSize(choice);
        SCOPED_TRACE(size.designation);
        const LengthRange range = LengthRangeOf(size.record);
        for (const int length : {range.least, range.most}) {
            Sheet sheet;
            std::string error;
            EXPECT_TRUE(LayoutDrawing(StudOf(choice, length, 2), DrawingDetails{}, sheet, error))
                << length << ": " << error;
        }
    }
}

TEST(Drawing, TheTitleBlockHoldsTheFieldsAndAnEmptyFieldStaysEmpty) {
    DrawingDetails details;
    details.owner = "Kovina d.o.o.";
    details.number = "SB-20-140";
    details.date = "2026-12-01";
    details.material = "8.8";
    details.nutClass = "8";
    Sheet sheet;
    std::string error;
    Stud stud = StudOf(3, 140.0, 2);
    stud.studMass = 0.34449;
    stud.nutMass = 0.0765;
    ASSERT_TRUE(LayoutDrawing(stud, details, sheet, error)) << error;
    std::vector<std::string> texts;
    for (const SheetItem& item : sheet.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) texts.push_back(t->text);
    }
    auto has = [&texts](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    for (const char* text :
         {"Kovina d.o.o.", "SB-20-140", "2026-12-01", "Draft", "1/1", "1:1",
          "Stud bolt DIN 2509 M20 × 140", "DIN 2509 M20 × 140 – 8.8, 2 × ISO 4032 M20 – 8",
          "M20 × 2.5 – 6g", "General tolerances ISO 2768-m", "Dimensions in mm",
          "Hexagon nut ISO 4032 M20", "Assembly drawing", "Mass (kg)", "0.344", "0.0765"}) {
        EXPECT_TRUE(has(text)) << text;
    }
    // The creator, approver and revision were not given: their boxes hold no value.
    EXPECT_TRUE(has("Created by"));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), ""), 4);  // three fields and the symbol's
    ASSERT_EQ(sheet.parts.size(), 2u);
    EXPECT_EQ(sheet.parts[1].quantity, 2);
    EXPECT_EQ(sheet.parts[1].material, "8");
}

TEST(AllSizes, ALargerSheetNeverTakesASmallerScaleAndEverythingStaysInTheFrame) {
    const std::vector<Stud> studs = AllStuds();
    double previous = INFINITY;
    for (const char* paper : {"A3", "A2", "A1", "A0"}) {
        SCOPED_TRACE(paper);
        Sheet sheet;
        SheetScale scale{};
        std::string error;
        ASSERT_TRUE(LayoutAllSizes(studs, *FindPaper(paper), DrawingDetails{}, sheet, scale, error))
            << error;
        EXPECT_LE(scale.reduction, previous);
        previous = scale.reduction;
        EXPECT_DOUBLE_EQ(sheet.scale, 1.0 / scale.reduction);
        const Box frame = FrameOf(*FindPaper(paper));
        for (const SheetItem& item : sheet.items) {
            const Box box = BoxOf(item);
            if (!InBorder(item, frame, sheet)) {
                EXPECT_TRUE(Inside(box, frame))
                    << box.left << " " << box.bottom << " " << box.right << " " << box.top;
            }
        }
        EXPECT_EQ(sheet.parts.size(), 2u * kSeriesSizes);  // a stud and its nut a size
    }
}

TEST(AllSizes, AnA4SheetHasNoRoomForTheTableBesideTheTitleBlock) {
    Sheet sheet;
    SheetScale scale{};
    std::string error;
    EXPECT_FALSE(
        LayoutAllSizes(AllStuds(), *FindPaper("A4"), DrawingDetails{}, sheet, scale, error));
    EXPECT_EQ(error, "an A4 sheet has no room for the table beside the title block");
}

TEST(AllSizes, EachPaperTakesAnIsoScale) {
    const struct {
        const char* paper;
        const char* scale;
    } cases[] = {{"A3", "1:5"}, {"A2", "1:2"}, {"A1", "1:2"}, {"A0", "1:1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        Sheet sheet;
        SheetScale scale{};
        std::string error;
        ASSERT_TRUE(
            LayoutAllSizes(AllStuds(), *FindPaper(c.paper), DrawingDetails{}, sheet, scale, error))
            << error;
        EXPECT_STREQ(scale.text, c.scale);
    }
}

TEST(AllSizes, LabelsAndDrawingsDoNotOverlapOneAnother) {
    Sheet sheet;
    SheetScale scale{};
    std::string error;
    ASSERT_TRUE(LayoutAllSizes(AllStuds(), *FindPaper("A3"), DrawingDetails{}, sheet, scale, error))
        << error;
    std::vector<Box> labels;
    for (const SheetItem& item : sheet.items) {
        const auto* t = std::get_if<TextItem>(&item);
        if (t && t->text.find("\u00D7") != std::string::npos &&
            t->text.find("6g") == std::string::npos)
            labels.push_back(BoxOf(item));
    }
    ASSERT_EQ(labels.size(), static_cast<size_t>(kSeriesSizes));
    for (const SheetItem& item : sheet.items) {
        if (!IsBoltItem(item)) continue;
        for (const Box& label : labels) EXPECT_FALSE(Overlap(BoxOf(item), label));
    }
}

}  // namespace
