// SPDX-License-Identifier: GPL-2.0-or-later
// Records parsed from byte strings into the display list, with the control records.
#include <gtest/gtest.h>

#include "streams.h"
#include "zorvix/imagesurface.h"

namespace {

const std::string kExampleDrawing =
    "0 0 8 1 28 4 3 255 255 0 14 2 100 50 15 2 300 50 3 4 120 80 3 M20";

TEST(ParseBuffer, ExampleStreamGivesItsItemsInOrder) {
    TImageSurface window;
    EXPECT_EQ(ParseBytes(kExampleDrawing, window), static_cast<int>(kExampleDrawing.size()));
    EXPECT_EQ(ListedItems(), Join(DefaultAttributeItems(), {"8(28)", "4(255,255,0)", "14(100,50)",
                                                            "15(300,50)", "3(120,80,3)'M20'"}));
    EXPECT_EQ(window.paints, 1);
}

// The digits after M20 are CLEAR; it re-seeds from the attributes drawn so far.
TEST(ParseBuffer, ExampleStreamClearsAndCloses) {
    TImageSurface window;
    EXPECT_EQ(ParseBytes(kExampleDrawing + "12 0 1 0 ", window), -1);
    EXPECT_EQ(ListedItems(), (std::vector<std::string>{"9(0)", "8(28)", "5(0,0,0)", "10(1)",
                                                       "4(255,255,0)", "6(0)", "7(1)"}));
    EXPECT_EQ(window.erases, 1);
    EXPECT_EQ(window.paints, 2);
}

TEST(ParseBuffer, IncompleteRecordIsLeftUnconsumed) {
    TImageSurface window;
    EXPECT_EQ(ParseBytes("0 0 8 1 2", window), 3);
    EXPECT_EQ(ListedItems(), DefaultAttributeItems());
}

struct ClearCase {
    const char* name;
    std::string stream;
    int erases;
    int paints;
    std::vector<std::string> tail;  // items after the seven attribute items
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class ClearRules : public testing::TestWithParam<ClearCase> {};

TEST_P(ClearRules, ClearTakesEffectOnlyAfterAnItemWasAdded) {
    const ClearCase& c = GetParam();
    TImageSurface window;
    ParseBytes(c.stream, window);
    EXPECT_EQ(window.erases, c.erases);
    EXPECT_EQ(window.paints, c.paints);
    const std::vector<std::string> items = ListedItems();
    ASSERT_EQ(items.size(), 7 + c.tail.size());
    EXPECT_EQ(std::vector<std::string>(items.begin() + 7, items.end()), c.tail);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ClearRules,
    testing::Values(ClearCase{"ClearAfterOpenDoesNothing", "0 0 12 0 ", 0, 1, {}},
                    ClearCase{
                        "TwoClearsAfterDrawingEachReseed", "0 0 14 2 1 1 12 0 12 0 ", 2, 3, {}},
                    ClearCase{"UnrecognisedCodeIsStored", "0 0 16 0 ", 0, 1, {"16()"}},
                    ClearCase{"UnrecognisedCodeMakesLaterClearTakeEffect",
                              "0 0 16 0 12 0 14 2 4 4 ",
                              1,
                              2,
                              {"14(4,4)"}},
                    ClearCase{"ReopenMakesClearIgnoredAgain", "0 0 14 2 1 1 0 0 12 0 ", 0, 2, {}}),
    [](const testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

TEST(ParseBuffer, CloseStopsTheRead) {
    TImageSurface window;
    EXPECT_EQ(ParseBytes("0 0 14 2 5 5 1 0 14 2 6 6 15 2 7 7 ", window), -1);
    EXPECT_EQ(ListedItems(), Join(DefaultAttributeItems(), {"14(5,5)"}));
}

TEST(ParseBuffer, ClearBeforeAnyFontWasDrawnSeedsTheDefaultFace) {
    TImageSurface window;
    ParseBytes("0 0 14 2 1 1 12 0 ", window);
    EXPECT_EQ(ListedItems().front(), "9(0)");  // an empty face: the system's default
}

TEST(ParseBuffer, WithoutADrawingContextItemsAreStoredAndNothingIsDrawn) {
    ResetViewerState();
    TImageSurface window(800, 600, false);
    ParseBytes("0 0 4 3 255 0 0 14 2 1 1 15 2 9 9 ", window);
    EXPECT_EQ(ListedItems(), Join(DefaultAttributeItems(), {"4(255,0,0)", "14(1,1)", "15(9,9)"}));
    EXPECT_EQ(attributeState.lineColor, TColor());
    EXPECT_EQ(window.changes, 0);
}

TEST(InitDisplayList, AppendsTheSevenAttributeItemsWithoutDrawing) {
    ResetViewerState();
    TImageSurface window;
    InitDisplayList("Courier New", 20, TColor(1, 2, 3), 3, TColor(4, 5, 6), 2, 4);
    EXPECT_EQ(ListedItems(), (std::vector<std::string>{"9(11)'Courier New'", "8(20)", "5(1,2,3)",
                                                       "10(3)", "4(4,5,6)", "6(2)", "7(4)"}));
    EXPECT_EQ(clearDisplayList, 1);
    EXPECT_EQ(window.changes, 0);
}

}  // namespace
