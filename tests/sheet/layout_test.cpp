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
#include "sheet/drawinglayout.h"
#include "sheet/partslist.h"
#include "sheet/text.h"
#include "sheet/wording.h"
#include "sheet/titleblock.h"
#include "sizes.h"
#include "textbox.h"

namespace {

// The box an item covers; texts as cairo measures them, from descent to ascent, unrotated or at
// 90 degrees, and dimensions by their parts.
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
    const TextExtent e = MeasureText(t.text, t.height);
    const double before = t.hAlign == HAlign::kLeft     ? 0.0
                          : t.hAlign == HAlign::kCentre ? e.width / 2
                                                        : e.width;
    // The baseline's height over the anchor.
    const double raise = t.vAlign == VAlign::kBaseline ? 0.0
                         : t.vAlign == VAlign::kMiddle ? -t.height / 2
                                                       : -t.height;
    const double low = raise - e.descent;
    const double high = raise + e.ascent;
    if (t.degrees == 90.0) {
        return Box{t.anchor.x - high, t.anchor.y - before, t.anchor.x - low,
                   t.anchor.y - before + e.width};
    }
    return Box{t.anchor.x - before, t.anchor.y + low, t.anchor.x - before + e.width,
               t.anchor.y + high};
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
    if (k != LineClass::kBorder && k != LineClass::kGrid && k != LineClass::kRule) return false;
    const Box box = BoxOf(item);
    const bool outside = box.right <= frame.left + 1e-9 || box.left >= frame.right - 1e-9 ||
                         box.top <= frame.bottom + 1e-9 || box.bottom >= frame.top - 1e-9;
    const bool centring = (box.left == box.right && box.left == sheet.width / 2.0) ||
                          (box.bottom == box.top && box.bottom == sheet.height / 2.0);
    return outside || (centring && k == LineClass::kBorder);
}

bool IsBoltItem(const SheetItem& item) {
    const LineClass k = std::visit([](const auto& i) { return i.lineClass; }, item);
    return k != LineClass::kFrame && k != LineClass::kRule && k != LineClass::kBorder &&
           k != LineClass::kGrid;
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

// The height of the band of title block, parts list and notes on the drawing's paper.
double BandOf(const Stud& stud, const DrawingDetails& details, const Sheet& sheet) {
    return DrawingBandHeight(PartsOf(stud, details, 1), WordingOf(stud, details).notes,
                             NotesWidthOn(PaperOf(sheet)));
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
                       frame.bottom + BandOf(stud, DrawingDetails{}, sheet)};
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
                            << d->text << " at " << c->centre.x << "," << c->centre.y << " r "
                            << c->radius << " line " << e->from.x << "," << e->from.y << " "
                            << e->to.x << "," << e->to.y;
                    }
                }
            }
        }
        EXPECT_EQ(dimensions, nuts > 0 ? 7 : 4);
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
            frame.bottom + BandOf(StudOf(GetParam(), 0.0, nuts), DrawingDetails{}, sheet);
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
    const Stud stud = StudOf(GetParam());
    const double band =
        DrawingBandHeight(PartsOf(stud, DrawingDetails{}, 1),
                          WordingOf(stud, DrawingDetails{}).notes, NotesWidthOn(*smaller));
    EXPECT_TRUE(views.right - views.left + 2 * kViewClearance > frame.right - frame.left ||
                views.top - views.bottom + 2 * kViewClearance + band > frame.top - frame.bottom ||
                NotesWidthOn(*smaller) < 70.0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EveryDrawing, ::testing::Range(1, kSeriesSizes + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return ReadSize(info.param).designation;
                         });

TEST(Drawing, AStudTooLongForA3AtOneToTwoHasItsShankInterruptedAndKeepsItsTrueLength) {
    const struct {
        double length;
        double reduction;  // asked for; 0 to choose
        const char* scale;
    } cases[] = {{720.0, 0.0, "1:2"}, {5000.0, 0.0, "1:2"}, {720.0, 1.0, "1:1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        Stud stud = StudOf(12, c.length, 2);
        DrawingDetails details;
        details.reduction = c.reduction;
        Sheet sheet;
        std::string error;
        ASSERT_TRUE(LayoutDrawing(stud, details, sheet, error)) << error;
        EXPECT_LE(sheet.width, 420.0);  // A3 or smaller
        bool scale = false, length = false;
        int breakLines = 0;
        for (const SheetItem& item : sheet.items) {
            if (const auto* t = std::get_if<TextItem>(&item)) scale = scale || t->text == c.scale;
            if (const auto* d = std::get_if<DimensionItem>(&item)) {
                if (d->text.rfind(FormatValue(static_cast<float>(c.length)) + " \u00B1", 0) == 0) {
                    length = true;
                    // Drawn shorter than it is, at the sheet's scale.
                    EXPECT_LT(std::fabs(d->to.x - d->from.x), c.length * sheet.scale);
                }
            }
            const auto* l = std::get_if<LineItem>(&item);
            breakLines += l && l->lineClass == LineClass::kThread && l->from.x != l->to.x &&
                          l->from.y != l->to.y && std::fabs(l->to.y - l->from.y) > 2.0;
        }
        EXPECT_TRUE(scale);
        EXPECT_TRUE(length);
        EXPECT_GE(breakLines, 8);  // two zigzags of four strokes, beside the run-outs
    }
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
    std::string all;  // every text, a blank between: a wrapped text reads whole again
    for (const SheetItem& item : sheet.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            texts.push_back(t->text);
            all += t->text + " ";
        }
    }
    for (const char* text : {"Kovina d.o.o.",
                             "SB-20-140",
                             "2026-12-01",
                             "Draft",
                             "1/1",
                             "1:1",
                             "Stud bolt DIN 2509 M20 × 140",
                             "DIN 2509 M20 × 140 (b = 34) – 8.8, 2 × ISO 4032 M20 – 8",
                             "Thread M20×2.5-6g (ISO 965-1), b = 34 at both ends",
                             "Other tolerances ISO 4759-1",
                             "Dimensions in mm",
                             "Hexagon nut M20",
                             "ISO 4032",
                             "Stud bolt M20 × 140, b = 34",
                             "DIN 2509",
                             "Assembly drawing",
                             "Thread run-out at most r = 6.3 (DIN 76-1)",
                             "Ends chamfered 45° to the minor diameter (ISO 4753)",
                             "Length L js16 (DIN 2509)",
                             "Mass (kg)",
                             "0.344",
                             "0.0765"}) {
        EXPECT_NE(all.find(text), std::string::npos) << text;
    }
    // The creator, approver and revision were not given: their boxes hold their labels alone,
    // and no text is empty.
    EXPECT_NE(all.find("Created by"), std::string::npos);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), ""), 0);
    // The projection symbol, twice the lettering's height, axes and all inside its cell: the
    // last 24 mm of the second row, below the cell's label.
    const Box frame = FrameOf(PaperOf(sheet));
    const Box cell{frame.right - 24.0, frame.bottom + 14.0, frame.right, frame.bottom + 28.0};
    double top = -INFINITY, bottom = INFINITY;
    int axes = 0;
    for (const SheetItem& item : sheet.items) {
        const Box box = BoxOf(item);
        const bool symbol = Inside(box, Box{cell.left, cell.bottom, cell.right, cell.top - 4.0}) &&
                            !std::holds_alternative<TextItem>(item);
        const auto* l = std::get_if<LineItem>(&item);
        if (l && l->lineClass == LineClass::kCenter && box.left >= frame.right - kTitleBlockWidth &&
            box.bottom < frame.bottom + kTitleBlockHeight) {
            ++axes;
            EXPECT_TRUE(Inside(box, Box{cell.left + 1e-6, cell.bottom + 1e-6, cell.right - 1e-6,
                                        cell.top - 1e-6}));
        }
        if (symbol) {
            top = std::max(top, box.top);
            bottom = std::min(bottom, box.bottom);
        }
    }
    EXPECT_EQ(axes, 2);
    EXPECT_NEAR(top - bottom, 2.0 * kValueHeight + 1.0, 1e-6);  // and the axes' overshoot
    ASSERT_EQ(sheet.parts.size(), 2u);
    EXPECT_EQ(sheet.parts[1].quantity, 2);
    EXPECT_EQ(sheet.parts[1].material, "8");
}

TEST(AllSizes, EveryViewIsLegibleAndEverythingStaysInTheFrame) {
    const std::vector<Stud> studs = AllStuds();
    for (const char* paper : {"A3", "A2", "A1", "A0"}) {
        SCOPED_TRACE(paper);
        Sheet sheet;
        SheetScale scale{};
        std::string error;
        ASSERT_TRUE(LayoutAllSizes(studs, *FindPaper(paper), DrawingDetails{}, sheet, scale, error))
            << error;
        EXPECT_DOUBLE_EQ(sheet.scale, 1.0 / scale.reduction);
        const Box frame = FrameOf(*FindPaper(paper));
        for (const SheetItem& item : sheet.items) {
            const Box box = BoxOf(item);
            if (!InBorder(item, frame, sheet)) {
                EXPECT_TRUE(Inside(box, frame))
                    << box.left << " " << box.bottom << " " << box.right << " " << box.top;
            }
            // Every thread's crest circle in the end views at least 4 mm across.
            const auto* c = std::get_if<CircleItem>(&item);
            if (c && c->lineClass == LineClass::kOutline) {
                EXPECT_GE(2.0 * c->radius, 4.0 - 1e-9);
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
    } cases[] = {{"A3", "1:1"}, {"A2", "1:2"}, {"A1", "1:2"}, {"A0", "1:1"}};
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
    ASSERT_TRUE(LayoutAllSizes(AllStuds(), *FindPaper("A2"), DrawingDetails{}, sheet, scale, error))
        << error;
    std::vector<Box> labels;
    for (const SheetItem& item : sheet.items) {
        const auto* t = std::get_if<TextItem>(&item);
        if (t && t->text.find("\u00D7") != std::string::npos &&
            t->text.find("6g") == std::string::npos)
            labels.push_back(BoxOf(item));
    }
    ASSERT_EQ(labels.size(), static_cast<size_t>(kSeriesSizes) + 1);  // and the lettered view's
    for (const SheetItem& item : sheet.items) {
        if (!IsBoltItem(item)) continue;
        for (const Box& label : labels) EXPECT_FALSE(Overlap(BoxOf(item), label));
    }
}

}  // namespace
