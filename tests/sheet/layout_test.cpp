// The layouts: every item on the paper and inside the frame, the views clear of the title block,
// the smallest sheet for a drawing, the largest scale for the sheet of all sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
        return Box{a->centre.x - a->radius, a->centre.y - a->radius, a->centre.x + a->radius,
                   a->centre.y + a->radius};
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

bool Inside(const Box& inner, const Box& outer) {
    constexpr double kSlack = 1e-9;
    return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
           inner.bottom >= outer.bottom - kSlack && inner.top <= outer.top + kSlack;
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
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

TEST_P(EveryDrawing, EverythingLiesInsideTheFrameAndTheViewsClearOfTheTitleBlock) {
    const BoltSize size = ReadSize(GetParam());
    Sheet sheet;
    std::string error;
    ASSERT_TRUE(LayoutDrawing(size, "boltdraw test", sheet, error)) << error;
    const Box frame = FrameOf(PaperOf(sheet));
    const Box titleBlock{frame.right - kTitleBlockWidth, frame.bottom, frame.right,
                         frame.bottom + kTitleBlockHeight};
    for (const SheetItem& item : sheet.items) {
        const Box box = BoxOf(item);
        EXPECT_TRUE(Inside(box, frame))
            << box.left << " " << box.bottom << " " << box.right << " " << box.top;
        // The drawing's own items carry the four bolt classes.
        const LineClass k = std::visit([](const auto& i) { return i.lineClass; }, item);
        if (k != LineClass::kFrame && k != LineClass::kRule) {
            EXPECT_FALSE(Overlap(box, titleBlock));
        }
    }
}

TEST_P(EveryDrawing, TheNextSmallerSheetWouldNotHoldIt) {
    const BoltSize size = ReadSize(GetParam());
    Sheet sheet;
    std::string error;
    ASSERT_TRUE(LayoutDrawing(size, "boltdraw test", sheet, error)) << error;
    const Paper& paper = PaperOf(sheet);
    if (std::string(paper.name) == "A4") return;
    // Everything but frame and title block, at 1:1.
    Box views{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const SheetItem& item : sheet.items) {
        const LineClass k = std::visit([](const auto& i) { return i.lineClass; }, item);
        if (k == LineClass::kFrame || k == LineClass::kRule) continue;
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
                views.top - views.bottom + 2 * kViewClearance + kTitleBlockHeight >
                    frame.top - frame.bottom);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EveryDrawing, ::testing::Range(1, kBoltSizes + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return ReadSize(info.param).designation;
                         });

TEST(Drawing, TooLargeForA0IsRefusedWithItsSize) {
    BoltSize size = ReadSize(12);
    size.record.shanklength = 5000;
    Sheet sheet;
    std::string error;
    EXPECT_FALSE(LayoutDrawing(size, "boltdraw test", sheet, error));
    EXPECT_NE(error.find("larger than an A0 sheet"), std::string::npos) << error;
}

TEST(Drawing, ValuesBeyondNumbersAreRefused) {
    for (const float bad : {NAN, INFINITY, -INFINITY}) {
        for (float DimensionRecord::*field : {&DimensionRecord::diameter, &DimensionRecord::runout,
                                              &DimensionRecord::blockheight}) {
            BoltSize size = ReadSize(3);
            size.record.*field = bad;
            Sheet sheet;
            std::string error;
            EXPECT_FALSE(LayoutDrawing(size, "boltdraw test", sheet, error));
            EXPECT_EQ(error, "a dimension value is not a finite number");
            std::vector<BoltSize> sizes = AllSizes();
            sizes[5].record.*field = bad;
            SheetScale scale{};
            EXPECT_FALSE(
                LayoutAllSizes(sizes, *FindPaper("A3"), "boltdraw test", sheet, scale, error));
            EXPECT_EQ(error, "M30: a dimension value is not a finite number");
        }
    }
}

TEST(AllSizes, ALargerSheetNeverTakesASmallerScaleAndEverythingStaysInTheFrame) {
    const std::vector<BoltSize> sizes = AllSizes();
    double previous = INFINITY;
    for (const char* paper : {"A3", "A2", "A1", "A0"}) {
        SCOPED_TRACE(paper);
        Sheet sheet;
        SheetScale scale{};
        std::string error;
        ASSERT_TRUE(LayoutAllSizes(sizes, *FindPaper(paper), "boltdraw test", sheet, scale, error))
            << error;
        EXPECT_LE(scale.reduction, previous);
        previous = scale.reduction;
        EXPECT_DOUBLE_EQ(sheet.scale, 1.0 / scale.reduction);
        const Box frame = FrameOf(*FindPaper(paper));
        for (const SheetItem& item : sheet.items) EXPECT_TRUE(Inside(BoxOf(item), frame));
    }
}

TEST(AllSizes, AnA4SheetHasNoRoomForTheTableBesideTheTitleBlock) {
    Sheet sheet;
    SheetScale scale{};
    std::string error;
    EXPECT_FALSE(
        LayoutAllSizes(AllSizes(), *FindPaper("A4"), "boltdraw test", sheet, scale, error));
    EXPECT_EQ(error, "an A4 sheet has no room for the table beside the title block");
}

TEST(AllSizes, TheA3SheetIsAtOneToTwoAndAHalf) {
    Sheet sheet;
    SheetScale scale{};
    std::string error;
    ASSERT_TRUE(LayoutAllSizes(AllSizes(), *FindPaper("A3"), "boltdraw test", sheet, scale, error))
        << error;
    EXPECT_STREQ(scale.text, "1:2.5");
}

TEST(AllSizes, LabelsAndDrawingsDoNotOverlapOneAnother) {
    Sheet sheet;
    SheetScale scale{};
    std::string error;
    ASSERT_TRUE(LayoutAllSizes(AllSizes(), *FindPaper("A3"), "boltdraw test", sheet, scale, error))
        << error;
    std::vector<Box> labels;
    for (const SheetItem& item : sheet.items) {
        const auto* t = std::get_if<TextItem>(&item);
        if (t && t->text.find("\u00D7") != std::string::npos) labels.push_back(BoxOf(item));
    }
    ASSERT_EQ(labels.size(), 12u);
    for (const SheetItem& item : sheet.items) {
        const LineClass k = std::visit([](const auto& i) { return i.lineClass; }, item);
        if (k == LineClass::kFrame || k == LineClass::kRule) continue;
        for (const Box& label : labels) EXPECT_FALSE(Overlap(BoxOf(item), label));
    }
}

}  // namespace
